#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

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
// told of; the records count only once the whole file has been read without
// fault.
class GameReader : public platform::json::ArrayPickVisitor {
 public:
  explicit GameReader(std::string_view bytes) : recurring_(bytes) {}
  ~GameReader() override {
    for (Block& block : blocks_) block.Free();
  }
  GameReader(const GameReader&) = delete;
  GameReader& operator=(const GameReader&) = delete;
  bool allObjects = true;

  bool Element(std::size_t index, const platform::json::Item& element,
               const platform::json::PickedMembers& members) override {
    // The first element that is not an object ends the reading of records.
    allObjects = element.kind == platform::json::Kind::Object;
    if (!allObjects) return false;
    if (blocks_.empty() || blocks_.back().made == blocks_.back().capacity) {
      const std::size_t capacity = blocks_.empty() ? 256 : 2 * blocks_.back().capacity;
      // Room in the list first: once the block is made, adding it cannot fail.
      blocks_.reserve(blocks_.size() + 1);
      blocks_.push_back(Block::Make(capacity));
    }
    Block& block = blocks_.back();
    TGameInfo* game = new (block.records + block.made) TGameInfo;
    ++block.made;
    ReadGame(members, index, *game, &recurring_);
    return true;
  }

  // A list of `size` records, those made and then empty ones; each block is
  // freed as soon as its records have moved.
  std::vector<TGameInfo> Take(std::size_t size) {
    std::vector<TGameInfo> games;
    games.reserve(size);
    for (Block& block : blocks_) {
      for (std::size_t i = 0; i < block.made; ++i) games.push_back(std::move(block.records[i]));
      block.Free();
    }
    blocks_.clear();
    games.resize(size);
    return games;
  }

 private:
  // Records wait in blocks, since the number of elements is known only at
  // the end. Each block is twice the one before and is left unset beyond its
  // last record: a large block comes from the system untouched and goes back
  // to it when freed, so it adds to the peak only what it holds.
  struct Block {
    TGameInfo* records = nullptr;
    std::size_t capacity = 0, made = 0;
    static Block Make(std::size_t capacity) {
      return {std::allocator<TGameInfo>().allocate(capacity), capacity, 0};
    }
    void Free() {
      std::destroy_n(records, made);
      if (records) std::allocator<TGameInfo>().deallocate(records, capacity);
      records = nullptr;
      capacity = made = 0;
    }
  };
  std::vector<Block> blocks_;
  TRecurringTexts recurring_;
};

}  // namespace

bool ReadGames(const platform::PaddedBytes& bytes, std::vector<TGameInfo>& games) {
  GameReader reader(bytes.View());
  // The parser's room is given back when this returns, before the records
  // move into their list: the two are never held at once.
  const platform::json::ArrayRead read = platform::json::ReadArray(bytes, kGameMemberNames, reader);
  if (!read.valid || !read.isArray) return false;
  // An element that is not an object leaves it and those after it empty.
  games = reader.Take(read.size);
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
