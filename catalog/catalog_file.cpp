#include <optional>
#include <string>

#include "catalog/catalog_fields.h"
#include "catalog/catalog_file.h"
#include "catalog/favorites.h"
#include "platform/files/files.h"
#include "platform/json/json_array_reader.h"

namespace GameData {

namespace {

constexpr std::size_t kMaxCatalogBytes = std::size_t{1} << 30;

}  // namespace

std::optional<platform::PaddedBytes> ReadCatalogFile(std::u16string_view path, std::string* reason) {
  return platform::ReadWholeFilePadded(path, kMaxCatalogBytes, reason);
}

namespace {

// Makes each game's record as its element is read, from the members it is
// told of; the records count only once the whole file has been read
// without fault.
class GameReader : public platform::json::ArrayMemberVisitor {
 public:
  explicit GameReader(std::string_view bytes) : recurring_(bytes) {}
  std::vector<TGameInfo> games;
  bool allObjects = true;

  bool Begin(std::size_t size) override {
    games.assign(size, TGameInfo{});
    return true;
  }
  bool ElementStart(std::size_t, const platform::json::Item& element) override {
    // The first element that is not an object ends the reading of records.
    allObjects = element.kind == platform::json::Kind::Object;
    members_.Clear();
    return allObjects;
  }
  bool Member(int depth, std::string_view name, const platform::json::Item& value) override {
    if (depth == 1) return members_.TakeGameMember(name, value);
    members_.TakeInfoMember(name, value);
    return false;
  }
  bool ElementEnd(std::size_t index) override {
    if (allObjects) ReadGame(members_, index, games[index], &recurring_);
    return allObjects;
  }

 private:
  TGameMembers members_;
  TRecurringTexts recurring_;
};

}  // namespace

bool ReadGames(const platform::PaddedBytes& bytes, std::vector<TGameInfo>& games) {
  GameReader reader(bytes.View());
  const platform::json::ArrayRead read = platform::json::ReadArray(bytes, reader);
  if (!read.valid || !read.isArray) return false;
  // An element that is not an object leaves it and those after it empty.
  games = std::move(reader.games);
  return reader.allObjects;
}

bool LoadGames(std::u16string_view path) {
  const auto bytes = ReadCatalogFile(path);
  return bytes && ReadGames(*bytes, Games);
}

void LoadDemoGames() {
  Games.clear();
  for (int n = 1; n <= 8; ++n) {
    TGameInfo game;
    game.ID = n;
    game.Name = u"Название";
    game.URL = std::u16string(kDemoHost) + u"/game" + static_cast<char16_t>(u'0' + n);
    game.InfoName = u"Название";
    game.InfoGenre = u"Жанр";
    game.InfoDeveloper = u"Разработчик";
    game.InfoYear = u"2024";
    game.IsFavorite = n == 1;
    Games.push_back(std::move(game));
  }
}

}  // namespace GameData
