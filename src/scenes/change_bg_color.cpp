// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/change_bg_color.h"

#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {

// Reads two colours from the scene's settings and then runs the camera background through them in
// an endless tween sequence.
void ChangeBGColor::Declare(Declarations& d) {
  d.Ref("cam", cam);
  std::vector<float> one{color_1.x, color_1.y, color_1.z, color_1.w};
  std::vector<float> two{color_2.x, color_2.y, color_2.z, color_2.w};
  d.Setting("color_1", one);
  d.Setting("color_2", two);
  // A list may come back with any length, and the indexing below needs four. One bad list leaves
  // both colours as they were.
  if (one.size() != 4 || two.size() != 4) {
    d.errors().push_back("colours need 4 numbers (red, green, blue, alpha)");
    return;
  }
  color_1 = {one[0], one[1], one[2], one[3]};
  color_2 = {two[0], two[1], two[2], two[3]};
}

void ChangeBGColor::Start() {
  TweenManager& t = engine().tweens;
  cycle_ = t.Sequence();
  // Three legs of 5 make a cycle of 15 that ends on color_1.
  cycle_.Append(CameraBackgroundTo(t, *cam, color_1, 5));
  cycle_.Append(CameraBackgroundTo(t, *cam, color_2, 5));
  cycle_.Append(CameraBackgroundTo(t, *cam, color_1, 5));
  cycle_.SetLoops(-1);
}

}  // namespace paw
