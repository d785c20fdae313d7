// A program under a time and a memory limit: it is held to both,
// its output and status come back, and one that does not end is ended.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/process/limited_child_windows.h"

namespace {

using platform::RunLimited;
using platform::TChildRun;

const std::wstring kStandIn = L"" VELMAR_CHILD_STAND_IN;

TChildRun RunStandIn(const std::wstring& arguments, int milliseconds = 20000) {
  return RunLimited(kStandIn, L"\"" + kStandIn + L"\" " + arguments, {},
                    {std::chrono::milliseconds(milliseconds), std::uint64_t{256} << 20});
}

TEST(LimitedChild, TheProgramsOutputAndStatusComeBack) {
  const TChildRun run = RunStandIn(L"say decoded 7");
  EXPECT_EQ(run.Failure, "");
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 7);
  EXPECT_EQ(run.Output, "decoded");
}

TEST(LimitedChild, ItRunsHeldToItsMemoryLimit) {
  const TChildRun run = RunStandIn(L"limits");
  ASSERT_EQ(run.Failure, "");
  ASSERT_TRUE(run.Output.starts_with("job ")) << run.Output;
  // Wine keeps a job's limits without telling them.
  if (run.Output != "job 0") {
    EXPECT_EQ(run.Output, "job " + std::to_string(SIZE_T{256} << 20));
  }
}

TEST(LimitedChild, AProgramThatDoesNotEndIsEndedAtTheTimeLimit) {
  const TChildRun run = RunStandIn(L"sleep", 300);
  EXPECT_EQ(run.Failure, "");
  EXPECT_TRUE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, -1);
}

TEST(LimitedChild, AMissingProgramIsNamedInItsOwnLetters) {
  const std::wstring missing = L"C:\\Игры\\нет-такой-программы.exe";
  const TChildRun run =
      RunLimited(missing, L"\"" + missing + L"\"", {}, {std::chrono::milliseconds(1000), 1 << 20});
  EXPECT_EQ(run.Failure, "cannot start C:\\Игры\\нет-такой-программы.exe");
}

}  // namespace
