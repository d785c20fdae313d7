#pragma once

#include <QAccessibleWidget>

namespace fmx {

class TForm;

// The window's own object: its children are the exposed controls (the
// native edits among them through their own Qt objects).
class WindowAccessible : public QAccessibleWidget {
 public:
  WindowAccessible(QWidget* host, TForm* form) : QAccessibleWidget(host, QAccessible::Window), form_(form) {}

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  // The window holds the native focus for its lightweight controls; the
  // focus a listener is told of is the control's, never the frame's.
  QAccessible::State state() const override;

 private:
  TForm* form_;
};

}  // namespace fmx
