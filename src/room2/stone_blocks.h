// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Declarations;
struct ParticleEffect;

// The five stone blocks in the pool and the water over them: risen into a bridge, sunk
// under the player to the true door, stepped into stairs once the tablet sits in the exit
// door. The candles go out when the player reaches the bottom; the glyphs under the water
// are a clue read from the door front.
class StoneBlocks : public Room2Part {
 public:
  using Room2Part::Room2Part;

  void Declare(Declarations& d);
  void Start();

  // The blocks rise into the bridge while the camera turns to watch.
  void RiseIntoBridge();
  // The blocks sink with the player standing on block 0, down to the true door.
  void SinkUnderPlayer();
  // The joined tablet sits in the exit door: the water goes down, the blocks become stairs.
  void MoveDownStoneBlock();
  void OnClickWaterSymbols();

  // The glow that marks a mechanism giving way, wherever it is placed.
  GameObject& Powa() const { return *fx_powa_obj; }
  void PlayPowa();

  std::vector<GameObject*> stoneBlock;
  std::array<Vec3, 5> blockPos{};
  std::array<float, 5> blockPosYValue{};
  GameObject* water = nullptr;
  std::vector<GameObject*> candle;
  GameObject* fx_powa_obj = nullptr;

 private:
  void EndBlocksMoveAt(double seconds);
  ParticleEffect* fx_powa_ps = nullptr;
  // The blocks move in one choreography at a time; a new one kills the last.
  Tween blocksTween_;
};

}  // namespace paw
