#pragma once

// How the lightweight controls make up the tree assistive technology sees:
// which controls are in it, where, and their objects. Shared by the
// accessible objects, the factory and the bridge.

#include <QAccessible>

#include <vector>

#include "platform/controls/core/control.h"

class QWidget;

namespace fmx::accessible {

// A control with a role, shown.
bool IsExposed(const TControl* control);
// Exposed controls inside `control`, not inside another exposed one, in
// painting order. Hidden controls and what lies in them are left out, and so
// is a text that shows nothing (an information line the game leaves empty).
void CollectChildren(const TControl* control, std::vector<TControl*>& out);
// The same, as the window's bridge keeps them until the tree changes.
const std::vector<TControl*>& ChildrenOf(const TControl* control);
// The nearest exposed control around this one; the window at the top.
TControl* ExposedParent(const TControl* control);
// Controls whose name is a text on screen, read through a text interface:
// labels, links and rows (flat review reads a row by its own text instead of
// replacing it with its star).
bool HasTextInterface(TAccessibleRole role);
// The native widget the control is painted in.
QWidget* HostOf(const TControl* control);
QAccessible::Role ToQtRole(TAccessibleRole role);
// Not scrolled or clipped out of sight.
bool IsOnScreen(const TControl* control);

// The object assistive technology knows the control by (the window's or a
// native edit's own for those), made when first asked for.
QAccessibleInterface* InterfaceFor(TControl* control);
// Whether `object` is the accessible object of `control`; makes none.
bool IsObjectOf(const QAccessibleInterface* object, const TControl* control);
// The focused item of a list is its selected row.
QAccessibleInterface* FocusTarget(TControl* focused);
void Send(QAccessibleInterface* object, QAccessible::Event type);

// Objects of freed controls are deleted on the next turn of the event loop,
// so a bridge call still running on one finds it invalid, never freed.
void Retire(QAccessible::Id id);
// Deletes the retired objects now.
void DeleteRetired();

}  // namespace fmx::accessible
