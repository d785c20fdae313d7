/*
 * A window made of one native Qt widget: FormHost paints the control tree and passes pointer,
 * wheel, key and tooltip events to TForm, which routes them to controls through the input state in
 * `input_`. Almost every routed input first settles the controls registered for it, so layout is
 * current, and runs inside Guard, so an exception becomes a message box instead of leaving the Qt
 * event loop. Hover, press, drag and focus live in `input_`; a focus move also moves the native Qt
 * focus and tells the accessibility bridge. Helpers such as ClickAt, PressKey, TypeText and
 * Snapshot drive these same paths.
 */
#include "platform/controls/core/form.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <exception>

#include "platform/controls/accessible/accessibility_bridge_p.h"
#include "platform/controls/accessible/accessible_factory_p.h"
#include "platform/controls/core/key_convert_p.h"
#include "platform/controls/widgets/message_box.h"
#include "platform/controls/core/qt_convert_p.h"
#include "platform/controls/core/snapshot_data_p.h"
#include "platform/controls/widgets/tooltip_p.h"
#include "platform/text/utf8.h"

namespace fmx {

// The one native widget of a window: paints the controls and hands pointer
// and key events to the form.
class FormHost : public QWidget {
 public:
  // Mouse tracking makes moves arrive with no button held, which hover needs; the paint fills its
  // whole clip rectangle, so Qt need not clear it first; ClickFocus gives the widget native focus
  // on a click but not by Tab.
  explicit FormHost(TForm* form) : form_(form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    InstallAccessibility();
  }
  TForm* Form() const { return form_; }

 protected:
  // A key the form reports handled returns true and Qt sees no more of it; an unhandled key falls
  // through to QWidget::event. A tooltip request is always consumed here.
  bool event(QEvent* event) override {
    // Keys before QWidget's own handling, which would spend Tab on moving
    // the native focus.
    if (event->type() == QEvent::KeyPress) {
      TKeyInfo key = ToKeyInfo(*static_cast<QKeyEvent*>(event));
      if (form_->HandleKey(key, form_->Focused())) return true;
    }
    if (event->type() == QEvent::ToolTip) {
      ShowTooltip(*form_, *this, *static_cast<QHelpEvent*>(event));
      return true;
    }
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent* event) override {
    // Cleared before painting, so a repaint asked for while settling or painting schedules a new
    // update instead of being swallowed.
    form_->repaintPending_ = false;
    QPainter painter(this);
    const QRectF clip = event->rect();
    // No notice from inside a paint: a failed frame is left as it is.
    try {
      form_->SettleAll();
      form_->PaintClientArea(painter, {float(clip.left()), float(clip.top()),
                                       float(clip.right() + 1), float(clip.bottom() + 1)});
    } catch (...) {
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // The left-button state goes along so the dragged control moves only while the button is held.
    const QPointF p = event->position();
    form_->PointerMove(float(p.x()), float(p.y()), event->buttons() & Qt::LeftButton,
                       long(event->timestamp()));
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Only the left button is routed; other buttons do nothing.
    if (event->button() != Qt::LeftButton) return;
    const QPointF p = event->position();
    form_->PointerDown(float(p.x()), float(p.y()), long(event->timestamp()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPointF p = event->position();
    form_->PointerUp(float(p.x()), float(p.y()), long(event->timestamp()));
  }
  void leaveEvent(QEvent*) override { form_->PointerLeave(); }
  void wheelEvent(QWheelEvent* event) override {
    const QPointF p = event->position();
    // angleDelta is in eighths of a degree, and positive when the wheel turns away from the user:
    // one notch of 120 becomes -15, that is 15 degrees up.
    form_->Wheel(float(p.x()), float(p.y()), -float(event->angleDelta().y()) / 8.0f);
  }

 private:
  TForm* form_;
};

// Gives the form behind a host widget, or nullptr for any other object.
TForm* FormOfHost(QObject* object) {
  auto* host = dynamic_cast<FormHost*>(object);
  return host ? host->Form() : nullptr;
}

TForm::TForm()
    : TControl(nullptr),
      host_(std::make_unique<FormHost>(this)),
      accessibility_(std::make_unique<AccessibilityBridge>(*this)) {
  // The base was built with no owner, so the window names itself as the form its controls reach
  // through Form().
  form_ = this;
  ApplyWindowFlags();
  ApplyClientSize();
}

TForm::~TForm() {
  // Children go first, while the native widget they may hold still exists.
  DeleteChildren();
  DeleteOwned();
  accessibility_->WindowClosing();
  // The native widget goes while the input state and the bridge that its
  // accessible object reads from are still there.
  host_.reset();
}

// Runs a handler path and turns any exception into a message box, so no routed event throws back
// into Qt.
void TForm::Guard(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowMessage(platform::Utf8ToUtf16(error.what()));
  } catch (...) {
    ShowMessage(u"Unknown error");
  }
}

void TForm::SetCaption(const std::u16string& caption) {
  caption_ = caption;
  host_->setWindowTitle(ToQString(caption));
}

void TForm::SetClientWidth(int width) {
  clientWidth_ = width;
  ApplyClientSize();
}

void TForm::SetClientHeight(int height) {
  clientHeight_ = height;
  ApplyClientSize();
}

// A single border fixes the size. Any other style first lifts the limits a fixed size left behind,
// then resizes. SetSize keeps the control's own bounds equal to the client area, so aligned
// children follow.
void TForm::ApplyClientSize() {
  if (borderStyle_ == TFormBorderStyle::Single) {
    host_->setFixedSize(clientWidth_, clientHeight_);
  } else {
    host_->setMinimumSize(0, 0);
    host_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    host_->resize(clientWidth_, clientHeight_);
  }
  SetSize(float(clientWidth_), float(clientHeight_));
}

void TForm::SetFillColor(TAlphaColor color) {
  fillColor_ = color;
  RequestRepaint();
}

void TForm::SetFillKind(TBrushKind kind) {
  fillKind_ = kind;
  RequestRepaint();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  ApplyWindowFlags();
  ApplyClientSize();
}

void TForm::SetBorderIcons(unsigned icons) {
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TForm::SetLeft(int left) {
  left_ = left;
  host_->move(left_, top_);
}

void TForm::SetTop(int top) {
  top_ = top;
  host_->move(left_, top_);
}

void TForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // The close button comes with the system menu. Maximize is offered only for a sizeable border.
  if (borderIcons_ & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (borderIcons_ & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
  if ((borderIcons_ & biMaximize) && borderStyle_ == TFormBorderStyle::Sizeable) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  // A single border has no sizing edge at all, not one that only refuses to
  // move (Windows draws the frame thin; other systems ignore the hint).
  if (borderStyle_ != TFormBorderStyle::Sizeable) flags |= Qt::MSWindowsFixedSizeDialogHint;
  // setWindowFlags hides a visible widget in Qt, so a shown window is shown again.
  const bool visible = host_->isVisible();
  host_->setWindowFlags(flags);
  if (visible) host_->show();
}

void TForm::DoCreate() {
  Guard([this] {
    // The handler is read into a copy first, so it keeps running if it clears its own slot.
    if (TNotifyEvent handler = OnCreate) handler(this);
  });
}

void TForm::DoDestroy() {
  // OnDestroy runs at most once, however often this is called.
  if (destroyed_) return;
  destroyed_ = true;
  Guard([this] {
    if (TNotifyEvent handler = OnDestroy) handler(this);
  });
}

void TForm::Show() {
  if (formPosition_ == TFormPosition::ScreenCenter) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // The window's top-left is the screen's free area's centre less half the client size. A 1920
      // by 1040 area has its centre at (959, 519), so an 800 by 600 client goes to (559, 219).
      host_->move(area.center() - QPoint(clientWidth_ / 2, clientHeight_ / 2));
    }
  }
  // Settled before showing, so the first paint sees current layout.
  SettleAll();
  host_->show();
}

void TForm::Close() { host_->close(); }

bool TForm::IsShowing() const { return host_->isVisible(); }

QWidget* TForm::NativeWidget() const { return host_.get(); }

void TForm::PaintClientArea(QPainter& painter, const TRectF& clip) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF area(clip.Left, clip.Top, clip.Width(), clip.Height());
  // A fill kind of None paints black, not the fill colour.
  painter.fillRect(area, fillKind_ == TBrushKind::None ? QColor(Qt::black) : ToQColor(fillColor_));
  PaintTree(painter, clip);
  PaintFocusRing(painter);
}

// A 2-pixel ring in the accent blue just outside the focused control,
// following its corners; drawn over everything, only after keyboard use.
void TForm::PaintFocusRing(QPainter& painter) const {
  constexpr TAlphaColor kRingColor = 0xFF008BCC;
  constexpr float kWidth = 2, kGap = 1;
  const TControl* focused = input_.Focused();
  if (!input_.FocusVisible() || !focused || !focused->IsShown()) return;
  const TControl* around = focused->FocusRingOnParent() && focused->Parent() ? focused->Parent() : focused;
  const TRectF r = around->AbsoluteRect();
  // The pen is centred on the ring path, so `out` = 1 + 1 = 2 puts the 2-pixel stroke from 1 to 3
  // pixels outside. A control at (10, 10), 50 by 20, gets a ring at (8, 8), 54 by 24, and its
  // corner radius grows by the same 2 so the curves stay parallel.
  const float out = kGap + kWidth / 2;
  const QRectF ring(r.Left - out, r.Top - out, r.Width() + 2 * out, r.Height() + 2 * out);
  const float radius = around->FocusRingRadius();
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ToQColor(kRingColor), kWidth));
  if (radius > 0) {
    painter.drawRoundedRect(ring, radius + out, radius + out);
  } else {
    painter.drawRect(ring);
  }
  painter.restore();
}

void TForm::RequestRepaint() const {
  // Requests between two paints make one update. The host check covers calls while the window is
  // being torn down after its widget is gone.
  if (repaintPending_ || !host_) return;
  repaintPending_ = true;
  host_->update();
}

// Runs for every control of every rebuilt row: only what can refer to it.
void TForm::ControlFreed(TControl* control) {
  // Both the input state and the bridge drop the control, so neither keeps an address a rebuilt
  // row may reuse.
  input_.Forget(control, true);
  accessibility_->ControlFreed(control);
}

void TForm::ControlHidden(TControl* control) { input_.Forget(control, false); }

void TForm::FocusRequested(TControl* control) {
  // keyDepth_ above zero means the request came from inside HandleKey, so it counts as keyboard
  // focus.
  input_.SetFocused(control, keyDepth_ > 0 ? TInputState::FocusCause::Keyboard
                                           : TInputState::FocusCause::Code);
}

void TForm::FocusGivenUp(TControl* control) {
  if (input_.Focused() == control) input_.SetFocused(nullptr, TInputState::FocusCause::Code);
}

void TForm::AddSettling(TControl* control) { settling_.push_back(control); }

void TForm::RemoveSettling(TControl* control) {
  // Every occurrence of the control is removed.
  settling_.erase(std::remove(settling_.begin(), settling_.end(), control), settling_.end());
}

void TForm::TreeChanged(TControl* parent) { accessibility_->TreeChanged(parent); }

void TForm::RefreshCursor() {
  const TControl* hovered = input_.Hovered();
  const TCursor cursor = hovered ? hovered->Cursor() : TCursor::crDefault;
  // Only the hand cursor is mapped; any other cursor shows the arrow.
  host_->setCursor(cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm::FocusMoved(TControl* to, bool byTab) {
  // The native focus follows: into an edit's own widget, else the window,
  // which then receives the keys.
  QWidget* native = to ? to->NativeFocusWidget() : nullptr;
  if (native) {
    native->setFocus(Qt::OtherFocusReason);
  } else if (host_->focusWidget() != host_.get()) {
    host_->setFocus(Qt::OtherFocusReason);
  }
  // The control hears of its focus after the native focus has moved, and the bridge last.
  if (to) to->FocusEntered(byTab);
  accessibility_->FocusMoved(to);
}

void TForm::Announce(std::u16string_view text) { accessibility_->Announce(text); }

const std::u16string& TForm::LastAnnouncement() const { return accessibility_->LastAnnouncement(); }

void TForm::PointerMove(float x, float y, bool buttonDown, long timestamp) {
  Guard([&] {
    SettleAll();
    TControl* dragged = input_.Dragged();
    // A dragged control that takes the move clears the press, so the release that follows is not a
    // click.
    if (buttonDown && dragged && dragged->DragInput(TDragPhase::Move, y, timestamp)) {
      input_.SetPressed(nullptr);  // a drag is no click
    }
    input_.SetHovered(ControlAt({x, y}));
  });
}

void TForm::PointerDown(float x, float y, long timestamp) {
  Guard([&] {
    SettleAll();
    input_.SetHovered(ControlAt({x, y}));
    // The enter and leave handlers may have freed or replaced controls: the
    // pressed control is whatever is hovered now.
    TControl* target = input_.Hovered();
    input_.SetPressed(target);
    // A press focuses the control it lands in, or nothing; never with a ring.
    TControl* focus = target;
    while (focus && !focus->CanFocus()) focus = focus->Parent();
    input_.SetFocused(focus, TInputState::FocusCause::Pointer);
    input_.SetDragged(nullptr);
    // The first control in the pressed chain that accepts the press becomes the dragged one, and
    // gets the move and release phases.
    for (TControl* c = input_.Pressed(); c; c = c->Parent()) {
      if (c->DragInput(TDragPhase::Press, y, timestamp)) {
        input_.SetDragged(c);
        break;
      }
    }
  });
}

void TForm::PointerUp(float x, float y, long timestamp) {
  Guard([&] {
    SettleAll();
    // The release goes to the dragged control wherever the pointer now is.
    if (TControl* dragged = input_.Dragged()) {
      input_.SetDragged(nullptr);
      dragged->DragInput(TDragPhase::Release, y, timestamp);
    }
    TControl* target = ControlAt({x, y});
    TControl* pressed = input_.Pressed();
    input_.SetPressed(nullptr);
    // A click needs the release over the same control that took the press. Hover is worked out
    // again afterwards, because the click handler may have rebuilt the tree.
    if (target && target == pressed) {
      target->Click();  // may free target and rebuild the tree
      input_.SetHovered(ControlAt({x, y}));
    }
  });
}

void TForm::PointerLeave() {
  Guard([&] { input_.SetHovered(nullptr); });
}

void TForm::Wheel(float x, float y, float degreesDown) {
  Guard([&] {
    SettleAll();
    for (TControl* c = ControlAt({x, y}); c; c = c->Parent()) {
      if (c->WheelInput(degreesDown)) break;
    }
  });
}

// Runs move, press and release at one point, so hover, focus and click handlers run as they do for
// a real click.
void TForm::ClickAt(float x, float y) {
  PointerMove(x, y);
  PointerDown(x, y);
  PointerUp(x, y);
}

void TForm::NativePointerEntered(TControl* control) {
  // The control under a native widget becomes hovered only when it is shown and its hit test is
  // on.
  Guard([&] { input_.SetHovered(control->IsShown() && control->HitTest() ? control : nullptr); });
}

void TForm::NativeFocusIn(TControl* control, bool byPointer) {
  input_.SetFocused(control, byPointer ? TInputState::FocusCause::Pointer
                                       : TInputState::FocusCause::Code);
}

void TForm::NativePressed() { input_.HideFocusRing(); }

// Order: the target's OnKeyDown, then its KeyInput if it still has the focus, then the form's
// OnKeyDown, and last Tab. The depth count makes focus set from any of these count as keyboard
// focus. Guard catches, so the count always comes back down.
bool TForm::HandleKey(TKeyInfo& key, TControl* target) {
  ++keyDepth_;
  Guard([&] {
    if (target) {
      if (TKeyEvent handler = target->OnKeyDown) handler(target, key);
      // The handler may have freed the control or moved the focus.
      if (!key.Handled && input_.Focused() == target) key.Handled = target->KeyInput(key);
    }
    if (!key.Handled) {
      if (TKeyEvent handler = OnKeyDown) handler(this, key);
    }
    // Tab with Ctrl or Alt is left alone. Plain Tab is always used up, even when nothing is next
    // in the tab order.
    if (!key.Handled && key.Key == vkTab && !(key.Shift & (ssCtrl | ssAlt))) {
      key.Handled = true;
      if (TControl* next = input_.NextInTabOrder(key.Shift & ssShift)) {
        input_.SetFocused(next, TInputState::FocusCause::Tab);
      }
    }
  });
  --keyDepth_;
  return key.Handled;
}

namespace {

// Press and release are sent at once; sendEvent does not go through the event queue.
void SendKey(QWidget* target, TKey key, unsigned shift, const std::u16string& text) {
  const QString typed = ToQString(text);
  QKeyEvent press(QEvent::KeyPress, ToQtKey(key), ToQtModifiers(shift), typed);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, ToQtKey(key), ToQtModifiers(shift), typed);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace

void TForm::PressKey(TKey key, unsigned shift, const std::u16string& text) {
  const TControl* focused = input_.Focused();
  QWidget* native = focused ? focused->NativeFocusWidget() : nullptr;
  // Without a native widget the keys go to the host, whose event() routes them through HandleKey.
  SendKey(native ? native : host_.get(), key, shift, text);
}

void TForm::TypeText(const std::u16string& text) {
  const TControl* target = input_.Focused();
  // With no focused native widget, the first registered settling control that has one receives the
  // text.
  if (!target || !target->NativeFocusWidget()) {
    target = nullptr;
    for (const TControl* control : settling_) {
      if (control->NativeFocusWidget()) {
        target = control;
        break;
      }
    }
  }
  if (!target) return;
  // Each UTF-16 unit goes as its own key event with no key code, so a surrogate pair arrives as
  // two events.
  for (char16_t unit : text) SendKey(target->NativeFocusWidget(), 0, 0, std::u16string(1, unit));
}

void TForm::SettleAll() {
  // A copy: settling never adds controls, but stay safe if it frees one.
  const std::vector<TControl*> controls = settling_;
  for (TControl* control : controls) control->Settle();
}

TSnapshot TForm::Snapshot(double devicePixelRatio) const {
  const_cast<TForm*>(this)->SettleAll();
  auto data = std::make_unique<TSnapshot::Data>();
  // The image is sized in device pixels: an 800 by 600 client at a ratio of 1.5 becomes 1200 by
  // 900.
  data->image = QImage(int(clientWidth_ * devicePixelRatio), int(clientHeight_ * devicePixelRatio),
                       QImage::Format_ARGB32_Premultiplied);
  data->image.setDevicePixelRatio(devicePixelRatio);
  data->image.fill(Qt::transparent);
  // render draws through the widget's own paint event, so the snapshot is made by the same code as
  // the screen.
  host_->render(&data->image);
  return TSnapshot(std::move(data));
}

}  // namespace fmx
