#pragma once

// What each system's file services give the common ones (files_posix.cpp,
// files_windows.cpp); not offered outside the services. files.h says what
// each call does. Each system also defines the members of FolderIndex,
// whose private part is its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace platform::system {

// The running executable's full path; empty when the system does not say.
std::u16string ExecutablePath();

// ReadWholeFile once the path is known to name a regular file: opened so that
// others cannot write meanwhile, and refused if it is something else by then.
std::optional<std::string> ReadRegularFile(std::u16string_view path, std::size_t maxBytes,
                                           std::string* reason, ReadError& error);
std::optional<PaddedBytes> ReadRegularFilePadded(std::u16string_view path, std::size_t maxBytes,
                                                 std::string* reason, ReadError& error);

// The system's per-user settings folder, without the overrides of tests.
std::u16string SettingsBase();

FileKind KindOf(std::u16string_view path);
std::optional<FileStamp> StampOf(std::u16string_view path);
std::u16string FindEntryIgnoringCase(std::u16string_view folder, std::u16string_view name);
std::size_t FolderListingsRead();
bool CreateFolders(std::u16string_view path, std::string* reason);
bool WriteFileAtomically(std::u16string_view path, std::string_view bytes);

}  // namespace platform::system
