// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sprites.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "frontend/art/art.h"
#include "platform/parallel.h"

namespace paw::window {
namespace {

using namespace art;

// A small deterministic generator for scattered decorations.
class Scatter {
 public:
  // The xor-shift steps in Next turn a state of zero into zero again, so a seed of 0 is replaced
  // by 1.
  explicit Scatter(uint32_t seed) : s_(seed ? seed : 1) {}
  // One xorshift step. The low 24 bits divided by 2^24 fit a float exactly, so the result runs
  // from 0 up to but not including 1. Seed 1 gives the state 270369 and so about 0.016 on the
  // first call.
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  // Advances the generator by one step, so adding or dropping a call changes the values that the
  // later calls on the same generator return.
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t s_;
};

// A paw print one unit across, toes up, turned by `degrees`.
Shape PawShape(Vec2 center, float size, float degrees = 0) {
  // Maps the unit paw to the caller's coordinates. With size 118 the outer left toe's centre lies
  // about 40 left of and 14 above the paw's centre.
  const auto at = [&](float x, float y) { return center + Vec2(x, y) * size; };
  // A bell-shaped pad under four oval toes fanned over it.
  Shape pad = Union(Ellipse(at(0, -0.22f), Vec2(0.29f, 0.21f) * size),
                    Ellipse(at(0, -0.08f), Vec2(0.18f, 0.16f) * size));
  // Each row holds a toe's x and y in paw units and its tilt in degrees. The two right toes mirror
  // the left ones, with the sign of the tilt turned as well.
  const float toe[4][3] = {
      {-0.34f, 0.12f, 28}, {-0.12f, 0.31f, 8}, {0.12f, 0.31f, -8}, {0.34f, 0.12f, -28}};
  for (const auto& t : toe) {
    // Each toe is tilted about its own centre, which leaves its place in the fan alone. The turn
    // of the whole paw comes last, about the paw's centre, so the toes keep their places relative
    // to the pad.
    pad = Union(std::move(pad), Rotated(Ellipse(at(t[0], t[1]), Vec2(0.105f, 0.135f) * size),
                                        at(t[0], t[1]), t[2]));
  }
  return Rotated(std::move(pad), center, degrees);
}

Shape RoundedStar(Vec2 center, float outer, float inner, int points, float round) {
  // The star is built smaller by the rounding and then grown by it, which softens the tips while
  // they still end near the outer radius. For the star picture that is 92.16 - 10 = 82.16, grown
  // by 10 again.
  return Grow(Star(center, outer - round, inner - round * 0.5f, points), round);
}

// A four-pointed twinkle.
Shape Twinkle(Vec2 center, float size) {
  // Unlike RoundedStar this does not shrink first, so the tips reach a little past the given size:
  // 26 becomes about 27.
  return Grow(Star(center, size, size * 0.22f, 4), size * 0.04f);
}

// ---- The dog, the human and the backdrops -------------------------------------------------

// The dog's face in design units of about +-270, centred on the pen's origin.
void PaintDog(const Pen& pen, bool sticker = true) {
  const Shape earL = Rotated(Ellipse({-168, 28}, {68, 122}), {-168, 28}, -22);
  const Shape earR = Rotated(Ellipse({168, 28}, {68, 122}), {168, 28}, 22);
  // The second ellipse is wider but flatter and sits lower, which gives the round skull its full
  // cheeks.
  const Shape head = Union(Ellipse({0, 0}, {172, 160}), Ellipse({0, -52}, {188, 112}));
  const Shape collar = RoundBox({0, -170}, {118, 20}, 20);
  const Shape tag = Circle({0, -202}, 24);
  if (sticker) {
    // The sticker's rim follows one joined shape, so no white line shows where an ear, the head
    // and the collar meet. It goes down before the parts, since what is painted later covers what
    // is there.
    const Shape silhouette = Union(Union(earL, earR), Union(head, Union(collar, tag)));
    // The y axis points up in these pictures, so a negative offset drops the shadow below the dog.
    pen.Glow(Translate(Grow(silhouette, 16), {0, -12}), kShadow, 14);
    pen.Fill(Grow(silhouette, 16), kWhite);
  }
  const Color line = Rgb(0.45f, 0.28f, 0.17f);
  // The collar reaches from -190 to -150 and the head's lower edge is near -164. The collar must
  // therefore come before the head, which hides its upper part so that it seems to go round the
  // neck.
  pen.Outlined(collar, Rgb(0.93f, 0.36f, 0.32f), line, 5);
  pen.Fill(RoundBox({0, -160}, {110, 5}, 5), Rgb(1, 1, 1, 0.35f));
  // The gradient's ends are the tag's own lowest and highest points, -202 - 24 = -226 and -202 +
  // 24 = -178.
  pen.Outlined(tag, VerticalGradient(-226, Rgb(0.93f, 0.68f, 0.22f), -178, kGold), line, 5);
  pen.Fill(Circle({-7, -194}, 6), Rgb(1, 1, 1, 0.7f));
  const Color ear = Rgb(0.66f, 0.42f, 0.25f);
  pen.Outlined(earL, ear, line, 5);
  pen.Outlined(earR, ear, line, 5);
  // Painted after the ears to cover their inner halves, so that they hang from the sides of the
  // head.
  pen.Outlined(head,
               VerticalGradient(-160, Rgb(0.91f, 0.60f, 0.35f), 150, Rgb(0.97f, 0.74f, 0.47f)),
               line, 5);
  // A cream blaze from the forehead into the muzzle.
  const Shape muzzle = Union(Ellipse({0, -74}, {112, 76}), Capsule({0, 118}, {0, -10}, 24));
  pen.Fill(muzzle, kCream);
  // Eyebrow dots, eyes with two highlights each.
  for (const float side : {-1.0f, 1.0f}) {
    pen.Fill(Ellipse({side * 72, 66}, {15, 10}), Rgb(1.0f, 0.90f, 0.76f));
    pen.Fill(Ellipse({side * 78, 10}, {23, 29}), kCocoa);
    // The highlights shift by the same amount in both eyes instead of being mirrored, as if one
    // light shone on both: the centres are at -70 and 86 for eyes at -78 and 78.
    pen.Fill(Circle({side * 78 + 8, 21}, 9), kWhite);
    pen.Fill(Circle({side * 78 - 7, -4}, 4), Rgb(1, 1, 1, 0.85f));
    pen.Fill(Ellipse({side * 124, -52}, {30, 17}), WithAlpha(kPink, 0.55f));
  }
  // Tongue under a little "w" of a mouth.
  pen.Fill(Ellipse({0, -112}, {21, 27}), kTongue);
  pen.Fill(Capsule({0, -98}, {0, -120}, 2.5f), Rgb(0.85f, 0.36f, 0.42f));
  pen.Fill(Capsule({0, -60}, {0, -80}, 4), kCocoa);
  // Two lower arcs of radius 21 centred at -21 and 21 meet at x = 0, under the short line that
  // comes down from the nose.
  pen.Fill(Arc({-21, -80}, 21, 8, 190, 350), kCocoa);
  pen.Fill(Arc({21, -80}, 21, 8, 190, 350), kCocoa);
  // The nose reaches down to -67 and is painted after the line, which starts at -60, so it hides
  // that line's upper end.
  pen.Fill(Ellipse({0, -42}, {38, 25}), kCocoa);
  pen.Fill(Ellipse({-11, -34}, {12, 6}), Rgb(1, 1, 1, 0.55f));
}

// The human friend: a round face, soft hair, closed happy eyes.
void PaintHuman(const Pen& pen) {
  const Color line = Rgb(0.42f, 0.27f, 0.18f);
  // The hair is one shape behind the face. The face, painted later and narrower, leaves a rim of
  // hair standing at the top and the sides.
  const Shape hairBack = Union(Ellipse({0, 20}, {170, 172}), RoundBox({0, -40}, {160, 90}, 60));
  const Shape face = Ellipse({0, -10}, {140, 148});
  const Shape body = RoundBox({0, -230}, {150, 90}, 70);
  // The face is left out because the hair and the body together already enclose it, so it would
  // not change the rim.
  const Shape silhouette = Union(hairBack, body);
  pen.Glow(Translate(Grow(silhouette, 16), {0, -12}), kShadow, 14);
  pen.Fill(Grow(silhouette, 16), kWhite);
  pen.Outlined(body,
               VerticalGradient(-320, Rgb(0.42f, 0.64f, 0.70f), -150, Rgb(0.55f, 0.76f, 0.80f)),
               line, 5);
  pen.Outlined(hairBack, Rgb(0.42f, 0.28f, 0.20f), line, 5);
  pen.Outlined(face, VerticalGradient(-150, Rgb(1.0f, 0.80f, 0.66f), 130, Rgb(1.0f, 0.88f, 0.76f)),
               line, 5);
  // Fringe over the forehead.
  const Shape fringe =
      Intersect(Ellipse({0, 30}, {165, 150}),
                Subtract(Ellipse({0, 150}, {170, 100}), Ellipse({60, 40}, {120, 60})));
  // The first ellipse keeps the fringe within the hair. The cut-out is centred at x = 60 rather
  // than 0, so the fringe is swept to one side and hangs lower on the left.
  pen.Fill(fringe, Rgb(0.42f, 0.28f, 0.20f));
  pen.Fill(Ellipse({-40, 120}, {40, 14}), Rgb(1, 1, 1, 0.18f));
  for (const float side : {-1.0f, 1.0f}) {
    pen.Fill(Arc({side * 52, -8}, 20, 9, 20, 160), kCocoa);
    pen.Fill(Ellipse({side * 88, -52}, {28, 16}), WithAlpha(kPink, 0.6f));
  }
  // The box keeps only what lies below -62, the circle's centre, which leaves a half disc as the
  // open mouth.
  pen.Fill(Intersect(Circle({0, -62}, 34), RoundBox({0, -86}, {40, 24}, 0)),
           Rgb(0.80f, 0.32f, 0.34f));
  // Cut with the same circle as the mouth, so the tongue fills its floor without running over the
  // edge.
  pen.Fill(Intersect(Circle({0, -62}, 34), Circle({0, -110}, 30)), kTongue);
}

// Lays prints on staggered rows and shakes each one's place, size and angle. The spacing must be
// above zero, because both loops advance by it and would not end otherwise. The seed fixes the
// scatter, so patterns in different pictures use different seeds to avoid looking alike.
void PaintPawPattern(Raster& r, float spacing, float size, Color color, uint32_t seed) {
  Scatter rnd(seed);
  int row = 0;
  // Rows are 0.87 of the spacing apart, close to the height of an equilateral triangle, so
  // neighbours in all directions are about equally far. With 118 the rows start at 59 and then
  // about 161.7. Running one spacing past the top and the right edge lets prints there be cut off
  // instead of leaving a bare strip.
  for (float y = spacing * 0.5f; y < static_cast<float>(r.height()) + spacing;
       y += spacing * 0.87f, ++row) {
    // Odd rows start half a spacing further right, which sets their prints between those of the
    // rows next to them.
    for (float x = (row % 2) * spacing * 0.5f; x < static_cast<float>(r.width()) + spacing;
         x += spacing) {
      const Vec2 c(x + rnd.Range(-0.15f, 0.15f) * spacing, y + rnd.Range(-0.15f, 0.15f) * spacing);
      r.Fill(PawShape(c, size * rnd.Range(0.8f, 1.1f), rnd.Range(-35, 35)), color);
    }
  }
}

// Soft rays from a point, lighter towards the centre.
void PaintSunburst(Raster& r, Vec2 center, int rays, float length, Color color) {
  // Each ray takes the first half of its share of the circle. With 16 rays a share is 22.5
  // degrees, so ray 1 covers 22.5 to 33.75 and the gap lasts until 45. No rays paint nothing, as
  // the division is inside the loop.
  for (int i = 0; i < rays; ++i) {
    const float a0 = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(rays));
    const float a1 =
        glm::radians(360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(rays));
    const Shape wedge = Polygon({center, center + length * Vec2(std::cos(a0), std::sin(a0)),
                                 center + length * Vec2(std::cos(a1), std::sin(a1))});
    // The colour has faded to nothing at the given length, so the straight outer edge of the
    // triangle does not show.
    r.Fill(wedge, RadialGradient(center, length, color, WithAlpha(color, 0)));
  }
}

// ---- The album's photos -------------------------------------------------------------------

const Color kFur = Rgb(0.94f, 0.66f, 0.40f);
const Color kFurLight = Rgb(0.98f, 0.78f, 0.52f);
const Color kEar = Rgb(0.66f, 0.42f, 0.25f);
const Color kLine = Rgb(0.45f, 0.28f, 0.17f);

// How the puppy holds itself in a photo.
enum class Pose { Sitting, Lying, Curled, Running, Back, Bathing };

// Its expression; whatever it carries is painted by the photo over it.
struct PuppyLook {
  bool eyesClosed = false;
  // Lowers the ears, adds slanted brows and turns the mouth down. Neither this nor the closed eyes
  // has an effect in Pose::Back, which returns before the face.
  bool sad = false;
};

// A small whole-body puppy, its head about 60 units across, centred on the head.
void PaintPuppy(Raster& r, Vec2 at, float unit, Pose pose, PuppyLook look = {}) {
  // The position and unit are in pixels of the raster, while the numbers below are design units
  // around the head. A scene therefore converts the place first and shrinks the puppy by scaling
  // the unit.
  const Pen pen(r, at, unit);
  // One gradient serves body and head, running from -70 near the paws to 30 at the top of the
  // head, so the shading passes from one to the other without a jump.
  const Paint fur = VerticalGradient(-70, kFur, 30, kFurLight);
  const float w = 2.2f;
  // The body first, so the head overlaps it.
  switch (pose) {
    case Pose::Sitting: {
      pen.Outlined(Capsule({24, -62}, {40, -40}, 8), fur, kLine, w);  // tail
      pen.Outlined(Ellipse({0, -44}, {27, 30}), fur, kLine, w);
      pen.Fill(Ellipse({0, -38}, {14, 18}), kCream);
      for (const float s : {-1.0f, 1.0f}) {
        pen.Outlined(Ellipse({s * 22, -66}, {11, 8}), fur, kLine, w);  // haunches
        pen.Outlined(Capsule({s * 9, -50}, {s * 9, -70}, 6.5f), fur, kLine, w);
        pen.Fill(Ellipse({s * 9, -72}, {6, 3.5f}), kCream);
      }
      break;
    }
    case Pose::Lying:
    case Pose::Curled: {
      // Both poses share their parts. Curled pulls the body in under the head, from -30 to 50
      // instead of -8 to 88, and moves the tail to the other side.
      const bool curled = pose == Pose::Curled;
      pen.Outlined(Capsule({curled ? -30.0f : 70.0f, -24}, {curled ? -48.0f : 88.0f, -8}, 7), fur,
                   kLine, w);
      pen.Outlined(Ellipse({curled ? 10.0f : 40.0f, -26}, {curled ? 40.0f : 48.0f, 22}), fur, kLine,
                   w);
      if (!curled) pen.Outlined(Ellipse({76, -38}, {14, 9}), fur, kLine, w);
      for (const float x : {-14.0f, 10.0f}) {
        pen.Outlined(Capsule({x, -38}, {x - 4, -44}, 7), fur, kLine, w);
        pen.Fill(Ellipse({x - 5, -46}, {6, 3}), kCream);
      }
      break;
    }
    case Pose::Running: {
      pen.Outlined(Capsule({-72, 0}, {-92, 18}, 7), fur, kLine, w);
      // The hind legs come before the body and the front legs after it, so the body hides the hips
      // while the front legs lie over the chest. Each pair holds the x the leg is placed by and
      // the y of its foot: -62 and -34 give a leg from (-54, -26) to (-74, -34).
      for (const auto& leg : {std::pair{-62.0f, -34.0f}, std::pair{-42.0f, -50.0f}}) {
        pen.Outlined(Capsule({leg.first + 8, -26}, {leg.first - 12, leg.second}, 6.5f), fur, kLine,
                     w);
      }
      pen.Outlined(Ellipse({-38, -14}, {44, 22}), fur, kLine, w);
      for (const auto& leg : {std::pair{-8.0f, -50.0f}, std::pair{8.0f, -40.0f}}) {
        pen.Outlined(Capsule({leg.first - 10, -24}, {leg.first + 12, leg.second}, 6.5f), fur, kLine,
                     w);
      }
      break;
    }
    case Pose::Back: {
      // Seen from behind: a round back, a wagging tail, no face.
      pen.Outlined(Ellipse({0, -46}, {30, 32}), fur, kLine, w);
      pen.Outlined(Capsule({4, -64}, {30, -40}, 7.5f), fur, kLine, w);
      for (const float s : {-1.0f, 1.0f}) {
        pen.Outlined(Ellipse({s * 22, -72}, {12, 7}), fur, kLine, w);
      }
      pen.Outlined(Ellipse({0, 0}, {30, 27}), fur, kLine, w);
      pen.Fill(Ellipse({-8, 12}, {12, 6}), Rgb(1, 1, 1, 0.25f));
      // From behind the ears hang over the back of the head.
      const Shape earL = Rotated(Ellipse({-24, 2}, {10, 19}), {-24, 2}, -14);
      const Shape earR = Rotated(Ellipse({24, 2}, {10, 19}), {24, 2}, 14);
      pen.Outlined(earL, kEar, kLine, w);
      pen.Outlined(earR, kEar, kLine, w);
      // Leaves before the shared head below, which would put a face on the back of the head just
      // painted.
      return;
    }
    case Pose::Bathing:
      // No body at all: only the head is painted, and the scene must cover the place beneath it,
      // as the bath photo does with its basin and foam.
      break;
  }
  // The head: drooping ears, a cream muzzle, a shiny nose.
  const Shape earL = Rotated(Ellipse({-27, 2}, {11, 20}), {-27, 2}, look.sad ? -6.0f : -24.0f);
  const Shape earR = Rotated(Ellipse({27, 2}, {11, 20}), {27, 2}, look.sad ? 6.0f : 24.0f);
  pen.Outlined(earL, kEar, kLine, w);
  pen.Outlined(earR, kEar, kLine, w);
  pen.Outlined(Union(Ellipse({0, 2}, {30, 27}), Ellipse({0, -8}, {32, 19})), fur, kLine, w);
  pen.Fill(Union(Ellipse({0, -12}, {17, 12}), Capsule({0, 18}, {0, -4}, 4.5f)), kCream);
  for (const float s : {-1.0f, 1.0f}) {
    if (look.eyesClosed) {
      pen.Fill(Arc({s * 13, 5}, 5.5f, 2.4f, 200, 340), kCocoa);
    } else {
      pen.Fill(Ellipse({s * 13, 4}, {4.6f, 5.6f}), kCocoa);
      pen.Fill(Circle({s * 13 + 1.6f, 6.2f}, 1.8f), kWhite);
    }
    // The inner end of each brow is higher than the outer one, 15 against 12, which gives the
    // worried look.
    if (look.sad) pen.Fill(Capsule({s * 9, 15}, {s * 17, 12}, 1.3f), kCocoa);
    pen.Fill(Ellipse({s * 21, -8}, {5.5f, 3.2f}), WithAlpha(kPink, 0.6f));
  }
  pen.Fill(Ellipse({0, -6}, {6, 4}), kCocoa);
  pen.Fill(Ellipse({-1.8f, -4.8f}, {2, 1.1f}), Rgb(1, 1, 1, 0.6f));
  // The sad mouth is the upper part of a circle, arching upwards. The usual one is two lower arcs
  // that meet at x = 0, as on the large dog.
  if (look.sad) {
    pen.Fill(Arc({0, -20}, 5, 1.6f, 30, 150), kCocoa);
  } else {
    pen.Fill(Arc({-4, -13}, 4, 1.6f, 200, 340), kCocoa);
    pen.Fill(Arc({4, -13}, 4, 1.6f, 200, 340), kCocoa);
  }
}

// A "z" of sleep, `size` units tall.
Shape Zed(Vec2 c, float size) {
  // The half size places the centre lines of the strokes. Their thickness of 0.12 of the size is
  // added outside, so the letter comes out slightly larger than the size given.
  const float h = size / 2;
  const float t = size * 0.12f;
  return Union(Capsule(c + Vec2(-h, h), c + Vec2(h, h), t),
               Union(Capsule(c + Vec2(h, h), c + Vec2(-h, -h), t),
                     Capsule(c + Vec2(-h, -h), c + Vec2(h, -h), t)));
}

Shape QuestionMark(Vec2 c, float size) {
  // The sign is laid out for a size of 100. The hook ends at -60 degrees, which is about (11, 3)
  // there, so the stroke down to the dot starts at that point. The hook's width of 11 is twice the
  // stroke's radius of 5.5, and the two join without a step.
  const float s = size / 100;
  return Union(Union(Arc(c + Vec2(0, 22) * s, 22 * s, 11 * s, -60, 180),
                     Capsule(c + Vec2(11, 3) * s, c + Vec2(0, -12) * s, 5.5f * s)),
               Circle(c + Vec2(0, -40) * s, 8 * s));
}

// Paints one photo's picture into `pic` (design units +-100 about its centre).
void PaintPhotoScene(Raster& pic, int index) {
  // Pixels per design unit, taken from the width, so the picture should be square. Photo passes
  // 444 pixels, which makes 2.22.
  const float unit = static_cast<float>(pic.width()) / 200;
  const Vec2 mid(static_cast<float>(pic.width()) / 2, static_cast<float>(pic.height()) / 2);
  const Pen pen(pic, mid, unit);
  // For the helpers that take raster pixels rather than design units, such as PaintPuppy and
  // PawShape. What goes through the pen is given in design units.
  const auto at = [&](float x, float y) { return mid + Vec2(x, y) * unit; };
  // Reaches 10 units beyond the picture on each side, so the soft edge of the shape falls outside
  // it.
  const Shape all = RoundBox({0, 0}, {110, 110}, 0);
  const Shape floor = RoundBox({0, -75}, {110, 35}, 0);
  // Within a scene the order of the calls is the depth, from the back wall to the nearest thing.
  // An index without a case of its own, such as -1, gets the locked card.
  switch (index) {
    case 0: {  // Newborn, curled up in a basket.
      pen.Fill(all, VerticalGradient(-100, Rgb(1.0f, 0.88f, 0.80f), 100, Rgb(1.0f, 0.95f, 0.90f)));
      pen.Fill(Circle({0, 10}, 80),
               RadialGradient(at(0, 10), 80 * unit, Rgb(1, 1, 0.96f, 0.8f), Rgb(1, 1, 1, 0)));
      pen.Outlined(Ellipse({0, -30}, {78, 22}), Rgb(0.60f, 0.38f, 0.20f), kLine, 2.5f);
      pen.Fill(Ellipse({0, -26}, {66, 14}), Rgb(1.0f, 0.76f, 0.80f));
      PaintPuppy(pic, at(-14, 4), unit * 0.78f, Pose::Curled, {.eyesClosed = true});
      // The box keeps only the part of the ellipse below -30. Painted after the puppy, this front
      // wall hides its lower body, so the puppy lies in the basket instead of before it.
      const Shape basket = Intersect(Ellipse({0, -40}, {80, 44}), RoundBox({0, -64}, {82, 34}, 0));
      pen.Outlined(basket,
                   VerticalGradient(-84, Rgb(0.70f, 0.46f, 0.24f), -30, Rgb(0.84f, 0.60f, 0.34f)),
                   kLine, 2.5f);
      for (int i = -3; i <= 3; ++i) {
        // The weave is cut with the basket's shape, since the slanted strokes would otherwise run
        // out over its curved edge.
        pen.Fill(Intersect(basket, Capsule({i * 22.0f - 8, -30}, {i * 22.0f + 8, -84}, 2.2f)),
                 Rgb(0.55f, 0.34f, 0.17f, 0.6f));
      }
      pen.Fill(Intersect(basket, Capsule({-90, -50}, {90, -50}, 2)), Rgb(1, 1, 1, 0.3f));
      pen.Fill(Heart({52, 58}, 18), Rgb(1.0f, 0.55f, 0.60f));
      pen.Fill(Heart({70, 40}, 10), Rgb(1.0f, 0.65f, 0.68f));
      pen.Fill(Twinkle({-62, 60}, 9), kWhite);
      break;
    }
    case 1: {  // Asleep on the owner's bed.
      pen.Fill(all,
               VerticalGradient(-100, Rgb(0.78f, 0.80f, 0.95f), 100, Rgb(0.90f, 0.88f, 0.98f)));
      pen.Outlined(RoundBox({0, 40}, {92, 40}, 14), Rgb(0.62f, 0.44f, 0.32f), kLine, 2.5f);
      pen.Outlined(RoundBox({-46, 14}, {36, 16}, 12), kWhite, Rgb(0.70f, 0.70f, 0.80f), 2);
      pen.Outlined(RoundBox({0, -50}, {100, 56}, 18),
                   VerticalGradient(-100, Rgb(0.44f, 0.58f, 0.86f), 0, Rgb(0.58f, 0.72f, 0.94f)),
                   Rgb(0.30f, 0.38f, 0.62f), 2);
      for (int i = -2; i <= 2; ++i) pen.Fill(Circle({i * 38.0f, -60}, 6), Rgb(1, 1, 1, 0.35f));
      // The puppy goes over the blanket and not under it, so its whole body can be seen lying on
      // the bed.
      PaintPuppy(pic, at(-22, 6), unit * 0.9f, Pose::Lying, {.eyesClosed = true});
      pen.Fill(Zed({34, 52}, 14), kWhite);
      pen.Fill(Zed({52, 72}, 10), Rgb(1, 1, 1, 0.8f));
      pen.Fill(Circle({70, 80}, 12), Rgb(1.0f, 0.97f, 0.78f));
      break;
    }
    case 2: {  // Chewing the corner of a book.
      pen.Fill(all,
               VerticalGradient(-100, Rgb(0.98f, 0.90f, 0.74f), 100, Rgb(0.99f, 0.95f, 0.84f)));
      pen.Fill(floor, Rgb(0.82f, 0.62f, 0.42f));
      for (int i = -2; i <= 2; ++i)
        pen.Fill(Capsule({-110, -60.0f + i * 14}, {110, -60.0f + i * 14}, 0.8f),
                 Rgb(0.6f, 0.42f, 0.26f, 0.4f));
      // The puppy holds the book in its paws with one corner of the cover in its mouth.
      PaintPuppy(pic, at(-40, 10), unit * 0.95f, Pose::Lying);
      const Shape book = RoundBox({-18, -44}, {26, 19}, 3, -35);
      pen.Outlined(book, Rgb(0.86f, 0.30f, 0.30f), kLine, 2.5f);
      pen.Fill(RoundBox({-17, -45}, {21, 14}, 2, -35), kCream);
      pen.Fill(RoundBox({-18, -44}, {2.2f, 19}, 1, -35), Rgb(0.70f, 0.20f, 0.22f));
      // A bite out of the corner.
      pen.Fill(Circle({-30, -17}, 4), kCream);
      for (const auto& bit :
           {Vec2(-70, -52), Vec2(38, -12), Vec2(46, -60), Vec2(-16, -72), Vec2(64, -34)}) {
        // The scrap's x also serves as its tilt, so the scraps lie at different angles without a
        // further table: -70 gives -42 degrees, 38 gives 22.8.
        pen.Fill(RoundBox(bit, {4, 3}, 1, bit.x * 0.6f), kWhite);
      }
      pen.Fill(Twinkle({62, 50}, 8), kWhite);
      break;
    }
    case 3: {  // Running off with a sock.
      pen.Fill(all,
               VerticalGradient(-100, Rgb(0.80f, 0.92f, 0.82f), 100, Rgb(0.92f, 0.97f, 0.90f)));
      pen.Fill(floor, Rgb(0.70f, 0.84f, 0.60f));
      pen.Fill(Ellipse({-20, -62}, {60, 6}), kShadow);
      for (int i = 0; i < 3; ++i) {
        pen.Fill(Capsule({-96, 18.0f - i * 18}, {-70, 18.0f - i * 18}, 2.5f), Rgb(1, 1, 1, 0.8f));
      }
      PaintPuppy(pic, at(20, 10), unit * 0.95f, Pose::Running);
      const Shape sock = Union(Capsule({40, -4}, {58, -40}, 9), Capsule({58, -40}, {76, -40}, 9));
      pen.Outlined(sock, kWhite, kLine, 2.2f);
      // The stripes and the toe are wider than the sock and are cut to its shape, so they follow
      // its edges if it is changed.
      pen.Fill(Intersect(sock, Capsule({30, -12}, {64, -12}, 4)), Rgb(0.95f, 0.40f, 0.40f));
      pen.Fill(Intersect(sock, Capsule({30, -24}, {64, -24}, 4)), Rgb(0.45f, 0.62f, 0.90f));
      pen.Fill(Intersect(sock, Circle({78, -40}, 10)), Rgb(0.95f, 0.40f, 0.40f));
      pen.Fill(Twinkle({70, 64}, 8), kWhite);
      break;
    }
    case 4: {  // Sitting in front of the TV.
      pen.Fill(all,
               VerticalGradient(-100, Rgb(0.62f, 0.56f, 0.72f), 100, Rgb(0.74f, 0.68f, 0.84f)));
      pen.Fill(floor, Rgb(0.56f, 0.42f, 0.40f));
      pen.Outlined(RoundBox({0, -30}, {80, 12}, 4), Rgb(0.72f, 0.52f, 0.36f), kLine, 2.5f);
      pen.Outlined(RoundBox({0, 32}, {66, 46}, 8), Rgb(0.22f, 0.20f, 0.26f), kLine, 2.5f);
      const Shape screen = RoundBox({0, 34}, {56, 37}, 5);
      pen.Fill(screen, VerticalGradient(0, Rgb(0.45f, 0.80f, 0.95f), 70, Rgb(0.75f, 0.93f, 1.0f)));
      pen.Glow(screen, Rgb(0.7f, 0.9f, 1.0f, 0.5f), 14);
      // On the screen: a bone over a green hill.
      pen.Fill(Intersect(screen, Circle({10, -40}, 64)), Rgb(0.55f, 0.82f, 0.50f));
      pen.Fill(Union(Capsule({-14, 44}, {14, 44}, 4),
                     Union(Union(Circle({-16, 48}, 5), Circle({-16, 40}, 5)),
                           Union(Circle({16, 48}, 5), Circle({16, 40}, 5)))),
               kWhite);
      // Last, since the puppy sits between the viewer and the screen and must overlap the set.
      PaintPuppy(pic, at(0, -42), unit * 0.82f, Pose::Back);
      break;
    }
    case 5: {  // Sunbathing by an open window.
      pen.Fill(all, VerticalGradient(-100, Rgb(0.99f, 0.90f, 0.76f), 100, Rgb(1.0f, 0.95f, 0.86f)));
      pen.Fill(floor, Rgb(0.86f, 0.68f, 0.48f));
      pen.Outlined(RoundBox({20, 40}, {50, 44}, 4), Rgb(0.62f, 0.84f, 0.98f),
                   Rgb(0.96f, 0.96f, 0.94f), 5);
      pen.Fill(Circle({44, 62}, 12), Rgb(1.0f, 0.92f, 0.50f));
      pen.Fill(Ellipse({0, 30}, {18, 7}), kWhite);
      pen.Fill(Ellipse({12, 34}, {12, 6}), kWhite);
      // The casements swung open, and the curtain tied back.
      pen.Outlined(Polygon({{-30, -4}, {-44, 6}, {-44, 94}, {-30, 84}}), Rgb(0.75f, 0.88f, 0.98f),
                   kWhite, 3);
      pen.Outlined(Polygon({{70, -4}, {84, 6}, {84, 94}, {70, 84}}), Rgb(0.75f, 0.88f, 0.98f),
                   kWhite, 3);
      pen.Fill(Polygon({{-110, 100}, {-58, 100}, {-70, 20}, {-84, -10}, {-110, -10}}),
               Rgb(0.95f, 0.60f, 0.55f));
      // The light falls from the lower edge of the window, -30 to 70, and widens to the floor. It
      // is painted before the puppy, whose colours therefore stay clear of the pale layer.
      pen.Fill(Polygon({{-30, -4}, {70, -4}, {96, -100}, {-40, -100}}),
               Rgb(1.0f, 0.98f, 0.80f, 0.45f));
      PaintPuppy(pic, at(-10, -38), unit * 0.82f, Pose::Lying, {.eyesClosed = true});
      pen.Fill(Twinkle({-60, 40}, 7), kWhite);
      pen.Fill(Twinkle({84, -30}, 6), kWhite);
      break;
    }
    case 6: {  // Beside its empty food bowl.
      pen.Fill(all,
               VerticalGradient(-100, Rgb(0.86f, 0.92f, 0.90f), 100, Rgb(0.94f, 0.97f, 0.95f)));
      pen.Fill(floor, Rgb(0.88f, 0.86f, 0.80f));
      for (int i = -3; i <= 3; ++i)
        pen.Fill(Capsule({i * 30.0f, -40}, {i * 36.0f, -110}, 0.8f), Rgb(0.6f, 0.6f, 0.55f, 0.5f));
      PaintPuppy(pic, at(-30, 24), unit * 0.95f, Pose::Sitting, {.sad = true});
      // Only the part of the ellipse below -42 is kept as the bowl's side. The flat ellipse joined
      // to it next forms the rim, and a smaller one inside that shows the empty bottom.
      const Shape bowl = Intersect(Ellipse({50, -44}, {34, 22}), RoundBox({50, -58}, {40, 16}, 0));
      pen.Outlined(Union(bowl, Ellipse({50, -44}, {34, 8})), Rgb(0.40f, 0.62f, 0.92f), kLine, 2.5f);
      pen.Fill(Ellipse({50, -44}, {28, 5}), Rgb(0.75f, 0.85f, 0.96f));
      // Painted on the raster itself, so both the place and the size must be turned into pixels:
      // 16 units are about 35.5 pixels at 2.22.
      pic.Fill(PawShape(at(50, -58), 16 * unit), kWhite);
      pen.Fill(QuestionMark({68, 30}, 26), Rgb(0.45f, 0.28f, 0.17f, 0.7f));
      break;
    }
    case 7: {  // Bath day in a basin of bubbles.
      pen.Fill(all, VerticalGradient(-100, Rgb(0.74f, 0.88f, 0.96f), 100, Rgb(0.88f, 0.96f, 1.0f)));
      for (int y = -4; y <= 4; ++y)
        pen.Fill(Capsule({-110, y * 24.0f}, {110, y * 24.0f}, 0.8f), Rgb(1, 1, 1, 0.6f));
      PaintPuppy(pic, at(0, 8), unit * 0.9f, Pose::Bathing, {.eyesClosed = true});
      // The basin's front hides the place where the puppy's body would be, which Pose::Bathing
      // leaves unpainted. It has to come after the puppy.
      const Shape basin = Intersect(Ellipse({0, -34}, {86, 58}), RoundBox({0, -60}, {90, 30}, 0));
      pen.Outlined(Union(basin, Ellipse({0, -30}, {86, 10})), Rgb(0.96f, 0.72f, 0.44f), kLine,
                   2.5f);
      // The foam is scattered along the basin's rim at -30, covering the line where the puppy
      // meets the water. The fixed seed keeps the bubbles where they are each time the photo is
      // painted.
      Scatter rnd(77);
      for (int i = 0; i < 16; ++i) {
        const Vec2 c(rnd.Range(-78, 78), rnd.Range(-32, -20));
        const float s = rnd.Range(8, 15);
        pen.Outlined(Circle(c, s), Rgb(1, 1, 1, 0.95f), Rgb(0.70f, 0.84f, 0.96f), 1.5f);
      }
      pen.Outlined(Circle({-6, 34}, 9), Rgb(1, 1, 1, 0.9f), Rgb(0.70f, 0.84f, 0.96f), 1.5f);
      for (const auto& b : {Vec2(-60, 40), Vec2(56, 56), Vec2(70, 20), Vec2(-44, 70)}) {
        pen.Fill(Outline(Circle(b, 7), 1.6f), Rgb(1, 1, 1, 0.95f));
        pen.Fill(Circle(b + Vec2(-2, 2), 1.5f), kWhite);
      }
      // A rubber duck riding the foam.
      pen.Outlined(Union(Ellipse({54, -22}, {14, 9}), Circle({60, -10}, 7)),
                   Rgb(1.0f, 0.85f, 0.25f), kLine, 1.8f);
      pen.Fill(Ellipse({68, -11}, {4, 2}), Rgb(0.95f, 0.55f, 0.20f));
      pen.Fill(Circle({61, -8}, 1.4f), kCocoa);
      break;
    }
    case 8: {  // On its cushion bed with a toy.
      pen.Fill(all, VerticalGradient(-100, Rgb(0.98f, 0.86f, 0.86f), 100, Rgb(1.0f, 0.94f, 0.92f)));
      pen.Fill(floor, Rgb(0.90f, 0.72f, 0.62f));
      PaintPawPattern(pic, 40 * unit, 12 * unit, Rgb(1, 1, 1, 0.25f), 9);
      pen.Outlined(Ellipse({0, -40}, {90, 34}), Rgb(0.88f, 0.40f, 0.44f), kLine, 2.5f);
      pen.Fill(Ellipse({0, -34}, {70, 20}), Rgb(0.98f, 0.70f, 0.70f));
      PaintPuppy(pic, at(-16, -8), unit * 0.85f, Pose::Lying);
      // A bone toy and a ball.
      const Shape bone = Rotated(Union(Capsule({-16, 0}, {16, 0}, 4.5f),
                                       Union(Union(Circle({-17, 5}, 6), Circle({-17, -5}, 6)),
                                             Union(Circle({17, 5}, 6), Circle({17, -5}, 6)))),
                                 {0, 0}, 15);
      // The bone is built and tilted around the origin and moved afterwards. Turning it after the
      // move would swing it around the centre of the photo.
      pen.Outlined(Translate(bone, {60, -66}), kWhite, kLine, 2);
      pen.Outlined(Circle({-70, -72}, 11), Rgb(0.45f, 0.70f, 0.95f), kLine, 2);
      pen.Fill(Arc({-70, -72}, 11, 2.5f, 20, 160), kWhite);
      pen.Fill(Heart({58, 58}, 16), Rgb(1.0f, 0.55f, 0.60f));
      break;
    }
    case 9: {  // The puppy and its owner together.
      pen.Fill(all, VerticalGradient(-100, Rgb(1.0f, 0.82f, 0.80f), 100, Rgb(1.0f, 0.93f, 0.88f)));
      PaintSunburst(pic, at(0, 20), 16, 150 * unit, Rgb(1, 1, 1, 0.25f));
      // Both figures are the large ones, shrunk by their own pens to 0.24 of a unit, about 0.53
      // pixels for each of theirs. The dog comes second and overlaps the human, and both keep
      // their white sticker rims.
      PaintHuman(Pen(pic, at(-36, 6), unit * 0.24f));
      PaintDog(Pen(pic, at(40, -14), unit * 0.24f));
      pen.Fill(Heart({4, 60}, 30), Rgb(1.0f, 0.45f, 0.52f));
      pen.Fill(Ellipse({-6, 66}, {6, 4}), Rgb(1, 1, 1, 0.5f));
      pen.Fill(Heart({44, 80}, 12), Rgb(1.0f, 0.62f, 0.66f));
      pen.Fill(Twinkle({-76, 70}, 9), kWhite);
      pen.Fill(Twinkle({80, 40}, 7), kWhite);
      break;
    }
    default: {  // Not yet found: a grey card with a paw and a question.
      pen.Fill(all,
               VerticalGradient(-100, Rgb(0.70f, 0.70f, 0.72f), 100, Rgb(0.82f, 0.82f, 0.84f)));
      PaintPawPattern(pic, 36 * unit, 10 * unit, Rgb(1, 1, 1, 0.10f), 4);
      pic.Fill(PawShape(at(-30, -30), 90 * unit, -14), Rgb(1, 1, 1, 0.6f));
      // A grown copy in a darker grey under the white sign makes its outline, which sets it off
      // from the pale paw behind.
      pen.Fill(Grow(QuestionMark({34, 30}, 70), 4), Rgb(0.55f, 0.55f, 0.58f));
      pen.Fill(QuestionMark({34, 30}, 70), kWhite);
      break;
    }
  }
}

// A square snapshot with a soft white border; `index` 0..9, or -1 for the locked card.
Sprite Photo(int index) {
  const int size = 512;
  const int inset = 34;
  Raster r(size, size);
  const float s = static_cast<float>(size);
  const Shape card = RoundBox({s / 2, s / 2}, {s / 2 - 14, s / 2 - 14}, 22);
  r.Glow(Translate(card, {0, -5}), Rgb(0.25f, 0.12f, 0.05f, 0.30f), 9);
  r.Fill(card, index < 0 ? Rgb(0.93f, 0.93f, 0.94f) : Rgb(1.0f, 0.99f, 0.97f));
  const int inner = size - 2 * inset;
  // The scene gets a raster of its own, 512 - 2 * 34 = 444 pixels wide, so nothing it paints can
  // spill onto the border and its corners can be trimmed without touching the card.
  Raster pic(inner, inner);
  PaintPhotoScene(pic, index);
  // Round the picture's corners, anti-aliased over a pixel, and edge it faintly, as a print.
  const float fi = static_cast<float>(inner);
  const Shape corners = RoundBox({fi / 2, fi / 2}, {fi / 2 - 1, fi / 2 - 1}, 10);
  for (int y = 0; y < inner; ++y) {
    for (int x = 0; x < inner; ++x) {
      const float d =
          corners.distance(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      // The distance is negative inside the shape, and half a pixel is added to centre the ramp on
      // the edge: -0.5 or less keeps the pixel whole, 0 halves it, 0.5 or more clears it. Colour
      // and alpha are scaled together.
      pic.At(x, y) *= std::clamp(0.5f - d, 0.0f, 1.0f);
    }
  }
  r.Over(pic, inset, inset);
  // The edge is moved by the same inset as the picture, because the corner shape is in the
  // picture's own pixels and the card starts further out.
  r.Fill(Outline(Translate(corners, Vec2(static_cast<float>(inset))), 2),
         Rgb(0.45f, 0.30f, 0.20f, 0.18f));
  return {std::move(r), {}};
}

Sprite Backdrop(bool clear) {
  // Drawn at half the reference size; the picture is soft enough to be stretched.
  Raster r(540, 960);
  const Color top = clear ? Rgb(1.0f, 0.86f, 0.80f) : Rgb(1.0f, 0.93f, 0.81f);
  const Color bottom = clear ? Rgb(1.0f, 0.93f, 0.78f) : Rgb(0.99f, 0.84f, 0.64f);
  // Height 0 is the bottom of the picture, so the lower colour is given first.
  r.FillAll(VerticalGradient(0, bottom, 960, top));
  const Vec2 glow(270, 500);
  r.Fill(Circle(glow, 420),
         RadialGradient(glow, 420, Rgb(1, 0.99f, 0.94f, 0.9f), Rgb(1, 0.98f, 0.9f, 0)));
  PaintSunburst(r, glow, 18, 620, Rgb(1, 1, 1, clear ? 0.30f : 0.22f));
  PaintPawPattern(r, 118, 34,
                  clear ? Rgb(0.85f, 0.45f, 0.45f, 0.07f) : Rgb(0.62f, 0.40f, 0.22f, 0.07f),
                  clear ? 7 : 3);
  // Rolling hills at the foot of the screen, where the buttons stand.
  r.Fill(Union(Circle({60, -330}, 520), Circle({560, -380}, 540)),
         VerticalGradient(0, Rgb(0.93f, 0.67f, 0.43f), 200, Rgb(0.96f, 0.76f, 0.52f)));
  // The nearer hills. The circles are centred far below the picture, so only flat crowns show:
  // here they peak at 90 and 60, under the farther ones at 190 and 160, and so must be painted
  // after them.
  r.Fill(Union(Circle({-40, -470}, 560), Circle({470, -520}, 580)),
         VerticalGradient(0, Rgb(0.86f, 0.58f, 0.36f), 90, Rgb(0.91f, 0.64f, 0.41f)));
  PaintPawPattern(r, 80, 22, Rgb(1, 1, 1, 0.10f), 11);
  // Twinkles (and on the clear screen, hearts) drift in the sky above the hills.
  Scatter rnd(clear ? 21 : 5);
  // The clear screen gets 26 marks, hearts on even turns and twinkles on odd ones, 13 of each. The
  // other gets 12 twinkles. They start at a height of 360, well above the highest hill at 190.
  for (int i = 0; i < (clear ? 26 : 12); ++i) {
    const Vec2 c(rnd.Range(20, 520), rnd.Range(360, 940));
    const float s = rnd.Range(6, clear ? 16 : 11);
    if (clear && i % 2 == 0) {
      r.Fill(Heart(c, s * 1.6f), Rgb(1.0f, 0.55f, 0.58f, rnd.Range(0.35f, 0.6f)));
    } else {
      r.Fill(Twinkle(c, s), Rgb(1, 1, 1, rnd.Range(0.55f, 0.9f)));
    }
  }
  return {std::move(r), {}};
}

// ---- The logo -----------------------------------------------------------------------------

// Words with a white outline and a soft drop shadow, filled with `fill`; false without a font.
bool StampWords(Raster& r, const WordPainter& words, const std::string& text, int px, Vec2 center,
                const Paint& fill, int outline) {
  if (!words) return false;
  const WordMask body = words(text, px, 0);
  const WordMask rim = words(text, px, outline);
  // Both masks are checked before the first stamp, so a false result means the raster is untouched
  // and Logo can paint something else in its place.
  if (body.empty() || rim.empty()) return false;
  const int bx = static_cast<int>(center.x) - body.width / 2;
  const int by = static_cast<int>(center.y) - body.height / 2;
  // Centres the rim's mask on the body's. A rim 32 pixels wider than the body starts 16 pixels to
  // its left.
  const int rx = bx - (rim.width - body.width) / 2;
  const int ry = by - (rim.height - body.height) / 2;
  // The shadow is the rim's mask once more, 12 pixels lower, and must lie under the rim and the
  // letters stamped after it.
  r.Stamp(rim.coverage, rim.width, rim.height, rx, ry - 12,
          [](Vec2) { return Rgb(0.55f, 0.33f, 0.18f, 0.45f); });
  r.Stamp(rim.coverage, rim.width, rim.height, rx, ry,
          [](Vec2) { return Rgb(1.0f, 0.99f, 0.96f); });
  r.Stamp(body.coverage, body.width, body.height, bx, by, fill);
  return true;
}

Sprite Logo(const WordPainter& words) {
  Raster r(900, 420);
  const Paint orange =
      VerticalGradient(230, Rgb(0.93f, 0.42f, 0.16f), 400, Rgb(1.0f, 0.66f, 0.28f));
  const Paint brown = VerticalGradient(20, Rgb(0.42f, 0.25f, 0.15f), 200, Rgb(0.62f, 0.40f, 0.24f));
  // Only the first word decides between words and the plain paw. If the second cannot be painted
  // it is left out and the first stays.
  const bool written = StampWords(r, words, "Paw", 196, {410, 300}, orange, 16);
  if (written) {
    StampWords(r, words, "Escape", 150, {450, 118}, brown, 14);
  } else {
    r.Fill(PawShape({450, 260}, 220), orange);
  }
  // A paw print stamped beside the first word, and a few twinkles.
  const Shape paw = PawShape({650, 330}, 118, -16);
  r.Fill(Grow(paw, 10), Rgb(1.0f, 0.99f, 0.96f));
  r.Fill(paw, orange);
  r.Fill(Twinkle({180, 360}, 26), kWhite);
  r.Fill(Twinkle({140, 300}, 14), Rgb(1, 1, 1, 0.85f));
  r.Fill(Twinkle({770, 210}, 20), kWhite);
  return {std::move(r), {}};
}

// ---- Controls -----------------------------------------------------------------------------

Sprite ButtonRound() {
  // A pill with a darker lip below and a glossy band on top; sliced so its ends stay round.
  Raster r(256, 176);
  // The corner radius equals half the height, 74, which makes the ends full half circles.
  const Shape body = RoundBox({128, 92}, {118, 74}, 74);
  r.Glow(Translate(body, {0, -8}), Rgb(0.2f, 0.1f, 0.05f, 0.25f), 6);
  r.Fill(Translate(body, {0, -8}), Rgb(0.74f, 0.74f, 0.74f));
  r.Fill(body, VerticalGradient(20, Rgb(0.90f, 0.90f, 0.90f), 166, kWhite));
  r.Fill(RoundBox({128, 130}, {96, 22}, 22), Rgb(1, 1, 1, 0.35f));
  // The borders that keep their shape when the picture is stretched. The round ends stop 10 + 74 =
  // 84 pixels in, so a border below 84 at either end would stretch part of the curve. A changed
  // radius or margin needs new borders.
  return {std::move(r), {88, 84, 88, 84}};
}

Sprite Dialog() {
  Raster r(256, 256);
  const Shape card = RoundBox({128, 132}, {112, 112}, 52);
  r.Glow(Translate(card, {0, -8}), Rgb(0.25f, 0.12f, 0.05f, 0.35f), 10);
  r.Fill(card, kWhite);
  r.Fill(Outline(RoundBox({128, 132}, {94, 94}, 38), 4), Rgb(0.93f, 0.80f, 0.66f));
  // The inner line is the tighter limit: its corners end 34 + 38 = 72 pixels in, the card's at 16
  // + 52 = 68. The borders of 100 hold both and leave 56 pixels in the middle to stretch.
  return {std::move(r), {100, 100, 100, 100}};
}

Sprite Panel() {
  Raster r(256, 256);
  const Shape card = RoundBox({128, 130}, {114, 114}, 48);
  r.Glow(Translate(card, {0, -6}), Rgb(0.25f, 0.12f, 0.05f, 0.30f), 8);
  r.Fill(card, Rgb(0.86f, 0.80f, 0.74f));
  r.Fill(RoundBox({128, 132}, {102, 102}, 38), kWhite);
  // The corners of the inner sheet end 26 + 38 = 64 pixels in, inside the borders of 96.
  return {std::move(r), {96, 96, 96, 96}};
}

Sprite RoundedRect() {
  Raster r(128, 128);
  r.Fill(RoundBox({64, 64}, {62, 62}, 30), kWhite);
  return {std::move(r), {40, 40, 40, 40}};
}

// Makes a square picture without borders. The painter is handed the side as a float, so shapes
// written as fractions of it follow a change of size.
Sprite Single(int size, const std::function<void(Raster&, float)>& paint) {
  Raster r(size, size);
  paint(r, static_cast<float>(size));
  return {std::move(r), {}};
}

// An icon: a pale disc of the tint with the symbol in full tint on it.
Sprite Icon(const std::function<Shape(const Pen&)>& symbol) {
  Raster r(192, 192);
  // One design unit is one pixel here, with the origin at the centre of the disc. The symbols must
  // stay within its radius of 90.
  const Pen pen(r, {96, 96}, 1);
  r.Fill(Circle({96, 96}, 90), Rgb(1, 1, 1, 0.22f));
  r.Fill(Outline(Circle({96, 96}, 86), 5), Rgb(1, 1, 1, 0.55f));
  pen.Fill(symbol(pen), kWhite);
  return {std::move(r), {}};
}

Shape HomeSymbol() {
  // Growing the triangle by 9 rounds its corners to match the rest of the symbol.
  const Shape roof = Grow(Polygon({{-52, 6}, {52, 6}, {0, 52}}), 9);
  const Shape house = Union(roof, RoundBox({0, -22}, {38, 34}, 8));
  const Shape chimney = RoundBox({30, 40}, {8, 16}, 3);
  // The door is cut from the finished union, so it is a hole through which the disc shows. It
  // reaches to -58, past the wall's foot at -56, and is therefore open at the bottom.
  return Subtract(Union(house, chimney), RoundBox({0, -36}, {12, 22}, 10));
}

Shape ResetSymbol() {
  // Runs from 100 to 390 degrees, 290 in all, leaving a gap of 70 between 30 and 100.
  const Shape arc = Arc({0, 0}, 40, 16, 100, 390);
  // The point on the arc where it begins, about (-6.9, 39.4), from which the arrow's head is
  // placed. It repeats the arc's radius and start angle, so the three numbers must change
  // together.
  const Vec2 tip = Vec2(std::cos(glm::radians(100.0f)), std::sin(glm::radians(100.0f))) * 40.0f;
  const Shape head =
      Grow(Polygon({tip + Vec2(-20, -22), tip + Vec2(-20, 22), tip + Vec2(-48, 0)}), 4);
  return Union(arc, Translate(head, {14, 0}));
}

Shape MenuSymbol() {
  return Union(Capsule({-36, 26}, {36, 26}, 9),
               Union(Capsule({-36, 0}, {36, 0}, 9), Capsule({-36, -26}, {36, -26}, 9)));
}

Shape BackSymbol() {
  return Union(Capsule({-30, 0}, {14, 40}, 10), Capsule({-30, 0}, {14, -40}, 10));
}

Shape CloseSymbol() {
  return Union(Capsule({-30, -30}, {30, 30}, 10), Capsule({-30, 30}, {30, -30}, 10));
}

Shape AlbumSymbol() {
  const Shape frame = RoundBox({0, 0}, {46, 38}, 10);
  const Shape picture = RoundBox({0, 0}, {34, 26}, 4);
  const Shape hills = Intersect(picture, Union(Circle({-14, -44}, 36), Circle({22, -40}, 28)));
  // The frame is hollowed first and the hills and the sun are put into the opening. Joining them
  // before the cut would remove them with it.
  return Union(Subtract(frame, picture), Union(hills, Circle({18, 12}, 8)));
}

Shape HintSymbol() {
  const Shape bulb = Union(Circle({0, 14}, 32), RoundBox({0, -14}, {16, 16}, 4));
  const Shape base = Union(Capsule({-13, -38}, {13, -38}, 6), Capsule({-8, -50}, {8, -50}, 5));
  // Icon fills the whole symbol in one colour, so the glint on the bulb can only be a cut.
  return Union(Subtract(bulb, Arc({0, 14}, 18, 6, 110, 170)), base);
}

Sprite Arrow(float degrees) {
  Raster r(128, 128);
  // The arrow is drawn pointing up and turned about the origin, which the pen puts at the centre
  // of the picture. The four directions are thus the same arrow, at 0, 90, 180 and 270 degrees.
  const Shape arrow = Rotated(
      Union(Grow(Polygon({{-38, 4}, {38, 4}, {0, 46}}), 6), RoundBox({0, -18}, {16, 30}, 8)),
      {0, 0}, degrees);
  const Pen pen(r, {64, 64}, 1);
  // The offset is applied to the arrow already turned, so the shadow falls downwards whichever way
  // it points.
  pen.Glow(Translate(arrow, {0, -5}), Rgb(0.2f, 0.1f, 0.05f, 0.25f), 5);
  pen.Fill(arrow, kWhite);
  return {std::move(r), {}};
}

Sprite Finger() {
  // A pointing hand for "tap here" hints, outlined so it reads on any background.
  Raster r(192, 192);
  const Pen pen(r, {96, 96}, 1);
  const Shape hand =
      Union(Union(RoundBox({4, -34}, {40, 38}, 26), Capsule({-10, 0}, {-10, 70}, 16)),
            Union(Capsule({12, 0}, {34, -2}, 14), Capsule({-40, -30}, {-52, 4}, 13)));
  pen.Glow(Translate(hand, {0, -6}), Rgb(0.2f, 0.1f, 0.05f, 0.25f), 6);
  // The fist, the fingers and the thumb are one union, so the outline runs round the whole hand
  // and not across it where they join.
  pen.Outlined(hand, kWhite, kCocoa, 6);
  pen.Fill(Capsule({-10, 58}, {-10, 62}, 6), Rgb(1.0f, 0.85f, 0.80f));
  return {std::move(r), {}};
}

Sprite Key() {
  Raster r(192, 192);
  const Pen pen(r, {96, 96}, 1);
  const Color line = Rgb(0.50f, 0.33f, 0.12f);
  const Shape bow = Subtract(Circle({-40, 0}, 34), Circle({-40, 0}, 14));
  const Shape blade = Union(RoundBox({24, 0}, {50, 10}, 5), Union(RoundBox({58, -18}, {8, 14}, 3),
                                                                  RoundBox({36, -14}, {7, 10}, 3)));
  // The key is laid out flat along the x axis and then tilted by 35 degrees. The highlight below
  // is turned by the same angle about the same point, and the two must stay alike for it to remain
  // on the ring.
  const Shape key = Rotated(Union(bow, blade), {0, 0}, 35);
  pen.Glow(Translate(key, {0, -6}), kShadow, 6);
  pen.Outlined(key, VerticalGradient(-60, Rgb(0.92f, 0.64f, 0.20f), 60, kGold), line, 5);
  pen.Fill(Rotated(Capsule({-62, 14}, {-50, 26}, 4), {0, 0}, 35), Rgb(1, 1, 1, 0.6f));
  return {std::move(r), {}};
}

Sprite LockOpen() {
  Raster r(192, 192);
  const Pen pen(r, {96, 96}, 1);
  const Color line = Rgb(0.40f, 0.28f, 0.14f);
  // The half ring ends at x = -54 and x = 6. Only the left end gets a stem down to the body, and
  // the right one stops at 34, above the body's top at 16, which makes the lock look open.
  const Shape shackle = Arc({-24, 34}, 30, 14, 0, 180);
  const Shape stem = Capsule({-54, 34}, {-54, 10}, 7);
  const Shape body = RoundBox({0, -26}, {54, 42}, 14);
  pen.Glow(Translate(Union(body, shackle), {0, -6}), kShadow, 6);
  pen.Outlined(Union(shackle, stem), Rgb(0.80f, 0.80f, 0.84f), line, 5);
  // The body covers the foot of the stem, so it has to follow the shackle.
  pen.Outlined(body, VerticalGradient(-68, Rgb(0.92f, 0.64f, 0.20f), 16, kGold), line, 5);
  pen.Fill(Union(Circle({0, -18}, 10), RoundBox({0, -36}, {5, 14}, 3)), Rgb(0.45f, 0.30f, 0.12f));
  return {std::move(r), {}};
}

Sprite NoticeDot() {
  Raster r(64, 64);
  r.Fill(Circle({32, 32}, 30), kWhite);
  r.Fill(Circle({32, 32}, 24), Rgb(0.95f, 0.33f, 0.28f));
  r.Fill(Ellipse({26, 40}, {8, 5}), Rgb(1, 1, 1, 0.45f));
  return {std::move(r), {}};
}

const PainterTable& Painters() {
  // Built on the first call, which the language runs once even if several threads arrive together,
  // and handed out as const. The painter threads can therefore look names up without a lock.
  static const PainterTable painters = [] {
    PainterTable table = {
        {"title_backdrop", [](const WordPainter&) { return Backdrop(false); }},
        {"title_backdrop_clear", [](const WordPainter&) { return Backdrop(true); }},
        {"title_logo", [](const WordPainter& w) { return Logo(w); }},
        {"dog_face",
         [](const WordPainter&) {
           return Single(560, [](Raster& r, float s) {
             // The face spans about 540 design units, and s / 600 fits it into the 560 pixels with
             // a margin: 270 units become 252 pixels. The origin is 12 pixels above the middle
             // because the collar and the tag hang below the head.
             PaintDog(Pen(r, {s / 2, s / 2 + 12}, s / 600));
           });
         }},
        {"dog_and_human",
         [](const WordPainter&) {
           Raster r(760, 560);
           PaintHuman(Pen(r, {250, 300}, 0.62f));
           // Second, so that the dog stands in front where the two figures meet.
           PaintDog(Pen(r, {540, 250}, 0.66f));
           r.Fill(Heart({400, 470}, 46), Rgb(1.0f, 0.50f, 0.55f));
           r.Fill(Heart({470, 520}, 24), Rgb(1.0f, 0.62f, 0.66f));
           r.Fill(Twinkle({100, 500}, 24), kWhite);
           r.Fill(Twinkle({700, 470}, 18), kWhite);
           return Sprite{std::move(r), {}};
         }},
        {"button_round", [](const WordPainter&) { return ButtonRound(); }},
        {"dialog", [](const WordPainter&) { return Dialog(); }},
        {"panel", [](const WordPainter&) { return Panel(); }},
        {"rounded_rect", [](const WordPainter&) { return RoundedRect(); }},
        {"circle",
         [](const WordPainter&) {
           return Single(128, [](Raster& r, float s) {
             r.Fill(Circle({s / 2, s / 2}, s / 2 - 2), kWhite);
           });
         }},
        {"ring",
         [](const WordPainter&) {
           return Single(128, [](Raster& r, float s) {
             r.Fill(Outline(Circle({s / 2, s / 2}, s / 2 - 10), 14), kWhite);
           });
         }},
        // The tap-target pulse: a crisp ring in a soft halo, so it reads on light and dark walls.
        {"tap_glow",
         [](const WordPainter&) {
           return Single(192, [](Raster& r, float s) {
             // The halo is six rings on the same circle, 34, 29, 24, 19, 14 and 9 pixels wide.
             // Near the circle all six overlap and add up to an alpha of about 0.43, while the
             // outermost band has only 0.09, so the light falls off in steps.
             for (int i = 0; i < 6; ++i) {
               const float width = 34.0f - 5.0f * static_cast<float>(i);
               r.Fill(Outline(Circle({s / 2, s / 2}, s / 2 - 30), width), Rgb(1, 1, 1, 0.09f));
             }
             r.Fill(Outline(Circle({s / 2, s / 2}, s / 2 - 30), 9), kWhite);
           });
         }},
        {"ring_mark",
         [](const WordPainter&) {
           return Single(64, [](Raster& r, float s) {
             r.Fill(Capsule({s / 2, 20}, {s / 2, s - 20}, 18), kWhite);
           });
         }},
        {"paw",
         [](const WordPainter&) {
           return Single(192, [](Raster& r, float s) {
             r.Fill(PawShape({s / 2, s / 2 + 4}, s * 0.9f), kWhite);
           });
         }},
        {"star",
         [](const WordPainter&) {
           return Single(192, [](Raster& r, float s) {
             r.Fill(RoundedStar({s / 2, s / 2 - 4}, s * 0.48f, s * 0.22f, 5, 10), kWhite);
           });
         }},
        {"arrow_up", [](const WordPainter&) { return Arrow(0); }},
        {"arrow_left", [](const WordPainter&) { return Arrow(90); }},
        {"arrow_down", [](const WordPainter&) { return Arrow(180); }},
        {"arrow_right", [](const WordPainter&) { return Arrow(270); }},
        {"finger", [](const WordPainter&) { return Finger(); }},
        {"icon_home",
         [](const WordPainter&) { return Icon([](const Pen&) { return HomeSymbol(); }); }},
        {"icon_reset",
         [](const WordPainter&) { return Icon([](const Pen&) { return ResetSymbol(); }); }},
        {"icon_menu",
         [](const WordPainter&) { return Icon([](const Pen&) { return MenuSymbol(); }); }},
        {"icon_back",
         [](const WordPainter&) { return Icon([](const Pen&) { return BackSymbol(); }); }},
        {"icon_album",
         [](const WordPainter&) { return Icon([](const Pen&) { return AlbumSymbol(); }); }},
        {"icon_hint",
         [](const WordPainter&) { return Icon([](const Pen&) { return HintSymbol(); }); }},
        {"icon_close",
         [](const WordPainter&) { return Icon([](const Pen&) { return CloseSymbol(); }); }},
        {"notice_dot", [](const WordPainter&) { return NoticeDot(); }},
        {"sparkle",
         [](const WordPainter&) {
           return Single(128, [](Raster& r, float s) {
             r.Glow(Circle({s / 2, s / 2}, s * 0.12f), Rgb(1, 1, 1, 0.5f), s * 0.14f);
             r.Fill(Twinkle({s / 2, s / 2}, s * 0.46f), kWhite);
           });
         }},
        {"soft_dot",
         [](const WordPainter&) {
           return Single(64, [](Raster& r, float s) {
             // The gradient reaches zero alpha exactly at the circle's radius, so the dot has no
             // visible edge.
             r.Fill(Circle({s / 2, s / 2}, s / 2),
                    RadialGradient({s / 2, s / 2}, s / 2, kWhite, Rgb(1, 1, 1, 0)));
           });
         }},
        {"bubble",
         [](const WordPainter&) {
           return Single(96, [](Raster& r, float s) {
             r.Fill(Circle({s / 2, s / 2}, s / 2 - 3), Rgb(1, 1, 1, 0.18f));
             r.Fill(Outline(Circle({s / 2, s / 2}, s / 2 - 6), 5), Rgb(1, 1, 1, 0.8f));
             r.Fill(Arc({s / 2, s / 2}, s / 2 - 18, 7, 110, 160), Rgb(1, 1, 1, 0.9f));
           });
         }},
        {"key", [](const WordPainter&) { return Key(); }},
        {"lock_open", [](const WordPainter&) { return LockOpen(); }},
        {"photo_0", [](const WordPainter&) { return Photo(0); }},
        {"photo_1", [](const WordPainter&) { return Photo(1); }},
        {"photo_2", [](const WordPainter&) { return Photo(2); }},
        {"photo_3", [](const WordPainter&) { return Photo(3); }},
        {"photo_4", [](const WordPainter&) { return Photo(4); }},
        {"photo_5", [](const WordPainter&) { return Photo(5); }},
        {"photo_6", [](const WordPainter&) { return Photo(6); }},
        {"photo_7", [](const WordPainter&) { return Photo(7); }},
        {"photo_8", [](const WordPainter&) { return Photo(8); }},
        {"photo_9", [](const WordPainter&) { return Photo(9); }},
        {"photo_locked", [](const WordPainter&) { return Photo(-1); }},
        {"heart",
         [](const WordPainter&) {
           return Single(128, [](Raster& r, float s) {
             r.Fill(Heart({s / 2, s / 2 - 4}, s * 0.66f), kWhite);
           });
         }},
    };
    // Each room's and the inventory's pictures live beside the rest of that art.
    AddItemArt(table);
    AddRoom1SinkTvArt(table);
    AddRoom1ChestHatchArt(table);
    AddRoom1OthersArt(table);
    AddRoom2Art(table);
    return table;
  }();
  return painters;
}

// Pictures painted before anyone asked, each handed out once.
class Ahead {
 public:
  // Destroying a thread that is still joinable ends the program, so it is joined here while the
  // mutex and the slots it uses still exist.
  ~Ahead() { Join(); }

  void Start(const std::vector<std::string>& names) {
    // One batch at a time: this waits for an earlier one to finish, which may take as long as its
    // painting. Start must not run on two threads at once, because storing a new thread over a
    // joinable one ends the program.
    Join();
    std::vector<std::string> queued;
    {
      const std::lock_guard lock(mutex_);
      for (const std::string& name : names) {
        // The logo's words need the font, which only the renderer's thread holds.
        if (name == "title_logo" || !Painters().count(name)) continue;
        // A name that already has a slot, from a repeat in the list or an earlier batch not yet
        // taken, is not queued again.
        if (slots_.try_emplace(name).second) queued.push_back(name);
      }
    }
    if (queued.empty()) return;
    std::thread painter;
    try {
      painter = std::thread([this, queued = std::move(queued)] {
        ParallelOptions options;
        // With 8 threads 7 paint, and with a single one the count stays at 1 instead of falling to
        // 0.
        options.maxThreads = std::max(1u, ParallelThreads() - 1);  // one core opens the window
        ParallelFor(
            queued.size(), [&](size_t i) { Paint(queued[i]); }, options);
      });
    } catch (const std::system_error&) {
      // No thread: each is painted when asked for, as without this.
      const std::lock_guard lock(mutex_);
      slots_.clear();
      return;
    }
    // The painters are already running at this point. If another thread has meanwhile taken the
    // last picture, it found no thread to join, and the next Start or the destructor joins this
    // one.
    const std::lock_guard lock(mutex_);
    thread_ = std::move(painter);
  }

  // The picture painted ahead, once; nullopt when there is none (or it is not yet begun: then
  // the caller paints it).
  std::optional<Sprite> Take(std::string_view name) {
    std::unique_lock lock(mutex_);
    auto it = slots_.find(name);
    if (it == slots_.end()) return std::nullopt;
    // Not begun yet: removing the slot makes the painter skip the name, and the caller paints it
    // at once instead of waiting behind the rest of the queue.
    if (it->second.state == State::Queued) {
      slots_.erase(it);
      JoinWhenIdle(lock);
      return std::nullopt;
    }
    // Someone is painting it, and waiting for the rest of that work is shorter than starting over.
    // The slot is looked up again on each wake, because a failed painting or another Take may have
    // removed it and left the iterator invalid.
    changed_.wait(lock, [&] {
      it = slots_.find(name);
      return it == slots_.end() || it->second.state == State::Done;
    });
    if (it == slots_.end()) return std::nullopt;
    Sprite sprite = std::move(it->second.sprite);
    slots_.erase(it);
    // The lock is released in here, so the slots must not be touched afterwards. The picture was
    // moved out before.
    JoinWhenIdle(lock);
    return sprite;
  }

 private:
  // A slot goes from Queued to Busy to Done. It disappears when its picture is taken, when Take
  // claims it while queued, or when the painting fails.
  enum class State { Queued, Busy, Done };
  struct Slot {
    State state = State::Queued;
    Sprite sprite;  // once Done
  };

  void Paint(const std::string& name) {
    {
      // The lock covers only the claim. The painting itself runs without it, so the other painters
      // and Take are not held up meanwhile.
      const std::lock_guard lock(mutex_);
      const auto it = slots_.find(name);
      // Take was quicker and the caller is painting this one itself.
      if (it == slots_.end() || it->second.state != State::Queued) return;
      it->second.state = State::Busy;
    }
    std::optional<Sprite> sprite;
    try {
      // The name is known to be in the table, as Start queues no other. It gets an empty word
      // painter, which is why Start leaves out the logo.
      sprite = Painters().find(name)->second(WordPainter{});
    } catch (const std::bad_alloc&) {
      sprite.reset();
    }
    const std::lock_guard lock(mutex_);
    // No check for a missing slot is needed: Take removes only queued or finished ones, and Start
    // clears them only after the previous painters are joined. A Busy slot therefore stays until
    // its own painter changes it.
    const auto it = slots_.find(name);
    if (sprite) {
      it->second.sprite = std::move(*sprite);
      it->second.state = State::Done;
    } else {
      slots_.erase(it);  // the one who asks tries again
    }
    // All are woken, since the waiting threads may each want a different picture and one alone
    // could be the wrong one. This is done after a failure too, or whoever waits for that name
    // would sleep on.
    changed_.notify_all();
  }

  // Once the last is taken the thread has nothing left to do: joined here, not at exit.
  void JoinWhenIdle(std::unique_lock<std::mutex>& lock) {
    // Expects the lock to be held and returns with it released. Moving the thread out under the
    // lock means that only one caller gets to join it.
    std::thread done;
    if (slots_.empty()) done = std::move(thread_);
    // Must come before the join: the painters still lock the mutex to look up names that were
    // taken from the queue, and would wait for this thread while it waits for them.
    lock.unlock();
    if (done.joinable()) done.join();
  }

  void Join() {
    std::thread painter;
    {
      // Taken out under the lock and joined without it, for the same reason as in JoinWhenIdle.
      const std::lock_guard lock(mutex_);
      painter = std::move(thread_);
    }
    if (painter.joinable()) painter.join();
  }

  // Guards the slots and the thread handle.
  std::mutex mutex_;
  std::condition_variable changed_;
  // The transparent comparison lets Take search by string_view without building a string.
  std::map<std::string, Slot, std::less<>> slots_;
  std::thread thread_;
};

Ahead& PaintedAhead() {
  Painters();  // made first, so that it outlives the painters at exit
  static Ahead ahead;
  return ahead;
}

}  // namespace

// Returns while the pictures are still being painted, unless an earlier batch has to be waited for
// first. They are collected through PaintSprite.
void PaintAhead(const std::vector<std::string>& names) { PaintedAhead().Start(names); }

// Lists the names in the painter table, including those added by the item and room functions, so a
// new entry there appears here by itself.
const std::vector<std::string>& SpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, painter] : Painters()) out.push_back(name);
    return out;
  }();
  return names;
}

std::optional<Sprite> PaintSprite(std::string_view name, const WordPainter& words) {
  const auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  // Waits if the picture is being painted at this moment. One painted ahead is given away once,
  // and a second request for the same name paints it anew on the calling thread.
  if (std::optional<Sprite> ready = PaintedAhead().Take(name)) return ready;
  return it->second(words);
}

Raster PaintIcon(int size) {
  Raster r(size, size);
  const float s = static_cast<float>(size);
  // The tile leaves 0.04 of the side free all round, about 10 pixels at a size of 256. The
  // measures are fractions of the side, so one drawing serves different icon sizes.
  const Shape tile = RoundBox({s / 2, s / 2}, {s * 0.46f, s * 0.46f}, s * 0.2f);
  r.Glow(Translate(tile, {0, -s * 0.015f}), Rgb(0.3f, 0.15f, 0.05f, 0.35f), s * 0.02f);
  r.Fill(tile,
         VerticalGradient(s * 0.05f, Rgb(0.95f, 0.55f, 0.24f), s * 0.95f, Rgb(1.0f, 0.78f, 0.46f)));
  PaintSunburst(r, {s / 2, s / 2}, 12, s * 0.6f, Rgb(1, 1, 1, 0.18f));
  // Keep the rays inside the tile's rounded corners.
  Raster clipped(size, size);
  // The tile alone in white serves as a mask: its alpha is 1 inside, 0 outside and in between
  // along the edge. The rays need it because they reach 0.6 of the side from the centre and the
  // tile only 0.46.
  clipped.Fill(tile, kWhite);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) r.At(x, y) *= clipped.At(x, y).w;
  }
  // Painted after the clipping, so the mask does not touch it. At a size of 256 one design unit is
  // about 0.35 pixels, which keeps the dog within the tile.
  PaintDog(Pen(r, {s / 2, s * 0.53f}, s / 740), true);
  return r;
}

}  // namespace paw::window
