/*
 * Decides which lightweight controls assistive technology sees and makes their accessible objects.
 * CollectChildren flattens controls without a role, so exposed controls appear directly under
 * their nearest exposed ancestor, and ChildrenOf reads that list through the window bridge's
 * cache. InterfaceFor makes a control's object on first request and registers it with Qt. Ids of
 * freed controls go through Retire, which gathers them in one process-wide list and deletes them
 * together on a zero-delay timer.
 */
#include "platform/controls/accessible/accessible_tree_p.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "platform/controls/accessible/accessibility_bridge_p.h"
#include "platform/controls/accessible/control_accessible_p.h"
#include "platform/controls/core/control_accessibility_p.h"
#include "platform/controls/core/form.h"

namespace fmx::accessible {

namespace {

// A text that shows nothing is no item to read.
bool IsEmptyText(const TControl* control) {
  return control->AccessibleRole() == TAccessibleRole::StaticText && control->AccessibleNameEmpty();
}

// Interfaces of freed controls wait here for the next turn of the event
// loop before they are deleted.
std::vector<QAccessible::Id>& Retired() {
  // A function-local static: one list shared by every window, there before the first Retire.
  static std::vector<QAccessible::Id> ids;
  return ids;
}

}  // namespace

bool IsExposed(const TControl* control) {
  return control->AccessibleRole() != TAccessibleRole::None && control->Visible();
}

void CollectChildren(const TControl* control, std::vector<TControl*>& out) {
  for (std::size_t i = 0; i < control->ChildrenCount(); ++i) {
    TControl* child = control->Child(i);
    // A hidden child drops out together with everything inside it.
    if (!child->Visible()) continue;
    // A child with a role ends the descent; an empty text is dropped with its whole subtree, not
    // replaced by its children.
    if (child->AccessibleRole() != TAccessibleRole::None) {
      if (!IsEmptyText(child)) out.push_back(child);
    } else {
      CollectChildren(child, out);
    }
  }
}

const std::vector<TControl*>& ChildrenOf(const TControl* control) {
  return control->Form()->Accessibility().Children(control);
}

TControl* ExposedParent(const TControl* control) {
  TControl* parent = control->Parent();
  while (parent && parent != control->Form() && !IsExposed(parent)) parent = parent->Parent();
  return parent;
}

bool HasTextInterface(TAccessibleRole role) {
  return role == TAccessibleRole::StaticText || role == TAccessibleRole::Link ||
         role == TAccessibleRole::ListItem;
}

QWidget* HostOf(const TControl* control) {
  return control->Form() ? control->Form()->NativeWidget() : nullptr;
}

QAccessible::Role ToQtRole(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::StaticText: return QAccessible::StaticText;
    case TAccessibleRole::Button: return QAccessible::PushButton;
    case TAccessibleRole::Link: return QAccessible::Link;
    case TAccessibleRole::List: return QAccessible::List;
    case TAccessibleRole::ListItem: return QAccessible::ListItem;
    case TAccessibleRole::CheckBox: return QAccessible::CheckBox;
    case TAccessibleRole::Graphic: return QAccessible::Graphic;
    case TAccessibleRole::EditableText: return QAccessible::EditableText;
    case TAccessibleRole::None: break;
  }
  return QAccessible::NoRole;
}

bool IsOnScreen(const TControl* control) {
  TRectF visible = control->AbsoluteRect();
  // Intersects the rect with each clipping ancestor below the form: a row spanning Top 90 to
  // Bottom 110 in a list clipped at 0 to 100 keeps 90 to 100 and counts; scrolled to 120 to 140 it
  // gets Top 120 over Bottom 100, no height, and is off screen.
  for (const TControl* c = control->Parent(); c && c != control->Form(); c = c->Parent()) {
    if (!c->ClipChildren()) continue;
    const TRectF clip = c->AbsoluteRect();
    visible = {std::max(visible.Left, clip.Left), std::max(visible.Top, clip.Top),
               std::min(visible.Right, clip.Right), std::min(visible.Bottom, clip.Bottom)};
  }
  return visible.Width() > 0 && visible.Height() > 0;
}

QAccessibleInterface* InterfaceFor(TControl* control) {
  if (!control) return nullptr;
  // The window and native edits answer with Qt's own objects; only lightweight controls get a
  // ControlAccessible, kept in the control's slot so later calls return the same one.
  if (control == control->Form()) return QAccessible::queryAccessibleInterface(control->Form()->NativeWidget());
  if (QWidget* native = control->NativeFocusWidget()) return QAccessible::queryAccessibleInterface(native);
  ControlAccessible*& object = AccessibilityBridge::ObjectSlot(control);
  if (!object) {
    object = new ControlAccessible(control);
    // Registering gives the id that ControlFreed later hands to Retire.
    QAccessible::registerAccessibleInterface(object);
  }
  return object;
}

bool IsObjectOf(const QAccessibleInterface* object, const TControl* control) {
  if (QWidget* native = control->NativeFocusWidget()) {
    return QAccessible::queryAccessibleInterface(native) == object;
  }
  return AccessibilityBridge::ExistingObject(control) == object;
}

QAccessibleInterface* FocusTarget(TControl* focused) {
  if (!focused) return nullptr;
  // A list hands the focus to its first selected exposed row; with none selected, the list itself
  // takes it.
  if (focused->AccessibleRole() == TAccessibleRole::List) {
    for (TControl* child : ChildrenOf(focused)) {
      if (child->AccessibleSelected()) return InterfaceFor(child);
    }
  }
  return InterfaceFor(focused);
}

void Send(QAccessibleInterface* object, QAccessible::Event type) {
  if (!object) return;
  QAccessibleEvent event(object, type);
  QAccessible::updateAccessibility(&event);
}

void DeleteRetired() {
  std::vector<QAccessible::Id> ids;
  // Swapping first means an id retired while these are deleted starts a fresh batch with its own
  // timer.
  ids.swap(Retired());
  for (QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
}

void Retire(QAccessible::Id id) {
  Retired().push_back(id);
  // Only the first id of an empty batch schedules deletion; with no application object the ids
  // wait for an explicit DeleteRetired, as WindowClosing calls.
  if (Retired().size() == 1 && QCoreApplication::instance()) {
    QTimer::singleShot(0, QCoreApplication::instance(), &DeleteRetired);
  }
}

}  // namespace fmx::accessible
