#pragma once

// How long the file services try an operation again after it failed, and
// the loop that does; not offered outside the services.

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

// What one try of an operation came to.
enum class Attempt {
  Done,
  Lasting,  // trying again changes nothing (missing, a bad name, too large)
  Held,     // another program holds the file
  Refused,  // access denied, or an error of the system
};

// A program that holds a file for a look (virus scanner, indexer,
// synchronising program) lets go within a second. A refusal or an I/O error
// seldom passes by itself; it is tried again only long enough for a file
// that someone else is replacing or deleting, because every try blocks the
// window (a star click, the close).
inline constexpr std::chrono::milliseconds RetryTime(Attempt attempt) {
  switch (attempt) {
    case Attempt::Held:
      return std::chrono::milliseconds(1000);
    case Attempt::Refused:
      return std::chrono::milliseconds(100);
    case Attempt::Done:
    case Attempt::Lasting:
      break;
  }
  return std::chrono::milliseconds(0);
}

// Calls `once` (which answers an Attempt) until it is done or the time its
// last failure deserves, counted from the first try, has passed; pauses of
// 10 ms, doubling up to 100 ms, in between. Answers the last try's result.
template <class Once>
Attempt RetryWhileTransient(Once once) {
  const auto start = std::chrono::steady_clock::now();
  std::chrono::milliseconds pause(10);
  for (;;) {
    const Attempt result = once();
    if (result == Attempt::Done ||
        std::chrono::steady_clock::now() - start + pause > RetryTime(result)) {
      return result;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(100));
  }
}

}  // namespace platform
