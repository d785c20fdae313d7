/*
 * Wraps a QLineEdit as a control; the native widget holds the text and is laid over the control's
 * rectangle on the window's native widget. An event filter passes the widget's key presses, focus,
 * mouse presses and pointer entry to the form, so key routing, focus and hover stay with the
 * window's input state. Text changes raise OnChangeTracking through the form's Guard. SyncNative,
 * run at settling, keeps the widget's geometry and visibility in step with the control tree.
 * ApplyLook maps font size, colour and style lookup onto the widget's font, palette and frame.
 */
#include "platform/controls/widgets/edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/controls/core/font_p.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/key_convert_p.h"
#include "platform/controls/widgets/label.h"
#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

// What happens to the native edit that the window must know: keys, focus
// and the pointer coming over it.
class TEdit::NativeEvents : public QObject {
 public:
  explicit NativeEvents(TEdit* edit) : edit_(edit) {}

  bool eventFilter(QObject*, QEvent* event) override {
    TForm* form = edit_->Form();
    // An edit with no form routes nothing, so Qt handles the event as usual.
    if (!form) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        TKeyInfo key = ToKeyInfo(*static_cast<QKeyEvent*>(event));
        // Returning true when HandleKey took the key stops it from reaching the QLineEdit, so a
        // handled key types nothing.
        return form->HandleKey(key, edit_);
      }
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a mouse focus reason counts as by pointer; any other reason, Tab included, is
        // reported as not by pointer.
        form->NativeFocusIn(edit_, reason == Qt::MouseFocusReason);
        break;
      }
      case QEvent::MouseButtonPress:
        form->NativePressed();
        break;
      case QEvent::Enter:
        // The window's own widget sees no leave when the pointer moves
        // onto a child widget.
        form->NativePointerEntered(edit_);
        break;
      default:
        break;
    }
    // The other events are only observed; Qt still delivers them to the edit.
    return false;
  }

 private:
  TEdit* edit_;
};

TEdit::TEdit(TControl* owner) : TControl(owner) {
  SetSize(100, 22);
  SetCanFocus(true);
  SetAccessibleRole(TAccessibleRole::EditableText);
  // Parented to the window's native widget when there is a form; without one it has no parent, and
  // SyncNative keeps it hidden.
  edit_ = std::make_unique<QLineEdit>(Form() ? Form()->NativeWidget() : nullptr);
  events_ = std::make_unique<NativeEvents>(this);
  edit_->installEventFilter(events_.get());
  QObject::connect(edit_.get(), &QLineEdit::textChanged, [this](const QString&) {
    // Copied, so the running handler stays alive even if it reassigns OnChangeTracking.
    TNotifyEvent handler = OnChangeTracking;
    if (!handler) return;
    // Nothing may unwind through Qt's signal machinery.
    if (Form()) Form()->Guard([&] { handler(this); });
  });
  RegisterForSettle();
  ApplyLook();
  SyncNative();
}

TEdit::~TEdit() {
  // Unregistered first, so settling never reaches this edit once destruction has begun.
  UnregisterForSettle();
  // No change or key events from a control on its way out.
  edit_->removeEventFilter(events_.get());
  // Drops the textChanged connection, whose lambda captures this.
  edit_->disconnect();
}

QLineEdit* TEdit::NativeEdit() const { return edit_.get(); }

QWidget* TEdit::NativeFocusWidget() const { return edit_.get(); }

void TEdit::FocusEntered(bool byTab) {
  // As native edits do: arriving by Tab selects the whole text.
  if (byTab) edit_->selectAll();
}

std::u16string TEdit::Text() const { return FromQString(edit_->text()); }

void TEdit::SetText(const std::u16string& text) { edit_->setText(ToQString(text)); }

std::u16string TEdit::TextPrompt() const { return FromQString(edit_->placeholderText()); }

void TEdit::SetTextPrompt(const std::u16string& prompt) {
  edit_->setPlaceholderText(ToQString(prompt));
}

void TEdit::SetStyleLookup(const std::u16string& style) {
  styleLookup_ = style;
  ApplyLook();
}

void TEdit::SetStyledSettings(unsigned settings) {
  styledSettings_ = settings;
  ApplyLook();
}

void TEdit::SetFontSize(float size) {
  fontSize_ = size;
  ApplyLook();
}

void TEdit::SetFontColor(TAlphaColor color) {
  fontColor_ = color;
  ApplyLook();
}

void TEdit::ApplyLook() {
  // A set ssSize or ssFontColor bit takes the style's value over the control's own.
  const float size = (styledSettings_ & ssSize) ? kStyleFontSize : fontSize_;
  const TAlphaColor color = (styledSettings_ & ssFontColor) ? kStyleFontColor : fontColor_;
  edit_->setFont(ControlFont(size));
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, ToQColor(color));
  QColor prompt = ToQColor(color);
  // The prompt is drawn in the text colour at 45% opacity.
  prompt.setAlphaF(0.45f);
  palette.setColor(QPalette::PlaceholderText, prompt);
  // Only the lookup "transparentedit" removes the frame and clears the background; any other name
  // keeps the frame.
  const bool transparent = styleLookup_ == u"transparentedit";
  edit_->setFrame(!transparent);
  if (transparent) {
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
  }
  edit_->setPalette(palette);
  edit_->setAutoFillBackground(false);
  edit_->setTextMargins(0, 0, 0, 0);
}

void TEdit::SyncNative() {
  // Shown only when the form has a native widget and this control and every ancestor are Visible;
  // the loop stops at the first hidden one.
  bool shown = Form() && Form()->NativeWidget();
  for (const TControl* c = this; c && shown; c = c->Parent()) shown = c->Visible();
  // A control with no parent is hidden too, even when Visible.
  if (!shown || !Parent()) {
    edit_->hide();
    return;
  }
  const TRectF r = AbsoluteRect();
  // Rounded to whole pixels: a rect from 10.4 to 110.6 gives x 10 and width qRound(100.2) = 100.
  const QRect geometry(qRound(r.Left), qRound(r.Top), qRound(r.Width()), qRound(r.Height()));
  // Geometry is set and the widget shown only on change, so settling before each paint leaves an
  // edit already in place alone.
  if (edit_->geometry() != geometry) edit_->setGeometry(geometry);
  if (edit_->isHidden()) edit_->show();
}

void TEdit::TypeText(const std::u16string& text) {
  for (char16_t unit : text) {
    const QString character(QChar{unit});
    // Key code 0 with the character as text makes the QLineEdit insert it. sendEvent runs the
    // installed filter first, so HandleKey sees each press with Key 0 and may take it.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QCoreApplication::sendEvent(edit_.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
    QCoreApplication::sendEvent(edit_.get(), &release);
  }
}

void TEdit::PressBackspace() {
  // Sent through the same filter as a real key, so HandleKey may take it before the edit deletes
  // anything.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(edit_.get(), &press);
}

void TEdit::SelectAll() { edit_->selectAll(); }

// QLineEdit::insert replaces any selected text with the given text.
void TEdit::InsertText(const std::u16string& text) { edit_->insert(ToQString(text)); }

void TEdit::PasteText(const std::u16string& text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
  // The text replaces the system clipboard's content before the edit pastes it, as a user paste
  // would.
  edit_->paste();
}

}  // namespace fmx
