#pragma once

// Findings go out in the order of the file and at most so many of each code;
// the rest are counted. What the rules find passes through here.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/check/catalog_checker.h"
#include "tools/check/text_position.h"

namespace checker {

class FindingOrder {
 public:
  // Findings about games.json name `catalogPath`; `maxPerCode` 0 keeps all.
  FindingOrder(const std::u16string& catalogPath, FindingSink& sink, std::size_t maxPerCode)
      : catalogPath_(catalogPath), sink_(sink), maxPerCode_(maxPerCode) {}

  // A finding at a byte offset of games.json. The severity of a finding is
  // its code's. Findings in games.json wait until the element they are
  // about is checked, to go out in file order.
  void Add(std::size_t offset, std::string code, std::string message);
  // A finding with no place in games.json (the file itself, an icon): out
  // at once.
  void AddUnplaced(std::u16string path, std::string code, std::string message);
  // Sends what waits, in file order, with its line and column.
  void FlushPlaced(const LineMap& lines);
  void SetGames(std::size_t games) { summary_.games = games; }
  // The counts, with the codes whose findings were left out.
  Summary Finish();

 private:
  struct Placed {
    std::size_t offset;
    Finding finding;
  };
  void Emit(Finding&& finding);

  const std::u16string& catalogPath_;
  FindingSink& sink_;
  std::size_t maxPerCode_;
  std::vector<Placed> placed_;
  std::map<std::string, std::size_t, std::less<>> perCode_;  // findings of each code so far
  Summary summary_;
};

}  // namespace checker
