/*
 * Translates key presses between Qt and the controls' virtual-key codes, using one table of named
 * keys plus the letter, digit and function key ranges. ToKeyInfo builds a TKeyInfo from a
 * QKeyEvent, adding the modifier bits, typed text and auto-repeat flag. ToQtKey and ToQtModifiers
 * go the other way, from a TKey and TShiftState bits.
 */
#include "platform/controls/core/key_convert_p.h"

#include <QKeyEvent>

#include <iterator>

#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

namespace {

struct KeyPair {
  int qt;
  TKey key;
};

// Tab and Backtab both map to vkTab, and Return and Enter both map to vkReturn; ToQtKey returns
// the first match, so it gives Key_Tab and Key_Return.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vkBack}, {Qt::Key_Tab, vkTab},       {Qt::Key_Backtab, vkTab},
    {Qt::Key_Return, vkReturn},  {Qt::Key_Enter, vkReturn},  {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},    {Qt::Key_PageUp, vkPrior},  {Qt::Key_PageDown, vkNext},
    {Qt::Key_End, vkEnd},        {Qt::Key_Home, vkHome},     {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},          {Qt::Key_Right, vkRight},   {Qt::Key_Down, vkDown},
    {Qt::Key_Delete, vkDelete},
};

}  // namespace

TKeyInfo ToKeyInfo(const QKeyEvent& event) {
  TKeyInfo info;
  const int qt = event.key();
  for (const KeyPair& pair : kKeys) {
    // A key absent from the table and outside the ranges below keeps Key 0, as for a key known
    // only by its text.
    if (pair.qt == qt) info.Key = pair.key;
  }
  if ((qt >= Qt::Key_A && qt <= Qt::Key_Z) || (qt >= Qt::Key_0 && qt <= Qt::Key_9)) {
    info.Key = TKey(qt);  // Qt's codes for these are their upper-case characters
  } else if (qt >= Qt::Key_F1 && qt <= Qt::Key_F24) {
    // The function keys run in order in both schemes: Qt::Key_F3 is Key_F1 + 2, giving vkF1 + 2 =
    // 114, which is vkF3.
    info.Key = TKey(vkF1 + (qt - Qt::Key_F1));
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Qt reports Shift+Tab as Backtab, so Shift is set from the key itself as well as from the
  // modifiers.
  if (modifiers & Qt::ShiftModifier || qt == Qt::Key_Backtab) info.Shift |= ssShift;
  if (modifiers & Qt::ControlModifier) info.Shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) info.Shift |= ssAlt;
  info.KeyChar = FromQString(event.text());
  info.Repeat = event.isAutoRepeat();
  return info;
}

int ToQtKey(TKey key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
  // Example: vkF3 (114) gives Qt::Key_F1 + 2.
  if (key >= vkF1 && key < vkF1 + 24) return Qt::Key_F1 + (key - vkF1);
  for (const KeyPair& pair : kKeys) {
    if (pair.key == key) return pair.qt;
  }
  // 0 for a key with no Qt counterpart.
  return 0;
}

Qt::KeyboardModifiers ToQtModifiers(unsigned shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
  if (shift & ssAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

}  // namespace fmx
