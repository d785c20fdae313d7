#pragma once

// Reading a document whose root should be an array, one element at a time,
// so that no tree of the whole file is ever held.

#include <cstddef>

#include "platform/json/json_document.h"
#include "platform/files/padded_bytes.h"

namespace platform::json {

// What a read found out about the document.
struct ArrayRead {
  bool valid = false;    // exactly one well-formed JSON value, as Parse accepts
  bool isArray = false;  // ... and it is an array
  std::size_t size = 0;  // of this many elements
};

// Told about the root array while it is read.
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

// Accepts and refuses exactly what Parse does (a leading byte-order mark,
// strict UTF-8, no NUL, at most kMaxNesting levels, numbers a double can
// hold) and checks every value, those after the last one wanted included.
// The visitor may have been called for a document that turns out invalid
// further on: only the answer says whether the elements count.
ArrayRead ReadArray(const PaddedBytes& bytes, ArrayVisitor& visitor);

}  // namespace platform::json
