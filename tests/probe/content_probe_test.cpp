// SPDX-License-Identifier: GPL-3.0-or-later
// The content probe: a copy of the game's content with one file damaged at a time. Whatever
// the damage, loading what uses the file ends in an error naming it, never in a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/controllers.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One way of damaging a file: rewrites (or removes, or replaces) `file`, whose text is `text`.
struct Mutation {
  const char* name;
  std::function<void(const fs::path& file, const std::string& text)> apply;
};

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Calls `edit` on every JSON value of the document, depth first.
void EachValue(json& j, const std::function<void(json&)>& edit) {
  edit(j);
  if (j.is_structured()) {
    for (auto& child : j) EachValue(child, edit);
  }
}

// clang-format off
const Mutation kMutations[] = {
    {"truncated", [](const fs::path& f, const std::string& t) { Write(f, t.substr(0, t.size() / 2)); }},
    {"empty", [](const fs::path& f, const std::string&) { Write(f, ""); }},
    {"not an object", [](const fs::path& f, const std::string& t) { Write(f, "[" + t + "]"); }},
    {"objects of the wrong type",
     [](const fs::path& f, const std::string& t) {
       json j = json::parse(t);
       j["objects"] = "many";
       Write(f, j.dump());
     }},
    {"objects missing",
     [](const fs::path& f, const std::string& t) {
       json j = json::parse(t);
       j.erase("objects");
       Write(f, j.dump());
     }},
    {"every number huge",
     [](const fs::path& f, const std::string& t) {
       json j = json::parse(t);
       EachValue(j, [](json& v) {
         if (v.is_number()) v = 1e300;
       });
       // Also a number too long for any integer or double, as text.
       std::string text = j.dump();
       text.insert(text.find('{') + 1, "\"zz\":1" + std::string(400, '9') + ",");
       Write(f, text);
     }},
    {"10,000-deep nesting",
     [](const fs::path& f, const std::string& t) {
       json j = json::parse(t);
       j.erase("objects");
       std::string text = j.dump();
       text.insert(text.find('{') + 1, "\"objects\":" + std::string(10000, '[') + std::string(10000, ']') + ",");
       Write(f, text);
     }},
    {"unknown controller",
     [](const fs::path& f, const std::string& t) {
       json j = json::parse(t);
       j["objects"][0]["controllers"] = json::array({{{"type", "NoSuchController"}}});
       Write(f, j.dump());
     }},
    {"missing", [](const fs::path& f, const std::string&) { fs::remove(f); }},
    {"a directory", [](const fs::path& f, const std::string&) {
       fs::remove(f);
       fs::create_directory(f);
     }},
};
// clang-format on

// A copy of the content, and which top-level scene or resource each file is loaded by.
class ContentProbe : public ::testing::TestWithParam<Mutation> {
 protected:
  static void SetUpTestSuite() {
    copy_ = new testing::TempDir();
    fs::copy(PAW_CONTENT_DIR, copy_->path() / "content", fs::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    delete copy_;
    copy_ = nullptr;
  }
  fs::path Content() const { return copy_->path() / "content"; }

  // Every scene file with the first top-level scene that loads it.
  std::map<fs::path, std::string> SceneUsers() const {
    std::map<fs::path, std::string> users;
    const fs::path scenes = Content() / "scenes";
    std::vector<fs::path> tops;
    for (const auto& e : fs::directory_iterator(scenes)) {
      if (e.path().extension() == ".json") tops.push_back(e.path());
    }
    std::sort(tops.begin(), tops.end());
    for (const fs::path& top : tops) {
      std::vector<fs::path> pending{top};
      while (!pending.empty()) {
        const fs::path file = pending.back();
        pending.pop_back();
        if (!users.try_emplace(file, top.stem().string()).second) continue;
        std::ifstream in(file);
        json j = json::parse(in);
        EachValue(j, [&](json& v) {
          if (v.is_object() && v.contains("include") && v["include"].is_string()) {
            pending.push_back(scenes / v["include"].get<std::string>());
          }
        });
      }
    }
    return users;
  }

  // Loads `what` ("Scene" or "Prefabs/..."), with the content copy; the error, "" when loaded.
  std::string Load(const std::string& scene, const std::string& resource) {
    EngineConfig config;
    config.contentDir = Content();
    config.dataDir = data_.path();
    Engine engine(config, registry_);
    std::string error;
    if (resource.empty()) {
      if (engine.LoadSceneNow(scene, &error)) return "";
      return error.empty() ? "(no error given)" : error;
    }
    std::vector<std::string> lines;
    const LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    GameObject& parent = engine.world.AddRoot(std::make_unique<GameObject>("Probe"));
    const GameObject* made = engine.InstantiateResource(resource, &parent);
    SetLogSink(previous);
    if (made) return "";
    return lines.empty() ? "(no error given)" : lines.back();
  }

  // Damages `file` in the copy, loads what uses it, puts the file back.
  void Probe(const fs::path& file, const std::string& scene, const std::string& resource) {
    const std::string relative = fs::relative(file, Content()).string();
    SCOPED_TRACE(relative);
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    in.close();
    GetParam().apply(file, text);
    const std::string error = Load(scene, resource);
    fs::remove_all(file);
    Write(file, text);
    EXPECT_NE(error, "") << "loaded as if nothing were wrong";
    // Scene errors name the file as scenes include it (from content/scenes), resources by
    // their path in the content.
    const fs::path named = resource.empty() ? fs::relative(file, Content() / "scenes")
                                            : fs::relative(file, Content().parent_path());
    EXPECT_NE(error.find(named.string()), std::string::npos) << error;
  }

  static testing::TempDir* copy_;
  testing::TempDir data_;
  ControllerRegistry registry_ = [] {
    ControllerRegistry r;
    RegisterGameControllers(r);
    return r;
  }();
};

testing::TempDir* ContentProbe::copy_ = nullptr;

TEST_P(ContentProbe, EverySceneFileNamesItselfWhenDamaged) {
  const LogSink quiet = SetLogSink([](std::string_view) {});
  for (const auto& [file, scene] : SceneUsers()) Probe(file, scene, "");
  SetLogSink(quiet);
}

TEST_P(ContentProbe, EveryResourceNamesItselfWhenDamaged) {
  const LogSink quiet = SetLogSink([](std::string_view) {});
  for (const auto& e : fs::directory_iterator(Content() / "resources" / "Prefabs")) {
    Probe(e.path(), "", "Prefabs/" + e.path().stem().string());
  }
  SetLogSink(quiet);
}

INSTANTIATE_TEST_SUITE_P(Mutations, ContentProbe, ::testing::ValuesIn(kMutations),
                         [](const ::testing::TestParamInfo<Mutation>& row) {
                           std::string name;
                           for (const char c : std::string(row.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace paw
