#pragma once

#include <QAccessibleInterface>
#include <QString>

#include "platform/controls/core/control.h"
#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

// The accessible object of one lightweight control.
class ControlAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleTextInterface {
 public:
  explicit ControlAccessible(TControl* control) : control_(control) {}

  TControl* Control() const { return control_; }
  void Invalidate() { control_ = nullptr; }

  bool isValid() const override { return control_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;

  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  void* interface_cast(QAccessible::InterfaceType type) override;

  // The text is the name, read-only: no caret, no selection.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override { return int(Name().size()); }
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override;

  QStringList actionNames() const override;
  // The click runs on the next turn of the event loop, as native buttons do
  // it: a handler that opens a notice or rebuilds the list must not run
  // inside the bridge's call, and the control may be gone by then.
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  ~ControlAccessible() override = default;

 private:
  QString Name() const { return control_ ? ToQString(control_->AccessibleName()) : QString(); }
  // A rectangle in the control, on the screen.
  QRect ScreenRect(const TRectF& r) const;

  TControl* control_;
};

}  // namespace fmx
