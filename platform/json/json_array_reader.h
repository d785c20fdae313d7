#pragma once

// Reading a document whose root should be an array, one element at a time,
// so that no tree of the whole file is ever held.

#include <cstddef>
#include <string_view>

#include "platform/json/json_document.h"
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

// Told about the root array's elements member by member as they are read,
// with no document made of them: for a reader that wants values, not places.
// The elements are not counted first (a pass over the whole file): the
// number is the answer's `size`.
class ArrayMemberVisitor {
 public:
  virtual ~ArrayMemberVisitor() = default;
  // Element `index` begins; an array or object comes with no text. Answers,
  // for an object, whether its members are wanted.
  virtual bool ElementStart(std::size_t index, const Item& element) = 0;
  // A member of a wanted object, in file order, `depth` objects in (1: the
  // element's own members). Answers, for an object, whether its members are
  // wanted; the elements of an array inside an element are never told.
  virtual bool Member(int depth, std::string_view name, const Item& value) = 0;
  // Element `index` has ended. The names and texts told since it began stay
  // valid until this call returns. Answers whether the next elements are
  // wanted too; those that are not are still checked.
  virtual bool ElementEnd(std::size_t index) = 0;
};

// Accepts and refuses exactly what Parse does (a leading byte-order mark,
// strict UTF-8, no NUL, at most kMaxNesting levels, numbers a double can
// hold) and checks every value, those after the last one wanted included.
// The visitor may have been called for a document that turns out invalid
// further on: only the answer says whether the elements count.
ArrayRead ReadArray(const PaddedBytes& bytes, ArrayVisitor& visitor);
ArrayRead ReadArray(const PaddedBytes& bytes, ArrayMemberVisitor& visitor);

}  // namespace platform::json
