#pragma once

#include <QAccessibleInterface>
#include <QString>

namespace fmx {

class TForm;

// Told as a notice is: a short text a screen reader speaks without moving
// the focus. It belongs to the window but is none of its children, so it
// shows up nowhere in a review of the window.
class AnnouncementAccessible : public QAccessibleInterface {
 public:
  explicit AnnouncementAccessible(TForm* form) : form_(form) {}
  void SetText(const QString& text) { text_ = text; }
  void Invalidate() { form_ = nullptr; }

  bool isValid() const override { return form_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 protected:
  ~AnnouncementAccessible() override = default;

 private:
  TForm* form_;
  QString text_;
};

}  // namespace fmx
