#pragma once

// Reading games.json into the catalog, or the demo catalog instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/game_record.h"
#include "platform/files/padded_bytes.h"

namespace GameData {

// The catalog file's bytes as LoadGames reads them. Nothing for a missing
// file, a folder, an unreadable file or one too large to be a catalog;
// `reason` then says why.
std::optional<platform::PaddedBytes> ReadCatalogFile(std::u16string_view path,
                                                     std::string* reason = nullptr);

// Reads a catalog's bytes into `games`. False leaves `games` untouched,
// except that a non-object element stops the load after `games` was sized to
// the array: the records before it are read, it and those after are empty.
bool ReadGames(const platform::PaddedBytes& bytes, std::vector<TGameInfo>& games);
// ReadGames of the file into Games.
bool LoadGames(std::u16string_view path);
// The eight-record catalog shown when games.json cannot be used.
void LoadDemoGames();
inline constexpr std::u16string_view kDemoHost = u"https://velmar.example";

}  // namespace GameData
