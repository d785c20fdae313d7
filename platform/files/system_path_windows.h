#pragma once

// Windows only: paths and error texts as the wide calls of the services take
// and give them; not offered outside the services.

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::windows {

// The path as the wide calls take it. A path whose absolute form reaches the
// old limit of 260 characters is given in the long form "\\?\C:\..." (or
// "\\?\UNC\server\share\..."), which lifts the limit; the long form also
// turns off the system's own clean-up of a path, so it is made of the
// cleaned absolute path: '/' turned to '\', "." and ".." steps resolved,
// and the trailing dots and spaces of the last name dropped, exactly as the
// system does for a short path. A path already in the long form, or one
// naming a device ("\\.\..."), is left as it is.
std::wstring SystemPath(std::u16string_view path);

// The absolute, cleaned path (GetFullPathNameW); empty when the system
// cannot make one, with the reason in GetLastError.
std::wstring AbsolutePath(std::u16string_view path);

// The system's explanation of an error code, without the final full stop.
std::string ErrorText(DWORD code);

}  // namespace platform::windows
