/*
 * Builds game records by parsing the whole catalog document and reading each member by name, and
 * compares those records with the streaming GameData::ReadGames. Each record takes a 1-based
 * position as its default ID, and its info fields fall back to the outer name. CompareLoaders
 * seeds both lists with one sentinel record, runs both loaders, and reports the first
 * disagreement.
 */
#include "document_loader.h"

#include <sstream>

#include "catalog/catalog_fields.h"
#include "catalog/catalog_file.h"
#include "catalog/favorites.h"
#include "platform/json/json_document.h"
#include "platform/files/padded_bytes.h"
#include "platform/text/utf8.h"

namespace velmar_test {

bool ReadGamesFromDocument(std::string_view bytes, std::vector<GameData::TGameInfo>& games) {
  using GameData::GetJSONInt;
  using GameData::GetJSONStr;
  const auto document = platform::json::Parse(bytes);
  // Unparsable or non-array input returns before `games` is touched.
  if (!document || !document->root().isArray()) return false;
  const platform::json::Value root = document->root();
  games.assign(root.size(), GameData::TGameInfo{});
  std::size_t index = 0;
  for (platform::json::Value element : root) {
    // A non-object element returns false after `games` has already been resized.
    if (!element.isObject()) return false;
    GameData::TGameInfo& game = games[index];
    // A missing "id" falls back to the element's 1-based position, so the third element gets 3.
    game.ID = GetJSONInt(element, "id", static_cast<std::int32_t>(index + 1));
    game.Name = GetJSONStr(element, "name", u"");
    game.URL = GetJSONStr(element, "url", u"");
    game.APKUrl = GetJSONStr(element, "apkUrl", u"");
    game.PostImage = GetJSONStr(element, "post", u"");
    game.QRCodeImage = GetJSONStr(element, "qrcode", u"");
    // Starts as `element`; it is read only after GetJSONObject has returned true.
    platform::json::Value info = element;
    if (GameData::GetJSONObject(element, "info", info)) {
      game.InfoName = GetJSONStr(info, "name", game.Name.View());
      game.InfoGenre = GetJSONStr(info, "genre", u"");
      game.InfoDeveloper = GetJSONStr(info, "developer", u"");
      game.InfoYear = GetJSONStr(info, "year", u"");
      platform::SharedText* texts[] = {&game.InfoText1, &game.InfoText2, &game.InfoText3,
                                       &game.InfoText4, &game.InfoText5, &game.InfoText6,
                                       &game.InfoText7, &game.InfoText8};
      // Reads the keys "text1" to "text8" into the eight fields in order.
      for (int i = 0; i < 8; ++i) *texts[i] = GetJSONStr(info, "text" + std::to_string(i + 1), u"");
    } else {
      // Without an "info" object, InfoName falls back to the outer name, as it does inside one.
      game.InfoName = game.Name;
    }
    // Looked up after any default ID is applied.
    game.IsFavorite = GameData::IsFavoriteID(game.ID);
    ++index;
  }
  return true;
}

namespace {

std::string Describe(const GameData::TGameInfo& game) {
  std::ostringstream out;
  out << "{ID " << game.ID << ", favourite " << game.IsFavorite;
  for (const platform::SharedText* text :
       {&game.Name, &game.URL, &game.APKUrl, &game.PostImage, &game.QRCodeImage, &game.InfoName,
        &game.InfoGenre, &game.InfoDeveloper, &game.InfoYear, &game.InfoText1, &game.InfoText2,
        &game.InfoText3, &game.InfoText4, &game.InfoText5, &game.InfoText6, &game.InfoText7,
        &game.InfoText8}) {
    const std::string utf8 = platform::Utf16ToUtf8(text->View());
    // Each field is cut to 80 bytes so that long texts keep the message readable.
    out << ", \"" << (utf8.size() > 80 ? utf8.substr(0, 80) + "…" : utf8) << '"';
  }
  out << '}';
  return out.str();
}

}  // namespace

std::string CompareLoaders(std::string_view bytes) {
  GameData::TGameInfo before;
  // A distinctive sentinel, so a list that a refusal left untouched is easy to spot in the report.
  before.ID = -77;
  before.Name = u"before";
  std::vector<GameData::TGameInfo> expected{before}, actual{before};
  const bool expectedOk = ReadGamesFromDocument(bytes, expected);
  const bool actualOk = GameData::ReadGames(platform::PaddedBytes::Copy(bytes), actual);
  std::ostringstream out;
  // Differing answers are noted, but the lists are still compared.
  if (expectedOk != actualOk) {
    out << "the document loader says " << expectedOk << ", the streaming one " << actualOk << "; ";
  }
  if (expected.size() != actual.size()) {
    out << expected.size() << " records against " << actual.size();
    return out.str();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Only the first differing record is reported.
    if (!(expected[i] == actual[i])) {
      out << "record " << i << ": " << Describe(expected[i]) << " against " << Describe(actual[i]);
      break;
    }
  }
  return out.str();
}

}  // namespace velmar_test
