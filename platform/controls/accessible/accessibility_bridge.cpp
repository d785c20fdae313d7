#include "platform/controls/accessible/accessibility_bridge_p.h"

#include <QAccessible>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "platform/controls/accessible/accessible_tree_p.h"
#include "platform/controls/accessible/announcement_accessible_p.h"
#include "platform/controls/accessible/control_accessible_p.h"
#include "platform/controls/core/control_accessibility_p.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

using namespace accessible;

AccessibilityBridge::~AccessibilityBridge() {
  DropAnnouncer();
  DeleteRetired();
}

void AccessibilityBridge::DropAnnouncer() {
  announcementTimer_.reset();
  if (!announcer_) return;
  announcer_->Invalidate();
  const QAccessible::Id id = QAccessible::uniqueId(announcer_);
  announcer_ = nullptr;
  QAccessible::deleteAccessibleInterface(id);
}

void AccessibilityBridge::Announce(std::u16string_view text) {
  announcement_ = text;
  if (!observed_) return;
  // Spoken once the user pauses: typing a query is not talked over at every
  // key, and only the last count is heard. Each announcement waits again.
  if (!announcementTimer_) {
    announcementTimer_ = std::make_unique<QTimer>();
    announcementTimer_->setSingleShot(true);
    QObject::connect(announcementTimer_.get(), &QTimer::timeout, [this] { FlushAnnouncement(); });
  }
  announcementTimer_->start(kAnnouncementPause);
}

void AccessibilityBridge::FlushAnnouncement() {
  if (!announcer_) {
    announcer_ = new AnnouncementAccessible(&form_);
    QAccessible::registerAccessibleInterface(announcer_);
  }
  announcer_->SetText(ToQString(announcement_));
  // Clients keep names: the new one is told before it is shown.
  Send(announcer_, QAccessible::NameChanged);
  Send(announcer_, QAccessible::ObjectShow);
}

const std::vector<TControl*>& AccessibilityBridge::Children(const TControl* parent) {
  const auto found = children_.find(parent);
  if (found != children_.end()) return found->second;
  std::vector<TControl*>& children = children_[parent];
  CollectChildren(parent, children);
  return children;
}

void AccessibilityBridge::ControlFreed(TControl* control) {
  if (!children_.empty()) children_.clear();
  if (!changedParents_.empty()) {
    changedParents_.erase(std::remove(changedParents_.begin(), changedParents_.end(), control),
                          changedParents_.end());
  }
  TControl::Accessibility* data = control->accessibility_.get();
  if (!data || !data->object) return;
  ControlAccessible* object = data->object;
  // Only the outermost freed control is announced; its parent then counts
  // its children again.
  const TControl* parent = control->Parent();
  if (observed_ && !(parent && parent->deleting_)) Send(object, QAccessible::ObjectDestroyed);
  const QAccessible::Id id = QAccessible::uniqueId(object);
  object->Invalidate();
  data->object = nullptr;
  Retire(id);
}

void AccessibilityBridge::TreeChanged(TControl* parent) {
  if (!children_.empty()) children_.clear();
  if (!observed_ || !parent) return;
  // Inside a control being freed: its own removal is what gets reported.
  for (const TControl* c = parent; c; c = c->Parent()) {
    if (c->deleting_) return;
  }
  TControl* exposed = parent;
  while (exposed && exposed != &form_ && exposed->AccessibleRole() == TAccessibleRole::None) {
    exposed = exposed->Parent();
  }
  if (!exposed) return;
  if (std::find(changedParents_.begin(), changedParents_.end(), exposed) == changedParents_.end()) {
    changedParents_.push_back(exposed);
  }
  // One notice per rebuild, however many rows came and went.
  if (!flushQueued_) {
    flushQueued_ = true;
    QTimer::singleShot(0, form_.NativeWidget(), [this] { FlushTreeChanges(); });
  }
}

// Each changed part announces the children now in sight. (A reorder event
// would be the natural one, but Qt's AT-SPI bridge makes an object for every
// child of a reordered parent and sends each a signal that clients reject;
// with ten thousand rows that is ten thousand per keystroke.) Children gone
// were announced when they were freed.
void AccessibilityBridge::FlushTreeChanges() {
  flushQueued_ = false;
  std::vector<TControl*> parents;
  parents.swap(changedParents_);
  for (TControl* parent : parents) {
    const std::vector<TControl*> children = ChildrenOf(parent);
    for (TControl* child : children) {
      if (IsOnScreen(child)) Send(InterfaceFor(child), QAccessible::ObjectCreated);
    }
  }
}

void AccessibilityBridge::FocusMoved(TControl* to) {
  // A native edit announces its own focus.
  if (!observed_ || (to && to->NativeFocusWidget())) return;
  Send(to ? FocusTarget(to) : InterfaceFor(&form_), QAccessible::Focus);
}

void AccessibilityBridge::NameChanged(const TControl* control) {
  if (QWidget* native = control->NativeFocusWidget()) {
    native->setAccessibleName(ToQString(control->AccessibleName()));
    return;
  }
  if (control->AccessibleRole() == TAccessibleRole::StaticText) {
    // A text that turned empty leaves the tree; one that got words joins it.
    const bool empty = control->AccessibleNameEmpty();
    if (empty != control->accessibility_->listedEmpty) {
      control->accessibility_->listedEmpty = empty;
      if (control->Parent()) TreeChanged(control->Parent());
    }
  }
  if (observed_ && control->accessibility_->object) {
    Send(control->accessibility_->object, QAccessible::NameChanged);
  }
}

void AccessibilityBridge::DescriptionChanged(const TControl* control) {
  if (QWidget* native = control->NativeFocusWidget()) {
    native->setAccessibleDescription(ToQString(control->AccessibleDescription()));
    return;
  }
  if (observed_ && control->accessibility_->object) {
    Send(control->accessibility_->object, QAccessible::DescriptionChanged);
  }
}

void AccessibilityBridge::CheckedChanged(const TControl* control) {
  if (!observed_ || !control->accessibility_->object) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(control->accessibility_->object, changed);
  QAccessible::updateAccessibility(&event);
}

void AccessibilityBridge::SelectionChanged(const TControl* control) {
  if (!observed_ || !control->Visible()) return;
  auto* target = const_cast<TControl*>(control);
  Send(InterfaceFor(target), QAccessible::Selection);
  // The list's focused item moves with the selection.
  const TControl* list = ExposedParent(control);
  if (control->AccessibleSelected() && list && list->IsFocused()) {
    Send(InterfaceFor(target), QAccessible::Focus);
  }
}

void AccessibilityBridge::WindowClosing() {
  changedParents_.clear();
  children_.clear();
  DropAnnouncer();
  DeleteRetired();
}

}  // namespace fmx
