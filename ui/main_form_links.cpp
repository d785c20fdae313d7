/*
 * Opens web addresses for the buttons and the footer link, and recolours the buttons and the link
 * under the pointer. Play and APK read an address field of the selected game and show a notice
 * when no game is selected or the field is empty. Telegram and the footer link use fixed
 * addresses. Every address goes through OpenURL, which passes only web addresses to the shell.
 */
#include "platform/controls/widgets/message_box.h"
#include "platform/shell/shell.h"
#include "ui/main_form.h"
#include "ui/palette.h"
#include "texts/texts.h"

using namespace GameData;

void TfrmMain::OpenURL(std::u16string_view AURL) {
  // The catalog is data: it must not be able to start programs, so only
  // web addresses reach the shell. Anything else is like an address the
  // shell cannot open: nothing happens.
  if (IsWebAddress(AURL)) fmx::ShellOpen(std::u16string(AURL));
}

void TfrmMain::OpenSelectedAddress(platform::SharedText TGameInfo::*AField,
                                   std::u16string_view ANotice) {
  // With no game selected, the user is asked to select one, and nothing opens.
  const TGameInfo* selected = SelectedGame();
  if (!selected) {
    fmx::ShowMessage(std::u16string(texts::kSelectGameFirst));
    return;
  }
  // The member pointer picks the field, URL for Play or APKUrl for APK.
  const platform::SharedText address = selected->*AField;
  // An empty field shows the caller's notice instead of opening anything.
  if (address.empty()) {
    fmx::ShowMessage(std::u16string(ANotice));
  } else {
    OpenURL(address);
  }
}

void TfrmMain::btnPlayClick(TObject*) { OpenSelectedAddress(&TGameInfo::URL, texts::kNoURL); }

void TfrmMain::btnAPKClick(TObject*) { OpenSelectedAddress(&TGameInfo::APKUrl, texts::kNoAPK); }

void TfrmMain::btnTelegramClick(TObject*) { OpenURL(std::u16string(texts::kTelegramChannelURL)); }

void TfrmMain::lblFooterLinkClick(TObject*) { OpenURL(std::u16string(texts::kWebSiteURL)); }

void TfrmMain::ButtonMouseEnter(TObject* Sender) {
  // The three buttons share this handler, so the sender decides which colour changes. Any other
  // sender is ignored.
  auto* button = dynamic_cast<TRectangle*>(Sender);
  if (!button) return;
  if (button == btnTelegram) btnTelegram->SetFillColor(palette::kTelegramHover);
  else if (button == btnPlay) btnPlay->SetFillColor(palette::kPlayHover);
  else if (button == btnAPK) btnAPK->SetFillColor(palette::kAPKHover);
}

void TfrmMain::ButtonMouseLeave(TObject* Sender) {
  // The mirror of the enter handler, restoring each button's normal colour.
  auto* button = dynamic_cast<TRectangle*>(Sender);
  if (!button) return;
  if (button == btnTelegram) btnTelegram->SetFillColor(palette::kTelegram);
  else if (button == btnPlay) btnPlay->SetFillColor(palette::kPlay);
  else if (button == btnAPK) btnAPK->SetFillColor(palette::kAPK);
}

void TfrmMain::lblFooterLinkMouseEnter(TObject*) { lblFooterLink->SetFontColor(palette::kLinkHover); }

void TfrmMain::lblFooterLinkMouseLeave(TObject*) { lblFooterLink->SetFontColor(palette::kLink); }
