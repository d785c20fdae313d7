/*
 * File services common to the systems, most of them passed on to the system:: functions for kinds,
 * stamps, reading, folder creation and atomic writes. ReadWhole classes the path before any read,
 * and ReadWholeFilePatiently repeats that read through RetryWhileTransient. Path helpers normalise
 * separators and compare or resolve paths as text or through Qt. Two process-wide overrides can
 * replace the executable and settings folders.
 */
#include "platform/files/files.h"

#include "platform/files/files_system.h"
#include "platform/qt_path_p.h"
#include "platform/files/retry_p.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>

// What is the same on every system; the rest is in files_posix.cpp and
// files_windows.cpp.
namespace platform {

namespace {

// A function-local static, made on first use and shared by every caller in the process.
std::optional<std::u16string>& ExecutableFolderOverride() {
  static std::optional<std::u16string> folder;
  return folder;
}

std::optional<std::u16string>& SettingsBaseOverride() {
  static std::optional<std::u16string> folder;
  return folder;
}

std::u16string WithTrailingSeparator(std::u16string path) {
  // An empty path becomes the separator alone.
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
  return path;
}

}  // namespace

std::u16string FolderPath(std::u16string_view path) {
  std::u16string folder(path);
  // On Windows "a/b" becomes "a\b\"; on POSIX a '\' stays part of a name.
  for (char16_t& unit : folder) {
    if (kPathSeparators.find(unit) != std::u16string_view::npos) unit = kPathSeparator;
  }
  return WithTrailingSeparator(std::move(folder));
}

bool FileExists(std::u16string_view path) { return KindOf(path) == FileKind::Regular; }

bool FolderExists(std::u16string_view path) { return KindOf(path) == FileKind::Folder; }

bool IsUnreadable(ReadError error) {
  // Missing, NotAFile and TooLarge will not pass by waiting, and None is no error, so those give
  // false.
  return error == ReadError::Held || error == ReadError::Refused || error == ReadError::Failed;
}

namespace {

template <typename Bytes, typename ReadRegular>
std::optional<Bytes> ReadWhole(std::u16string_view path, std::size_t maxBytes, std::string* reason,
                               ReadError* error, ReadRegular readRegular) {
  // A folder and other kinds keep the default NotAFile; only a missing path changes the kind.
  const char* refused = nullptr;
  ReadError kind = ReadError::NotAFile;
  switch (KindOf(path)) {
    case FileKind::Missing:
      refused = "no such file";
      kind = ReadError::Missing;
      break;
    case FileKind::Folder:
      refused = "is a folder";
      break;
    case FileKind::Other:
      refused = "not a regular file";
      break;
    case FileKind::Regular: {
      ReadError got = ReadError::None;
      // got starts as None, so a successful read reports None; reason is left to the reader.
      auto bytes = readRegular(path, maxBytes, reason, got);
      if (error) *error = bytes ? ReadError::None : got;
      return bytes;
    }
  }
  if (reason) *reason = refused;
  if (error) *error = kind;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadWholeFile(std::u16string_view path, std::size_t maxBytes,
                                         std::string* reason, ReadError* error) {
  return ReadWhole<std::string>(path, maxBytes, reason, error, system::ReadRegularFile);
}

std::optional<PaddedBytes> ReadWholeFilePadded(std::u16string_view path, std::size_t maxBytes,
                                               std::string* reason, ReadError* error) {
  return ReadWhole<PaddedBytes>(path, maxBytes, reason, error, system::ReadRegularFilePadded);
}

std::optional<std::string> ReadWholeFilePatiently(std::u16string_view path, std::size_t maxBytes,
                                                  ReadError* error) {
  std::optional<std::string> bytes;
  ReadError last = ReadError::None;
  // Each attempt is classed for RetryWhileTransient: a held file, a refused or failed read, or an
  // answer that waiting will not change (missing, not a file, too large).
  RetryWhileTransient([&] {
    bytes = ReadWholeFile(path, maxBytes, nullptr, &last);
    if (bytes) return Attempt::Done;
    if (last == ReadError::Held) return Attempt::Held;
    return IsUnreadable(last) ? Attempt::Refused : Attempt::Lasting;
  });
  // The error is the last attempt's, None when the read succeeded.
  if (error) *error = last;
  return bytes;
}

std::u16string CanonicalPath(std::u16string_view path) {
  if (path.empty()) return {};
  // Qt answers an empty string for a path that does not exist, and that stays empty.
  const QString canonical = QFileInfo(ToQtPath(path)).canonicalFilePath();
  return canonical.isEmpty() ? std::u16string() : FromQtPath(canonical);
}

bool IsInsideFolder(std::u16string_view path, std::u16string_view folder) {
  // A plain comparison of code units, with no case folding: folder "/a/b" holds "/a/b/c" and
  // "/a/b" but not "/a/bc", whose next unit is no separator.
  if (folder.empty() || path.size() < folder.size() || path.substr(0, folder.size()) != folder) {
    return false;
  }
  return path.size() == folder.size() || folder.back() == kPathSeparator ||
         path[folder.size()] == kPathSeparator;
}

std::u16string ResolvePath(std::u16string_view path) {
  const QString text = ToQtPath(path);
  const bool trailing =
      !path.empty() && kPathSeparators.find(path.back()) != std::u16string_view::npos;
  // Relative paths start from the current folder; cleanPath drops a trailing separator, so it is
  // put back afterwards.
  QString resolved = QDir::cleanPath(QDir(text).absolutePath());
  std::u16string result = FromQtPath(resolved);
  return trailing ? WithTrailingSeparator(std::move(result)) : result;
}

void RemoveLeftoverTemporaries(std::u16string_view path) {
  const QFileInfo target(ToQtPath(path));
  const QDir dir = target.absoluteDir();
  const QString prefix = target.fileName() + QLatin1Char('.');
  // Only files written over a minute ago go; UTC keeps a change of local time out of the
  // comparison.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
  // The pattern takes exactly six characters after the name and dot; the check below keeps only
  // those made of ASCII letters and digits.
  const QStringList entries = dir.entryList({prefix + QStringLiteral("??????")},
                                            QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
  for (const QString& entry : entries) {
    const QString suffix = entry.mid(prefix.size());
    const bool ours = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
      return c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(c.unicode()));
    });
    const QFileInfo info(dir.filePath(entry));
    // Symbolic links and anything but a regular file are left alone; a failed removal is ignored.
    if (ours && !info.isSymLink() && info.isFile() && info.lastModified().toUTC() < before) {
      QFile::remove(info.filePath());
    }
  }
}

void OverrideExecutableFolder(std::optional<std::u16string> folder) {
  ExecutableFolderOverride() = std::move(folder);
}

void OverrideSettingsBaseFolder(std::optional<std::u16string> folder) {
  SettingsBaseOverride() = std::move(folder);
}

std::u16string ExecutableFolder() {
  // An override wins and gets a trailing separator; with no executable path the current folder is
  // used instead.
  if (const auto& folder = ExecutableFolderOverride()) return WithTrailingSeparator(*folder);
  const std::u16string executable = system::ExecutablePath();
  if (executable.empty()) return WithTrailingSeparator(FromQtPath(QDir::currentPath()));
  return WithTrailingSeparator(FromQtPath(QFileInfo(ToQtPath(executable)).absolutePath()));
}

std::u16string SettingsBaseFolder() {
  // Unlike ExecutableFolder, an override is returned as given, with no separator added.
  if (const auto& folder = SettingsBaseOverride()) return *folder;
  return system::SettingsBase();
}

FileKind KindOf(std::u16string_view path) { return system::KindOf(path); }

std::optional<FileStamp> StampOf(std::u16string_view path) { return system::StampOf(path); }

std::u16string FindEntryIgnoringCase(std::u16string_view folder, std::u16string_view name) {
  return system::FindEntryIgnoringCase(folder, name);
}

std::size_t FolderListingsRead() { return system::FolderListingsRead(); }

bool CreateFolders(std::u16string_view path, std::string* reason) {
  return system::CreateFolders(path, reason);
}

bool WriteFileAtomically(std::u16string_view path, std::string_view bytes) {
  return system::WriteFileAtomically(path, bytes);
}

}  // namespace platform
