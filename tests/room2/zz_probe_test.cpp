/*
 * Puts the second room into a record given in PROBE_REC, walks the camera through the views in
 * PROBE_VIEWS, and prints for each object in PROBE_PATHS its world point, its screen point and
 * what a ray through that point hits. It makes no checks of its own and is skipped when PROBE_REC
 * is unset. The views come first because the projections and rays use the camera as the last move
 * left it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <cstdio>
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "support/game_fixture.h"
namespace paw { namespace {
using nlohmann::json;
class Probe : public testing::GameFixture {};
TEST_F(Probe, Dump) {
  const char* rec = std::getenv("PROBE_REC");
  const char* views = std::getenv("PROBE_VIEWS");
  const char* paths = std::getenv("PROBE_PATHS");
  if (!rec) GTEST_SKIP();
  json r = json::parse(rec);
  r["createdSaveData"] = true; r["start_comment"] = true; r["selectLang"] = "en";
  WriteData(".savedata.json", r.dump());
  Start("GameScene2"); Seconds(2.1);
  auto& cam = Controller<MainCtrl_room2>("Main Camera");
  // With "a,b" the first piece is p=0, q=1 and the second p=2, q=3, where the string's end stands
  // in for the comma.
  std::string v = views; size_t p = 0;
  while (p < v.size()) { size_t q = v.find(',', p); if (q == std::string::npos) q = v.size();
    cam.MoveCameraPosition(v.substr(p, q - p)); Seconds(2); p = q + 1; }
  std::printf("at %s\n", cam.cameraLocation.c_str());
  std::string ps = paths; p = 0;
  while (p < ps.size()) { size_t q = ps.find(',', p); if (q == std::string::npos) q = ps.size();
    std::string path = ps.substr(p, q - p); p = q + 1;
    GameObject& o = Object(path);
    // An object without a tap target is probed at its own origin.
    Vec3 c = o.tapTarget ? o.tapTarget->center : Vec3(0);
    Vec3 w(o.WorldMatrix() * Vec4(c, 1));
    Vec3 s = WorldToScreenPoint(*engine_->MainCamera(), w, engine_->screen());
    std::printf("%s world(%.3f %.3f %.3f) screen(%.0f %.0f) z=%.2f\n", path.c_str(), w.x, w.y, w.z, s.x, s.y, s.z);
    if (o.sprite) for (float cy : {-0.5f, 0.5f}) { Vec3 wc(o.WorldMatrix()*Vec4(0, cy*o.sprite->size.y, 0, 1)); Vec3 sc = WorldToScreenPoint(*engine_->MainCamera(), wc, engine_->screen()); std::printf("  corner y%+.1f world(%.3f %.3f %.3f) screen(%.0f %.0f)\n", cy, wc.x, wc.y, wc.z, sc.x, sc.y); }
    auto hits = engine_->dispatcher.RaycastAll(Vec2(s.x, s.y));
    for (auto& h : hits) std::printf("   hit %s d=%.3f ui=%d\n", h.object->Path().c_str(), h.distance, h.interface);
  }
}
}}
