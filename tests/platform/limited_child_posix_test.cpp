// Work forked into a child under a time and a memory limit: its output and
// status come back, it cannot take more memory than it was given, and a
// child that does not end is ended.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/process/limited_child_posix.h"

namespace {

using platform::RunLimited;
using platform::TChildLimits;
using platform::TChildRun;

constexpr TChildLimits kLimits{std::chrono::milliseconds(20000), std::uint64_t{64} << 20};

bool Say(int out, const char* text) {
  return ::write(out, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text));
}

TEST(LimitedChild, TheWorksOutputAndStatusComeBack) {
  const TChildRun run = RunLimited([](int out) { return Say(out, "decoded") ? 7 : 1; }, kLimits);
  EXPECT_EQ(run.Failure, "");
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 7);
  EXPECT_EQ(run.Output, "decoded");
}

TEST(LimitedChild, ItCannotTakeMoreMemoryThanItWasGiven) {
  // Within the limit it gets its memory; a block larger than the whole
  // limit it does not (under a sanitizer the allocator ends the child
  // instead of answering null).
  const TChildRun small = RunLimited(
      [](int out) {
        void* block = std::malloc(std::size_t{8} << 20);
        return block && Say(out, "got") ? 0 : 1;
      },
      kLimits);
  EXPECT_EQ(small.Output, "got");
  const TChildRun large = RunLimited(
      [](int out) {
        void* block = std::malloc(std::size_t{256} << 20);
        if (block) Say(out, "got");
        return block ? 0 : 3;
      },
      kLimits);
  EXPECT_FALSE(large.TimedOut);
  EXPECT_NE(large.Output, "got");
  EXPECT_NE(large.ExitCode, 0);
}

TEST(LimitedChild, AChildThatDoesNotEndIsEndedAtTheTimeLimit) {
  const auto started = std::chrono::steady_clock::now();
  const TChildRun run = RunLimited(
      [](int) {
        for (;;) ::pause();
        return 0;
      },
      {std::chrono::milliseconds(300), std::uint64_t{64} << 20});
  EXPECT_TRUE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
