// Windows side of hd_photo_system.h: velmar-hdphoto.exe run under a job's
// limits, its answer read back. Win32 calls, nothing else.
#include "platform/pictures/hd_photo_system.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pictures/hd_photo_child_windows.h"
#include "platform/pictures/hd_photo_wic_windows.h"
#include "platform/process/limited_child_windows.h"
#include "platform/pictures/picture.h"
#include "platform/windows_api.h"

// The Windows Imaging Component decodes HD Photo, in a process of its own
// (velmar-hdphoto.exe beside the program): a decoder that stops on a damaged
// file (Wine's does, by a failed assertion) or takes too long or too much
// memory then costs a refused picture, never the window.
namespace fmx::system {

namespace {

constexpr std::chrono::milliseconds kDecodeTime{20000};
// The child's committed memory: the largest picture decoded, its file and
// the decoder's own.
constexpr std::uint64_t kChildMemory = std::uint64_t{1} << 30;

[[noreturn]] void Fail(const std::string& why) { throw EPictureError("HD Photo: " + why); }

using platform::windows::Handle;

std::wstring ChildProgram() {
  const std::wstring path = platform::windows::ExecutablePath();
  return path.substr(0, path.find_last_of(L"\\/") + 1) + hd_photo_child::kProgramName;
}

// The bytes in a mapping the child inherits.
HANDLE SharedCopy(std::string_view bytes) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const auto size = static_cast<unsigned long long>(bytes.size());
  const HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, &inherit, PAGE_READWRITE,
                                            static_cast<DWORD>(size >> 32),
                                            static_cast<DWORD>(size & 0xFFFFFFFFu), nullptr);
  if (!mapping) Fail("no memory to hand the file to the decoder");
  void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, bytes.size());
  if (!view) {
    CloseHandle(mapping);
    Fail("no memory to hand the file to the decoder");
  }
  std::memcpy(view, bytes.data(), bytes.size());
  UnmapViewOfFile(view);
  return mapping;
}

}  // namespace

QImage DecodeHdPhoto(std::string_view bytes) {
  const Handle mapping(SharedCopy(bytes));
  const std::wstring program = ChildProgram();
  wchar_t arguments[64];
  swprintf(arguments, 64, L" %llx %llu",
           static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(mapping.Get())),
           static_cast<unsigned long long>(bytes.size()));
  const HANDLE inherited[] = {mapping.Get()};
  const platform::TChildRun run = platform::RunLimited(
      program, L"\"" + program + L"\"" + arguments, inherited, {kDecodeTime, kChildMemory});
  if (!run.Failure.empty()) Fail(run.Failure);
  if (run.TimedOut) Fail("the decoder took too long");
  const std::string& received = run.Output;
  hd_photo_child::Report report;
  if (run.ExitCode != 0 || received.size() < sizeof report) Fail("the decoder failed on this file");
  std::memcpy(&report, received.data(), sizeof report);
  if (!report.ok) {
    report.reason[sizeof report.reason - 1] = 0;
    throw EPictureError(report.reason);
  }
  const unsigned long long pixelBytes =
      static_cast<unsigned long long>(report.bytesPerLine) * report.height;
  if (report.width == 0 || report.height == 0 || report.width > 32768 || report.height > 32768 ||
      report.bytesPerLine < 4ull * report.width || pixelBytes > wic::kMaxPixelBytes + 4 * 32768 ||
      received.size() - sizeof report != pixelBytes) {
    Fail("the decoder gave an incomplete picture");
  }
  QImage image(static_cast<int>(report.width), static_cast<int>(report.height),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) Fail("no memory for the picture");
  const char* line = received.data() + sizeof report;
  for (int y = 0; y < image.height(); ++y, line += report.bytesPerLine) {
    std::memcpy(image.scanLine(y), line, 4 * report.width);
  }
  return image;
}

}  // namespace fmx::system
