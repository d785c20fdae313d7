/*
 * Picks the data folder by looking for the catalog file in the given folder, then two folders up,
 * then one folder up, and falls back to the given folder.
 */
#include "catalog/data_folder.h"

#include "platform/files/files.h"

namespace GameData {

std::u16string FindDataFolder(std::u16string_view executableFolder) {
  const std::u16string own(executableFolder);
  if (platform::FileExists(own + std::u16string(kCatalogFileName))) return own;
  const std::u16string up = std::u16string(u"..") + platform::kPathSeparator;
  // Tried in this order, so two folders up wins when both candidates hold the file.
  for (const std::u16string& candidate : {own + up + up, own + up}) {
    if (platform::FileExists(candidate + std::u16string(kCatalogFileName))) {
      return platform::ResolvePath(candidate);
    }
  }
  // No candidate holds the catalog, yet the own folder is still returned.
  return own;
}

std::u16string GetAppDir() { return FindDataFolder(platform::ExecutableFolder()); }

}  // namespace GameData
