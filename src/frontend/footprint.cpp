// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/footprint.h"

#include <algorithm>
#include <cmath>

#include "platform/view.h"

namespace paw::window {
namespace {

bool Within(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

// The object a touch on `o` presses: itself or the nearest parent that takes touches.
const GameObject* HandlerOf(const GameObject& o) {
  for (const GameObject* h = &o; h; h = h->parent()) {
    if (h->HandlesPointer()) return h;
  }
  return nullptr;
}

// Side and far corner of the largest square of set cells, by the classic running minimum.
struct Square {
  int side = 0;
  int x = 0, y = 0;  // the corner with the largest coordinates
};
Square LargestSquare(const std::vector<uint8_t>& mask, int width, int height) {
  Square best;
  std::vector<int> row(static_cast<size_t>(width) + 1, 0);
  std::vector<int> previous(row.size(), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int& cell = row[static_cast<size_t>(x) + 1];
      cell = mask[static_cast<size_t>(y) * width + x]
                 ? 1 + std::min({row[static_cast<size_t>(x)], previous[static_cast<size_t>(x)],
                                 previous[static_cast<size_t>(x) + 1]})
                 : 0;
      if (cell > best.side) best = {cell, x, y};
    }
    std::swap(row, previous);
  }
  return best;
}

}  // namespace

int FingertipFor(int width) {
  return std::max(
      1, static_cast<int>(std::lround(kFingertipAt540 * static_cast<float>(width) / 540.0f)));
}

Footprint MeasureFootprint(const IdFrame& frame, const GameObject& target,
                           const InputDispatcher& dispatcher) {
  Footprint result;
  const int w = frame.size.x;
  const int h = frame.size.y;
  result.fingertip = FingertipFor(w);
  if (w <= 0 || h <= 0 || frame.ids.empty()) return result;
  const Vec2 screen = dispatcher.screen();
  const Vec2 perPixel(screen.x / static_cast<float>(w), screen.y / static_cast<float>(h));
  const auto canvasPoint = [&](float x, float y) { return Vec2(x, y) * perPixel; };

  // (a) and (b): the target's own pixels, not under the interface.
  const bool isInterface = CanvasOf(target) != nullptr;
  std::vector<uint8_t> own(frame.objects.size() + 1, 0);
  bool drawsAny = false;
  for (size_t i = 0; i < frame.objects.size(); ++i) {
    const auto id = static_cast<uint32_t>(i + 1);
    if (frame.Interface(id) == isInterface && Within(frame.objects[i], target)) {
      own[id] = 1;
      drawsAny = true;
    }
  }
  std::optional<RectPlacement> rect;
  if (isInterface && !drawsAny) rect = PlaceRect(target, screen);
  std::vector<uint8_t> mask(frame.ids.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t id = frame.At(x, y);
      bool mine = false;
      if (drawsAny) {
        mine = own[id] != 0;
      } else if (rect) {
        mine =
            rect->Contains(canvasPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      } else {
        // A collider alone: any surface where its touches land.
        mine = id != 0 && !frame.Interface(id);
      }
      mask[static_cast<size_t>(y) * w + x] = mine;
    }
  }

  // (c): where a raw touch at the pixel's centre resolves to the target's handler.
  const GameObject* wanted = HandlerOf(target);
  std::vector<Vec2> points;
  std::vector<size_t> at;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (!mask[i]) continue;
      points.push_back(canvasPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      at.push_back(i);
    }
  }
  const std::vector<GameObject*> handlers = dispatcher.HandlersAt(points);
  for (size_t k = 0; k < at.size(); ++k) {
    const GameObject* handler = handlers[k];
    // Without a handler of its own, any in its subtree is the target's.
    const bool reaches = handler && (wanted ? handler == wanted : Within(handler, target));
    mask[at[k]] = reaches;
    result.pixels += reaches;
  }

  const Square square = LargestSquare(mask, w, h);
  result.side = square.side;
  if (square.side > 0) {
    const float half = static_cast<float>(square.side) * 0.5f;
    result.center = canvasPoint(static_cast<float>(square.x + 1) - half,
                                static_cast<float>(square.y + 1) - half);
  }
  return result;
}

}  // namespace paw::window
