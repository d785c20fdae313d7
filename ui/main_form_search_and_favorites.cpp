/*
 * Rebuilds the filtered game list when the search text changes or a favorite star is clicked,
 * keeps the game the user was on selected at its new row by looking it up by ID, and then tells
 * screen readers what happened. Both paths filter, repopulate and reselect in that order, because
 * repopulating discards every row and reindexes the list.
 */
#include <string>

#include "texts/texts.h"
#include "ui/main_form.h"
#include "ui/number_text.h"

using namespace GameData;

void TfrmMain::edtSearchChangeTracking(TObject*) {
  // With no row shown, FSelectedGameID keeps the game an earlier search hid, so it is followed
  // again once it reappears.
  if (const TGameInfo* selected = SelectedGame()) FSelectedGameID = selected->ID;
  // Taken before the rebuild, which selects the first row while no game has
  // been selected at all.
  const std::int32_t followedID = FSelectedGameID;
  FilterGames(edtSearch->Text());
  PopulateGamesList();
  SelectGameAgain(followedID);
  AnnounceSearchResult();
}

void TfrmMain::AnnounceSearchResult() {
  std::u16string text;
  // The flag is one-shot, so the cleared notice is spoken only with the first result after the key
  // cleared the search.
  if (FSearchClearedByKey) {
    FSearchClearedByKey = false;
    text = std::u16string(texts::kSearchCleared) + u". ";
  }
  if (FilteredGames.empty()) {
    text += texts::kNothingFound;
  } else {
    text += texts::kGamesFound;
    text += TNumberText(std::int64_t(FilteredGames.size())).View();
  }
  Announce(text);
}

void TfrmMain::AnnounceFavoriteChange(std::int32_t AGameID) {
  const int index = FindGameIndexByID(AGameID);
  if (index < 0) return;
  const TGameInfo& game = FilteredGames[std::size_t(index)];
  std::u16string text(game.IsFavorite ? texts::kStarred : texts::kUnstarred);
  text += game.Name.View();
  text += u". ";
  text += texts::kPlaceInList;
  // The index is zero-based: a game at index 2 of 5 is spoken as place 3 of 5.
  text += TNumberText(std::int64_t(index) + 1).View();
  text += texts::kOf;
  text += TNumberText(std::int64_t(FilteredGames.size())).View();
  Announce(text);
}

void TfrmMain::FavoriteStarClick(TObject* Sender) {
  std::int32_t gameID;
  if (auto* star = dynamic_cast<TRectangle*>(Sender)) {
    gameID = star->Tag();
  } else if (auto* label = dynamic_cast<TLabel*>(Sender)) {
    gameID = label->Tag();
  } else {
    return;
  }
  // Tags hold game IDs here, and IDs of zero or below are never looked up.
  if (gameID <= 0) return;
  const TGameInfo* selected = SelectedGame();
  // The selection is kept by ID, because toggling can move the game to a different row in the
  // rebuilt list.
  const std::int32_t selectedID = selected ? selected->ID : -1;
  ToggleFavorite(gameID);
  SaveFavoritesNow();
  FKeepFavoritesFile = false;  // the file now holds what the user chose
  FilterGames(edtSearch->Text());
  PopulateGamesList();
  SelectGameAgain(selectedID);
  AnnounceFavoriteChange(gameID);
}
