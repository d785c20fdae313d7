#include "platform/controls/accessible/accessible_factory_p.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include "platform/controls/accessible/accessibility_bridge_p.h"
#include "platform/controls/accessible/accessible_tree_p.h"
#include "platform/controls/accessible/edit_accessible_p.h"
#include "platform/controls/accessible/window_accessible_p.h"
#include "platform/controls/core/form.h"

namespace fmx {

using namespace accessible;

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
  // An edit box's native line edit, which lies in a window's own widget.
  if (auto* edit = qobject_cast<QLineEdit*>(object)) {
    return FormOfHost(edit->parentWidget()) ? new EditAccessible(edit) : nullptr;
  }
  TForm* form = FormOfHost(object);
  if (!form) return nullptr;
  form->Accessibility().SetObserved();
  return new WindowAccessible(static_cast<QWidget*>(object), form);
}

QAccessible::UpdateHandler earlierHandler = nullptr;

// Hands an event on to whoever took events before us, or to the platform's
// bridge, which Qt calls when no handler is installed.
void Deliver(QAccessibleEvent* event) {
  if (earlierHandler) {
    earlierHandler(event);
    return;
  }
  const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(current);
}

// Qt reports focus on a window's widget whenever it takes the native focus
// for a lightweight control: leaving the search box, or the window active
// again after a notice. Listeners are told of the control instead, which is
// what holds the focus; the frame never seems focused in between.
void RouteUpdate(QAccessibleEvent* event) {
  if (event->type() == QAccessible::Focus) {
    TForm* form = FormOfHost(event->object());
    TControl* focused = form ? form->Focused() : nullptr;
    if (focused && !focused->NativeFocusWidget()) {
      if (QAccessibleInterface* target = FocusTarget(focused)) {
        QAccessibleEvent redirected(target, QAccessible::Focus);
        Deliver(&redirected);
      }
      return;
    }
  }
  Deliver(event);
}


}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
  earlierHandler = QAccessible::installUpdateHandler(&RouteUpdate);
}

}  // namespace fmx
