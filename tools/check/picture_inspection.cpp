/*
 * Looks up the pictures a catalog names the same way the program does, and says why one would not
 * be shown or how its letter case differs from the disk. Find goes through GameData::FindAssetFile
 * with a folder index kept across calls. ProblemWith turns the lookup's state into a finding code
 * and words. For a found file, it inspects the picture through a cache keyed by path, so games
 * that share a picture share one inspection.
 */
#include "tools/check/picture_inspection_p.h"

#include <vector>

#include "tools/check/finding_text_p.h"

namespace checker {

GameData::TAssetFile PictureInspector::Find(std::u16string_view subfolder,
                                            std::u16string_view name) {
  return GameData::FindAssetFile(dataFolder_, subfolder, name, &folders_);
}

std::optional<PictureProblem> PictureInspector::ProblemWith(const GameData::TAssetFile& file,
                                                            fmx::PictureFacts& facts) {
  using State = GameData::TAssetFile::TState;
  // Missing and NotAFile share the code missing-file. Only a found file is inspected, so `facts`
  // is left untouched in every other case.
  switch (file.State) {
    case State::Missing:
      return PictureProblem{"missing-file", "not found at " + Utf8(file.Path)};
    case State::OutsideFolder:
      return PictureProblem{"path-outside-data",
                            "leads outside its assets folder (" + Utf8(file.Path) +
                                "), so the program does not look at it"};
    case State::NotAFile:
      return PictureProblem{"missing-file", "at " + Utf8(file.Path) +
                                                " is not a regular file, so the program does "
                                                "not read it"};
    case State::Found:
      facts = Inspect(file.Path);
      if (!facts.decodes) {
        return PictureProblem{"undecodable-image", "cannot be shown: " + facts.reason};
      }
      break;
  }
  return std::nullopt;
}

const fmx::PictureFacts& PictureInspector::Inspect(const std::u16string& path) {
  auto known = pictures_.find(path);
  // The picture is inspected only when its path is not cached yet. The returned reference stays
  // valid later, because an unordered_map keeps its elements in place when it rehashes.
  if (known == pictures_.end()) known = pictures_.emplace(path, fmx::InspectPicture(path)).first;
  return known->second;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Size(const fmx::PictureFacts& facts) {
  return Number(std::size_t(facts.width)) + " x " + Number(std::size_t(facts.height));
}

std::string PictureInspector::CaseAdvice(const GameData::TAssetFile& found,
                                         std::u16string_view subfolder,
                                         std::u16string_view name) const {
  // The path on disk past the data folder: assets, the folder, the file.
  std::vector<std::u16string> parts;
  std::u16string part;
  // Splits the path after dataFolder_ at either separator. For example, "assets/Covers/a.png"
  // gives the parts assets, Covers and a.png, so the parts from index 2 on form the file's path
  // within its folder.
  for (char16_t c : std::u16string_view(found.Path).substr(dataFolder_.size())) {
    if (c == u'/' || c == u'\\') {
      parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(std::move(part));
  // The file path is rejoined with backslashes only when the catalog's name used one.
  const char16_t separator = name.find(u'\\') != std::u16string_view::npos ? u'\\' : u'/';
  std::u16string file;
  for (std::size_t i = 2; i < parts.size(); ++i) {
    if (i > 2) file += separator;
    file += parts[i];
  }
  const std::string works = "matches only ignoring letter case; works on Windows and in Velmar";
  const std::u16string expected = u"assets/" + std::u16string(subfolder);
  // The first two parts are compared exactly with "assets/" plus the subfolder, so a folder that
  // differs only in case is reported before the file name is.
  const std::u16string onDisk = parts.size() >= 2 ? parts[0] + u"/" + parts[1] : expected;
  if (onDisk != expected) {
    return "is in the folder " + Quoted(onDisk) + ", which " + works + "; rename the folder to " +
           Quoted(expected);
  }
  return "is the file " + Quoted(file) + ", which " + works + "; rename to " + Quoted(file);
}

}  // namespace checker
