// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/tablet_seat.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/boxes.h"
#include "room2/room2_words.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;

// The name under which both tweens of this part hold the input.
constexpr const char* kInputOwner = "room2";
// The index is shared: item i here, sekiban[i] in the scene and itemSekiban[i] in the save are the
// same piece.
constexpr Item kSekibans[3] = {Item::Sekiban0, Item::Sekiban1, Item::Sekiban2};

}  // namespace

void TabletSeat::Declare(Declarations& d) {
  d.Refs("sekiban", sekiban);
  d.Ref("box3_screw", box3_screw);
}

// The screw sits at its turned height once the joined tablet exists in whatever state. The
// separate pieces are hidden when that tablet has been taken or spent; before that, each piece
// shows if it has been laid.
void TabletSeat::Start() {
  const SaveData& s = save();
  if (s.itemSekiban_full != ItemState::kNone) box3_screw->transform.position.y = 0.04f;
  if (s.itemSekiban_full == kGet || s.itemSekiban_full == kUsed) {
    for (GameObject* piece : sekiban) piece->SetActive(false);
  } else {
    for (int i = 0; i < 3; ++i) sekiban[i]->SetActive(s.itemSekiban[i] == kUsed);
  }
}

// One tap target serves several stages: first it brings the camera closer, then it lays pieces
// while box 3 is locked, and after that it works the lid or takes the joined tablet.
void TabletSeat::OnClickBlocks() {
  if (At() != Place::Box3Zoom) {
    // The seat's close-up is reached through the box's; from afar a tap brings the box.
    view().MoveCameraPosition(At() == Place::Box3 ? Place::Box3Zoom : Place::Box3);
    return;
  }
  SaveData& s = save();
  if (s.flag_room2_Box[3] == kLock) {
    // A second tap must wait for the piece still dropping: PutSekibanAnim kills the running
    // sequence, and with it the callback that checks whether all three are laid.
    if (sekibanTween_.IsActive()) return;
    for (int i = 0; i < 3; ++i) {
      // Pieces can be laid in any order; only the one selected in the bar is used, and with none
      // selected the message below appears.
      if (game().selectItem != kSekibans[i]) continue;
      game().UsedItemAction_room2(std::string(ItemName(kSekibans[i])));
      PutSekibanAnim(i);
      return;
    }
    game().DisplayMessage("3つの石版がはまりそうだ", "Three blocks could be laid here.");
    return;
  }
  // The joined tablet is lifted off a shut lid; an open lid is shut first.
  if (s.itemSekiban_full != kSet || s.flag_room2_Box[3] == kOpen) {
    boxes_.OnClickBoxCover(3);
    return;
  }
  game().GetItemActions_room2("sekiban_full");
  // The pieces are hidden only if the call above has left the tablet in the player's hands.
  if (s.itemSekiban_full == kGet) {
    for (GameObject* piece : sekiban) piece->SetActive(false);
  }
}

void TabletSeat::PutSekibanAnim(int num) {
  GameObject& piece = *sekiban[num];
  TweenManager& tweens = engine().tweens;
  // Each piece starts from the same raised position, 0.16, and drops to 0.06.
  piece.transform.position = {0, 0.16f, -0.155f};
  piece.SetActive(true);
  sekibanTween_.Kill();
  sekibanTween_ = tweens.Sequence();
  sekibanTween_.Insert(0, MoveYTo(tweens, piece, 0.06f, 0.6))
      .InsertCallback(0.6,
                      [this] {
                        PlaySound(wood_pachi);
                        // The save is read when the piece lands, not when it was tapped. The third
                        // piece to land finds all three marked as used and unlocks the box.
                        const auto& pieces = save().itemSekiban;
                        const bool allLaid =
                            pieces[0] == kUsed && pieces[1] == kUsed && pieces[2] == kUsed;
                        if (allLaid) UnlockBox3Anim();
                      })
      .Link(&piece)
      .HoldInput(engine().dispatcher, kInputOwner);
}

// The unlocked state is saved before ShowUnlocked plays, so the box stays unlocked if the room is
// left midway.
void TabletSeat::UnlockBox3Anim() {
  save().flag_room2_Box[3] = kClose;
  SaveRecord();
  boxes_.ShowUnlocked(3, Place::Box3);
}

// Works only while the lid of box 3 is open. The first tap brings the camera to the screw; a tap
// from there turns it, once only, because itemSekiban_full then leaves kNone and later taps just
// move the camera.
void TabletSeat::OnClickBox3Screw() {
  SaveData& s = save();
  if (s.flag_room2_Box[3] != kOpen) return;
  if (At() != Place::Box3Screw || s.itemSekiban_full != ItemState::kNone) {
    view().MoveCameraPosition(Place::Box3Screw);
    return;
  }
  // Marked as joined and saved before the screw moves, which also keeps a second tap from starting
  // the turn again.
  s.itemSekiban_full = kSet;
  SaveRecord();
  GameObject& screw = *box3_screw;
  TweenManager& tweens = engine().tweens;
  // x and z keep their angles. The y target of 720 is two whole turns and looks the same as 0,
  // which is why Start restores only the screw's height of 0.04.
  const Vec3 angles = screw.transform.euler;
  screwTween_.Kill();
  screwTween_ = tweens.Sequence();
  screwTween_.InsertCallback(0, [] { PlaySound(neji_00); })
      .Insert(0, RotateTo(tweens, screw, {angles.x, 720, angles.z}, 0.8, RotateMode::Literal)
                     .SetEase(Ease::Linear))
      .Insert(0, MoveYTo(tweens, screw, 0.04f, 0.8).SetEase(Ease::Linear))
      .InsertCallback(0.8,
                      [this] {
                        // The pieces it holds lie on the lid's far side: say what it did.
                        game().DisplayMessage("石版がひとつにつながった",
                                              "The blocks are joined into one.");
                      })
      .Link(&screw)
      .HoldInput(engine().dispatcher, kInputOwner);
}

}  // namespace paw
