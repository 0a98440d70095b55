// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

class GameManager;
class Menu;

// The bar at the top of every game scene: album, hint and menu buttons, whose icons show
// which panel is open, and the notice dot of a photo not yet seen.
class Header : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void OnClickHint();
  void OnClickMenu();
  void OnClickAlbum();

  // Icons by the menu's open panel: the open one shows its second sprite.
  void ChangeMenuIcons();
  // A photo was awarded: the album button bounces, then the notice dot pops in.
  void GetNewPhoto();
  void ShowAlbumNotif();
  // Shows the notice dot exactly while some photo is found but not yet seen.
  void ShowNotif();

  GameObject* btn_album = nullptr;
  GameObject* btn_hint = nullptr;
  GameObject* btn_menu = nullptr;
  std::array<std::string, 2> btn_album_img{"icon_album", "icon_close"};
  std::array<std::string, 2> btn_hint_img{"icon_hint", "icon_close"};
  std::array<std::string, 2> btn_menu_img{"icon_menu", "icon_close"};
  GameObject* btnImageAlbum = nullptr;
  GameObject* album_notif = nullptr;

 private:
  GameManager* gameManager = nullptr;
  Menu* menu = nullptr;
  Tween albumTween_;
  Tween notifTween_;
};

}  // namespace paw
