/*
 * Paints the interface pictures in code, from shapes described by distance functions, onto rasters
 * whose y axis points up. PaintSprite looks a name up in the Painters table and runs its painter,
 * which fills a fresh raster from back to front and returns it with the borders used for slicing.
 * Larger figures are drawn through a Pen, which maps design units around an origin to pixels,
 * while simpler pictures work in pixels directly. Scattered decorations come from fixed seeds, so
 * they repeat from run to run. PaintIcon is separate from the table and reuses the same dog and
 * sunburst.
 */
#include "platform/window/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace paw::window {
namespace {

Color Rgb(float r, float g, float b, float a = 1) {
  return {r, g, b, a};
}

// The warm palette every picture draws from.
const Color kWhite = Rgb(1, 1, 1);
const Color kCream = Rgb(1.0f, 0.96f, 0.88f);
const Color kCocoa = Rgb(0.27f, 0.18f, 0.13f);
const Color kPink = Rgb(1.0f, 0.60f, 0.62f);
const Color kTongue = Rgb(0.97f, 0.50f, 0.55f);
const Color kGold = Rgb(0.98f, 0.80f, 0.34f);
const Color kShadow = Rgb(0.35f, 0.20f, 0.10f, 0.22f);

// Scales the alpha already there instead of replacing it: 0.4 with a factor of 0.5 becomes 0.2.
Color WithAlpha(Color c, float a) {
  return {c.x, c.y, c.z, c.w * a};
}

// Paints shapes given in design units: `unit` pixels per unit, origin at `center`, y up.
class Pen {
 public:
  // The pen keeps a reference to the raster, so the raster must outlive it.
  Pen(Raster& raster, Vec2 center, float unit) : r_(raster), c_(center), u_(unit) {}

  // Pixels are converted to design units before the distance is asked for, and the answer is
  // scaled back to pixels. With a unit of 0.5, a point 10 pixels from the centre is looked up at
  // 20 units, and a distance of 6 units returns as 3 pixels. The bounds lo and hi take the same
  // mapping and must stay in step with it.
  Shape Place(const Shape& s) const {
    const Vec2 c = c_;
    const float u = u_;
    // The function captures copies, so the placed shape does not depend on the pen or on the shape
    // it came from.
    return {[d = s.distance, c, u](Vec2 p) { return d((p - c) / u) * u; }, c + s.lo * u,
            c + s.hi * u};
  }
  void Fill(const Shape& s, Color color) const { r_.Fill(Place(s), color); }
  void Fill(const Shape& s, const Paint& designPaint) const {
    const Vec2 c = c_;
    const float u = u_;
    // The paint is given design coordinates too, so gradient stops can be written in the same
    // units as the shapes.
    r_.Fill(Place(s), [&designPaint, c, u](Vec2 p) { return designPaint((p - c) / u); });
  }
  // The blur is a length and has to scale with the pen like the shape.
  void Glow(const Shape& s, Color color, float blur) const { r_.Glow(Place(s), color, blur * u_); }
  // The shape with an outline band of `width` under it.
  void Outlined(const Shape& s, Color fill, Color line, float width) const {
    // The grown shape goes down first and the fill covers its middle, leaving only the band in
    // view. The band lies outside the shape, so an outline makes the figure larger by `width` on
    // each side.
    Fill(Grow(s, width), line);
    Fill(s, fill);
  }
  void Outlined(const Shape& s, const Paint& fill, Color line, float width) const {
    Fill(Grow(s, width), line);
    Fill(s, fill);
  }

 private:
  Raster& r_;
  Vec2 c_;
  float u_;
};

// A small deterministic generator for scattered decorations.
class Scatter {
 public:
  // The shift and xor steps can never leave a state of 0, so a seed of 0 is replaced.
  explicit Scatter(uint32_t seed) : s_(seed ? seed : 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The low 24 bits, divided by 2 to the 24th, give a value from 0 up to but not including 1; a
    // float holds 24 bits exactly.
    return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  // Each call advances the generator, so adding or removing a call changes every later decoration
  // from the same seed.
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t s_;
};

// A paw print one unit across, toes up, turned by `degrees`.
Shape PawShape(Vec2 center, float size, float degrees = 0) {
  // Offsets are fractions of the print's size: (0.34, 0.12) at size 100 is 34 right and 12 up.
  const auto at = [&](float x, float y) { return center + Vec2(x, y) * size; };
  // A bell-shaped pad under four oval toes fanned over it.
  Shape pad = Union(Ellipse(at(0, -0.22f), Vec2(0.29f, 0.21f) * size),
                    Ellipse(at(0, -0.08f), Vec2(0.18f, 0.16f) * size));
  // Each row is an x offset, a y offset and a tilt in degrees. The left and right toes mirror each
  // other in x and tilt.
  const float toe[4][3] = {
      {-0.34f, 0.12f, 28}, {-0.12f, 0.31f, 8}, {0.12f, 0.31f, -8}, {0.34f, 0.12f, -28}};
  for (const auto& t : toe) {
    // Each toe tilts around its own centre here; the finished print is turned as a whole around
    // `center` afterwards.
    pad = Union(std::move(pad), Rotated(Ellipse(at(t[0], t[1]), Vec2(0.105f, 0.135f) * size),
                                        at(t[0], t[1]), t[2]));
  }
  return Rotated(std::move(pad), center, degrees);
}

// The star is made smaller first and then grown by `round`, which rounds the tips without
// enlarging it. An outer radius of 92 with a rounding of 10 builds a star of 82 and grows it back
// to 92.
Shape RoundedStar(Vec2 center, float outer, float inner, int points, float round) {
  return Grow(Star(center, outer - round, inner - round * 0.5f, points), round);
}

// A four-pointed twinkle.
Shape Twinkle(Vec2 center, float size) {
  return Grow(Star(center, size, size * 0.22f, 4), size * 0.04f);
}

// ---- The dog, the human and the backdrops -------------------------------------------------

// The dog's face in design units of about +-270, centred on the pen's origin.
void PaintDog(const Pen& pen, bool sticker = true) {
  const Shape earL = Rotated(Ellipse({-168, 28}, {68, 122}), {-168, 28}, -22);
  const Shape earR = Rotated(Ellipse({168, 28}, {68, 122}), {168, 28}, 22);
  // A second, wider and lower ellipse gives the head its cheeks.
  const Shape head = Union(Ellipse({0, 0}, {172, 160}), Ellipse({0, -52}, {188, 112}));
  const Shape collar = RoundBox({0, -170}, {118, 20}, 20);
  const Shape tag = Circle({0, -202}, 24);
  if (sticker) {
    // All the parts are joined before growing, so a single white border runs around the figure and
    // not around each part.
    const Shape silhouette = Union(Union(earL, earR), Union(head, Union(collar, tag)));
    // The shadow is the bordered silhouette moved 12 units down; the white fill that follows
    // covers all but its lower edge.
    pen.Glow(Translate(Grow(silhouette, 16), {0, -12}), kShadow, 14);
    pen.Fill(Grow(silhouette, 16), kWhite);
  }
  const Color line = Rgb(0.45f, 0.28f, 0.17f);
  // From here on the order is the layering: the tag hangs over the collar, and the head, painted
  // later, hides the collar's top and the inner parts of the ears.
  pen.Outlined(collar, Rgb(0.93f, 0.36f, 0.32f), line, 5);
  pen.Fill(RoundBox({0, -160}, {110, 5}, 5), Rgb(1, 1, 1, 0.35f));
  // The gradient spans the tag exactly: its centre at -202 and radius of 24 give -226 to -178.
  pen.Outlined(tag, VerticalGradient(-226, Rgb(0.93f, 0.68f, 0.22f), -178, kGold), line, 5);
  pen.Fill(Circle({-7, -194}, 6), Rgb(1, 1, 1, 0.7f));
  const Color ear = Rgb(0.66f, 0.42f, 0.25f);
  pen.Outlined(earL, ear, line, 5);
  pen.Outlined(earR, ear, line, 5);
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
    // The position is mirrored by `side` but the +8 is not, so the highlights sit at 86 and -70
    // and both eyes catch light from the same direction.
    pen.Fill(Circle({side * 78 + 8, 21}, 9), kWhite);
    pen.Fill(Circle({side * 78 - 7, -4}, 4), Rgb(1, 1, 1, 0.85f));
    pen.Fill(Ellipse({side * 124, -52}, {30, 17}), WithAlpha(kPink, 0.55f));
  }
  // Tongue under a little "w" of a mouth.
  pen.Fill(Ellipse({0, -112}, {21, 27}), kTongue);
  pen.Fill(Capsule({0, -98}, {0, -120}, 2.5f), Rgb(0.85f, 0.36f, 0.42f));
  pen.Fill(Capsule({0, -60}, {0, -80}, 4), kCocoa);
  // Angles from 190 to 350 trace the lower half of a circle. Two such arcs of radius 21, centred
  // at -21 and 21, meet at x = 0 under the line from the nose.
  pen.Fill(Arc({-21, -80}, 21, 8, 190, 350), kCocoa);
  pen.Fill(Arc({21, -80}, 21, 8, 190, 350), kCocoa);
  // The nose comes after the mouth so that it covers the top of the line leading down to it.
  pen.Fill(Ellipse({0, -42}, {38, 25}), kCocoa);
  pen.Fill(Ellipse({-11, -34}, {12, 6}), Rgb(1, 1, 1, 0.55f));
}

// The human friend: a round face, soft hair, closed happy eyes.
void PaintHuman(const Pen& pen) {
  const Color line = Rgb(0.42f, 0.27f, 0.18f);
  const Shape hairBack = Union(Ellipse({0, 20}, {170, 172}), RoundBox({0, -40}, {160, 90}, 60));
  const Shape face = Ellipse({0, -10}, {140, 148});
  const Shape body = RoundBox({0, -230}, {150, 90}, 70);
  // The face is left out because it lies in front of the hair and body, which already set the
  // outer contour.
  const Shape silhouette = Union(hairBack, body);
  pen.Glow(Translate(Grow(silhouette, 16), {0, -12}), kShadow, 14);
  pen.Fill(Grow(silhouette, 16), kWhite);
  pen.Outlined(body,
               VerticalGradient(-320, Rgb(0.42f, 0.64f, 0.70f), -150, Rgb(0.55f, 0.76f, 0.80f)),
               line, 5);
  // Hair is painted after the body and before the face, so it falls over the shoulders and frames
  // the face.
  pen.Outlined(hairBack, Rgb(0.42f, 0.28f, 0.20f), line, 5);
  pen.Outlined(face, VerticalGradient(-150, Rgb(1.0f, 0.80f, 0.66f), 130, Rgb(1.0f, 0.88f, 0.76f)),
               line, 5);
  // Fringe over the forehead.
  const Shape fringe =
      Intersect(Ellipse({0, 30}, {165, 150}),
                Subtract(Ellipse({0, 150}, {170, 100}), Ellipse({60, 40}, {120, 60})));
  // The fringe is confined to an ellipse close to the hair's outline, and the ellipse cut from it
  // sits right of the middle, which makes the parting lopsided.
  pen.Fill(fringe, Rgb(0.42f, 0.28f, 0.20f));
  pen.Fill(Ellipse({-40, 120}, {40, 14}), Rgb(1, 1, 1, 0.18f));
  for (const float side : {-1.0f, 1.0f}) {
    // Arcs over the upper half of a circle, 20 to 160 degrees, read as eyes closed in a smile.
    pen.Fill(Arc({side * 52, -8}, 20, 9, 20, 160), kCocoa);
    pen.Fill(Ellipse({side * 88, -52}, {28, 16}), WithAlpha(kPink, 0.6f));
  }
  // The box's top edge is at -86 + 24 = -62, level with the circle's centre, so the intersection
  // leaves just the lower half of the disc.
  pen.Fill(Intersect(Circle({0, -62}, 34), RoundBox({0, -86}, {40, 24}, 0)),
           Rgb(0.80f, 0.32f, 0.34f));
  // Intersecting with the mouth's own circle keeps the tongue from spilling over the lip.
  pen.Fill(Intersect(Circle({0, -62}, 34), Circle({0, -110}, 30)), kTongue);
}

// Covers the whole raster with a staggered grid of prints. Rows are 0.87 of the spacing apart and
// odd rows start half a step in: at a spacing of 118, that is about 103 pixels between rows and a
// shift of 59.
void PaintPawPattern(Raster& r, float spacing, float size, Color color, uint32_t seed) {
  Scatter rnd(seed);
  int row = 0;
  // Both loops run up to one spacing past the edge, so prints that only partly reach into the
  // picture are drawn too.
  for (float y = spacing * 0.5f; y < static_cast<float>(r.height()) + spacing;
       y += spacing * 0.87f, ++row) {
    for (float x = (row % 2) * spacing * 0.5f; x < static_cast<float>(r.width()) + spacing;
         x += spacing) {
      const Vec2 c(x + rnd.Range(-0.15f, 0.15f) * spacing, y + rnd.Range(-0.15f, 0.15f) * spacing);
      // Size and angle vary as well as position, which hides the regular grid.
      r.Fill(PawShape(c, size * rnd.Range(0.8f, 1.1f), rnd.Range(-35, 35)), color);
    }
  }
}

// Soft rays from a point, lighter towards the centre.
void PaintSunburst(Raster& r, Vec2 center, int rays, float length, Color color) {
  // Each ray fills the first half of its slot and leaves the other half empty: 18 rays give slots
  // of 20 degrees, each a 10 degree wedge and a 10 degree gap.
  for (int i = 0; i < rays; ++i) {
    const float a0 = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(rays));
    const float a1 =
        glm::radians(360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(rays));
    const Shape wedge = Polygon({center, center + length * Vec2(std::cos(a0), std::sin(a0)),
                                 center + length * Vec2(std::cos(a1), std::sin(a1))});
    // The gradient ends in the same colour at zero alpha, so rays fade out before the wedge's
    // straight outer edge could show.
    r.Fill(wedge, RadialGradient(center, length, color, WithAlpha(color, 0)));
  }
}

Sprite Backdrop(bool clear) {
  // Drawn at half the reference size; the picture is soft enough to be stretched.
  Raster r(540, 960);
  const Color top = clear ? Rgb(1.0f, 0.86f, 0.80f) : Rgb(1.0f, 0.93f, 0.81f);
  const Color bottom = clear ? Rgb(1.0f, 0.93f, 0.78f) : Rgb(0.99f, 0.84f, 0.64f);
  // With y up, the gradient runs from `bottom` at 0 to `top` at 960.
  r.FillAll(VerticalGradient(0, bottom, 960, top));
  const Vec2 glow(270, 500);
  // The glow reaches zero alpha at the radius of the circle it fills, so no rim is visible.
  r.Fill(Circle(glow, 420),
         RadialGradient(glow, 420, Rgb(1, 0.99f, 0.94f, 0.9f), Rgb(1, 0.98f, 0.9f, 0)));
  PaintSunburst(r, glow, 18, 620, Rgb(1, 1, 1, clear ? 0.30f : 0.22f));
  // These prints go down before the hills, which cover the ones at the foot of the picture.
  PaintPawPattern(r, 118, 34,
                  clear ? Rgb(0.85f, 0.45f, 0.45f, 0.07f) : Rgb(0.62f, 0.40f, 0.22f, 0.07f),
                  clear ? 7 : 3);
  // Rolling hills at the foot of the screen, where the buttons stand.
  r.Fill(Union(Circle({60, -330}, 520), Circle({560, -380}, 540)),
         VerticalGradient(0, Rgb(0.93f, 0.67f, 0.43f), 200, Rgb(0.96f, 0.76f, 0.52f)));
  // The nearer hills are huge circles centred below the picture, so only their caps show: -470 +
  // 560 puts one top at y = 90, in front of the farther hills that rise to 190.
  r.Fill(Union(Circle({-40, -470}, 560), Circle({470, -520}, 580)),
         VerticalGradient(0, Rgb(0.86f, 0.58f, 0.36f), 90, Rgb(0.91f, 0.64f, 0.41f)));
  // This finer, fainter pattern is laid over the entire picture, sky included, not over the hills
  // alone.
  PaintPawPattern(r, 80, 22, Rgb(1, 1, 1, 0.10f), 11);
  // Twinkles (and on the clear screen, hearts) drift in the sky above the hills.
  Scatter rnd(clear ? 21 : 5);
  for (int i = 0; i < (clear ? 26 : 12); ++i) {
    // The lowest centre is at 360, well above the highest hill at 190.
    const Vec2 c(rnd.Range(20, 520), rnd.Range(360, 940));
    const float s = rnd.Range(6, clear ? 16 : 11);
    // On the clear screen even indices become hearts, so the 26 decorations split into 13 hearts
    // and 13 twinkles.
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
  // An empty painter means there is no font. Both this check and the one for empty masks come
  // before any stamping, so a false result leaves the raster untouched for a fallback.
  if (!words) return false;
  const WordMask body = words(text, px, 0);
  const WordMask rim = words(text, px, outline);
  if (body.empty() || rim.empty()) return false;
  const int bx = static_cast<int>(center.x) - body.width / 2;
  const int by = static_cast<int>(center.y) - body.height / 2;
  // The rim mask is larger than the body mask, so it starts half the difference further out to
  // stay concentric: a body 300 wide inside a rim 332 wide puts the rim 16 pixels to the left.
  const int rx = bx - (rim.width - body.width) / 2;
  const int ry = by - (rim.height - body.height) / 2;
  // The shadow reuses the rim's shape 12 pixels lower. The rim and then the letters are stamped
  // over it, so this order must stay.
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
  // The first word decides for the whole logo: when it cannot be written, the second is not tried
  // and a large paw print takes their place.
  const bool written = StampWords(r, words, "Paw", 196, {410, 300}, orange, 16);
  if (written) {
    StampWords(r, words, "Escape", 150, {450, 118}, brown, 14);
  } else {
    r.Fill(PawShape({450, 260}, 220), orange);
  }
  // A paw print stamped beside the first word, and a few twinkles.
  const Shape paw = PawShape({650, 330}, 118, -16);
  // The pale grown copy gives the print the same kind of rim as the letters.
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
  // The corner radius equals the half height of 74, which turns the short sides into half circles.
  const Shape body = RoundBox({128, 92}, {118, 74}, 74);
  r.Glow(Translate(body, {0, -8}), Rgb(0.2f, 0.1f, 0.05f, 0.25f), 6);
  // The lip is the same pill 8 pixels lower; the body painted next hides all but its bottom edge.
  r.Fill(Translate(body, {0, -8}), Rgb(0.74f, 0.74f, 0.74f));
  r.Fill(body, VerticalGradient(20, Rgb(0.90f, 0.90f, 0.90f), 166, kWhite));
  r.Fill(RoundBox({128, 130}, {96, 22}, 22), Rgb(1, 1, 1, 0.35f));
  // The round ends run 74 pixels in from x = 10, to x = 84, so borders of 84 and 88 hold them
  // whole. Enlarging the radius means enlarging these too.
  return {std::move(r), {88, 84, 88, 84}};
}

Sprite Dialog() {
  Raster r(256, 256);
  const Shape card = RoundBox({128, 132}, {112, 112}, 52);
  r.Glow(Translate(card, {0, -8}), Rgb(0.25f, 0.12f, 0.05f, 0.35f), 10);
  r.Fill(card, kWhite);
  // The inset line has a smaller corner radius than the card, so its corners follow the card's.
  r.Fill(Outline(RoundBox({128, 132}, {94, 94}, 38), 4), Rgb(0.93f, 0.80f, 0.66f));
  // The inset line's corners end at most 76 pixels in (38 + 38), inside the 100 pixel borders, and
  // 56 pixels are left in the middle to stretch.
  return {std::move(r), {100, 100, 100, 100}};
}

Sprite Panel() {
  Raster r(256, 256);
  const Shape card = RoundBox({128, 130}, {114, 114}, 48);
  r.Glow(Translate(card, {0, -6}), Rgb(0.25f, 0.12f, 0.05f, 0.30f), 8);
  r.Fill(card, Rgb(0.86f, 0.80f, 0.74f));
  // The white face is 12 units smaller than the card and 2 higher, which leaves a rim of 14 at the
  // bottom and 10 at the top and gives the panel some thickness.
  r.Fill(RoundBox({128, 132}, {102, 102}, 38), kWhite);
  return {std::move(r), {96, 96, 96, 96}};
}

Sprite RoundedRect() {
  Raster r(128, 128);
  r.Fill(RoundBox({64, 64}, {62, 62}, 30), kWhite);
  // Corners end at 2 + 30 = 32, within the borders of 40.
  return {std::move(r), {40, 40, 40, 40}};
}

// Makes a square, unsliced picture. The painter receives the side as a float so that it can place
// its shapes in fractions of it.
Sprite Single(int size, const std::function<void(Raster&, float)>& paint) {
  Raster r(size, size);
  paint(r, static_cast<float>(size));
  return {std::move(r), {}};
}

// An icon: a pale disc of the tint with the symbol in full tint on it.
Sprite Icon(const std::function<Shape(const Pen&)>& symbol) {
  Raster r(192, 192);
  // The origin is the disc's centre and one unit is one pixel, so symbols are designed around (0,
  // 0) and have to stay within the radius of 90.
  const Pen pen(r, {96, 96}, 1);
  r.Fill(Circle({96, 96}, 90), Rgb(1, 1, 1, 0.22f));
  r.Fill(Outline(Circle({96, 96}, 86), 5), Rgb(1, 1, 1, 0.55f));
  pen.Fill(symbol(pen), kWhite);
  return {std::move(r), {}};
}

Shape HomeSymbol() {
  // Growing the triangle by 9 rounds its corners and lets the roof overhang the walls.
  const Shape roof = Grow(Polygon({{-52, 6}, {52, 6}, {0, 52}}), 9);
  const Shape house = Union(roof, RoundBox({0, -22}, {38, 34}, 8));
  const Shape chimney = RoundBox({30, 40}, {8, 16}, 3);
  // The door is cut out, so the disc shows through it. It reaches down to -58, past the wall's
  // foot at -56, and so leaves no sill.
  return Subtract(Union(house, chimney), RoundBox({0, -36}, {12, 22}, 10));
}

Shape ResetSymbol() {
  // Running to 390 carries the arc 30 degrees past a full turn; it covers 290 degrees and leaves a
  // gap of 70.
  const Shape arc = Arc({0, 0}, 40, 16, 100, 390);
  // This is the arc's starting point, about (-7, 39). The 100 degrees and radius of 40 repeat the
  // arc's values and must change with them.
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
  // The hills are circles centred below the picture, clipped to the window so that only their tops
  // show.
  const Shape hills = Intersect(picture, Union(Circle({-14, -44}, 36), Circle({22, -40}, 28)));
  // The window is cut from the frame first; the hills and sun are then added inside the opening.
  return Union(Subtract(frame, picture), Union(hills, Circle({18, 12}, 8)));
}

Shape HintSymbol() {
  const Shape bulb = Union(Circle({0, 14}, 32), RoundBox({0, -14}, {16, 16}, 4));
  const Shape base = Union(Capsule({-13, -38}, {13, -38}, 6), Capsule({-8, -50}, {8, -50}, 5));
  // The highlight is a gap in the bulb, since the symbol is filled with a single colour.
  return Union(Subtract(bulb, Arc({0, 14}, 18, 6, 110, 170)), base);
}

Sprite Arrow(float degrees) {
  Raster r(128, 128);
  // The arrow is designed pointing up and turned here. Its shadow is shifted after the turn, so it
  // falls downwards whichever way the arrow points.
  const Shape arrow = Rotated(
      Union(Grow(Polygon({{-38, 4}, {38, 4}, {0, 46}}), 6), RoundBox({0, -18}, {16, 30}, 8)),
      {0, 0}, degrees);
  const Pen pen(r, {64, 64}, 1);
  pen.Glow(Translate(arrow, {0, -5}), Rgb(0.2f, 0.1f, 0.05f, 0.25f), 5);
  pen.Fill(arrow, kWhite);
  return {std::move(r), {}};
}

Sprite Finger() {
  // A pointing hand for "tap here" hints, outlined so it reads on any background.
  Raster r(192, 192);
  const Pen pen(r, {96, 96}, 1);
  // Palm and fingers are joined into one shape before outlining, so no lines run between them. The
  // fingertip reaches 70 + 16 + 6 = 92 with its outline, just inside the 96 units available.
  const Shape hand =
      Union(Union(RoundBox({4, -34}, {40, 38}, 26), Capsule({-10, 0}, {-10, 70}, 16)),
            Union(Capsule({12, 0}, {34, -2}, 14), Capsule({-40, -30}, {-52, 4}, 13)));
  pen.Glow(Translate(hand, {0, -6}), Rgb(0.2f, 0.1f, 0.05f, 0.25f), 6);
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
  // The key is built lying flat and turned as one piece, which keeps the coordinates of its teeth
  // simple.
  const Shape key = Rotated(Union(bow, blade), {0, 0}, 35);
  pen.Glow(Translate(key, {0, -6}), kShadow, 6);
  pen.Outlined(key, VerticalGradient(-60, Rgb(0.92f, 0.64f, 0.20f), 60, kGold), line, 5);
  // The highlight is placed on the flat key's ring and needs the same turn around the same point
  // to stay on it.
  pen.Fill(Rotated(Capsule({-62, 14}, {-50, 26}, 4), {0, 0}, 35), Rgb(1, 1, 1, 0.6f));
  return {std::move(r), {}};
}

Sprite LockOpen() {
  Raster r(192, 192);
  const Pen pen(r, {96, 96}, 1);
  const Color line = Rgb(0.40f, 0.28f, 0.14f);
  // The half circle ends at x = -54 and x = 6, both at y = 34. The stem carries the left end down
  // into the body, while the right end hangs above the body's top at 16, and this makes the lock
  // look open.
  const Shape shackle = Arc({-24, 34}, 30, 14, 0, 180);
  const Shape stem = Capsule({-54, 34}, {-54, 10}, 7);
  const Shape body = RoundBox({0, -26}, {54, 42}, 14);
  pen.Glow(Translate(Union(body, shackle), {0, -6}), kShadow, 6);
  pen.Outlined(Union(shackle, stem), Rgb(0.80f, 0.80f, 0.84f), line, 5);
  // The body is painted after the shackle and hides the foot of the stem.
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

using Painter = std::function<std::optional<Sprite>(const WordPainter&)>;

// The table is built on first use and kept. The transparent comparison std::less<> lets
// PaintSprite search with a string_view without making a string, and the map keeps the names
// sorted and unique.
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters = {
      {"title_backdrop", [](const WordPainter&) { return Backdrop(false); }},
      {"title_backdrop_clear", [](const WordPainter&) { return Backdrop(true); }},
      {"title_logo", [](const WordPainter& w) { return Logo(w); }},
      {"dog_face",
       [](const WordPainter&) {
         return Single(560, [](Raster& r, float s) {
           // At s / 600 the 560 pixel picture is 600 design units wide, so a face reaching about
           // 270 to each side keeps a margin.
           PaintDog(Pen(r, {s / 2, s / 2 + 12}, s / 600));
         });
       }},
      {"dog_and_human",
       [](const WordPainter&) {
         Raster r(760, 560);
         PaintHuman(Pen(r, {250, 300}, 0.62f));
         // The dog is painted second, so it stands in front wherever the two figures overlap.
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
           // The fade ends at zero exactly at the circle's edge, which leaves no hard border.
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
      {"heart",
       [](const WordPainter&) {
         return Single(128, [](Raster& r, float s) {
           r.Fill(Heart({s / 2, s / 2 - 4}, s * 0.66f), kWhite);
         });
       }},
  };
  return painters;
}

}  // namespace

const std::vector<std::string>& SpriteNames() {
  // Collected once from the table, so the names come in alphabetical order and a new painter is
  // listed without further work.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, painter] : Painters()) out.push_back(name);
    return out;
  }();
  return names;
}

// An unknown name gives an empty result. Each call paints the picture again, and `words` matters
// only to the logo, which copes with an empty one.
std::optional<Sprite> PaintSprite(std::string_view name, const WordPainter& words) {
  const auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  return it->second(words);
}

Raster PaintIcon(int size) {
  Raster r(size, size);
  // Every length below is a fraction of the size, so the icon keeps its proportions at any
  // resolution.
  const float s = static_cast<float>(size);
  const Shape tile = RoundBox({s / 2, s / 2}, {s * 0.46f, s * 0.46f}, s * 0.2f);
  r.Glow(Translate(tile, {0, -s * 0.015f}), Rgb(0.3f, 0.15f, 0.05f, 0.35f), s * 0.02f);
  r.Fill(tile,
         VerticalGradient(s * 0.05f, Rgb(0.95f, 0.55f, 0.24f), s * 0.95f, Rgb(1.0f, 0.78f, 0.46f)));
  // The rays reach 0.6 of the size from the middle, past the tile's sides at 0.46, which is why
  // they need clipping.
  PaintSunburst(r, {s / 2, s / 2}, 12, s * 0.6f, Rgb(1, 1, 1, 0.18f));
  // Keep the rays inside the tile's rounded corners.
  Raster clipped(size, size);
  clipped.Fill(tile, kWhite);
  for (int y = 0; y < size; ++y) {
    // The white tile's alpha serves as a mask: 1 inside keeps a pixel, 0 outside clears it.
    for (int x = 0; x < size; ++x) r.At(x, y) *= clipped.At(x, y).w;
  }
  // The dog comes after the clipping, so the mask does not touch it. At s / 740 its reach of about
  // 270 units is 0.36 of the size, within the tile.
  PaintDog(Pen(r, {s / 2, s * 0.53f}, s / 740), true);
  return r;
}

}  // namespace paw::window
