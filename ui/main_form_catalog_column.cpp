/*
 * Builds the catalog column from top to bottom: the Telegram button, the search box, the scrolling
 * games list and the Play button. Each is placed at a fixed offset inside the column, which is as
 * tall as the client area allows. The buttons share the window's hover handlers and have their own
 * click handlers. Typing in the search box runs the change-tracking handler. Rows are not made
 * here: the list stays empty until the game list is populated.
 */
#include "texts/texts.h"
#include "ui/builders.h"
#include "ui/layout.h"
#include "ui/main_form.h"
#include "ui/palette.h"

void TfrmMain::CreateRightPanel() {
  pnlRight = new TRectangle(this);
  pnlRight->SetParent(this);
  pnlRight->SetPosition(layout::kCatalogLeft, layout::kColumnTop);
  pnlRight->SetSize(layout::kCatalogWidth, layout::ColumnHeight(ClientHeight()));
  pnlRight->SetFillKind(fmx::TBrushKind::None);
  pnlRight->SetStrokeKind(fmx::TBrushKind::None);

  btnTelegram = new TRectangle(this);
  btnTelegram->SetParent(pnlRight);
  btnTelegram->SetPosition(0, 0);
  // A band 45 high across the whole column. The search box starts 8 below it, at 53.
  btnTelegram->SetSize(layout::kCatalogWidth, 45);
  builders::StyleButton(btnTelegram, palette::kTelegram, layout::kPanelRadius, texts::kTelegram);
  btnTelegram->OnClick = Handler<&TfrmMain::btnTelegramClick>();
  btnTelegram->OnMouseEnter = Handler<&TfrmMain::ButtonMouseEnter>();
  btnTelegram->OnMouseLeave = Handler<&TfrmMain::ButtonMouseLeave>();

  imgTelegramIcon = new TImage(this);
  imgTelegramIcon->SetParent(btnTelegram);
  // The 24-square icon at y 10 sits near the vertical middle of the 45-high button.
  imgTelegramIcon->SetPosition(38, 10);
  imgTelegramIcon->SetSize(24, 24);
  imgTelegramIcon->SetWrapMode(fmx::TImageWrapMode::Fit);
  // Not hit-tested, so clicks and hover fall through to the button under it.
  imgTelegramIcon->SetHitTest(false);
  // A missing or broken icon leaves the caption alone on the button.
  try {
    const auto icon = GameData::FindAssetFile(GameData::GetAppDir(), GameData::kIconFolder,
                                              GameData::kTelegramIconFile);
    if (icon.Found()) imgTelegramIcon->LoadFromFile(icon.Path);
  } catch (const std::exception&) {
  }

  lblTelegram = new TLabel(this);
  lblTelegram->SetParent(btnTelegram);
  lblTelegram->SetPosition(70, 0);
  lblTelegram->SetSize(123, 45);
  // With no styled settings, the font size and colour set below are used instead of the style's.
  lblTelegram->SetStyledSettings(0);
  lblTelegram->SetText(std::u16string(texts::kTelegram));
  lblTelegram->SetFontSize(14);
  lblTelegram->SetFontColor(palette::kText);
  lblTelegram->SetHorzAlign(fmx::TTextAlign::Leading);
  lblTelegram->SetVertAlign(fmx::TTextAlign::Center);
  lblTelegram->SetHitTest(false);

  pnlSearchContainer = new TRectangle(this);
  pnlSearchContainer->SetParent(pnlRight);
  pnlSearchContainer->SetPosition(0, 53);
  pnlSearchContainer->SetSize(layout::kCatalogWidth, 38);
  builders::StylePanel(pnlSearchContainer);

  edtSearch = new TEdit(this);
  edtSearch->SetParent(pnlSearchContainer);
  edtSearch->SetAlign(fmx::TAlignLayout::Client);
  edtSearch->SetMargins(12, 4, 12, 4);
  edtSearch->SetStyledSettings(0);
  edtSearch->SetTextPrompt(std::u16string(texts::kSearchPrompt));
  edtSearch->SetFontColor(palette::kText);
  edtSearch->SetFontSize(13);
  // A borderless edit, so the styled panel around it is what the user sees as the box.
  edtSearch->SetStyleLookup(u"transparentedit");
  edtSearch->OnChangeTracking = Handler<&TfrmMain::edtSearchChangeTracking>();
  edtSearch->SetAccessibleName(std::u16string(texts::kSearchPrompt));
  edtSearch->SetFocusRingOnParent(true);  // the box the user sees

  pnlGamesList = new TRectangle(this);
  pnlGamesList->SetParent(pnlRight);
  // 99 is 53 plus the 38-high search box plus an 8 gap.
  pnlGamesList->SetPosition(0, 99);
  // 157 leaves room for the 99 above, an 8 gap and the 50-high Play button. A 600-high column
  // gives a list 443 high.
  pnlGamesList->SetSize(layout::kCatalogWidth, pnlRight->Height() - 157);
  pnlGamesList->SetFillKind(fmx::TBrushKind::None);
  pnlGamesList->SetStrokeKind(fmx::TBrushKind::None);

  sbGames = new TVertScrollBox(this);
  sbGames->SetParent(pnlGamesList);
  sbGames->SetAlign(fmx::TAlignLayout::Client);
  // Scroll bars are hidden; the list is moved by wheel, touch or keyboard.
  sbGames->SetShowScrollBars(false);
  sbGames->SetAnimation(true);
  sbGames->SetBoundsAnimation(true);
  sbGames->SetVerticalTouchTracking(true);
  // The list takes the focus as one control; its rows are its items.
  sbGames->SetCanFocus(true);
  sbGames->SetAccessibleRole(fmx::TAccessibleRole::List);
  sbGames->SetAccessibleName(texts::kGamesList);

  btnPlay = new TRectangle(this);
  btnPlay->SetParent(pnlRight);
  // The Play button sits on the column's bottom edge.
  btnPlay->SetPosition(0, pnlRight->Height() - 50);
  btnPlay->SetSize(layout::kCatalogWidth, 50);
  builders::StyleButton(btnPlay, palette::kPlay, layout::kPanelRadius, texts::kPlay);
  btnPlay->OnClick = Handler<&TfrmMain::btnPlayClick>();
  btnPlay->OnMouseEnter = Handler<&TfrmMain::ButtonMouseEnter>();
  btnPlay->OnMouseLeave = Handler<&TfrmMain::ButtonMouseLeave>();

  lblPlay = new TLabel(this);
  lblPlay->SetParent(btnPlay);
  lblPlay->SetAlign(fmx::TAlignLayout::Client);
  lblPlay->SetStyledSettings(0);
  lblPlay->SetText(std::u16string(texts::kPlay));
  lblPlay->SetFontSize(16);
  lblPlay->SetFontBold(true);
  lblPlay->SetFontColor(palette::kText);
  lblPlay->SetHorzAlign(fmx::TTextAlign::Center);
  lblPlay->SetVertAlign(fmx::TTextAlign::Center);
  // Not hit-tested, so the button under it gets the click and the hover colour.
  lblPlay->SetHitTest(false);
}
