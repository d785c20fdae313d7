#pragma once

// What a control keeps for assistive technology, beside the control.

#include <cstddef>

#include "platform/controls/core/control.h"
#include "platform/text/shared_text.h"

namespace fmx {

class ControlAccessible;

// What a control tells assistive technology; kept only for controls that
// were given any of it.
struct TControl::Accessibility {
  // Every row of a list has one: pooled like the controls themselves.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  platform::SharedText name;  // often the text its row shows, shared
  platform::SharedText description;
  THandlerSlot<TTextEvent> describer;  // makes the description when set
  TAccessibleRole role = TAccessibleRole::None;
  TAccessibleCheck checked = TAccessibleCheck::None;
  bool hasName = false;
  bool selected = false;
  // A text with an empty name is left out of the tree; this says which way
  // it was last listed, so only a change of that rebuilds the tree.
  bool listedEmpty = false;
  // The object handed to assistive technology, made when first asked for.
  // It lives exactly as long as the control; when the control is freed it
  // turns invalid at once and is deleted on the next turn of the event
  // loop, so a bridge call still running on it finds it invalid, never freed.
  ControlAccessible* object = nullptr;
};

}  // namespace fmx
