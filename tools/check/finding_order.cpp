/*
 * Orders and caps the checker's findings. Placed findings wait with their byte offset until
 * FlushPlaced sorts them, gives them a line and column, and sends them on. Unplaced ones go out at
 * once. Emit counts every finding by severity and by code, but forwards at most maxPerCode_ of
 * each code, where 0 means no cap. Finish reports how many of each code were held back.
 */
#include "tools/check/finding_order_p.h"

#include <algorithm>

#include "tools/check/diagnostic_codes.h"

namespace checker {

void FindingOrder::Add(std::size_t offset, std::string code, std::string message) {
  // Severity always comes from the code table, never from the caller.
  const Severity severity = FindDiagnosticCode(code).severity;
  placed_.push_back(
      Placed{offset, Finding{severity, std::move(code), catalogPath_, 0, 0, std::move(message)}});
}

void FindingOrder::AddUnplaced(std::u16string path, std::string code, std::string message) {
  const Severity severity = FindDiagnosticCode(code).severity;
  Emit(Finding{severity, std::move(code), std::move(path), 0, 0, std::move(message)});
}

// Elements of the array lie one after the other in the file, and each one's
// findings lie inside it: sorting them element by element puts the whole
// file in order.
void FindingOrder::FlushPlaced(const LineMap& lines) {
  // A stable sort keeps findings at the same offset in the order they were added.
  std::stable_sort(placed_.begin(), placed_.end(),
                   [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
  for (Placed& placed : placed_) {
    const TextPosition position = lines.At(placed.offset);
    placed.finding.line = position.line;
    placed.finding.column = position.column;
    Emit(std::move(placed.finding));
  }
  // Cleared so the next element starts with an empty buffer.
  placed_.clear();
}

void FindingOrder::Emit(Finding&& finding) {
  // Counting happens before the cap, so the summary includes findings that were not forwarded.
  ++summary_.counts[std::size_t(finding.severity)];
  const std::size_t ofCode = ++perCode_[finding.code];
  if (maxPerCode_ == 0 || ofCode <= maxPerCode_) sink_.Add(std::move(finding));
}

Summary FindingOrder::Finish() {
  // Going through the code table lists omissions in table order. With a cap of 3 and 5 findings of
  // one code, the count is 2.
  for (const DiagnosticCode& code : kDiagnosticCodes) {
    const auto kept = perCode_.find(std::string(code.code));
    if (kept != perCode_.end() && kept->second > maxPerCode_ && maxPerCode_ > 0) {
      summary_.omitted.push_back(
          Omitted{std::string(code.code), code.severity, kept->second - maxPerCode_});
    }
  }
  // Moves the summary out, so Finish is meant to be called once.
  return std::move(summary_);
}

}  // namespace checker
