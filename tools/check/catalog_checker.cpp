/*
 * Checks a data folder the way the program reads it and reports what it finds. Run looks at the
 * catalog file's kind and readability, then its JSON, then each game's keys, id, texts, addresses
 * and pictures, and finally the two button icons. A sound file is streamed twice and a broken one
 * is parsed whole to locate its fault. Findings with a byte offset are held in FindingOrder until
 * FlushPlaced turns offsets into lines through lines_, so lines_ must be built before any flush.
 * The public functions run a full check into a sink, collect everything into a Report, or keep
 * only the first error found in errors-only mode.
 */
#include "tools/check/catalog_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "catalog/catalog_fields.h"
#include "catalog/game_data.h"
#include "platform/files/files.h"
#include "platform/json/json_array_reader.h"
#include "platform/pictures/picture_check.h"
#include "platform/json/json_document.h"
#include "platform/text/utf8.h"
#include "tools/check/finding_order_p.h"
#include "tools/check/finding_text_p.h"
#include "tools/check/picture_inspection_p.h"
#include "tools/check/spelling_hints_p.h"
#include "tools/check/syntax_message.h"
#include "tools/check/text_position.h"
#include "texts/texts.h"

namespace checker {

namespace {

using platform::json::Kind;
using platform::json::Value;

// Linear search over a fixed key table. The match is exact and case-sensitive.
template <std::size_t N>
bool IsKnown(std::string_view name, const std::string_view (&keys)[N]) {
  return std::find(std::begin(keys), std::end(keys), name) != std::end(keys);
}

// "text9", "text0", "text12": an info line the details have no row for.
bool IsExtraTextKey(std::string_view name) {
  // The key is lowered first, so "Text9" also counts. A bare "text" is rejected by the size test.
  // "text12" passes, while "textA" does not.
  const std::string lower = Lower(name);
  if (!lower.starts_with("text") || lower.size() == 4) return false;
  return std::all_of(lower.begin() + 4, lower.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "7.0", "1e3": a number that may well be whole though it is not written as
// one (an exponent, or a fraction of zeros). "7.5" is not.
bool IsWholeValue(std::string_view number) {
  // Any exponent is treated as possibly whole without evaluating the number.
  if (number.find_first_of("eE") != std::string_view::npos) return true;
  // "7.0" has only zeros after the point and gives true. "7.5" finds '5' and gives false. "7" has
  // no point and gives true.
  const std::size_t point = number.find('.');
  return point == std::string_view::npos ||
         number.find_first_not_of('0', point + 1) == std::string_view::npos;
}

// An absent member and a JSON null are both treated as not present.
bool IsPresent(const std::optional<Value>& member) { return member && !member->isNull(); }

// Holds everything for one check of one folder. It is built, run once through Run, and discarded.
class Checker {
 public:
  // With `errorsOnly`, only what makes the program give up on games.json is
  // looked for: no game is checked and no picture opened.
  Checker(std::u16string_view folder, bool errorsOnly, FindingSink& sink, std::size_t maxPerCode)
      : folder_(folder),
        catalogPath_(JoinPath(folder, GameData::kCatalogFileName)),
        errorsOnly_(errorsOnly),
        pictures_(JoinPath(folder, u"")),
        findings_(catalogPath_, sink, maxPerCode) {}

  // An empty folder string skips the existence test. A folder that does not exist gets one io
  // finding and nothing else is checked.
  Summary Run() {
    if (!folder_.empty() && !platform::FolderExists(folder_)) {
      AddUnplaced(catalogPath_, "io", "the folder does not exist");
      return Finish();
    }
    CheckCatalogFile();
    // Without games.json the folder is most likely not a data folder at all;
    // its icons would only add noise.
    if (!errorsOnly_ && platform::FileExists(catalogPath_)) CheckIcons();
    return Finish();
  }

 private:
  // Placed findings carry a byte offset into the catalog and wait in findings_ until the next
  // FlushPlaced.
  void Add(std::size_t offset, std::string code, std::string message) {
    findings_.Add(offset, std::move(code), std::move(message));
  }
  // Unplaced findings go out at once, with their own path and no line or column.
  void AddUnplaced(std::u16string path, std::string code, std::string message) {
    findings_.AddUnplaced(std::move(path), std::move(code), std::move(message));
  }
  // Dereferences lines_, so it may only run after CheckCatalogFile has built it. Every call in
  // this class comes after that point.
  void FlushPlaced() { findings_.FlushPlaced(*lines_); }
  Summary Finish() { return findings_.Finish(); }

  // Used in duplicate messages to point back at the first occurrence. It needs lines_ in the same
  // way as FlushPlaced.
  std::string LineAndColumn(std::size_t offset) const {
    const TextPosition position = lines_->At(offset);
    return "line " + Number(position.line) + ", column " + Number(position.column);
  }

  // Each kind other than a regular file gives one io finding and ends the catalog check.
  void CheckCatalogFile() {
    switch (platform::KindOf(catalogPath_)) {
      case platform::FileKind::Missing:
        AddUnplaced(catalogPath_, "io", "no such file");
        return;
      case platform::FileKind::Folder:
        AddUnplaced(catalogPath_, "io", "is a folder, not a file");
        return;
      case platform::FileKind::Other:
        AddUnplaced(catalogPath_, "io",
                    "is not a regular file (a pipe, a device or a socket); the program does not "
                    "read it");
        return;
      case platform::FileKind::Regular:
        break;
    }
    std::string reason;
    // On failure, ReadCatalogFile returns nothing and leaves its explanation in `reason`.
    auto bytes = GameData::ReadCatalogFile(catalogPath_, &reason);
    if (!bytes) {
      AddUnplaced(catalogPath_, "io", "cannot be read: " + reason);
      return;
    }
    bytes_ = std::move(*bytes);
    // The line map views bytes_, which is declared before lines_ and therefore outlives it.
    lines_.emplace(bytes_.View());
    // A sound file is read element by element, without a tree of the whole
    // file: once to know it is sound (no finding may go out for a file that
    // turns out broken further on), once to check its games. A broken one,
    // or one that holds no array, is parsed whole for the place and words
    // of its fault.
    ElementVisitor validate(nullptr);
    // With no callback, Begin answers false, so this pass only decides whether the file is sound
    // and is an array.
    const platform::json::ArrayRead read = platform::json::ReadArray(bytes_, validate);
    if (read.valid && read.isArray) {
      // The game count goes to findings_ before any per-game finding.
      findings_.SetGames(read.size);
      ElementVisitor check([this](std::size_t index, Value element) { CheckElement(index, element); });
      // The result of the second pass is not checked, because the first pass already proved the
      // file sound.
      platform::json::ReadArray(bytes_, check);
      return;
    }
    platform::json::ParseError error;
    const auto document = platform::json::Parse(bytes_, &error);
    if (!document) {
      ReportParseError(error);
      // A single placed finding still has to be flushed, or it would never reach the sink.
      FlushPlaced();
      return;
    }
    const Value root = document->root();
    if (!root.isArray()) {
      Add(root.position(), "not-array",
          "the catalog must be an array [ ... ] of games, not " + KindName(root));
      FlushPlaced();
      return;
    }
    // This fallback path checks the elements from the fully parsed tree instead of the stream.
    findings_.SetGames(root.size());
    std::size_t index = 0;
    for (Value element : root) CheckElement(index++, element);
  }

  // Hands each element of a sound catalog to `each` as it is read; without
  // one, only checks the file.
  class ElementVisitor : public platform::json::ArrayVisitor {
   public:
    explicit ElementVisitor(std::function<void(std::size_t, Value)> each) : each_(std::move(each)) {}
    // A false answer stops the reader before it hands out any element.
    bool Begin(std::size_t) override { return bool(each_); }
    // Returning true asks the reader to continue to the next element.
    bool Element(std::size_t index, Value element) override {
      each_(index, element);
      return true;
    }

   private:
    std::function<void(std::size_t, Value)> each_;
  };

  // A non-object element is reported in both modes, while game checks run only outside errors-only
  // mode. Flushing after every element sends its findings out before the next element's, which
  // keeps file order.
  void CheckElement(std::size_t index, Value element) {
    if (element.isObject()) {
      if (!errorsOnly_) CheckGame(element, index);
    } else {
      Add(element.position(), "element-not-object",
          "element " + Number(index + 1) + " of the catalog is " + KindName(element) +
              ", not a game object { ... }");
    }
    FlushPlaced();
  }

  // UTF-8, size and depth faults get their own messages. Syntax and None fall through to the
  // general syntax message.
  void ReportParseError(const platform::json::ParseError& error) {
    using Code = platform::json::ParseError::Code;
    switch (error.code) {
      case Code::Utf8:
        Add(error.offset, "utf8", Utf8Message(bytes_, error.offset));
        return;
      case Code::TooLarge:
        // An over-large file is reported like a read failure, as an io finding against the catalog
        // path with no line.
        AddUnplaced(catalogPath_, "io", "cannot be read: " + error.message);
        return;
      case Code::TooDeep:
        Add(error.offset, "json-syntax",
            "arrays and objects nested more than " + Number(platform::json::kMaxNesting) +
                " levels deep");
        return;
      case Code::Syntax:
      case Code::None:
        break;
    }
    // When the parser knows which container was still open, the message gets its kind and where it
    // opened as "line:column", for example "3:5".
    std::optional<OpenContainer> open;
    if (error.openedAt) {
      const TextPosition at = lines_->At(*error.openedAt);
      open = OpenContainer{error.openedKind == Kind::Object,
                           Number(at.line) + ":" + Number(at.column)};
    }
    Add(error.offset, "json-syntax",
        SyntaxMessage(error.message, bytes_, error.offset, open ? &*open : nullptr));
  }

  // Works from what ReadGame actually produced, so each message can say what the program does
  // instead.
  void CheckGame(Value game, std::size_t index) {
    // The record exactly as the program reads it; the checks below explain
    // where it differs from what the file seems to say.
    GameData::TGameInfo record;
    GameData::ReadGame(game, index, record);

    CheckKeys(game, GameData::kGameKeys, GameData::kInfoKeys, false);
    CheckId(game, index, record.ID);
    for (std::string_view key : GameData::kGameKeys) {
      // Every game key other than id and info is checked as a text member.
      if (key != "id" && key != "info") CheckText(game, key, "", "the program uses \"\" instead");
    }
    CheckInfo(game);
    // A missing url is reported, because absentMatters is true. A missing apkUrl is not.
    CheckAddress(game, "url", record.URL, true, "Play does nothing",
                 "Play says \"" + Utf8(texts::kNoURL) + "\"");
    CheckAddress(game, "apkUrl", record.APKUrl, false, "the APK button does nothing",
                 "the APK button says \"" + Utf8(texts::kNoAPK) + "\"");
    CheckPicture(game, "post", GameData::kPosterFolder, record.PostImage, "poster",
                 "the poster area shows \"" + Utf8(texts::kPosterPlaceholder) + "\"",
                 "the poster area shows \"" + Utf8(texts::kPosterError) + "\"");
    CheckPicture(game, "qrcode", GameData::kQRCodeFolder, record.QRCodeImage, "QR image",
                 "the QR square stays empty", "the QR square stays empty");
  }

  // Members the program never reads: unknown names and later duplicates.
  template <std::size_t N, std::size_t M>
  void CheckKeys(Value object, const std::string_view (&own)[N], const std::string_view (&other)[M],
                 bool inInfo) {
    // emplace keeps the first position. A later duplicate gets isFirst false, and `first` still
    // points at the first occurrence.
    std::map<std::string_view, std::size_t> seen;  // name -> where it first appears
    const std::string where = inInfo ? " in \"info\"" : "";
    for (Value member : object) {
      const std::string_view name = member.name();
      const auto [first, isFirst] = seen.emplace(name, member.namePosition());
      const std::string key = "key " + Quoted(name) + where;
      // A known key is silent the first time it appears and a duplicate-key finding after that. An
      // unknown key gets an unknown-key finding every time it appears.
      if (IsKnown(name, own)) {
        if (!isFirst) {
          Add(member.namePosition(), "duplicate-key",
               "duplicate " + key + " is ignored; the first one (" + LineAndColumn(first->second) +
                   ") is used");
        }
        continue;
      }
      std::string message = "unknown " + key + " is ignored";
      // Hints are tried in order. First an extra text line, then the closest key of this table,
      // then the closest key of the other table. A key like "Text1" lowers to a known key, so it
      // skips the first hint. An exact match in the other table means the key only sits in the
      // wrong place.
      if (inInfo && IsExtraTextKey(name) && !IsKnown(Lower(name), own)) {
        message += "; the details show only \"text1\" to \"text8\"";
      } else if (const auto ownKey = ClosestKey(name, own)) {
        message += "; did you mean \"" + std::string(*ownKey) + "\"?";
      } else if (const auto otherKey = ClosestKey(name, other)) {
        const std::string place = inInfo ? "in the game, outside \"info\"" : "inside \"info\"";
        message += *otherKey == name
                       ? "; it belongs " + place
                       : "; did you mean \"" + std::string(*otherKey) + "\" " + place + "?";
      }
      Add(member.namePosition(), "unknown-key", std::move(message));
    }
  }

  // The id falls back to the position whenever it is absent, null or not readable by TryJSONInt.
  // Findings point at the id member if there is one, and otherwise at the game.
  void CheckId(Value game, std::size_t index, std::int32_t id) {
    const auto member = game.member("id");
    const bool present = IsPresent(member);
    std::int32_t converted = 0;
    const bool fromPosition = !present || !GameData::TryJSONInt(game, "id", converted);
    const std::size_t at = present ? member->position() : game.position();
    if (present && fromPosition) {
      std::string said = "\"id\"";
      switch (member->kind()) {
        case Kind::Number:
          said += " " + Shown(*member);
          // "3000000000" is whole but out of range. "7.0" is not written as whole. "7.5" is not
          // whole at all.
          said += member->isWholeNumber()        ? " is outside -2147483648..2147483647"
                  : IsWholeValue(member->text()) ? " is not written as a whole number"
                                                 : " is not a whole number";
          break;
        case Kind::String:
          said += " " + Shown(*member) + " is not an integer the program reads";
          break;
        default:
          said += " is " + KindName(*member) + ", not a number";
          break;
      }
      Add(at, "wrong-type", said + "; the game gets id " + Number(index + 1) + " (its position)");
    }
    const std::string idText = "id " + std::to_string(id);
    if (id <= 0) {
      Add(at, "id-not-positive", idText + " is not positive; the game cannot be made a favourite");
    }
    // Only the first game with a given id is stored. Each later one is told that game's 1-based
    // number and place.
    const auto [first, isFirst] = ids_.emplace(id, FirstUse{index, at});
    if (!isFirst) {
      Add(at, "duplicate-id",
           idText + (fromPosition ? " (its position)" : "") + " is already used by game " +
               Number(first->second.game + 1) + " (" + LineAndColumn(first->second.offset) +
               "); selection and star clicks act on the first of them");
    }
  }

  // A text member that is present but does not convert.
  void CheckText(Value object, std::string_view key, std::string_view where,
                 const std::string& fallback) {
    // Absent and null members stay silent. Only a present value that TryJSONStr rejects is
    // reported.
    const auto member = object.member(key);
    std::u16string ignored;
    if (IsPresent(member) && !GameData::TryJSONStr(object, key, ignored)) {
      Add(member->position(), "wrong-type",
           "\"" + std::string(key) + "\"" + std::string(where) + " is " + KindName(*member) +
               ", not text; " + fallback);
    }
  }

  void CheckInfo(Value game) {
    const auto info = game.member("info");
    // A missing or null "info" is silent.
    if (!IsPresent(info)) return;
    if (!info->isObject()) {
      Add(info->position(), "wrong-type",
           "\"info\" is " + KindName(*info) +
               ", not an object; the program ignores it and the details show only the game's name");
      return;
    }
    CheckKeys(*info, GameData::kInfoKeys, GameData::kGameKeys, true);
    for (std::string_view key : GameData::kInfoKeys) {
      // Only "name" falls back to something other than an empty string.
      CheckText(*info, key, " in \"info\"",
                key == "name" ? "the program uses the game's name instead"
                              : "the program uses \"\" instead");
    }
  }

  // url and apkUrl: what the Play and APK buttons will do with them.
  void CheckAddress(Value game, std::string_view key, std::u16string_view address,
                    bool absentMatters, const std::string& notOpened,
                    const std::string& noAddress) {
    const auto member = game.member(key);
    std::u16string ignored;
    const std::string name = "\"" + std::string(key) + "\"";
    if (IsPresent(member) && !GameData::TryJSONStr(game, key, ignored)) return;  // told already
    // An absent or null address is reported only when absentMatters is set. A null member points
    // at itself, and a missing one points at the game. A present but empty string is always
    // reported.
    if (address.empty()) {
      if (!IsPresent(member)) {
        if (!absentMatters) return;
        if (member) {
          Add(member->position(), "address-not-opened", name + " is null; " + noAddress);
        } else {
          Add(game.position(), "address-not-opened", "the game has no " + name + "; " + noAddress);
        }
      } else {
        Add(member->position(), "address-not-opened", name + " is empty; " + noAddress);
      }
    } else if (!GameData::IsWebAddress(address)) {
      Add(member->position(), "address-not-opened",
           name + " " + Quoted(address) + " is not an http or https address; " + notOpened);
    }
  }

  void CheckPicture(Value game, std::string_view key, std::u16string_view subfolder,
                    std::u16string_view name, const std::string& what, const std::string& missing,
                    const std::string& broken) {
    // An empty name means the record names no picture, so there is nothing to look for.
    if (name.empty()) return;
    // A non-empty name in the record implies the member exists, so its position is read directly.
    const std::size_t at = game.member(key)->position();
    const GameData::TAssetFile found = pictures_.Find(subfolder, name);
    fmx::PictureFacts facts;
    const std::string named = what + " " + Quoted(name);
    // ProblemWith fills `facts` only when it finds no problem. An undecodable picture gets the
    // `broken` effect text, and every other problem gets the `missing` one.
    if (const auto problem = pictures_.ProblemWith(found, facts)) {
      const bool undecodable = problem->code == "undecodable-image";
      Add(at, problem->code, named + " " + problem->text + "; " + (undecodable ? broken : missing));
      return;
    }
    if (found.CaseDiffers) {
      Add(at, "name-case", named + " " + pictures_.CaseAdvice(found, subfolder, name));
    }
    // A format mismatch is reported only when the content format could be recognised.
    if (!facts.contentFormat.empty() && facts.contentFormat != facts.nameFormat) {
      Add(at, "misnamed-image",
          named + " is a " + Upper(facts.contentFormat) + " picture, not " +
              Upper(facts.nameFormat) + " as its name says; it shows, but the name misleads");
    }
    if (subfolder == GameData::kPosterFolder) {
      // The poster area is 672 x 400 and the poster is stretched to fill it.
      const double ratio = double(facts.width) / double(facts.height);
      const double area = 672.0 / 400.0;
      if (std::abs(ratio / area - 1.0) > 0.10) {
        Add(at, "poster-stretched",
            named + " is " + Size(facts) +
                ", a shape unlike the 672 x 400 poster area; it is "
                    "stretched to fill it");
      }
    } else if (subfolder == GameData::kQRCodeFolder && std::max(facts.width, facts.height) < 84) {
      Add(at, "qr-enlarged",
          named + " is " + Size(facts) +
              ", smaller than its 84 x 84 square; it is enlarged "
                  "with sharp modules, which scanners read well");
    }
  }

  // The two button icons are read whatever games.json holds.
  void CheckIcons() {
    // Each icon is paired with what the window loses without it.
    const struct {
      std::u16string_view file;
      const char* effect;
    } icons[] = {{GameData::kAPKIconFile, "the APK button shows no icon"},
                 {GameData::kTelegramIconFile, "the Telegram button shows its caption only"}};
    for (const auto& icon : icons) {
      const GameData::TAssetFile found = pictures_.Find(GameData::kIconFolder, icon.file);
      fmx::PictureFacts facts;
      if (const auto problem = pictures_.ProblemWith(found, facts)) {
        // A missing icon says "not found" rather than the inspector's wording.
        const bool missing = found.State == GameData::TAssetFile::TState::Missing;
        AddUnplaced(found.Path, problem->code,
                    "icon " + (missing ? std::string("not found") : problem->text) + "; " +
                        icon.effect);
      } else if (found.CaseDiffers) {
        AddUnplaced(found.Path, "name-case",
                    "icon " + Quoted(icon.file) + " " +
                        pictures_.CaseAdvice(found, GameData::kIconFolder, icon.file));
      }
    }
  }

  std::u16string folder_;
  std::u16string catalogPath_;
  // Set for FirstCatalogError. It limits the check to what stops the program from using
  // games.json.
  bool errorsOnly_;
  platform::PaddedBytes bytes_;
  std::optional<LineMap> lines_;
  // The first game with an id: its index, and where its id comes from.
  struct FirstUse {
    std::size_t game;
    std::size_t offset;
  };
  // Keyed by the id the program ends up with, including ids taken from the position.
  std::map<std::int32_t, FirstUse> ids_;
  // Rooted at the folder with a trailing separator, which JoinPath adds to a non-empty folder.
  PictureInspector pictures_;
  // Declared after catalogPath_, which it is built from, so that path is already set when it is
  // constructed.
  FindingOrder findings_;
};

// Appends every finding to a vector it does not own. That vector must outlive it.
class Collector : public FindingSink {
 public:
  explicit Collector(std::vector<Finding>& findings) : findings_(findings) {}
  void Add(Finding&& finding) override { findings_.push_back(std::move(finding)); }

 private:
  std::vector<Finding>& findings_;
};

// 999900 as "999,900".
std::string Grouped(std::size_t n) {
  std::string digits = std::to_string(n);
  // Commas are inserted from the right, so earlier indices stay valid. 1234567 becomes "1234,567"
  // and then "1,234,567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

Summary CheckCatalogFolder(std::u16string_view folder, FindingSink& sink,
                           std::size_t maxPerCode) {
  return Checker(folder, false, sink, maxPerCode).Run();
}

Report CheckCatalogFolder(std::u16string_view folder) {
  Report report;
  Collector collector(report.findings);
  // Only the Summary part of the report is assigned. The findings the collector has already filled
  // stay in place.
  static_cast<Summary&>(report) = CheckCatalogFolder(folder, collector);
  return report;
}

std::optional<Finding> FirstCatalogError(std::u16string_view folder) {
  class FirstError : public FindingSink {
   public:
    void Add(Finding&& finding) override {
      if (!first && finding.severity == Severity::Error) first = std::move(finding);
    }
    std::optional<Finding> first;
  } sink;
  // A cap of 0 means no cap, so no error is dropped before the sink sees it. The run still goes to
  // the end, and only the first error-severity finding is kept.
  Checker(folder, true, sink, 0).Run();
  return std::move(sink.first);
}

// An empty folder gives the name alone. A separator is added only when the folder does not already
// end in '/' or '\'.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string path(folder);
  if (!path.empty() && path.back() != u'/' && path.back() != u'\\')
    path += platform::kPathSeparator;
  return path + std::u16string(name);
}

std::string FormatFinding(const Finding& finding) {
  std::string line = Utf8(finding.path);
  if (finding.line > 0) line += ":" + Number(finding.line) + ":" + Number(finding.column);
  line += ": " + std::string(SeverityName(finding.severity)) + ": ";
  return line + finding.message + " [" + finding.code + "]";
}

std::string FormatOmitted(const Omitted& omitted) {
  // Prints, for example, "… and 1,234 more [code]".
  return "… and " + Grouped(omitted.count) + " more [" + omitted.code + "]";
}

std::string FormatSummary(const Summary& report) {
  // Only exactly 1 takes the singular, so 0 prints "0 errors". Notes are listed only when there is
  // at least one.
  auto counted = [](std::size_t n, const char* one, const char* many) {
    return Number(n) + " " + (n == 1 ? one : many);
  };
  return counted(report.games, "game", "games") + ", " +
         counted(report.Count(Severity::Error), "error", "errors") + ", " +
         counted(report.Count(Severity::Warning), "warning", "warnings") +
         (report.Count(Severity::Note) > 0
              ? ", " + counted(report.Count(Severity::Note), "note", "notes")
              : std::string());
}

}  // namespace checker
