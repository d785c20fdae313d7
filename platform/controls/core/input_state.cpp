/*
 * Tracks the window's pointer and focus targets and tells the form when they change. SetHovered
 * runs the leave and enter handlers and refreshes the cursor. SetFocused decides whether the focus
 * ring shows and reports each real move through FocusMoved. Forget clears any slot that refers to
 * a control being freed or hidden. The hovered, pressed, dragged and focused slots are plain
 * pointers, so Forget must run before a control is gone. Each tab order member carries the
 * inTabOrder_ flag, which lets Forget skip the erase for controls outside the order.
 */
#include "platform/controls/core/input_state.h"

#include <algorithm>
#include <utility>

#include "platform/controls/core/form.h"

namespace fmx {

namespace {

// True when control is ancestor itself or lies anywhere below it; a null control gives false, so
// Forget's checks on empty slots do nothing.
bool IsInside(const TControl* control, const TControl* ancestor) {
  for (; control; control = control->Parent()) {
    if (control == ancestor) return true;
  }
  return false;
}

}  // namespace

void TInputState::SetHovered(TControl* control) {
  if (control == hovered_) return;
  // hovered_ is set before the leave handler runs, so a handler reading Hovered already sees the
  // new control, and a nested SetHovered with that same control returns early.
  TControl* old = hovered_;
  hovered_ = control;
  if (old) old->MouseLeave();
  // The leave handler may have freed the new control.
  if (control && hovered_ == control) control->MouseEnter();
  form_.RefreshCursor();
}

void TInputState::SetFocused(TControl* control, FocusCause cause) {
  // Captured so a ring that appears or disappears is repainted even when the focused control stays
  // the same; Code leaves focusVisible_ as it was.
  const bool wasVisible = focusVisible_;
  if (cause == FocusCause::Pointer) focusVisible_ = false;
  if (cause == FocusCause::Keyboard || cause == FocusCause::Tab) focusVisible_ = true;
  if (control == focused_) {
    if (wasVisible != focusVisible_) form_.RequestRepaint();
    return;
  }
  focused_ = control;
  form_.FocusMoved(control, cause == FocusCause::Tab);
  // Repaints only when a ring was or is drawn; a pointer click moving focus between controls with
  // the ring hidden before and after paints nothing.
  if (wasVisible || focusVisible_) form_.RequestRepaint();
}

void TInputState::HideFocusRing() {
  if (!focusVisible_) return;
  focusVisible_ = false;
  form_.RequestRepaint();
}

void TInputState::SetTabOrder(std::vector<TControl*> order) {
  // The old members' flags are cleared first, so a control left out of the new order no longer
  // counts as a member in Forget.
  for (TControl* control : tabOrder_) control->inTabOrder_ = false;
  tabOrder_ = std::move(order);
  for (TControl* control : tabOrder_) control->inTabOrder_ = true;
}

TControl* TInputState::NextInTabOrder(bool backwards) const {
  const int count = int(tabOrder_.size());
  if (count == 0) return nullptr;
  const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), focused_);
  // With no focused member, forward starts at -1 and lands on 0, backwards starts at count and
  // lands on count-1. Example: count 3, focus at 0, backwards gives ((0-1)%3+3)%3 = 2.
  int index = found == tabOrder_.end() ? (backwards ? count : -1) : int(found - tabOrder_.begin());
  // At most count steps, so each member is tried once and the focused one last; when none is shown
  // and focusable, nullptr.
  for (int step = 0; step < count; ++step) {
    index = ((backwards ? index - 1 : index + 1) % count + count) % count;
    TControl* candidate = tabOrder_[std::size_t(index)];
    if (candidate->CanFocus() && candidate->IsShown()) return candidate;
  }
  return nullptr;
}

void TInputState::Forget(TControl* control, bool freed) {
  // A freed control has only its own slots cleared, with no leave or focus move raised on it;
  // descendants are not examined here.
  if (freed) {
    if (hovered_ == control) hovered_ = nullptr;
    if (pressed_ == control) pressed_ = nullptr;
    if (dragged_ == control) dragged_ = nullptr;
    if (focused_ == control) {
      focused_ = nullptr;
      // Repaints because a focus ring may have been drawn around the freed control.
      form_.RequestRepaint();
    }
    if (control->inTabOrder_) {
      tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
    }
    return;
  }
  // For a hidden control, any slot holding it or a descendant is cleared. Focus goes through
  // SetFocused, so FocusMoved runs, and hover goes through SetHovered, so the leave handler runs.
  if (IsInside(pressed_, control)) pressed_ = nullptr;
  if (IsInside(dragged_, control)) dragged_ = nullptr;
  if (IsInside(focused_, control)) SetFocused(nullptr, FocusCause::Code);
  if (IsInside(hovered_, control)) SetHovered(nullptr);
}

}  // namespace fmx
