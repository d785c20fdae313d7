/*
 * Makes test links on Windows. It tries a symbolic link first, with the flag that lets an
 * unprivileged process make one where the system allows it. For folders it falls back to a
 * junction, written by hand as a mount-point reparse point, when symbolic links are refused or
 * come out absent. Each success is confirmed by finding something at the link path afterwards.
 */
#include "support/links.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace testing_support {

namespace {

constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE

std::string Why(DWORD code) { return "system error " + std::to_string(code); }

// Wine 8's CreateSymbolicLinkW answers success and makes nothing.
bool IsThere(const std::filesystem::path& link) {
  return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The mount-point form of a reparse point, as the file system keeps a
// junction (the DDK's REPARSE_DATA_BUFFER).
struct MountPoint {
  DWORD tag;
  WORD dataLength;
  WORD reserved;
  WORD substituteOffset, substituteLength, printOffset, printLength;
  // Holds both names back to back, each ending in a NUL; it is declared with one element so the
  // struct can be laid over a larger buffer.
  wchar_t names[1];
};

LinkMade Junction(const std::filesystem::path& target, const std::filesystem::path& link) {
  // The print name is the absolute target; the substitute name is the same path in the NT object
  // form that the file system resolves.
  const std::wstring print = std::filesystem::absolute(target).wstring();
  const std::wstring substitute = L"\\??\\" + print;
  if (!CreateDirectoryW(link.c_str(), nullptr)) return {false, false, Why(GetLastError())};
  // Backup semantics lets a folder be opened as a handle; open-reparse-point opens the folder
  // itself rather than anything it points to.
  const HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr);
  if (folder == INVALID_HANDLE_VALUE) return {false, false, Why(GetLastError())};
  // For target C:\t, print has 4 characters and substitute 8, so the names take (8+1+4+1)*2 = 28
  // bytes; with the 16 header bytes before names, the buffer is 44 bytes.
  const std::size_t nameBytes = (substitute.size() + 1 + print.size() + 1) * sizeof(wchar_t);
  std::vector<std::byte> buffer(offsetof(MountPoint, names) + nameBytes);
  auto* point = reinterpret_cast<MountPoint*>(buffer.data());
  point->tag = IO_REPARSE_TAG_MOUNT_POINT;
  // The length counts from the offset fields on, leaving out the 8 bytes of tag, length and
  // reserved: 44 - 8 = 36 in the example.
  point->dataLength = static_cast<WORD>(buffer.size() - offsetof(MountPoint, substituteOffset));
  point->substituteOffset = 0;
  // Lengths leave out the NUL; the print name starts after the substitute's NUL, at byte 18 in the
  // example, with length 8.
  point->substituteLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  point->printOffset = static_cast<WORD>((substitute.size() + 1) * sizeof(wchar_t));
  point->printLength = static_cast<WORD>(print.size() * sizeof(wchar_t));
  std::memcpy(point->names, substitute.c_str(), (substitute.size() + 1) * sizeof(wchar_t));
  std::memcpy(point->names + substitute.size() + 1, print.c_str(), (print.size() + 1) * sizeof(wchar_t));
  DWORD returned = 0;
  const bool set = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(),
                                   static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
  // Read before CloseHandle, which could overwrite the last error.
  const DWORD code = GetLastError();
  CloseHandle(folder);
  if (set) return {true, false, {}};
  // The empty folder made above is removed, so a failed junction leaves nothing at the link path.
  RemoveDirectoryW(link.c_str());
  // Wine 8 keeps no reparse points: ERROR_NOT_SUPPORTED, as on FAT.
  const bool cannot = code == ERROR_PRIVILEGE_NOT_HELD || code == ERROR_NOT_SUPPORTED ||
                      code == ERROR_INVALID_FUNCTION;
  return {false, cannot, "a junction: " + Why(code)};
}

}  // namespace

LinkMade LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
  // A reported success that leaves nothing at the link falls through to a junction, as does a
  // refusal for lack of rights; any other error ends here with cannot left false.
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged)) {
    if (IsThere(link)) return {true, false, {}};
  } else if (GetLastError() != ERROR_PRIVILEGE_NOT_HELD) {
    return {false, false, Why(GetLastError())};
  }
  return Junction(target, link);
}

LinkMade LinkFile(const std::filesystem::path& target, const std::filesystem::path& link) {
  // The target goes in as given, so a relative target stays relative to the link's own folder.
  const std::wstring to = target.wstring();
  if (CreateSymbolicLinkW(link.c_str(), to.c_str(), kUnprivileged)) {
    if (IsThere(link)) return {true, false, {}};
    return {false, true, "the system said it made a symbolic link, and there is none (Wine 8)"};
  }
  const DWORD code = GetLastError();
  return {false, code == ERROR_PRIVILEGE_NOT_HELD, Why(code)};
}

}  // namespace testing_support
