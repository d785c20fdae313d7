/*
 * Routes notices through one replaceable handler: a set handler gets the text, otherwise a Qt
 * message box over the active window opens and blocks until closed.
 */
#include "platform/controls/widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

namespace {

TMessageHandler& Handler() {
  static TMessageHandler handler;
  return handler;
}

}  // namespace

void ShowMessage(const std::u16string& text) {
  // A copy is called, so a handler that replaces itself while running stays alive until it
  // returns.
  if (TMessageHandler handler = Handler()) {
    handler(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), ToQString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

TMessageHandler SetMessageHandler(TMessageHandler handler) {
  TMessageHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace fmx
