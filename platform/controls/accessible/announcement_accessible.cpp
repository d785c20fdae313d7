/*
 * Gives the notice object a window and a parent through its form's native widget; once Invalidate
 * clears the form, both return null.
 */
#include "platform/controls/accessible/announcement_accessible_p.h"

#include <QWidget>

#include "platform/controls/core/form.h"

namespace fmx {

QWindow* AnnouncementAccessible::window() const {
  QWidget* host = form_ ? form_->NativeWidget() : nullptr;
  return host ? host->windowHandle() : nullptr;
}

QAccessibleInterface* AnnouncementAccessible::parent() const {
  return form_ ? QAccessible::queryAccessibleInterface(form_->NativeWidget()) : nullptr;
}

}  // namespace fmx
