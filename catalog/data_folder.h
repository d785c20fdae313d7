#pragma once

// Where the catalog is: the data folder.

#include <string>
#include <string_view>

namespace GameData {

// The data folder with a trailing separator: the executable's folder when it
// holds games.json, else two folders up, else one folder up, else the
// executable's folder.
std::u16string GetAppDir();
// Same search, starting from a given folder (with trailing separator).
std::u16string FindDataFolder(std::u16string_view executableFolder);

// The catalog file's name inside the data folder.
inline constexpr std::u16string_view kCatalogFileName = u"games.json";

}  // namespace GameData
