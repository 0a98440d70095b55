// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1: the sink and the TV shelf, their clues and device pictures.
#include <vector>

#include "frontend/art/art.h"
#include "frontend/art/clues.h"
#include "room1/solutions.h"

namespace paw::window {
namespace {

using namespace art;

constexpr float kTvBar = 10;

// The TV's picture once the disk plays: a cheerful card with the number the dog's show
// keeps repeating, large enough to read from the room's overview.
std::optional<Sprite> TvPicture(const WordPainter&) {
  Raster r(512, 256);
  const Pen pen(r, {256, 128}, 1);
  r.Fill(RoundBox({256, 128}, {256, 128}, 8),
         VerticalGradient(0, Rgb(0.99f, 0.78f, 0.55f), 256, Rgb(1.0f, 0.93f, 0.78f)));
  pen.Fill(RoundBox({0, -4}, {226, 96}, 36), kCream);
  pen.Fill(Outline(RoundBox({0, -4}, {226, 96}, 36), 6), Rgb(0.93f, 0.62f, 0.45f));
  const std::vector<clues::DigitBox> digits = clues::TvPictureDigits();
  for (size_t i = 0; i < digits.size(); ++i) {
    const clues::DigitBox& d = digits[i];
    r.Fill(DigitShape(room1_solutions::kDialSwitchDigits[i], d.center, d.half, kTvBar), kCocoa);
    // A pink dash between digits, as the show writes its numbers.
    if (i + 1 < digits.size()) {
      const float x = (d.center.x + d.half.x + digits[i + 1].center.x - digits[i + 1].half.x) / 2;
      r.Fill(Capsule({x - 12, d.center.y}, {x + 12, d.center.y}, 8), kPink);
    }
  }
  // Little paw prints in the corners say whose show it is.
  for (const Vec2 at : {Vec2{-234, 108}, Vec2{234, 108}}) {
    pen.Fill(Circle(at + Vec2{0, -6}, 9), kPink);
    for (const Vec2 toe : {Vec2{-10, 8}, Vec2{0, 12}, Vec2{10, 8}})
      pen.Fill(Circle(at + toe, 4), kPink);
  }
  return Sprite{std::move(r), {}};
}

}  // namespace

std::vector<clues::DigitBox> clues::TvPictureDigits() {
  const size_t n = room1_solutions::kDialSwitchDigits.size();
  const float pitch = 128;
  std::vector<DigitBox> boxes;
  for (size_t i = 0; i < n; ++i) {
    const float x = 256 + pitch * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
    boxes.push_back({{x, 124}, {35, 70}});
  }
  return boxes;
}

void AddRoom1SinkTvArt(PainterTable& table) { table["tv_picture"] = TvPicture; }

}  // namespace paw::window
