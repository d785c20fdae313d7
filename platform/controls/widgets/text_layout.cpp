/*
 * Measures text as one unwrapped line with QTextLayout at the control font's size. Each setter
 * lays out again at once, unless BeginUpdate calls are open; those nest through a counter, and
 * only the outermost EndUpdate lays out.
 */
#include "platform/controls/widgets/text_layout.h"

#include <QTextLayout>

#include <algorithm>

#include "platform/controls/core/font_p.h"
#include "platform/controls/core/qt_convert_p.h"

namespace fmx {

TTextLayout::TTextLayout() = default;
TTextLayout::~TTextLayout() = default;

void TTextLayout::BeginUpdate() { ++updating_; }

void TTextLayout::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored.
  if (updating_ > 0 && --updating_ == 0) Layout();
}

void TTextLayout::SetFontSize(float size) {
  fontSize_ = size;
  if (!updating_) Layout();
}

void TTextLayout::SetMaxSize(float width, float height) {
  maxWidth_ = width;
  maxHeight_ = height;
  if (!updating_) Layout();
}

void TTextLayout::SetText(const std::u16string& text) {
  text_ = text;
  if (!updating_) Layout();
}

void TTextLayout::Layout() {
  QTextLayout layout(ToQString(text_), ControlFont(fontSize_));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(maxWidth_);
  layout.endLayout();
  // Both measures are capped by the maximum size: text 150 wide under a maximum of 100 reports
  // 100. With no valid line both are 0.
  width_ = line.isValid() ? std::min(float(line.naturalTextWidth()), maxWidth_) : 0;
  height_ = line.isValid() ? std::min(float(line.height()), maxHeight_) : 0;
}

}  // namespace fmx
