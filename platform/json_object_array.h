#pragma once

// Reading a document whose root should be an array of objects, one element
// at a time, so that no tree of the whole file is ever held.

#include <cstddef>

#include "platform/json_document.h"
#include "platform/padded_bytes.h"

namespace platform::json {

// What a read found out about the document.
struct ObjectArray {
  bool valid = false;    // exactly one well-formed JSON value, as Parse accepts
  bool isArray = false;  // ... and it is an array
  std::size_t size = 0;  // of its elements,
  std::size_t objects = 0;  // this many come before the first that is not an object
};

// Told about the root array while it is read.
class ObjectArrayVisitor {
 public:
  virtual ~ObjectArrayVisitor() = default;
  // Once, before the first element, with the number of elements.
  virtual void Begin(std::size_t size) = 0;
  // Each element up to the first that is not an object, in order: a Value of
  // a document that holds this element alone, valid during the call. Its
  // members and texts are as Parse would give them.
  virtual void Element(std::size_t index, Value object) = 0;
};

// Accepts and refuses exactly what Parse does (a leading byte-order mark,
// strict UTF-8, no NUL, at most kMaxNesting levels, numbers a double can
// hold) and checks every value, including those after an element that is not
// an object. The visitor may have been called for a document that turns out
// invalid further on: only the result says whether the elements count.
ObjectArray ReadObjectArray(const PaddedBytes& bytes, ObjectArrayVisitor& visitor);

}  // namespace platform::json
