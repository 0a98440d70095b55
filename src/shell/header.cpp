// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/header.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"
#include "shell/menu.h"

namespace paw {
namespace {

// Passes clicks on the top bar's buttons to the menu and draws the menu's state back onto the bar.
// The icons follow the menu's currentMenuContents, so the menu calls ChangeMenuIcons after it
// opens or closes a panel. The notice dot follows the album list in the game record at start, and
// can also pop in after the album button's bounce.
void SetSprite(GameObject* button, const std::string& sprite) {
  if (button && button->image) button->image->sprite = sprite;
}

}  // namespace

void Header::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("menu", menu);
  d.Ref("btn_album", btn_album);
  d.Ref("btn_hint", btn_hint);
  d.Ref("btn_menu", btn_menu);
  d.Ref("btnImageAlbum", btnImageAlbum, Needs::Image);
  d.Ref("album_notif", album_notif);
  d.Setting("btn_album_img", btn_album_img);
  d.Setting("btn_hint_img", btn_hint_img);
  d.Setting("btn_menu_img", btn_menu_img);
  d.Handler("OnClickHint", [this] { OnClickHint(); });
  d.Handler("OnClickMenu", [this] { OnClickMenu(); });
  d.Handler("OnClickAlbum", [this] { OnClickAlbum(); });
}

void Header::Start() { ShowNotif(); }

void Header::OnClickHint() { menu->OnClickHint(); }

void Header::OnClickMenu() { menu->OnClickMenu(); }

void Header::OnClickAlbum() { menu->OnClickAlbum(); }

void Header::ChangeMenuIcons() {
  const std::string& open = menu->currentMenuContents;
  // Any other panel name leaves the icons as they are, while an empty one passes and puts all
  // three back to sprite 0.
  if (open != "album" && open != "hint" && open != "menu" && !open.empty()) return;
  SetSprite(btn_album, btn_album_img[open == "album" ? 1 : 0]);
  SetSprite(btn_hint, btn_hint_img[open == "hint" ? 1 : 0]);
  SetSprite(btn_menu, btn_menu_img[open == "menu" ? 1 : 0]);
}

void Header::GetNewPhoto() {
  TweenManager& tweens = engine().tweens;
  albumTween_.Kill();
  // A second award during the bounce starts again from normal size, not from a half-grown button.
  btnImageAlbum->transform.scale = {1, 1, 1};
  albumTween_ = tweens.Sequence();
  albumTween_.Append(ScaleTo(tweens, *btnImageAlbum, {1.8f, 1.8f, 1}, 0.2))
      .Append(ScaleTo(tweens, *btnImageAlbum, {1, 1, 1}, 0.6).SetEase(Ease::OutBounce))
      .OnComplete([this] {
        // A dot already showing stays as it is instead of shrinking to 0 and popping in again.
        if (!album_notif->activeSelf()) ShowAlbumNotif();
      });
}

void Header::ShowAlbumNotif() {
  notifTween_.Kill();
  album_notif->transform.scale = {0, 0, 0};
  album_notif->SetActive(true);
  notifTween_ = ScaleTo(engine().tweens, *album_notif, {1, 1, 1}, 0.4);
}

void Header::ShowNotif() {
  const auto& photos = gameManager->saveData.album_contents;
  // One kLock entry is enough; an empty list hides the dot.
  album_notif->SetActive(std::find(photos.begin(), photos.end(), AlbumPhoto::kLock) !=
                         photos.end());
}

}  // namespace paw
