// Room 1: the sink and the TV shelf, their clues and device pictures.
#include <array>

#include "frontend/art/art.h"

namespace paw::window {
namespace {

using namespace art;

// Seven bar segments of a digit in a 1 x 2 box centred on the origin: a (top), b (top
// right), c (bottom right), d (bottom), e (bottom left), f (top left), g (middle).
constexpr std::array<std::array<bool, 7>, 10> kSegments{{
    {true, true, true, true, true, true, false},     // 0
    {false, true, true, false, false, false, false},  // 1
    {true, true, false, true, true, false, true},     // 2
    {true, true, true, true, false, false, true},     // 3
    {false, true, true, false, false, true, true},    // 4
    {true, false, true, true, false, true, true},     // 5
    {true, false, true, true, true, true, true},      // 6
    {true, true, true, false, false, false, false},   // 7
    {true, true, true, true, false, true, true},      // 8
    {true, true, true, true, false, true, true},      // 9
}};

// A digit drawn in rounded bars, `h` units tall, its centre at `c`.
void Digit(const Pen& pen, int digit, Vec2 c, float h, Color color) {
  const float w = h * 0.5f;
  const float r = h * 0.07f;
  const Vec2 tl = c + Vec2{-w / 2, h / 2}, tr = c + Vec2{w / 2, h / 2};
  const Vec2 ml = c + Vec2{-w / 2, 0}, mr = c + Vec2{w / 2, 0};
  const Vec2 bl = c + Vec2{-w / 2, -h / 2}, br = c + Vec2{w / 2, -h / 2};
  const std::array<std::array<Vec2, 2>, 7> bars{{
      {tl, tr}, {tr, mr}, {mr, br}, {bl, br}, {ml, bl}, {tl, ml}, {ml, mr}}};
  for (size_t s = 0; s < bars.size(); ++s) {
    if (kSegments[digit][s]) pen.Fill(Capsule(bars[s][0], bars[s][1], r), color);
  }
}

// The TV's picture once the disk plays: a cheerful card with the number the dog's show
// keeps repeating, large enough to read from the room's overview.
std::optional<Sprite> TvPicture(const WordPainter&) {
  Raster r(512, 256);
  const Pen pen(r, {256, 128}, 1);
  r.Fill(RoundBox({256, 128}, {256, 128}, 8), VerticalGradient(0, Rgb(0.99f, 0.78f, 0.55f), 256,
                                                                Rgb(1.0f, 0.93f, 0.78f)));
  pen.Fill(RoundBox({0, -4}, {226, 96}, 36), kCream);
  pen.Fill(Outline(RoundBox({0, -4}, {226, 96}, 36), 6), Rgb(0.93f, 0.62f, 0.45f));
  const Color ink = kCocoa;
  Digit(pen, 9, {-128, -4}, 140, ink);
  Digit(pen, 2, {0, -4}, 140, ink);
  Digit(pen, 9, {128, -4}, 140, ink);
  pen.Fill(Capsule({-78, -4}, {-50, -4}, 9), kPink);
  pen.Fill(Capsule({50, -4}, {78, -4}, 9), kPink);
  // Little paw prints in the corners say whose show it is.
  for (const Vec2 at : {Vec2{-234, 108}, Vec2{234, 108}}) {
    pen.Fill(Circle(at + Vec2{0, -6}, 9), kPink);
    for (const Vec2 toe : {Vec2{-10, 8}, Vec2{0, 12}, Vec2{10, 8}}) pen.Fill(Circle(at + toe, 4), kPink);
  }
  return Sprite{std::move(r), {}};
}

}  // namespace

void AddRoom1SinkTvArt(PainterTable& table) {
  table["tv_picture"] = TvPicture;
}

}  // namespace paw::window
