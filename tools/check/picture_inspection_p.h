#pragma once

// The pictures a catalog names, as the checker looks at them: found as the
// program finds them, each file opened once, and why one would not show.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalog/asset_files.h"
#include "platform/files/files.h"
#include "platform/pictures/picture_check.h"

namespace checker {

// Why a picture the program looks for is not shown: a finding's code and
// its words.
struct PictureProblem {
  std::string code;
  std::string text;
};

class PictureInspector {
 public:
  // `dataFolder` ends with a separator.
  explicit PictureInspector(std::u16string dataFolder) : dataFolder_(std::move(dataFolder)) {}

  // The file a picture name leads to, as the program looks it up; each
  // folder is listed once.
  GameData::TAssetFile Find(std::u16string_view subfolder, std::u16string_view name);
  // Why the picture is not shown, or nothing when it is; `facts` gets what
  // the picture is when it is there.
  std::optional<PictureProblem> ProblemWith(const GameData::TAssetFile& file,
                                            fmx::PictureFacts& facts);
  // Where a name found only by ignoring letter case differs from the disk,
  // and what to rename.
  std::string CaseAdvice(const GameData::TAssetFile& found, std::u16string_view subfolder,
                         std::u16string_view name) const;

 private:
  // Games may share a picture; each file is opened once.
  const fmx::PictureFacts& Inspect(const std::u16string& path);

  std::u16string dataFolder_;
  platform::FolderIndex folders_;
  std::unordered_map<std::u16string, fmx::PictureFacts> pictures_;
};

// "PNG", "JPEG": a format's name as findings write it.
std::string Upper(std::string text);
// "640 x 400".
std::string Size(const fmx::PictureFacts& facts);

}  // namespace checker
