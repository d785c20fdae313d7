/*
 * TVertScrollBox puts its children into an inner content control and scrolls by moving that
 * content up, to a negative Y. A ScrollTarget object is what Qt's kinetic scroller drives. Drag
 * and wheel input are fed to the scroller. The scroller asks the target for viewport, range and
 * position through ScrollPrepare, then sends Scroll events that the target turns into content
 * moves. ScrollContent only flags changed rows, and SettleContent, reached through Settle, later
 * clamps the position to the new content. ApplyProperties copies the animation flags into the
 * scroller's properties.
 */
#include "platform/controls/widgets/scroll_box.h"

#include <QObject>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>

#include <algorithm>

#include "platform/controls/core/form.h"

namespace fmx {

// The object Qt's kinetic scroller drives: it answers the scroller's
// questions about sizes and moves the content when told.
class ScrollTarget : public QObject {
 public:
  explicit ScrollTarget(TVertScrollBox* box) : box_(box) {}

  // The scroller asks through ScrollPrepare before a scroll starts and then moves the content
  // through Scroll events; every other event goes to QObject.
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::ScrollPrepare: {
        auto* prepare = static_cast<QScrollPrepareEvent*>(event);
        prepare->setViewportSize(QSizeF(box_->Width(), box_->Height()));
        // The range is zero wide horizontally, so the scroller never moves sideways, and runs from
        // 0 to MaxScroll vertically.
        prepare->setContentPosRange(QRectF(0, 0, 0, box_->MaxScroll()));
        // Clamped because, mid-bounce, the position can lie outside the range given just above.
        prepare->setContentPos(QPointF(0, std::clamp(box_->ViewportPositionY(), 0.0f,
                                                     box_->MaxScroll())));
        prepare->accept();
        return true;
      }
      case QEvent::Scroll: {
        auto* scroll = static_cast<QScrollEvent*>(event);
        // Scroller coordinates say how far the content is scrolled, and the content's Y is their
        // negative; the overshoot is added so the content follows an elastic end beyond the range.
        const float y = -float(scroll->contentPos().y() + scroll->overshootDistance().y());
        // Without a form nothing moves; otherwise the move runs inside the form's Guard.
        if (box_->Form()) box_->Form()->Guard([&] { box_->content_->SetPosition(0, y); });
        return true;
      }
      default:
        return QObject::event(event);
    }
  }

  // Qt keeps one scroller per object, so every call answers the same one for this target.
  QScroller* scroller() { return QScroller::scroller(this); }

 private:
  TVertScrollBox* box_;
};

// The scrolling content: tells its box when rows come and go.
class ScrollContent : public TControl {
 public:
  explicit ScrollContent(TVertScrollBox* box) : TControl(box), box_(box) {}

 protected:
  // Only marks the box, so a list rebuilt row by row is clamped once, by SettleContent.
  void ChildrenChanged() override { box_->contentChanged_ = true; }

 private:
  TVertScrollBox* box_;
};

// target_ is built first because ApplyProperties at the end reads its scroller. content_ stays
// null until after SetParent, since while it is null ContainerForChildren answers the box itself.
TVertScrollBox::TVertScrollBox(TControl* owner)
    : TControl(owner), target_(std::make_unique<ScrollTarget>(this)) {
  SetSize(200, 200);
  SetClipChildren(true);
  RegisterForSettle();
  auto* content = new ScrollContent(this);
  content->SetParent(this);
  content->SetHitTest(false);
  content_ = content;
  ApplyProperties();
}

TVertScrollBox::~TVertScrollBox() {
  UnregisterForSettle();
  // The scroller belongs to the target and goes with it.
  target_.reset();
}

std::size_t TVertScrollBox::ContentCount() const { return content_->ChildrenCount(); }

TControl* TVertScrollBox::ContentChild(std::size_t index) const { return content_->Child(index); }

void TVertScrollBox::ClearContent() { content_->DeleteChildren(); }

// Rows need not be in order, so every child is checked: rows at Y 0 and 40, each 40 tall, give 80;
// no children give 0.
float TVertScrollBox::ContentHeight() const {
  float bottom = 0;
  for (std::size_t i = 0; i < content_->ChildrenCount(); ++i) {
    const TControl* child = content_->Child(i);
    bottom = std::max(bottom, child->Y() + child->Height());
  }
  return bottom;
}

// Content 500 tall in a 200-tall box can scroll 300; content shorter than the box gives 0.
float TVertScrollBox::MaxScroll() const { return std::max(0.0f, ContentHeight() - Height()); }

// Content at Y -120 means scrolled 120.
float TVertScrollBox::ViewportPositionY() const { return -content_->Y(); }

void TVertScrollBox::SetViewportPositionY(float y) {
  // Stopped first, or a running fling or bounce would carry the content on from where this jump
  // puts it.
  target_->scroller()->stop();
  content_->SetPosition(0, -std::clamp(y, 0.0f, MaxScroll()));
}

void TVertScrollBox::SettleContent() {
  // Cleared before clamping, so only content changes since the last call cause any work.
  if (!contentChanged_) return;
  contentChanged_ = false;
  const float position = ViewportPositionY();
  // At the top nothing can be past the end, and the content's height (a
  // walk over every row) is not needed.
  if (position == 0 || (position > 0 && position <= MaxScroll())) return;
  SetViewportPositionY(position);  // stops any bounce and clamps
}

bool TVertScrollBox::IsScrolling() const {
  // True while pressed, dragging or flinging; only Inactive counts as still.
  return target_->scroller()->state() != QScroller::Inactive;
}

void TVertScrollBox::SetAnimation(bool on) {
  animation_ = on;
  ApplyProperties();
}

void TVertScrollBox::SetBoundsAnimation(bool on) {
  boundsAnimation_ = on;
  ApplyProperties();
}

void TVertScrollBox::ApplyProperties() {
  // The current properties are read and written back whole, so settings not touched here keep
  // their values.
  QScroller* scroller = target_->scroller();
  QScrollerProperties properties = scroller->scrollerProperties();
  // Only vertical scrolling exists, so a horizontal elastic end is never allowed.
  properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                             QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
  properties.setScrollMetric(
      QScrollerProperties::VerticalOvershootPolicy,
      QVariant::fromValue(boundsAnimation_ ? QScrollerProperties::OvershootWhenScrollable
                                           : QScrollerProperties::OvershootAlwaysOff));
  // Without inertia the content stops where the pointer lets go.
  properties.setScrollMetric(QScrollerProperties::DecelerationFactor, animation_ ? 0.125 : 1000.0);
  scroller->setScrollerProperties(properties);
}

bool TVertScrollBox::DragInput(TDragPhase phase, float y, long timestamp) {
  // With tracking off the box takes no part in drags.
  if (!verticalTracking_) return false;
  QScroller* scroller = target_->scroller();
  // x stays 0, so sideways pointer motion never moves the scroller.
  const QPointF position(0, y);
  switch (phase) {
    case TDragPhase::Press:
      scroller->handleInput(QScroller::InputPress, position, timestamp);
      return true;
    case TDragPhase::Move:
      scroller->handleInput(QScroller::InputMove, position, timestamp);
      break;
    case TDragPhase::Release:
      scroller->handleInput(QScroller::InputRelease, position, timestamp);
      // Stopping right after the release throws away the fling the scroller would start.
      if (!animation_) scroller->stop();
      break;
  }
  return scroller->state() == QScroller::Dragging;
}

void TVertScrollBox::ScrollIntoView(const TControl* control) {
  // Settled first so the position compared below lies within the current content.
  SettleContent();
  const float top = control->Y(), bottom = control->Y() + control->Height();
  const float position = ViewportPositionY();
  // A 200-tall box scrolled to 100 shows 100..300; a row at Y 350, 40 tall, ends at 390, so the
  // position becomes 190. A row taller than the box that starts above the view gets its top shown.
  if (top < position) {
    SetViewportPositionY(top);
  } else if (bottom > position + Height()) {
    SetViewportPositionY(bottom - Height());
  }
}

bool TVertScrollBox::WheelInput(float degreesDown) {
  // One notch (15 degrees) moves about two rows of a list.
  constexpr float kPixelsPerDegree = 116.0f / 15.0f;
  QScroller* scroller = target_->scroller();
  // While a wheel animation runs, the next notch starts from where that one will end, so quick
  // notches add up instead of restarting from the current point.
  const float from = scroller->state() == QScroller::Scrolling ? float(scroller->finalPosition().y())
                                                                : ViewportPositionY();
  // One notch down is 15 × 116/15 = 116 pixels, clamped to 0..MaxScroll.
  const float to = std::clamp(from + degreesDown * kPixelsPerDegree, 0.0f, MaxScroll());
  // At an end nothing moves, but the wheel still counts as used.
  if (to == ViewportPositionY()) return true;
  if (animation_) {
    // Animated by the scroller over 200 milliseconds.
    scroller->scrollTo(QPointF(0, to), 200);
  } else {
    SetViewportPositionY(to);
  }
  return true;
}

}  // namespace fmx
