#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "catalog/catalog_fields.h"
#include "catalog/favorites.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace GameData {

namespace {

constexpr std::size_t kMaxFavoritesBytes = std::size_t{64} << 20;

// While the file is unread: every star set or cleared since start-up, in
// order, to be applied to the file's IDs once it can be read.
struct TStarChange {
  std::int32_t ID;
  bool Added;
};
bool fileUnread = false;
std::vector<TStarChange> changesSinceStart;

// The IDs of a favourites file's bytes; nothing when they are not a JSON
// array of whole 32-bit numbers.
std::optional<std::vector<std::int32_t>> ParseFavorites(const std::string& bytes) {
  const auto document = platform::json::Parse(bytes);
  if (!document || !document->root().isArray()) return std::nullopt;
  std::vector<std::int32_t> ids;
  for (platform::json::Value element : document->root()) {
    std::int32_t id = 0;
    if (!WholeNumberToInt32(element.item(), id)) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}

// Reads the file that could not be read at start-up and puts this run's
// star changes on top of its IDs. False when it still cannot be read. A file
// that is gone now, or holds no valid list, counts as holding none, as it
// would have at start-up.
bool MergeUnreadFile(std::u16string_view path) {
  platform::ReadError error = platform::ReadError::None;
  const auto bytes = platform::ReadWholeFile(path, kMaxFavoritesBytes, nullptr, &error);
  if (!bytes && platform::IsUnreadable(error)) return false;
  std::vector<std::int32_t> ids;
  if (bytes) ids = ParseFavorites(*bytes).value_or(std::vector<std::int32_t>{});
  for (const TStarChange& change : changesSinceStart) {
    const auto found = std::find(ids.begin(), ids.end(), change.ID);
    if (change.Added && found == ids.end()) ids.push_back(change.ID);
    if (!change.Added && found != ids.end()) ids.erase(found);
  }
  FavoriteIDs = std::move(ids);
  // The file's favourites are now this run's: the first record of each ID
  // shows it, as after a load.
  for (TGameInfo& game : Games) game.IsFavorite = false;
  for (const std::int32_t id : FavoriteIDs) {
    const auto game = std::find_if(Games.begin(), Games.end(),
                                   [id](const TGameInfo& record) { return record.ID == id; });
    if (game != Games.end()) game->IsFavorite = true;
  }
  fileUnread = false;
  changesSinceStart.clear();
  return true;
}

std::string Describe(const std::u16string& folder, const std::string& reason) {
  return "cannot create the settings folder " + platform::Utf16ToUtf8(folder) + ": " + reason;
}

}  // namespace

SettingsFolderError::SettingsFolderError(std::u16string folder, std::string reason)
    : std::runtime_error(Describe(folder, reason)),
      folder_(std::move(folder)),
      reason_(std::move(reason)) {}

std::u16string GetSettingsDir() {
  const std::u16string base = platform::SettingsBaseFolder();
  std::u16string folder;
  if (base.empty()) {
    folder = u"Velmar";
  } else if (base.back() == platform::kPathSeparator) {
    folder = base + u"Velmar";
  } else {
    folder = base + platform::kPathSeparator + u"Velmar";
  }
  if (!platform::FolderExists(folder)) {
    std::string reason;
    if (!platform::CreateFolders(folder, &reason)) throw SettingsFolderError(folder, reason);
  }
  if (folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
  // Once a run for each folder: saves call this too, and their own
  // temporaries never outlive them.
  static std::u16string cleared;
  if (folder != cleared) {
    platform::RemoveLeftoverTemporaries(folder + std::u16string(kFavoritesFileName));
    cleared = folder;
  }
  return folder;
}

bool LoadFavorites(std::u16string_view path) {
  FavoriteIDs.clear();
  fileUnread = false;
  changesSinceStart.clear();
  if (!platform::FileExists(path)) return false;
  platform::ReadError error = platform::ReadError::None;
  const auto bytes = platform::ReadWholeFilePatiently(path, kMaxFavoritesBytes, &error);
  if (!bytes) {
    fileUnread = platform::IsUnreadable(error);
    return false;
  }
  auto ids = ParseFavorites(*bytes);
  if (!ids) return false;
  FavoriteIDs = std::move(*ids);
  return true;
}

bool FavoritesFileUnread() { return fileUnread; }

std::string FavoritesFileBytes() {
  std::string text(platform::kByteOrderMark);
  text += '[';
  char buffer[16];
  for (std::size_t i = 0; i < FavoriteIDs.size(); ++i) {
    if (i > 0) text += ',';
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, FavoriteIDs[i]);
    text.append(buffer, end);
  }
  text += ']';
  return text;
}

bool SaveFavorites(std::u16string_view path) {
  // One more read, not a patient one: the start-up waited already, and a
  // file held for good would stall every star click.
  if (fileUnread && !MergeUnreadFile(path)) return false;
  return platform::WriteFileAtomically(path, FavoritesFileBytes());
}

bool IsFavoriteID(std::int32_t id) {
  return std::find(FavoriteIDs.begin(), FavoriteIDs.end(), id) != FavoriteIDs.end();
}

void ToggleFavorite(std::int32_t id) {
  const auto found = std::find(FavoriteIDs.begin(), FavoriteIDs.end(), id);
  const bool added = found == FavoriteIDs.end();
  if (added) {
    FavoriteIDs.push_back(id);
  } else {
    FavoriteIDs.erase(found);
  }
  const auto game = std::find_if(Games.begin(), Games.end(),
                                 [id](const TGameInfo& record) { return record.ID == id; });
  if (game != Games.end()) game->IsFavorite = added;
  if (fileUnread) changesSinceStart.push_back({id, added});
}

}  // namespace GameData
