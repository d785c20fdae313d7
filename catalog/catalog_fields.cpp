/*
 * Turns members of the catalog's JSON into game records, integers and texts. ReadGame fills a
 * TGameInfo from members picked in a fixed key order, falling back to the game's position for its
 * ID. Repeated information texts can be shared through TRecurringTexts, an open-addressing table
 * hashed by HashBytes. Integers come from strings through ParseIntegerText, from numbers through
 * WholeNumberToInt32, and from booleans as 1 or 0. The TryJSON and GetJSON helpers apply these
 * same conversions to one named member of an object.
 */
#include "catalog/catalog_fields.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "catalog/favorites.h"
#include "platform/text/short_bytes.h"
#include "platform/text/utf8.h"

namespace GameData {

using platform::json::Kind;
using platform::json::Value;

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quick hash of short texts, eight bytes at a step (FNV-1a's constants
// over words, with a final mix so that the low bits, which pick the slot,
// depend on every byte). The last word overlaps the one before: no loop over
// single bytes.
std::size_t HashBytes(std::string_view bytes) {
  const std::size_t size = bytes.size();
  // The length is mixed into the seed, so texts whose read words coincide but whose lengths differ
  // still hash apart.
  std::uint64_t hash = 14695981039346656037ULL ^ size;
  if (size > 16) {
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      hash = (hash ^ platform::LoadWord(bytes.data() + i)) * 1099511628211ULL;
    }
    hash = (hash ^ platform::LoadWord(bytes.data() + size - 8)) * 1099511628211ULL;
  } else if (size >= 8) {
    // The first and the last eight bytes, multiplied side by side.
    const std::uint64_t first = (hash ^ platform::LoadWord(bytes.data())) * 1099511628211ULL;
    const std::uint64_t last =
        (platform::LoadWord(bytes.data() + size - 8) + size) * 0x9E3779B97F4A7C15ULL;
    // Rotating the last product by 32 bits keeps it from cancelling the first; at exactly 8 bytes
    // both read the same word.
    hash = first ^ (last >> 32 | last << 32);
  } else if (size >= 4) {
    const std::uint64_t low = platform::LoadHalfWord(bytes.data());
    // Four to seven bytes are read as two overlapping four-byte halves; for 5 bytes these are
    // bytes 0 to 3 and 1 to 4.
    const std::uint64_t high = platform::LoadHalfWord(bytes.data() + size - 4);
    hash = (hash ^ (high << 32 | low)) * 1099511628211ULL;
  } else if (size > 0) {
    const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(bytes[at])}; };
    // One to three bytes are taken as first, middle and last; a single byte fills all three
    // places.
    hash = (hash ^ (byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16)) * 1099511628211ULL;
  }
  // The slot is chosen by the low bits (hash & mask), so the high bits are folded down into them
  // here.
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ULL;
  hash ^= hash >> 32;
  return static_cast<std::size_t>(hash);
}

}  // namespace

platform::SharedText TRecurringTexts::Get(std::string_view utf8) {
  // Empty text is never stored, because an empty slot text is what marks a free slot.
  if (utf8.empty()) return {};
  // Keeps the table at most half full before inserting, so the probe loop always reaches a free
  // slot; the first call, with no slots, grows to 64.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const std::size_t hash = HashBytes(utf8);
  // Slot counts start at 64 and only double, so the mask selects a valid slot.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.text.empty()) {
      // Only bytes lying inside lasting_ are kept as a view for later byte comparison; any other
      // text is compared against the stored UTF-16 text instead.
      const bool lasts = utf8.data() >= lasting_.data() &&
                         utf8.data() + utf8.size() <= lasting_.data() + lasting_.size();
      slot = {hash, platform::SharedText::FromUtf8(utf8), lasts ? utf8 : std::string_view()};
      ++count_;
      return slot.text;
    }
    // Different hashes cannot be equal texts, so they skip the costlier comparison.
    if (slot.hash != hash) continue;
    if (slot.utf8.data() ? slot.utf8.size() == utf8.size() && platform::SameBytes(slot.utf8, utf8)
                         : platform::Utf8EqualsUtf16(utf8, slot.text.View())) {
      return slot.text;
    }
  }
}

void TRecurringTexts::Grow() {
  // The larger empty vector is swapped into slots_, and the entries are re-placed from their
  // stored hashes without hashing their bytes again; count_ stays the same.
  std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (slot.text.empty()) continue;
    std::size_t at = slot.hash & mask;
    while (!slots_[at].text.empty()) at = (at + 1) & mask;
    slots_[at] = std::move(slot);
  }
}

namespace {

using platform::json::Item;

// The UTF-8 text a member converts to, or nothing (also for null).
std::optional<std::string_view> TextOf(const Item* member) {
  if (!member) return std::nullopt;
  switch (member->kind) {
    case Kind::String:
    case Kind::Number:
      // A number gives its text as written in the document, not a reformatted value.
      return member->text;
    case Kind::Boolean:
      return member->flag ? "true" : "false";
    default:
      return std::nullopt;
  }
}

// The integer a member converts to; false for none, null or another kind.
bool IntOf(const Item* member, std::int32_t& value);

platform::SharedText TextOrDefault(const Item* member, const platform::SharedText& defaultValue) {
  const auto text = TextOf(member);
  return text ? platform::SharedText::FromUtf8(*text) : defaultValue;
}

}  // namespace

void ReadGame(const platform::json::PickedMembers& members, std::size_t index, TGameInfo& game,
              TRecurringTexts* recurring) {
  // kGameKeys: id, name, url, apkUrl, post, qrcode, info.
  std::int32_t id = static_cast<std::int32_t>(index + 1);
  // A missing or unreadable id falls back to the position plus one, so the game at index 2 gets ID
  // 3.
  game.ID = IntOf(members.Member(0), id) ? id : static_cast<std::int32_t>(index + 1);
  game.Name = TextOrDefault(members.Member(1), {});
  game.URL = TextOrDefault(members.Member(2), {});
  game.APKUrl = TextOrDefault(members.Member(3), {});
  game.PostImage = TextOrDefault(members.Member(4), {});
  game.QRCodeImage = TextOrDefault(members.Member(5), {});
  const Item* info = members.Member(6);
  if (info && info->kind == Kind::Object) {
    // kInfoKeys: name, genre, developer, year, text1..text8.
    const auto infoText = [&](std::size_t key) -> platform::SharedText {
      const auto text = TextOf(members.NestedMember(key));
      if (!text) return {};
      // Without a table, each game converts its own copy of every text.
      return recurring ? recurring->Get(*text) : platform::SharedText::FromUtf8(*text);
    };
    // Most games show their list name in the information lines too: shared,
    // and compared before converting, so it is not converted twice.
    const auto infoName = TextOf(members.NestedMember(0));
    // When the info name is absent or equal to the list name, InfoName shares game.Name.
    game.InfoName = !infoName || platform::Utf8EqualsUtf16(*infoName, game.Name.View())
                        ? game.Name
                        : platform::SharedText::FromUtf8(*infoName);
    game.InfoGenre = infoText(1);
    game.InfoDeveloper = infoText(2);
    game.InfoYear = infoText(3);
    platform::SharedText* texts[] = {&game.InfoText1, &game.InfoText2, &game.InfoText3,
                                     &game.InfoText4, &game.InfoText5, &game.InfoText6,
                                     &game.InfoText7, &game.InfoText8};
    // text1 to text8 are the nested keys 4 to 11.
    for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = infoText(4 + i);
  } else {
    game.InfoName = game.Name;
  }
  // The favourite flag is taken from the favourites as they stand when the game is read.
  game.IsFavorite = IsFavoriteID(game.ID);
}

void ReadGame(Value object, std::size_t index, TGameInfo& game, TRecurringTexts* recurring) {
  platform::json::PickedMembers members(kGameMemberNames);
  platform::json::Pick(object, members);
  ReadGame(members, index, game, recurring);
}

// Only leading spaces are skipped: trailing spaces or any other character fail. A prefix of 0x, $
// or x means hex.
bool ParseIntegerText(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  std::size_t prefix = 0;
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    prefix = 2;
  } else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
    prefix = 1;
  }
  if (prefix > 0) {
    const std::string_view digits = rest.substr(prefix);
    // At most eight hex digits are read as a raw 32-bit pattern: "xFFFFFFFF" gives -1, and "-x10"
    // gives -16.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t pattern = 0;
    for (char c : digits) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    // A 32-bit two's-complement pattern; the sign negates it the same way.
    value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    return true;
  }
  if (rest.empty()) return false;
  std::int64_t magnitude = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Capping at 2^32 keeps the loop from overflowing on long inputs. 2^31 itself is kept, so
    // "-2147483648" is accepted and "2147483648" is refused.
    if (magnitude > std::int64_t{1} << 31) magnitude = std::int64_t{1} << 32;  // stays out of range
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<std::int32_t>::min() ||
      signedValue > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

bool WholeNumberToInt32(const platform::json::Item& number, std::int32_t& value) {
  // Only numbers with the flag set are read. from_chars must use the whole text and fit 32 bits,
  // so 3000000000 fails.
  if (number.kind != Kind::Number || !number.flag) return false;
  const std::string_view text = number.text;
  std::int32_t parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

namespace {

bool IntOf(const Item* member, std::int32_t& value) {
  if (!member) return false;
  switch (member->kind) {
    case Kind::String:
      return ParseIntegerText(member->text, value);
    case Kind::Number:
      return WholeNumberToInt32(*member, value);
    case Kind::Boolean:
      // Booleans count as 1 and 0, as they do for ids.
      value = member->flag ? 1 : 0;
      return true;
    default:
      return false;
  }
}

// A document member as the conversions read it; nothing when absent.
struct MemberItem {
  MemberItem(Value object, std::string_view name) {
    // The member's item is held here, so get() can hand out a pointer for as long as this object
    // lives.
    if (const auto member = object.member(name)) item = member->item();
  }
  const Item* get() const { return item ? &*item : nullptr; }
  std::optional<Item> item;
};

std::optional<std::string_view> MemberText(Value object, std::string_view name) {
  return TextOf(MemberItem(object, name).get());
}

}  // namespace

bool TryJSONInt(Value object, std::string_view name, std::int32_t& value) {
  return IntOf(MemberItem(object, name).get(), value);
}

// On failure value is left untouched, as it is by TryJSONInt.
bool TryJSONStr(Value object, std::string_view name, std::u16string& value) {
  const auto text = MemberText(object, name);
  if (text) value = platform::Utf8ToUtf16(*text);
  return text.has_value();
}

platform::SharedText GetJSONText(Value object, std::string_view name,
                                 const platform::SharedText& defaultValue) {
  return TextOrDefault(MemberItem(object, name).get(), defaultValue);
}

std::int32_t GetJSONInt(Value object, std::string_view name, std::int32_t defaultValue) {
  std::int32_t value = defaultValue;
  return TryJSONInt(object, name, value) ? value : defaultValue;
}

std::u16string GetJSONStr(Value object, std::string_view name, std::u16string_view defaultValue) {
  std::u16string value;
  return TryJSONStr(object, name, value) ? value : std::u16string(defaultValue);
}

bool GetJSONObject(Value object, std::string_view name, Value& result) {
  const auto member = object.member(name);
  // Any member that is not an object, or no member at all, leaves result unchanged and gives
  // false.
  if (!member || !member->isObject()) return false;
  result = *member;
  return true;
}

}  // namespace GameData
