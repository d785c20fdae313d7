/*
 * Exposes one lightweight control, which has no QObject of its own, to Qt's accessibility bridge.
 * It answers tree, geometry, state, text and action queries by reading the control it points at.
 * Tree queries go through the accessible tree helpers (ChildrenOf, InterfaceFor, ExposedParent,
 * FocusTarget), and text queries run over the control's accessible name through accessible_text.
 * Screen positions are the host widget's global origin plus the control's rectangle relative to
 * the form. Queries that read the control return empty answers once Invalidate has cleared it, and
 * actions run later on the event loop, found again by accessible id.
 */
#include "platform/controls/accessible/control_accessible_p.h"

#include <QTimer>
#include <QWidget>

#include <vector>

#include "platform/controls/accessible/accessible_text_p.h"
#include "platform/controls/accessible/accessible_tree_p.h"
#include "platform/controls/core/form.h"

namespace fmx {

using namespace accessible;

QWindow* ControlAccessible::window() const {
  // The window handle can be null while the host widget has no native window yet, so null is
  // passed on as it comes.
  QWidget* host = control_ ? HostOf(control_) : nullptr;
  return host ? host->windowHandle() : nullptr;
}

QAccessibleInterface* ControlAccessible::parent() const {
  // The parent reported is ExposedParent's interface, so it matches whatever that helper treats as
  // this control's place in the exposed tree.
  return control_ ? InterfaceFor(ExposedParent(control_)) : nullptr;
}

// childCount and child both read ChildrenOf, so every index below the count names the same child
// in both.
int ControlAccessible::childCount() const { return control_ ? int(ChildrenOf(control_).size()) : 0; }  QAccessibleInterface* ControlAccessible::child(int index) const {
  if (!control_ || index < 0) return nullptr;
  const std::vector<TControl*>& children = ChildrenOf(control_);
  return std::size_t(index) < children.size() ? InterfaceFor(children[std::size_t(index)]) : nullptr;
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!control_ || !child) return -1;
  const std::vector<TControl*>& children = ChildrenOf(control_);
  // Children are matched by the control they stand for, so the index found is the one child()
  // would return for it.
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (IsObjectOf(child, children[i])) return int(i);
  }
  return -1;
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const {
  if (!control_) return nullptr;
  const std::vector<TControl*> children = ChildrenOf(control_);
  // Children are tried last to first because later children are painted over earlier ones, so the
  // topmost control under the point wins; x and y are screen coordinates, as rect() gives them.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QAccessibleInterface* child = InterfaceFor(*it);
    if (child && child->rect().contains(x, y)) return child;
  }
  return nullptr;
}

QAccessibleInterface* ControlAccessible::focusChild() const {
  // Only a control that holds the form's focus has a focus child, and FocusTarget picks the
  // interface that stands for it.
  return control_ && control_->IsFocused() ? FocusTarget(control_) : nullptr;
}

QString ControlAccessible::text(QAccessible::Text t) const {
  if (!control_) return {};
  // AccessibleName is the control's own name when set, otherwise its default name; a description
  // may come from a describer callback.
  if (t == QAccessible::Name) return ToQString(control_->AccessibleName());
  if (t == QAccessible::Description) return ToQString(control_->AccessibleDescription());
  return {};
}

// Example: host origin at global (100, 200) and AbsoluteRect left 10.4, top 20.6, size 50 by 30
// give QRect(110, 221, 50, 30).
QRect ControlAccessible::rect() const {
  QWidget* host = control_ ? HostOf(control_) : nullptr;
  if (!host) return {};
  const TRectF r = control_->AbsoluteRect();
  const QPoint origin = host->mapToGlobal(QPoint(0, 0));
  return QRect(origin.x() + qRound(r.Left), origin.y() + qRound(r.Top), qRound(r.Width()),
               qRound(r.Height()));
}

QAccessible::Role ControlAccessible::role() const {
  return control_ ? ToQtRole(control_->AccessibleRole()) : QAccessible::NoRole;
}

QAccessible::State ControlAccessible::state() const {
  QAccessible::State state;
  if (!control_) return state;
  const TAccessibleRole role = control_->AccessibleRole();
  state.focusable = control_->CanFocus();
  state.focused = control_->IsFocused();
  state.offscreen = !IsOnScreen(control_);
  // A list item is always selectable and focusable, and it reports focus only when it is selected
  // and its list holds the form's focus, so the selected row reads as focused.
  if (role == TAccessibleRole::ListItem) {
    const TControl* list = ExposedParent(control_);
    state.selectable = true;
    state.focusable = true;
    state.selected = control_->AccessibleSelected();
    state.focused = state.selected && list && list->IsFocused();
  }
  // Only a control whose check state is not None is checkable; any state other than Checked reads
  // as unchecked.
  if (control_->AccessibleChecked() != TAccessibleCheck::None) {
    state.checkable = true;
    state.checked = control_->AccessibleChecked() == TAccessibleCheck::Checked;
  }
  if (role == TAccessibleRole::StaticText) state.readOnly = true;
  if (role == TAccessibleRole::Link) state.linked = true;
  return state;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The action interface is offered only when actionNames has an entry, and the text interface
  // only for roles HasTextInterface accepts; otherwise null tells the bridge the object has no
  // such interface.
  if (type == QAccessible::ActionInterface && !actionNames().isEmpty()) {
    return static_cast<QAccessibleActionInterface*>(this);
  }
  if (type == QAccessible::TextInterface && control_ && HasTextInterface(control_->AccessibleRole())) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return nullptr;
}

QString ControlAccessible::text(int startOffset, int endOffset) const {
  return accessible_text::Slice(Name(), startOffset, endOffset);
}

QString ControlAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                            int* startOffset, int* endOffset) const {
  // The name is read once so the returned text and its boundaries come from the same string.
  const QString name = Name();
  return accessible_text::Answer(name, accessible_text::Before(name, offset, type), startOffset,
                                 endOffset);
}

QString ControlAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                           int* startOffset, int* endOffset) const {
  const QString name = Name();
  return accessible_text::Answer(name, accessible_text::After(name, offset, type), startOffset,
                                 endOffset);
}

QString ControlAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                        int* startOffset, int* endOffset) const {
  const QString name = Name();
  return accessible_text::Answer(name, accessible_text::At(name, offset, type), startOffset,
                                 endOffset);
}

QRect ControlAccessible::characterRect(int offset) const {
  // This range check also covers a cleared control, since characterCount is then 0. The base
  // TControl gives the whole control rectangle for every character.
  if (offset < 0 || offset >= characterCount()) return {};
  return ScreenRect(control_->AccessibleCharacterRect(std::size_t(offset)));
}

int ControlAccessible::offsetAtPoint(const QPoint& point) const {
  const int count = characterCount();
  for (int i = 0; i < count; ++i) {
    const QRect r = ScreenRect(control_->AccessibleCharacterRect(std::size_t(i)));
    // ScreenRect returns an empty rectangle for a zero width or height, so the scan ends at the
    // first such character and returns -1 if nothing before it holds the point.
    if (r.isEmpty()) break;  // past what is laid out on screen
    if (r.contains(point)) return i;
  }
  return -1;
}

QString ControlAccessible::attributes(int, int* startOffset, int* endOffset) const {
  // One run over the whole text: a control draws its text in one look.
  *startOffset = 0;
  *endOffset = characterCount();
  // An empty attribute string for the whole range.
  return {};
}

QStringList ControlAccessible::actionNames() const {
  // Without a click handler, no role gets an action.
  if (!control_ || !control_->HasClickHandler()) return {};
  switch (control_->AccessibleRole()) {
    case TAccessibleRole::Button:
    case TAccessibleRole::Link:
    case TAccessibleRole::ListItem:
      return {pressAction()};
    case TAccessibleRole::CheckBox:
      return {toggleAction()};
    default:
      return {};
  }
}

void ControlAccessible::doAction(const QString& name) {
  // A name not offered for this control's role is ignored.
  if (!control_ || !actionNames().contains(name)) return;
  // Only the id is captured, so the deferred call looks the object up again and does nothing if
  // the interface is gone or its control was invalidated.
  const QAccessible::Id id = QAccessible::uniqueId(this);
  // With the host widget as context, Qt drops the call if that widget is destroyed first.
  QTimer::singleShot(0, HostOf(control_), [id] {
    auto* object = dynamic_cast<ControlAccessible*>(QAccessible::accessibleInterface(id));
    TControl* control = object ? object->Control() : nullptr;
    if (control && control->Form()) control->Form()->Guard([control] { control->Click(); });
  });
}

// r is relative to the control. Example: control at form (10, 20), r at (4, 0) sized 8 by 16, host
// origin (100, 200) give QRect(114, 220, 8, 16).
QRect ControlAccessible::ScreenRect(const TRectF& r) const {
  QWidget* host = control_ ? HostOf(control_) : nullptr;
  if (!host || r.Width() <= 0 || r.Height() <= 0) return {};
  const TRectF at = control_->AbsoluteRect();
  const QPoint origin = host->mapToGlobal(QPoint(0, 0));
  return QRect(origin.x() + qRound(at.Left + r.Left), origin.y() + qRound(at.Top + r.Top),
               qRound(r.Width()), qRound(r.Height()));
}

}  // namespace fmx
