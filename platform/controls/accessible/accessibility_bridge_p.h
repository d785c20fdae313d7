#pragma once

#include <QTimer>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/controls/core/control.h"
#include "platform/controls/core/control_accessibility_p.h"

namespace fmx {

class AnnouncementAccessible;
class ControlAccessible;
class TForm;

// Tells assistive technology what changed in one window: focus, selection,
// names, checked states and rebuilt parts of the tree. Nothing is sent until
// something asked for the window's accessible object.
class AccessibilityBridge {
 public:
  explicit AccessibilityBridge(TForm& form) : form_(form) {}
  ~AccessibilityBridge();
  AccessibilityBridge(const AccessibilityBridge&) = delete;
  AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

  void SetObserved() { observed_ = true; }
  bool Observed() const { return observed_; }

  void ControlFreed(TControl* control);
  // Children of `parent` came, went, or were shown or hidden.
  void TreeChanged(TControl* parent);
  void FocusMoved(TControl* to);
  void NameChanged(const TControl* control);
  void DescriptionChanged(const TControl* control);
  void CheckedChanged(const TControl* control);
  void SelectionChanged(const TControl* control);
  // Has a screen reader speak `text` without moving the focus.
  void Announce(std::u16string_view text);
  const std::u16string& LastAnnouncement() const { return announcement_; }
  // Every control is freed: their objects go now, not on a later turn.
  void WindowClosing();

  // Where a control keeps its accessible object.
  static ControlAccessible*& ObjectSlot(TControl* control) { return control->AccessibilityData().object; }
  static ControlAccessible* ExistingObject(const TControl* control) {
    return control->accessibility_ ? control->accessibility_->object : nullptr;
  }

  // The exposed controls inside `parent`, not inside another exposed one, in
  // painting order; kept until the tree changes, since a client reading a
  // long list asks for its children one by one.
  const std::vector<TControl*>& Children(const TControl* parent);

 private:
  void FlushTreeChanges();
  void FlushAnnouncement();
  void DropAnnouncer();

  TForm& form_;
  std::unordered_map<const TControl*, std::vector<TControl*>> children_;
  bool observed_ = false;
  std::vector<TControl*> changedParents_;
  bool flushQueued_ = false;
  AnnouncementAccessible* announcer_ = nullptr;  // made for the first announcement
  std::u16string announcement_;  // the last one asked for
  std::unique_ptr<QTimer> announcementTimer_;  // made for the first announcement
  static constexpr int kAnnouncementPause = 400;  // ms without a newer one
};

}  // namespace fmx
