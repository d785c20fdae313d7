#pragma once

// The conversion rules for the members of games.json, for the catalog
// reader and for tools that explain what it makes of a file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/game_record.h"
#include "platform/json/json_document.h"
#include "platform/json/json_members.h"

namespace GameData {

// Texts that recur across a catalog's games (genres, developers, years, the
// short info lines), kept once while a catalog is read so that the records
// holding them share one copy.
class TRecurringTexts {
 public:
  TRecurringTexts() = default;
  // UTF-8 met inside `lasting` (the catalog's bytes, which outlive the
  // table) is kept as it is too, so a text met again is compared byte for
  // byte instead of against its conversion.
  explicit TRecurringTexts(std::string_view lasting) : lasting_(lasting) {}

  // The text kept before that these UTF-8 bytes convert to, else their
  // conversion, kept. Looked up before converting: a text seen before is
  // never converted again, so it takes no room of its own even briefly.
  platform::SharedText Get(std::string_view utf8);

 private:
  // An open-addressed table by the hash of the UTF-8 bytes (a power of two
  // of slots, at most half full); a hit is compared byte by byte with the
  // UTF-8 it was made of, or else unit by unit with its conversion.
  struct Slot {
    std::size_t hash = 0;
    platform::SharedText text;  // empty: a free slot
    std::string_view utf8;      // the bytes it was made of, when they last
  };
  void Grow();
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::string_view lasting_;
};

// The members of a game object and of its "info" object that the program
// reads; any other member is ignored.
inline constexpr std::string_view kGameKeys[] = {"id",   "name",   "url", "apkUrl",
                                                 "post", "qrcode", "info"};
inline constexpr std::string_view kInfoKeys[] = {"name",  "genre", "developer", "year",
                                                 "text1", "text2", "text3",     "text4",
                                                 "text5", "text6", "text7",     "text8"};

// The members a record is made of, picked from each game object by those
// names: of each name the first member, and the members of the first
// "info" when that is an object.
inline constexpr platform::json::MemberNames kGameMemberNames{kGameKeys, 6, kInfoKeys};
static_assert(std::size(kInfoKeys) <= platform::json::PickedMembers::kMaxNames);

// The record of one element of the catalog array; `index` is its 0-based
// place in the array (a game without an id gets index + 1). Given
// `recurring`, the info texts a former game had too are shared with it.
void ReadGame(const platform::json::PickedMembers& members, std::size_t index, TGameInfo& game,
              TRecurringTexts* recurring = nullptr);
// The same of a game object in a document.
void ReadGame(platform::json::Value object, std::size_t index, TGameInfo& game,
              TRecurringTexts* recurring = nullptr);

// A member read as an integer or as text. False when the member is absent,
// null or of a kind that does not convert; `value` is then left alone.
bool TryJSONInt(platform::json::Value object, std::string_view name, std::int32_t& value);
bool TryJSONStr(platform::json::Value object, std::string_view name, std::u16string& value);

// The same, with a default for every case where the Try form says false.
std::int32_t GetJSONInt(platform::json::Value object, std::string_view name,
                        std::int32_t defaultValue);
std::u16string GetJSONStr(platform::json::Value object, std::string_view name,
                          std::u16string_view defaultValue);
// GetJSONStr's text as the records hold it, converted without a copy between.
platform::SharedText GetJSONText(platform::json::Value object, std::string_view name,
                                 const platform::SharedText& defaultValue);
bool GetJSONObject(platform::json::Value object, std::string_view name,
                   platform::json::Value& result);

// "7", " -12", "$FF", "0x1f", "-x10": the integer a text holds, or false.
bool ParseIntegerText(std::string_view text, std::int32_t& value);
// A JSON number written as a whole number within 32 bits.
bool WholeNumberToInt32(const platform::json::Item& number, std::int32_t& value);

}  // namespace GameData
