// Windows side of files_system.h (and FolderIndex): Win32 calls, with the
// long paths of system_path_windows.h.
#include "platform/files/files.h"

#include "platform/files/files_system.h"
#include "platform/files/retry_p.h"
#include "platform/files/system_path_windows.h"
#include "platform/text/utf8.h"
#include "platform/windows_api.h"

#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <random>

// Files on Windows, through the system's wide-character calls: a path goes
// from the program to the system as UTF-16, unchanged, and a long one in the
// "\\?\" form that lifts the old limit of 260 characters (SystemPath).
namespace platform {

namespace {

using windows::ErrorText;
using windows::SystemPath;

using windows::Handle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file or folder at the path, links followed, opened only to look at;
// that needs no share with other handles.
HANDLE OpenToLookAt(const std::wstring& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Looked {
  FileKind kind = FileKind::Missing;
  BY_HANDLE_FILE_INFORMATION info{};
  // 100-nanosecond steps since 1601 of the last change of any kind, its
  // time put back included; 0 where the file system does not keep it.
  std::int64_t changed = 0;
};

Looked LookAt(const std::wstring& path) {
  Looked result;
  Handle file(OpenToLookAt(path));
  if (!file.Valid()) {
    // A file that may not be opened at all is still there.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
      result.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder
                                                                       : FileKind::Regular;
      result.info.dwFileAttributes = data.dwFileAttributes;
    }
    return result;
  }
  // Devices (NUL, CON, COM1, ...) answer to any name in any folder.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(file.Get(), &result.info)) {
    result.kind = FileKind::Other;
    return result;
  }
  result.kind = (result.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder
                                                                          : FileKind::Regular;
  FILE_BASIC_INFO basic{};
  if (GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic)) {
    result.changed = basic.ChangeTime.QuadPart;
  }
  return result;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Reads from the current position to the end, failing beyond `maxBytes`.
template <typename Bytes>
bool ReadToEnd(HANDLE file, Bytes& bytes, std::size_t maxBytes, DWORD& error) {
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      error = GetLastError();
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + got > maxBytes) {
      error = ERROR_FILE_TOO_LARGE;
      return false;
    }
    bytes.append(buffer, got);
  }
}

// A new file beside `target` named "<target>.XXXXXX", opened for writing
// and shared with nobody until it is closed.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& name) {
  static constexpr wchar_t kLetters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + L".";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Rewrites a file in place; on any failure its old content is written back.
bool RewriteInPlace(const std::wstring& target, std::string_view bytes) {
  Handle file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK) return false;
  std::string old;
  DWORD error = 0;
  if (!ReadToEnd(file.Get(), old, std::size_t{1} << 30, error)) return false;
  auto writeFromStart = [&file](std::string_view content) {
    LARGE_INTEGER start{};
    return SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) &&
           WriteAll(file.Get(), content) && SetEndOfFile(file.Get()) &&
           FlushFileBuffers(file.Get());
  };
  const bool written = writeFromStart(bytes);
  if (!written) writeFromStart(old);
  return file.Close() && written;
}

// What a failed read, move or replacement is worth trying again for.
Attempt AttemptOf(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // ReplaceFileW: the old file could not be moved aside (it is held).
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return Attempt::Held;
    case ERROR_ACCESS_DENIED:
      return Attempt::Refused;
    default:
      return Attempt::Lasting;
  }
}

ReadError ReadErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return ReadError::Missing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return ReadError::Held;
    case ERROR_ACCESS_DENIED:
      return ReadError::Refused;
    default:
      return ReadError::Failed;
  }
}

// The attributes a user sets on a file that its replacement takes over.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Whether the target may be replaced now: another program that holds it
// without sharing its deletion makes any replacement fail. Asked first, so
// a replacement that is bound to fail is not tried (Wine's ReplaceFileW
// leaves a file of its own behind when it fails).
Attempt Replaceable(const std::wstring& target) {
  Handle probe(CreateFileW(target.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return probe.Valid() ? Attempt::Done : AttemptOf(GetLastError());
}

// Puts the written temporary in the target's place. An existing target is
// replaced with ReplaceFileW, which gives the new file the old one's
// attributes, permissions and alternate streams. Where ReplaceFileW cannot
// work at all (some network and FAT file systems; Wine in deep folders) the
// temporary is moved over the target instead. Either way the attributes a
// user sets (hidden, system, not indexed) are put back on the new file,
// since not every implementation carries them (Wine's does not). A new
// target is moved there. Another program's brief hold is waited out
// (RetryTime).
bool PutInPlace(const std::wstring& temporary, const std::wstring& target, DWORD oldAttributes,
                bool exists) {
  auto move = [&] {
    if (MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return Attempt::Done;
    }
    return AttemptOf(GetLastError());
  };
  if (!exists) return RetryWhileTransient(move) == Attempt::Done;
  const Attempt replaced = RetryWhileTransient([&] {
    if (const Attempt now = Replaceable(target); now != Attempt::Done) return now;
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
      return Attempt::Done;
    }
    return AttemptOf(GetLastError());
  });
  // A refusal that lasted is an answer; anything else ReplaceFileW could
  // not do (including ERROR_UNABLE_TO_MOVE_REPLACEMENT, where it took the
  // old file away and left the temporary) a move still can.
  if (replaced != Attempt::Done &&
      (replaced != Attempt::Lasting || RetryWhileTransient(move) != Attempt::Done)) {
    return false;
  }
  const DWORD now = GetFileAttributesW(target.c_str());
  const DWORD wanted = (now & ~kKeptAttributes) | (oldAttributes & kKeptAttributes);
  if (now != INVALID_FILE_ATTRIBUTES && now != wanted) SetFileAttributesW(target.c_str(), wanted);
  return true;
}

// The final path of an open file, in the long form.
std::wstring FinalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);
  }
  return {};
}

}  // namespace

FileKind system::KindOf(std::u16string_view path) {
  if (path.empty()) return FileKind::Missing;
  return LookAt(SystemPath(path)).kind;
}

std::optional<FileStamp> system::StampOf(std::u16string_view path) {
  if (path.empty()) return std::nullopt;
  const Looked looked = LookAt(SystemPath(path));
  if (looked.kind != FileKind::Regular) return std::nullopt;
  const auto& info = looked.info;
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  // 100-nanosecond steps since 1601.
  const std::int64_t written = static_cast<std::int64_t>(
      (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime);
  return FileStamp{size, written * 100, info.dwVolumeSerialNumber,
                   (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                   looked.changed * 100};
}

namespace {

// A search handle that closes itself.
class Search {
 public:
  explicit Search(const std::wstring& pattern)
      : handle_(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found_, FindExSearchNameMatch,
                                 nullptr, 0)) {}
  ~Search() {
    if (Valid()) FindClose(handle_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  std::wstring_view Name() const { return found_.cFileName; }
  bool Next() { return FindNextFileW(handle_, &found_) != 0; }

 private:
  WIN32_FIND_DATAW found_;
  HANDLE handle_;
};

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::u16string FromWide(std::wstring_view name) { return std::u16string(name.begin(), name.end()); }

}  // namespace

std::u16string system::FindEntryIgnoringCase(std::u16string_view folder,
                                             std::u16string_view name) {
  // The system takes these as a pattern (< > and " too, as DOS wildcards);
  // no file name holds them.
  if (name.find_first_of(u"*?<>\"") != std::u16string_view::npos) return {};
  // Windows keeps no trailing dot or space of a name.
  std::wstring wanted(name.begin(), name.end());
  while (!wanted.empty() && (wanted.back() == L'.' || wanted.back() == L' ')) wanted.pop_back();
  if (wanted.empty()) return {};
  std::u16string prefix(folder);
  if (!prefix.empty() && prefix.back() != u'\\' && prefix.back() != u'/') prefix += u'\\';

  // The system's own lookup ignores letter case and answers the name as it
  // is on disk. It also answers to a file's short 8.3 name, which is not
  // the name the catalog wrote.
  {
    Search search(SystemPath(prefix + std::u16string(wanted.begin(), wanted.end())));
    if (!search.Valid()) return {};
    if (search.Name() == wanted) return FromWide(search.Name());
    if (!SameIgnoringCase(search.Name(), wanted)) return {};
  }
  // A name that matched in another letter case: in a folder that tells
  // letter case apart (fsutil's case-sensitive folders, WSL's), several
  // entries may match it, and then none is meant. The exact name wins.
  std::wstring only;
  int matches = 0;
  Search entries(SystemPath(prefix + u"*"));
  for (bool more = entries.Valid(); more; more = entries.Next()) {
    if (!SameIgnoringCase(entries.Name(), wanted)) continue;
    if (entries.Name() == wanted) return FromWide(entries.Name());
    only = entries.Name();
    ++matches;
  }
  return matches == 1 ? FromWide(only) : std::u16string();
}

// The system looks names up ignoring case itself; no folder is listed.
struct FolderIndex::Listings {};

FolderIndex::FolderIndex() = default;
FolderIndex::~FolderIndex() = default;

std::u16string FolderIndex::FindEntryIgnoringCase(std::u16string_view folder,
                                                  std::u16string_view name) {
  return platform::FindEntryIgnoringCase(folder, name);
}

std::size_t system::FolderListingsRead() { return 0; }

namespace system {

namespace {

// Into a std::string or a PaddedBytes: both grow by reserve and append.
template <typename Bytes>
std::optional<Bytes> ReadRegular(std::u16string_view path, std::size_t maxBytes,
                                 std::string* reason, ReadError& error) {
  auto fail = [reason, &error](ReadError kind, std::string why) -> std::optional<Bytes> {
    error = kind;
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  auto failWithLastError = [&fail](DWORD code) { return fail(ReadErrorOf(code), ErrorText(code)); };
  // Others may read along but not write while the file is read; a file
  // another program holds open for writing is not opened at all.
  Handle file(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.Valid()) return failWithLastError(GetLastError());
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return fail(ReadError::NotAFile, "not a regular file");
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) return failWithLastError(GetLastError());
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return fail(ReadError::TooLarge, "file too large");
  }
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  DWORD code = 0;
  if (!ReadToEnd(file.Get(), bytes, maxBytes, code)) {
    if (code == ERROR_FILE_TOO_LARGE) return fail(ReadError::TooLarge, "file too large");
    return failWithLastError(code);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ReadRegularFile(std::u16string_view path, std::size_t maxBytes,
                                           std::string* reason, ReadError& error) {
  return ReadRegular<std::string>(path, maxBytes, reason, error);
}

std::optional<PaddedBytes> ReadRegularFilePadded(std::u16string_view path, std::size_t maxBytes,
                                                 std::string* reason, ReadError& error) {
  return ReadRegular<PaddedBytes>(path, maxBytes, reason, error);
}

}  // namespace system

bool system::WriteFileAtomically(std::u16string_view path, std::string_view bytes) {
  std::wstring target = SystemPath(path);
  bool exists = false;
  DWORD attributes = 0;
  {
    Handle existing(OpenToLookAt(target));
    if (existing.Valid()) {
      BY_HANDLE_FILE_INFORMATION info;
      if (GetFileType(existing.Get()) != FILE_TYPE_DISK ||
          !GetFileInformationByHandle(existing.Get(), &info) ||
          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
      }
      // A file the user made read-only is theirs to keep as it is.
      if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return false;
      exists = true;
      attributes = info.dwFileAttributes;
      // A link is followed to the file it names, which is what is replaced.
      if (std::wstring final = FinalPath(existing.Get()); !final.empty()) target = std::move(final);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      return false;
    }
  }
  std::wstring temporary;
  Handle file(CreateTemporary(target, temporary));
  if (!file.Valid()) {
    // A folder that refuses new files may still hold a writable target.
    if (exists && GetLastError() == ERROR_ACCESS_DENIED) return RewriteInPlace(target, bytes);
    return false;
  }
  const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
  if (!file.Close() || !written || !PutInPlace(temporary, target, attributes, exists)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool system::CreateFolders(std::u16string_view path, std::string* reason) {
  auto fail = [reason](DWORD code) {
    if (reason) *reason = code == ERROR_ALREADY_EXISTS ? "the path is taken by a file" : ErrorText(code);
    return false;
  };
  auto make = [](const std::wstring& folder) {
    const std::wstring system = SystemPath(std::u16string(folder.begin(), folder.end()));
    if (CreateDirectoryW(system.c_str(), nullptr)) return DWORD{ERROR_SUCCESS};
    const DWORD code = GetLastError();
    const DWORD attributes = GetFileAttributesW(system.c_str());
    const bool there = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    return there ? DWORD{ERROR_SUCCESS} : code;
  };
  std::wstring full = windows::AbsolutePath(path);
  if (full.empty()) return fail(GetLastError());
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  // The root ("C:\" or "\\server\share\") is never made; each missing
  // folder below it is, from the top down, and the reason is the system's
  // own for the first one that cannot be (access denied, a bad name, a drive
  // or a share that is not there).
  std::size_t start = full.find(L'\\', 2);
  if (full.starts_with(L"\\\\") && start != std::wstring::npos) start = full.find(L'\\', start + 1);
  if (start == std::wstring::npos) {
    const DWORD code = make(full);
    return code == ERROR_SUCCESS || fail(code);
  }
  for (std::size_t end = full.find(L'\\', start + 1);; end = full.find(L'\\', end + 1)) {
    if (const DWORD code = make(full.substr(0, end)); code != ERROR_SUCCESS) return fail(code);
    if (end == std::wstring::npos) return true;
  }
}

namespace system {

std::u16string ExecutablePath() {
  std::wstring path = windows::ExecutablePath();
  // The long form is the system's business; the program holds plain paths.
  if (path.starts_with(L"\\\\?\\UNC\\")) path = L"\\\\" + path.substr(8);
  else if (path.starts_with(L"\\\\?\\")) path = path.substr(4);
  return std::u16string(path.begin(), path.end());
}

std::u16string SettingsBase() {
  wchar_t buffer[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, buffer) != S_OK) return {};
  return std::u16string(buffer, buffer + wcslen(buffer));
}

}  // namespace system

}  // namespace platform
