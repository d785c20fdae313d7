#pragma once

// The catalog loader written out the plain way, on the whole-file JSON
// document and member by member through GetJSONInt, GetJSONStr and
// GetJSONObject, kept to check the streaming one against: both must make the
// same records of any bytes and accept and refuse the same files.

#include <string>
#include <string_view>
#include <vector>

#include "catalog/game_record.h"

namespace velmar_test {

// Reads the bytes into `games` through platform::json::Parse and the member
// readers; the same contract as GameData::ReadGames.
bool ReadGamesFromDocument(std::string_view bytes, std::vector<GameData::TGameInfo>& games);

// Both loaders over the bytes, each into a list that holds one record
// beforehand (to see whether a refusal left it untouched). Empty when they
// agree on the answer and on every field of every record; else what differs.
std::string CompareLoaders(std::string_view bytes);

}  // namespace velmar_test
