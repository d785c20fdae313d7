/*
 * Presents the form's host widget as the accessible window. Its children are the form's exposed
 * controls, not the widget's Qt children. Indices, hit tests and focus go through the same tree
 * helpers that ControlAccessible uses.
 */
#include "platform/controls/accessible/window_accessible_p.h"

#include <vector>

#include "platform/controls/accessible/accessible_tree_p.h"
#include "platform/controls/core/form.h"

namespace fmx {

using namespace accessible;

// Both read ChildrenOf(form_), so indices agree between them.
int WindowAccessible::childCount() const { return int(ChildrenOf(form_).size()); }  QAccessibleInterface* WindowAccessible::child(int index) const {
  const std::vector<TControl*>& children = ChildrenOf(form_);
  return index >= 0 && std::size_t(index) < children.size()
             ? InterfaceFor(children[std::size_t(index)])
             : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<TControl*>& children = ChildrenOf(form_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (IsObjectOf(child, children[i])) return int(i);
  }
  return -1;
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const {
  const std::vector<TControl*> children = ChildrenOf(form_);
  // Last child first, since it is painted on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QAccessibleInterface* child = InterfaceFor(*it);
    if (child && child->rect().contains(x, y)) return child;
  }
  return nullptr;
}

// The focus child is FocusTarget's interface for the form's focused control.
QAccessibleInterface* WindowAccessible::focusChild() const { return FocusTarget(form_->Focused()); }  QAccessible::State WindowAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // With no control focused, QAccessibleWidget's own focus flag stands.
  if (form_->Focused()) state.focused = false;
  return state;
}

}  // namespace fmx
