/*
 * Builds the details column: a 400-high poster panel with a large placeholder text, and below it,
 * 15 apart, an information panel and an Android panel. The information panel holds six label pairs
 * that show the selected game's fields. The Android panel holds the APK download button and the
 * QR-code square. The controls start with placeholder texts and accessible names; other handlers
 * fill them once a game is selected. Icon files are looked up in the application's folder, and a
 * failed lookup or load leaves the control without a picture.
 */
#include "texts/texts.h"
#include "ui/builders.h"
#include "ui/layout.h"
#include "ui/main_form.h"
#include "ui/palette.h"

using builders::StylePanel;
using builders::StyleTitle;

void TfrmMain::CreateLeftPanel() {
  pnlLeft = new TRectangle(this);
  pnlLeft->SetParent(this);
  pnlLeft->SetPosition(layout::kMargin, layout::kColumnTop);
  pnlLeft->SetSize(layout::kDetailsWidth, layout::ColumnHeight(ClientHeight()));
  pnlLeft->SetFillKind(fmx::TBrushKind::None);
  pnlLeft->SetStrokeKind(fmx::TBrushKind::None);

  pnlPoster = new TRectangle(this);
  pnlPoster->SetParent(pnlLeft);
  pnlPoster->SetPosition(0, 0);
  // 400 high. The panels below start at 415, leaving a 15 gap.
  pnlPoster->SetSize(layout::kDetailsWidth, 400);
  StylePanel(pnlPoster);
  pnlPoster->SetAccessibleRole(fmx::TAccessibleRole::Graphic);
  pnlPoster->SetAccessibleName(PictureName(texts::kPosterName, texts::kPosterPlaceholder));

  lblPosterText = new TLabel(this);
  lblPosterText->SetParent(pnlPoster);
  lblPosterText->SetAlign(fmx::TAlignLayout::Client);
  lblPosterText->SetStyledSettings(0);
  lblPosterText->SetFontSize(48);
  lblPosterText->SetFontBold(true);
  lblPosterText->SetFontColor(palette::kText);
  lblPosterText->SetHorzAlign(fmx::TTextAlign::Center);
  lblPosterText->SetVertAlign(fmx::TTextAlign::Center);
  lblPosterText->SetText(std::u16string(texts::kPosterPlaceholder));

  pnlInfo = new TRectangle(this);
  pnlInfo->SetParent(pnlLeft);
  pnlInfo->SetPosition(0, 415);
  // Both lower panels fill what the column has left below 415.
  pnlInfo->SetSize(270, pnlLeft->Height() - 415);
  StylePanel(pnlInfo);

  lblInfoTitle = new TLabel(this);
  lblInfoTitle->SetParent(pnlInfo);
  StyleTitle(lblInfoTitle, texts::kInfoTitle);

  // Pairs in order, each row's left label, then its right label, so an even index is a left label.
  TLabel** rows[] = {&lblRow1Left, &lblRow1Right, &lblRow2Left, &lblRow2Right,
                     &lblRow3Left, &lblRow3Right, &lblRow4Left, &lblRow4Right,
                     &lblRow5Left, &lblRow5Right, &lblRow6Left, &lblRow6Right};
  for (int i = 0; i < 12; ++i) {
    auto* label = new TLabel(this);
    label->SetParent(pnlInfo);
    // An even i goes to x 25 and an odd i goes to x 145. Row i/2 sits 22 lower per row from 42.
    // For example, i = 5 is lblRow3Right at (145, 86).
    label->SetPosition(i % 2 == 0 ? 25.0f : 145.0f, 42.0f + 22.0f * float(i / 2));
    label->SetWidth(100);
    label->SetStyledSettings(0);
    label->SetFontColor(palette::kText);
    label->SetText(std::u16string(texts::kInfoPlaceholder));
    label->SetAccessibleRole(fmx::TAccessibleRole::StaticText);
    *rows[i] = label;
  }

  pnlAndroid = new TRectangle(this);
  pnlAndroid->SetParent(pnlLeft);
  // 285 is the 270-wide information panel plus a 15 gap.
  pnlAndroid->SetPosition(285, 415);
  pnlAndroid->SetSize(387, pnlLeft->Height() - 415);
  StylePanel(pnlAndroid);

  lblAndroidTitle = new TLabel(this);
  lblAndroidTitle->SetParent(pnlAndroid);
  StyleTitle(lblAndroidTitle, texts::kAndroidTitle);

  // The caption is not read on its own: it names the button below it.
  lblAPKCaption = new TLabel(this);
  lblAPKCaption->SetParent(pnlAndroid);
  // The caption's x of 78 matches the button's, and y 45 puts it above the button at 65.
  builders::StyleCaption(lblAPKCaption, 78, 45, texts::kAPKCaption);

  btnAPK = new TRectangle(this);
  btnAPK->SetParent(pnlAndroid);
  btnAPK->SetPosition(78, 65);
  btnAPK->SetSize(100, 100);
  builders::StyleButton(btnAPK, palette::kAPK, 12, texts::kAPKCaption);
  // Clipping keeps the icon inside the button's rounded corners.
  btnAPK->SetClipChildren(true);
  btnAPK->SetAccessibleDescription(texts::kAPKDescription);
  btnAPK->OnClick = Handler<&TfrmMain::btnAPKClick>();
  btnAPK->OnMouseEnter = Handler<&TfrmMain::ButtonMouseEnter>();
  btnAPK->OnMouseLeave = Handler<&TfrmMain::ButtonMouseLeave>();

  imgAPK = new TImage(this);
  imgAPK->SetParent(btnAPK);
  imgAPK->SetAlign(fmx::TAlignLayout::Client);
  imgAPK->SetWrapMode(fmx::TImageWrapMode::Fit);
  // The 15 margins leave the icon a 70-square area in the 100-square button.
  imgAPK->SetMargins(15, 15, 15, 15);
  imgAPK->SetHitTest(false);
  // A missing or broken icon leaves a plain green button.
  try {
    const auto icon = GameData::FindAssetFile(GameData::GetAppDir(), GameData::kIconFolder,
                                              GameData::kAPKIconFile);
    if (icon.Found()) imgAPK->LoadFromFile(icon.Path);
  } catch (const std::exception&) {
  }

  lblQRCaption = new TLabel(this);
  lblQRCaption->SetParent(pnlAndroid);
  builders::StyleCaption(lblQRCaption, 208, 45, texts::kQRCaption);
  // The QR square is a graphic with a name of its own, so this caption is given a role and read
  // separately.
  lblQRCaption->SetAccessibleRole(fmx::TAccessibleRole::StaticText);

  pnlQRCode = new TRectangle(this);
  pnlQRCode->SetParent(pnlAndroid);
  pnlQRCode->SetPosition(208, 65);
  pnlQRCode->SetSize(100, 100);
  pnlQRCode->SetFillColor(palette::kQRSquare);
  pnlQRCode->SetStrokeKind(fmx::TBrushKind::None);
  pnlQRCode->SetXRadius(layout::kPanelRadius);
  pnlQRCode->SetYRadius(layout::kPanelRadius);
  pnlQRCode->SetClipChildren(true);
  pnlQRCode->SetAccessibleRole(fmx::TAccessibleRole::Graphic);
  // The square starts named as having no code.
  pnlQRCode->SetAccessibleName(texts::kQRCodeMissing);

  imgQRCode = new TImage(this);
  imgQRCode->SetParent(pnlQRCode);
  imgQRCode->SetAlign(fmx::TAlignLayout::Client);
  // The 8 margins leave an 84-square area for the code.
  imgQRCode->SetMargins(8, 8, 8, 8);
  imgQRCode->SetWrapMode(fmx::TImageWrapMode::Fit);
  // A QR code must keep its modules sharp to stay readable by a camera.
  imgQRCode->SetSharpPixels(true);
}
