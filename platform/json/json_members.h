#pragma once

// Picking the members a reader wants out of an object by their names, the
// first of each name, from a document or while a file is read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/json/json_document.h"
#include "platform/text/short_bytes.h"

namespace platform::json {

// The names wanted of an object, and of one object member inside it: the
// first member named names[nestedKey], when that member is an object. At
// most PickedMembers::kMaxNames of each; names past those are not looked for.
struct MemberNames {
  std::span<const std::string_view> names;
  std::size_t nestedKey = 0;
  std::span<const std::string_view> nestedNames;
};

// Of each wanted name, the first member that has it.
class PickedMembers {
 public:
  // The most names each level can have.
  static constexpr std::size_t kMaxNames = 16;

  // The names are referred to, not copied: they outlive what is picked.
  explicit PickedMembers(const MemberNames& names) : names_(&names) {}
  explicit PickedMembers(const MemberNames&& names) = delete;

  // Forgets what was picked, for the next object.
  void Clear() {
    found_ = 0;
    guess_[0] = guess_[1] = 0;
  }
  // The member named names[key], or nestedNames[key], if there was one.
  const Item* Member(std::size_t key) const {
    return key < kMaxNames && Found(key) ? &items_[key] : nullptr;
  }
  const Item* NestedMember(std::size_t key) const {
    return key < kMaxNames && Found(kMaxNames + key) ? &items_[kMaxNames + key] : nullptr;
  }

  // A member of the object. Answers whether its own members are wanted:
  // those of the first member named names[nestedKey], when it is an object.
  bool Take(std::string_view name, const Item& value) {
    const int key = Find(names_->names, name, guess_[0]);
    if (key < 0 || Found(static_cast<std::size_t>(key))) return false;
    Keep(static_cast<std::size_t>(key), value);
    return static_cast<std::size_t>(key) == names_->nestedKey && value.kind == Kind::Object;
  }
  // A member of that object inside.
  void TakeNested(std::string_view name, const Item& value) {
    const int key = Find(names_->nestedNames, name, guess_[1]);
    if (key < 0 || Found(kMaxNames + static_cast<std::size_t>(key))) return;
    Keep(kMaxNames + static_cast<std::size_t>(key), value);
  }

 private:
  // Which of `names` this is, or -1. Most files write the members of every
  // object in one order, most often the order of `names`: the name after the
  // one found last is tried first (`guess`, then moved on).
  static int Find(std::span<const std::string_view> names, std::string_view name,
                  std::size_t& guess) {
    const std::size_t count = names.size() < kMaxNames ? names.size() : kMaxNames;
    if (guess < count && Is(names[guess], name)) return static_cast<int>(guess++);
    for (std::size_t k = 0; k < count; ++k) {
      if (Is(names[k], name)) {
        guess = k + 1;
        return static_cast<int>(k);
      }
    }
    return -1;
  }
  // Wanted names are short: their lengths and last letters ("text1" ...
  // "text8") tell most apart before they are compared whole.
  static bool Is(std::string_view wanted, std::string_view name) {
    return wanted.size() == name.size() && (name.empty() || wanted.back() == name.back()) &&
           SameBytes(wanted, name);
  }
  bool Found(std::size_t slot) const { return found_ >> slot & 1; }
  void Keep(std::size_t slot, const Item& value) {
    found_ |= std::uint32_t{1} << slot;
    items_[slot] = value;
  }

  const MemberNames* names_;
  std::uint32_t found_ = 0;  // a bit for each slot that holds a member
  std::size_t guess_[2] = {0, 0};  // the name likely next, of each level
  Item items_[2 * kMaxNames];
};

// What a document's object holds of the wanted names, by the same rule.
void Pick(Value object, PickedMembers& picked);

}  // namespace platform::json
