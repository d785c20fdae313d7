/*
 * Wraps a QLineEdit for Qt's accessibility bridge, answering value, state, text and editing
 * queries from the widget itself. All reading goes through Shown(), which is empty whenever the
 * echo mode is not Normal, so counts, slices and boundaries of a password field all work on an
 * empty string. Boundary queries go through accessible_text after Offset turns the caret marker
 * into the real cursor position. Selection requests are clamped to the shown text and set the
 * widget's one selection. Edits then call the widget's own delete or insert, and do nothing on a
 * read-only edit.
 */
#include "platform/controls/accessible/edit_accessible_p.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

#include "platform/controls/accessible/accessible_text_p.h"

namespace fmx {

EditAccessible::EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast holds because the constructor only accepts a QLineEdit.
QLineEdit* EditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

QString EditAccessible::Shown() const {
  return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
}

// Every other offset, including -1, is passed on unchanged.
int EditAccessible::Offset(int offset) const {
  // -2 stands for the caret.
  return offset == -2 ? Edit()->cursorPosition() : offset;
}

QString EditAccessible::text(QAccessible::Text t) const {
  // The value goes through Shown, so a password edit reports an empty value.
  if (t == QAccessible::Value) return Shown();
  QString text = QAccessibleWidget::text(t);
  // An edit with no accessible name is named by its placeholder text.
  if (t == QAccessible::Name && text.isEmpty()) text = Edit()->placeholderText();
  return text;
}

void EditAccessible::setText(QAccessible::Text t, const QString& text) {
  // A value written to a read-only edit, like any other text kind, goes to QAccessibleWidget
  // instead.
  if (t == QAccessible::Value && !Edit()->isReadOnly()) Edit()->setText(text);
  else QAccessibleWidget::setText(t, text);
}

QAccessible::State EditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !Edit()->isReadOnly();
  state.readOnly = Edit()->isReadOnly();
  state.selectableText = true;
  // Any echo mode other than Normal counts as a password edit.
  state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
  return state;
}

void* EditAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // The edit has at most one selection, so any index but 0, or no selected text, gives 0 to 0.
  if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
  *startOffset = Edit()->selectionStart();
  *endOffset = *startOffset + int(Edit()->selectedText().size());
}

int EditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void EditAccessible::addSelection(int startOffset, int endOffset) {
  // Adding replaces the one selection the edit can hold.
  setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Edit()->deselect();
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const int length = characterCount();
  // Example: length 5 and offsets 3 to 9 become 3 to 5, selecting 2 characters; in a password edit
  // the length is 0, so every request becomes an empty selection at 0.
  startOffset = std::clamp(startOffset, 0, length);
  endOffset = std::clamp(endOffset, 0, length);
  Edit()->setSelection(startOffset, endOffset - startOffset);
}

int EditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void EditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString EditAccessible::text(int startOffset, int endOffset) const {
  return accessible_text::Slice(Shown(), startOffset, endOffset);
}

QString EditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  // Shown is read once so the answer and its offsets come from the same string.
  const QString shown = Shown();
  return accessible_text::Answer(shown, accessible_text::Before(shown, Offset(offset), boundaryType),
                                 startOffset, endOffset);
}

QString EditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  const QString shown = Shown();
  return accessible_text::Answer(shown, accessible_text::After(shown, Offset(offset), boundaryType),
                                 startOffset, endOffset);
}

QString EditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
  const QString shown = Shown();
  return accessible_text::Answer(shown, accessible_text::At(shown, Offset(offset), boundaryType),
                                 startOffset, endOffset);
}

// 0 for a password edit, which keeps every text query within the empty shown string.
int EditAccessible::characterCount() const { return int(Shown().size()); }

// The rectangle is measured from the edit's font metrics.
QRect EditAccessible::characterRect(int offset) const {
  const QString shown = Shown();
  if (offset < 0 || offset >= shown.size()) return {};
  // Where the caret would stand before and after the character.
  QLineEdit* edit = Edit();
  const int caret = edit->cursorPosition();
  const QFontMetrics metrics(edit->font());
  const QRect box = edit->contentsRect().marginsRemoved(edit->textMargins());
  const int before = metrics.horizontalAdvance(shown.left(offset));
  const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
  // The text scrolls so that the caret stays in sight.
  const int caretX = metrics.horizontalAdvance(shown.left(caret));
  // Example: caret text 300 px wide in a 200 px box gives scroll 100, so a character starting 120
  // px in is drawn at box.left() + 20; while the caret text fits, scroll is 0.
  const int scroll = std::max(0, caretX - box.width());
  // The line is centred vertically in the text box.
  const QRect local(box.left() + before - scroll, box.top() + (box.height() - metrics.height()) / 2,
                    width, metrics.height());
  return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int EditAccessible::offsetAtPoint(const QPoint& point) const {
  QLineEdit* edit = Edit();
  const QPoint local = edit->mapFromGlobal(point);
  // A point outside the widget gets -1; inside, QLineEdit gives the nearest cursor position.
  if (!edit->rect().contains(local)) return -1;
  return edit->cursorPositionAt(local);
}

// Moving the cursor to the start makes the edit scroll it into view; the end index is not used.
void EditAccessible::scrollToSubstring(int startIndex, int) { Edit()->setCursorPosition(startIndex); }

QString EditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One run of the edit's own look over the whole text: the same at every offset.
  (void)offset;
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void EditAccessible::deleteText(int startOffset, int endOffset) {
  if (Edit()->isReadOnly()) return;
  // The offsets are clamped by setSelection before del removes the selected text.
  setSelection(0, startOffset, endOffset);
  Edit()->del();
}

void EditAccessible::insertText(int offset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  // QLineEdit::insert types at the cursor and validates the result, as user input would be.
  Edit()->setCursorPosition(offset);
  Edit()->insert(text);
}

void EditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  setSelection(0, startOffset, endOffset);
  // insert deletes the selected text first, so this replaces the range.
  Edit()->insert(text);
}

}  // namespace fmx
