// SPDX-License-Identifier: GPL-3.0-or-later
// The photo album pages of the menu.

#include "shell/album.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/gesture.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"
#include "shell/header.h"
#include "shell/menu.h"

namespace paw {

// Turns pointer moves and page steps into page changes of the menu's album. PointerDownAlbum keeps
// the start point, PointerUpAlbum reads the direction from it, and ChangePage moves
// currentShowPage and fades the new page in. RefreshPage runs before a page is shown, so picture
// and title match the record. Closing the panel leaves currentShowPage alone, so the album reopens
// at the same page.
int AlbumPageAfter(int page, Swipe direction) {
  // Adding the page count before the remainder keeps it from going negative: page 0 gives (0 + 9)
  // % 10 = 9.
  if (direction == Swipe::Right) return (page + kAlbumPages - 1) % kAlbumPages;
  if (direction == Swipe::Left) return (page + 1) % kAlbumPages;
  return page;
}

Swipe SwipeWord(Vec2 from, Vec2 to) {
  const Swipe swipe = ClassifyGesture(to - from, kSwipeThreshold);
  return swipe == Swipe::None ? Swipe::Touch : swipe;
}

void Menu::OnClickAlbum() {
  currentMenuContents = "album";
  targetObject = panelAlbum;
  targetCG = panelAlbum;
  if (panelAlbum->activeSelf()) {
    currentMenuContents = "";
    PlaySound(book_close);
    ClosePanel();
  } else {
    panelMenu->SetActive(false);
    panelHint->SetActive(false);
    panelAlbum->SetActive(true);
    PlaySound(book_mekuru);
    RefreshPage(currentShowPage);
    albumPages[currentShowPage]->SetActive(true);
    OpenPanel();
  }
  header->ChangeMenuIcons();
}

void Menu::RefreshPage(int page) {
  GameObject& panel = *albumPages[page];
  GameObject* photo = panel.Child("Photo");
  GameObject* title = panel.Child("PhotoTitle");
  // A reference into the record, so the change of state below is what Save stores.
  AlbumPhoto& found = gameManager->saveData.album_contents[page];
  if (found == AlbumPhoto::kNone) {
    if (title) title->SetActive(false);
    return;
  }
  // kLock marks a photo that was won but not yet looked at. The first view turns it to kUnlock and
  // saves, so the notification is raised once for it.
  if (found == AlbumPhoto::kLock) {
    found = AlbumPhoto::kUnlock;
    header->ShowNotif();
    gameManager->Save();
  }
  if (photo && photo->image) photo->image->sprite = Unlocked_Photo_sp[page];
  if (title) title->SetActive(true);
}

void Menu::PointerDownAlbum() { swipeStart_ = engine().input.position(); }

void Menu::PointerUpAlbum() {
  // A short move is a touch here, never the room's previous word: only a real swipe turns.
  const Swipe direction = SwipeWord(swipeStart_, engine().input.position());
  if (direction != Swipe::Left && direction != Swipe::Right) {
    gameManager->ShowFlickEffects("LR");
    return;
  }
  PlaySound(book_mekuru);
  ChangePage(direction);
}

// Only the sign of `step` counts: 3 turns a single page, just as 1 does.
void Menu::TurnAlbumPage(int step) {
  if (step == 0) return;
  PlaySound(book_mekuru);
  // A swipe to the left brings the next page, as a page turned by hand.
  ChangePage(step > 0 ? Swipe::Left : Swipe::Right);
}

void Menu::ChangePage(Swipe direction) {
  albumPages[currentShowPage]->SetActive(false);
  currentShowPage = AlbumPageAfter(currentShowPage, direction);
  RefreshPage(currentShowPage);
  GameObject& page = *albumPages[currentShowPage];
  // A second turn may come within the 0.8 s fade, so the old tween is stopped before the new page
  // starts from alpha 0.
  ChangePageTween.Kill();
  if (page.group) page.group->alpha = 0;
  page.SetActive(true);
  ChangePageTween = GroupFadeTo(engine().tweens, page, 1, 0.8);
}

}  // namespace paw
