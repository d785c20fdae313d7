#pragma once

// Reading a document whose root should be an array, one element at a time,
// so that no tree of the whole file is ever held.

#include <cstddef>
#include "platform/json/json_document.h"
#include "platform/json/json_members.h"
#include "platform/files/padded_bytes.h"

namespace platform::json {

// What a read found out about the document.
struct ArrayRead {
  bool valid = false;    // exactly one well-formed JSON value, as Parse accepts
  bool isArray = false;  // ... and it is an array
  std::size_t size = 0;  // of this many elements
};

// Told about the root array while it is read, each element as a document of
// its own: for a reader that wants the places of values as well.
class ArrayVisitor {
 public:
  virtual ~ArrayVisitor() = default;
  // Once, before the first element, with the number of elements. Answers
  // whether elements are wanted as Values at all.
  virtual bool Begin(std::size_t size) = 0;
  // Each element in order, as a Value of a document that holds this element
  // alone, valid during the call; its members, texts and byte offsets are
  // those Parse would give it. Answers whether the next elements are wanted
  // as Values too; those that are not are still checked.
  virtual bool Element(std::size_t index, Value element) = 0;
};

// Told about the root array's elements with the members wanted of each
// picked as the file is read, and no document made of them: for a reader
// that wants values, not places. The elements are not counted first (a pass
// over the whole file): the number is the answer's `size`.
class ArrayPickVisitor {
 public:
  virtual ~ArrayPickVisitor() = default;
  // Element `index`, which is an object or not (an array or object comes
  // with no text), and for an object what was picked of it; the names and
  // texts stay valid during the call. Answers whether the next elements are
  // wanted too; those that are not are still checked.
  virtual bool Element(std::size_t index, const Item& element, const PickedMembers& members) = 0;
};

// Accepts and refuses exactly what Parse does (a leading byte-order mark,
// strict UTF-8, no NUL, at most kMaxNesting levels, numbers a double can
// hold) and checks every value, those after the last one wanted included.
// The visitor may have been called for a document that turns out invalid
// further on: only the answer says whether the elements count.
ArrayRead ReadArray(const PaddedBytes& bytes, ArrayVisitor& visitor);
ArrayRead ReadArray(const PaddedBytes& bytes, const MemberNames& names, ArrayPickVisitor& visitor);

}  // namespace platform::json
