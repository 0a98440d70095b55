// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/tween.h"
#include "room1/others_part.h"

namespace paw {

class Declarations;

// The pet-food stand: three bones laid in its slots free its drawer, which then slides shut
// and open with what lies in it.
class PetStand : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);
  void Start();

  void OnClickPetFoodDrawer();

  GameObject* petFoodDrawer = nullptr;
  // What lies in the pet-food drawer: it slides with the drawer and is reached only while the
  // drawer stands open.
  std::vector<GameObject*> petFoodDrawerContents;
  std::vector<GameObject*> bonePiece;

 private:
  // The drawer and its contents to local x over `duration`.
  Tween SlideStandDrawer(float x, double duration);
  void PlaceStandDrawer(float x);
  void SetBone();

  std::vector<float> contentOffset_;
  Tween drawerTween_;
};

}  // namespace paw
