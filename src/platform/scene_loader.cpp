// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scene_loader.h"

#include <algorithm>
#include <charconv>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json_values.h"
#include "platform/log.h"

namespace paw {
namespace {

using nlohmann::json;

// Builds game objects from JSON in two steps that share one Context. LoadObjects, BuildObjects and
// BuildObject walk the file recursively, put objects into the world as they meet them, and queue
// their controllers and bindings. Resolve then turns paths and handler names into pointers, which
// has to wait until the whole tree exists because a reference may name an object further down.
// Problems are collected in the Context, and Build and Instantiate check it at the end and discard
// what was created if there are some. Instantiate wakes its controllers itself; Build hands them
// back still asleep.
template <int N>
glm::vec<N, float> ReadVec(const json& v, glm::vec<N, float> fallback,
                           std::vector<std::string>& errors, const std::string& where,
                           const char* key) {
  if (v.is_null()) return fallback;
  // A four-part value may leave out its last number, which then stays as in the fallback: [1, 0,
  // 0] with fallback {1, 1, 1, 1} gives {1, 0, 0, 1}. Two- and three-part values must be complete.
  if (!v.is_array() || v.size() < static_cast<size_t>(N == 4 ? 3 : N) || v.size() > N) {
    errors.push_back(where + ": '" + key + "' needs " + std::to_string(N) + " numbers");
    return fallback;
  }
  glm::vec<N, float> out = fallback;
  for (size_t i = 0; i < v.size(); ++i) {
    // One bad element gives up the whole vector, so the caller gets the fallback and not a mix of
    // read and default parts.
    if (!json_values::Read(v[i], out[static_cast<int>(i)])) {
      errors.push_back(where + ": '" + key + "' holds a non-number or a number out of range");
      return fallback;
    }
  }
  return out;
}

// Typed access to one JSON object, with a default for a missing key and an error line for a bad
// value. It holds references only, so the spec, the error list and the location text must outlive
// it; ReadComponents makes these on the stack for one component at a time.
struct Reader {
  const json& spec;
  std::vector<std::string>& errors;
  const std::string& where;

  // Differs from At for an explicit null: Has says the key is there, while the getters treat null
  // like a missing key and return the default.
  bool Has(const char* key) const { return spec.contains(key); }
  const json& At(const char* key) const {
    // Static because At returns a reference, which must stay valid after the call when the key is
    // missing.
    static const json kNull;
    const auto it = spec.find(key);
    return it == spec.end() ? kNull : *it;
  }
  Vec2 V2(const char* key, Vec2 d) const { return ReadVec<2>(At(key), d, errors, where, key); }
  Vec3 V3(const char* key, Vec3 d) const { return ReadVec<3>(At(key), d, errors, where, key); }
  Color Col(const char* key, Color d) const { return ReadVec<4>(At(key), d, errors, where, key); }
  // T is deduced from the default unless given, so the literal's type decides what is read: 40.0f
  // asks for a float, 0 for an int.
  template <class T>
  T Get(const char* key, T d) const {
    const json& v = At(key);
    if (v.is_null()) return d;
    T out = d;
    if (!json_values::Read(v, out)) {
      errors.push_back(where + ": '" + key + "' has the wrong type or is out of range");
      return d;
    }
    return out;
  }
};

// "Class.Method ARG" -> handler and argument text (quotes around the argument removed).
std::pair<std::string, std::string> SplitBinding(const std::string& text) {
  // Splits at the first space, so the argument may hold more of them: Class.Method "a b" gives the
  // handler Class.Method and the argument a b. Quotes come off only as a pair, and the length test
  // keeps a single quote character from counting as both ends.
  const size_t space = text.find(' ');
  if (space == std::string::npos) return {text, ""};
  std::string arg = text.substr(space + 1);
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
    arg = arg.substr(1, arg.size() - 2);
  return {text.substr(0, space), arg};
}

}  // namespace

// State shared by one whole build, included files too. Loading fills the two pending lists and
// Resolve works through them; the error list is written by both and decides whether the build
// succeeded.
struct SceneLoader::Context {
  struct PendingController {
    Controller* controller;
    std::unique_ptr<Declarations> declarations;
    // A copy, since the parsed document is local to LoadObjects and is gone by the time Resolve
    // reads the refs and settings.
    json entry;
    std::string where;
  };
  struct PendingBinding {
    GameObject* object;
    // Which of the object's lists holds the binding, and below it the position there. A pointer to
    // the Binding itself would dangle when a later push_back makes the vector grow.
    std::vector<Binding> GameObject::*list;
    size_t index;
    std::string target;  // path, or "" for the scene's only controller of the class
    std::string where;
  };

  std::string file;
  std::vector<PendingController> controllers;
  std::vector<PendingBinding> bindings;
  std::vector<std::string> errors;
  // The includes being read at this moment, outermost first, not all those seen so far: the same
  // file may be included twice side by side, but not from within itself.
  std::vector<std::string> includeStack;
};

std::filesystem::path SceneLoader::ScenePath(const std::filesystem::path& contentDir,
                                             const std::string& sceneName) {
  return contentDir / "scenes" / (sceneName + ".json");
}

SceneLoader::Result SceneLoader::Build(const std::string& sceneName) {
  Result result;
  Context ctx;
  const auto file = ScenePath(engine_.config().contentDir, sceneName);
  ctx.file = "content/scenes/" + sceneName + ".json";
  std::vector<GameObject*> created;
  LoadAndResolve(file, ctx, nullptr, created);
  if (!ctx.errors.empty()) {
    result.error = ctx.errors.front();
    // The result carries the first error and a count of the others, so three errors end in "(and 2
    // more)"; the log gets them all.
    if (ctx.errors.size() > 1)
      result.error += " (and " + std::to_string(ctx.errors.size() - 1) + " more)";
    for (const std::string& e : ctx.errors) Log(e);
    Discard(created, nullptr);
    // Nothing has run yet, so nothing holds these objects: free them at once.
    engine_.world.Sweep();
    return result;
  }
  result.ok = true;
  // File order, with an object's own controllers ahead of those of its children, because
  // BuildObject queues them before it descends.
  for (auto& p : ctx.controllers) result.controllers.push_back(p.controller);
  return result;
}

GameObject* SceneLoader::Instantiate(const std::string& resourcePath, GameObject* parent) {
  Context ctx;
  ctx.file = "content/resources/" + resourcePath + ".json";
  std::vector<GameObject*> created;
  const auto file = engine_.config().contentDir / "resources" / (resourcePath + ".json");
  LoadAndResolve(file, ctx, parent, created);
  // An empty object list counts as a failure here, though not in Build: there would be no first
  // object to return.
  if (!ctx.errors.empty() || created.empty()) {
    Log(ctx.errors.empty() ? ctx.file + ": no objects" : ctx.errors.front());
    Discard(created, parent);
    return nullptr;
  }
  // Two loops, so that every controller of the resource has had its Awake before the first Start
  // runs.
  for (auto& p : ctx.controllers) p.controller->Awake();
  for (auto& p : ctx.controllers) p.controller->Start();
  // BuildObject records an object before its children, so the front is the first top-level object
  // of the file.
  return created.front();
}

void SceneLoader::LoadAndResolve(const std::filesystem::path& file, Context& ctx,
                                 GameObject* parent, std::vector<GameObject*>& created) {
  // Every shape of data is checked where it is read; this only keeps a case we missed from
  // ending the game.
  try {
    // Resolve is skipped after a loading error, as objects left out would only add misleading "no
    // object at path" lines. An exception becomes an ordinary error, and since the created list
    // belongs to the caller, what was built before the throw can still be discarded.
    if (LoadObjects(file, ctx, parent, created)) Resolve(ctx);
  } catch (const json::exception& e) {
    ctx.errors.push_back(ctx.file + ": malformed scene data (" + e.what() + ")");
  }
}

// Reads one file, either the one asked for or an include, and appends its objects under the given
// parent.
bool SceneLoader::LoadObjects(const std::filesystem::path& file, Context& ctx, GameObject* parent,
                              std::vector<GameObject*>& created) {
  const auto text = ReadTextFile(file);
  if (!text) {
    ctx.errors.push_back(ctx.file + ": cannot read " + file.string());
    return false;
  }
  const json doc = json::parse(*text, nullptr, false);
  // Text that does not parse gives a discarded value, which fails the first test. The contains
  // test has to come before the lookup, because operator[] on a const json requires the key to
  // exist.
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.errors.push_back(ctx.file + ": " + file.filename().string() +
                         " is not a JSON object with an \"objects\" list");
    return false;
  }
  BuildObjects(doc["objects"], ctx, parent, created);
  // Looks at the errors of the whole build, not just of this file. That is why BuildObjects can
  // ignore the result for an include: the outermost call sees the same list.
  return ctx.errors.empty();
}

void SceneLoader::BuildObjects(const json& list, Context& ctx, GameObject* parent,
                               std::vector<GameObject*>& created) {
  // A bad entry is reported and passed over, so one run can show several mistakes in a file.
  for (const json& spec : list) {
    if (spec.is_object() && spec.contains("include")) {
      // An include that is not a string becomes empty and is refused by the test below.
      const std::string include =
          spec["include"].is_string() ? spec["include"].get<std::string>() : "";
      // An include names a file of the scenes folder: never an absolute path, never "..".
      const std::filesystem::path includePath(include);
      // Joining an absolute path to the scenes folder would replace the folder. The search for two
      // dots works on the text, not on path parts, so a name like "a..b.json" is refused as well.
      if (include.empty() || includePath.is_absolute() || includePath.has_root_name() ||
          include.find("..") != std::string::npos) {
        ctx.errors.push_back(ctx.file + ": include '" + include +
                             "' must be a path inside the content folder");
        continue;
      }
      if (std::count(ctx.includeStack.begin(), ctx.includeStack.end(), include) > 0) {
        ctx.errors.push_back(ctx.file + ": recursive include '" + include + "'");
        continue;
      }
      ctx.includeStack.push_back(include);
      const std::string outer = ctx.file;
      // Errors from inside the include name both files, as in "content/scenes/X.json (include
      // shared/a.json)". The old label is kept as a copy because nested includes extend this one
      // further.
      ctx.file = outer + " (include " + include + ")";
      // Relative to the scenes folder even when a resource file is being read, and with the
      // extension written out. The parent is passed on unchanged, which puts the included objects
      // where the include stood.
      LoadObjects(engine_.config().contentDir / "scenes" / include, ctx, parent, created);
      ctx.file = outer;
      ctx.includeStack.pop_back();
      continue;
    }
    BuildObject(spec, ctx, parent, created);
  }
}

// Creates one object with its components, controllers, bindings and children. It joins its parent,
// or the world's roots, before anything else is read, so that Path() gives its full place for
// error texts; ownership moves with it, and the created list holds plain pointers.
GameObject* SceneLoader::BuildObject(const json& spec, Context& ctx, GameObject* parent,
                                     std::vector<GameObject*>& created) {
  if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string()) {
    ctx.errors.push_back(ctx.file + ": an object under '" + (parent ? parent->Path() : "") +
                         "' has no name");
    return nullptr;
  }
  auto fresh = std::make_unique<GameObject>(spec["name"].get<std::string>());
  GameObject& o =
      parent ? parent->AddChild(std::move(fresh)) : engine_.world.AddRoot(std::move(fresh));
  created.push_back(&o);
  const std::string where = ctx.file + ": object '" + o.Path() + "'";
  ReadComponents(spec, o, ctx, where);

  if (const auto it = spec.find("controllers"); it != spec.end()) {
    if (!it->is_array()) {
      ctx.errors.push_back(where + ": 'controllers' must be a list");
      return &o;
    }
    for (const json& entry : *it) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        ctx.errors.push_back(where + ": a controller entry must be an object with a \"type\" name");
        continue;
      }
      const std::string type = entry["type"].get<std::string>();
      bool shaped = true;
      // Resolve iterates both as objects, so their shape is settled here. Both keys are checked
      // before the entry is skipped, to report both if both are wrong; leaving a key out is fine,
      // but an explicit null is an error.
      for (const char* key : {"refs", "settings"}) {
        if (entry.contains(key) && !entry[key].is_object()) {
          ctx.errors.push_back(where + ": " + type + ": '" + key + "' must be an object");
          shaped = false;
        }
      }
      if (!shaped) continue;
      auto controller = registry_.Create(type);
      if (!controller) {
        ctx.errors.push_back(where + ": unknown controller type '" + type + "'");
        continue;
      }
      // Set before Declare, the first call made on the controller itself.
      controller->engine_ = &engine_;
      Controller& c = o.AddController(std::move(controller));
      Context::PendingController pending{&c, nullptr, entry, where + ": " + type};
      ctx.controllers.push_back(std::move(pending));
      // Refers to the queued element, as the local one has been moved from.
      auto& stored = ctx.controllers.back();
      stored.declarations = std::make_unique<Declarations>(c, stored.entry);
      // What Declare registers is compared with the entry in Resolve; the objects its references
      // name may not have been built yet.
      c.Declare(*stored.declarations);
    }
  }
  if (const auto it = spec.find("on"); it != spec.end()) ReadBindings(*it, o, ctx, where);
  if (const auto it = spec.find("children"); it != spec.end()) {
    if (!it->is_array()) {
      ctx.errors.push_back(where + ": 'children' must be a list");
      return &o;
    }
    BuildObjects(*it, ctx, &o, created);
  }
  return &o;
}

// Fills in the plain data of an object. A component is made when its key holds an object, so
// "mesh": {} is enough to get one with its defaults, and a missing key reads as null and makes
// none.
void SceneLoader::ReadComponents(const json& spec, GameObject& o, Context& ctx,
                                 const std::string& where) {
  const Reader r{spec, ctx.errors, where};
  o.SetActive(r.Get("active", true));
  o.layer = r.Get("layer", 0);
  o.transform.position = r.V3("position", {0, 0, 0});
  o.transform.euler = r.V3("rotation", {0, 0, 0});
  o.transform.scale = r.V3("scale", {1, 1, 1});
  // Read ahead of image and text, which add a default rect only if there is none yet; otherwise
  // they could not tell that a size was given.
  if (r.Has("rect")) o.rect = RectSize{r.V2("rect", {100, 100})};

  if (const json& v = r.At("camera"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    Camera cam;
    // The defaults are the Camera's own member values, passed back in as the fallback.
    cam.fieldOfView = c.Get("fieldOfView", cam.fieldOfView);
    cam.background = c.Col("background", cam.background);
    cam.clearColor = c.Get("clearColor", cam.clearColor);
    cam.depth = c.Get("depth", cam.depth);
    cam.nearClip = c.Get("near", cam.nearClip);
    cam.farClip = c.Get("far", cam.farClip);
    cam.main = c.Get("main", cam.main);
    // Giving "layers" replaces the default mask instead of adding to it: [0, 5] gives 1 | 32 = 33.
    // Masking with 31 keeps the shift within the 32 bits, so layer 33 would land on bit 1.
    if (c.Has("layers")) {
      cam.cullingMask = 0;
      for (int layer : c.Get<std::vector<int>>("layers", {})) cam.cullingMask |= 1u << (layer & 31);
    }
    // Adds to the mask the Camera starts with, unlike the list above.
    for (int layer : c.Get<std::vector<int>>("keptLayers", {})) cam.keptMask |= 1u << (layer & 31);
    o.camera = cam;
  }
  if (const json& v = r.At("mesh"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    o.mesh = MeshRenderer{c.Get("enabled", true), c.Get<std::string>("shape", "box"),
                          c.Get<std::string>("material", ""), c.Col("color", {1, 1, 1, 1})};
  }
  if (const json& v = r.At("sprite"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    o.sprite = SpriteRenderer{c.Get("enabled", true), c.Get<std::string>("sprite", ""),
                              c.Col("color", {1, 1, 1, 1}), c.V2("size", {1, 1})};
  }
  if (const json& v = r.At("image"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    o.image = Image{c.Get("enabled", true), c.Get<std::string>("sprite", ""),
                    c.Col("color", {1, 1, 1, 1}), c.Get("raycastTarget", true)};
    if (!o.rect) o.rect = RectSize{};
  }
  if (const json& v = r.At("text"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    o.text = TextLabel{c.Get("enabled", true),
                       c.Get<std::string>("text", ""),
                       c.Get("size", 40.0f),
                       c.Col("color", {1, 1, 1, 1}),
                       c.Get<std::string>("align", "center"),
                       c.Get("raycastTarget", false)};
    if (!o.rect) o.rect = RectSize{};
  }
  if (const json& v = r.At("group"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    o.group = CanvasGroup{c.Get("alpha", 1.0f), c.Get("interactable", true),
                          c.Get("blocksRaycasts", true)};
  }
  if (const json& v = r.At("canvas"); v.is_object()) {
    o.canvas = Canvas{Reader{v, ctx.errors, where}.Get("sortOrder", 0)};
  }
  if (const json& v = r.At("button"); v.is_object()) {
    o.button = Button{Reader{v, ctx.errors, where}.Get("interactable", true)};
  }
  if (const json& v = r.At("tapTarget"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    o.tapTarget =
        TapTarget{c.Get("enabled", true), c.V3("center", {0, 0, 0}), c.V3("size", {1, 1, 1})};
  }
  if (const json& v = r.At("particles"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    ParticleEffect p;
    p.style = c.Get<std::string>("style", p.style);
    p.color = c.Col("color", p.color);
    p.startSpeed = c.Get("startSpeed", p.startSpeed);
    p.rate = c.Get("rate", p.rate);
    p.lifetime = c.Get("lifetime", p.lifetime);
    p.size = c.Get("size", p.size);
    p.playOnAwake = c.Get("playOnAwake", false);
    p.playing = p.playOnAwake;
    o.particles = p;
  }
  // Presence alone matters; nothing inside the object is read.
  if (const json& v = r.At("animator"); v.is_object()) o.animator = Animator{};
  if (const json& v = r.At("audio"); v.is_object()) {
    const Reader c{v, ctx.errors, where};
    AudioSource a;
    a.clip = c.Get<std::string>("clip", "");
    a.volume = c.Get("volume", 1.0f);
    a.loop = c.Get("loop", false);
    a.mixerGroup = c.Get<std::string>("mixerGroup", "");
    // Called once the clip, volume and loop flag are set; the copy stored in the object below then
    // carries the state Play left.
    if (c.Get("playOnAwake", false)) a.Play();
    o.audio = a;
  }
}

// Stores each binding with its handler name still as text and queues its place for Resolve, since
// the controller it calls may sit on an object not built yet.
void SceneLoader::ReadBindings(const json& on, GameObject& o, Context& ctx,
                               const std::string& where) {
  if (!on.is_object()) {
    ctx.errors.push_back(where + ": 'on' must be an object of press/release/tap bindings");
    return;
  }
  for (const auto& [event, value] : on.items()) {
    // A pointer to member lets the same code serve all three events, and lets Resolve find the
    // list again later.
    std::vector<Binding> GameObject::*list = event == "press"     ? &GameObject::onPress
                                             : event == "release" ? &GameObject::onRelease
                                             : event == "tap"     ? &GameObject::onTap
                                                                  : nullptr;
    if (!list) {
      ctx.errors.push_back(where + ": unknown event '" + event + "' (press, release or tap)");
      continue;
    }
    // A single binding is wrapped into a list of one, so both forms go through the same loop.
    const json entries = value.is_array() ? value : json::array({value});
    for (const json& e : entries) {
      std::string text;
      std::string target;
      if (e.is_string()) {
        text = e.get<std::string>();
      } else if (e.is_object() && e.contains("handler") && e["handler"].is_string() &&
                 (!e.contains("target") || e["target"].is_string())) {
        text = e["handler"].get<std::string>();
        target = e.value("target", "");
      } else {
        ctx.errors.push_back(
            where + ": a " + event +
            " binding must be \"Class.Method [ARG]\" or {\"handler\", \"target\"} strings");
        continue;
      }
      auto [handler, arg] = SplitBinding(text);
      Binding b;
      b.handler = handler;
      b.arg = arg.empty() ? HandlerArg{} : HandlerArg{arg};
      (o.*list).push_back(std::move(b));
      // The index is that of the binding just pushed, so this has to follow the push_back.
      ctx.bindings.push_back(
          {&o, list, (o.*list).size() - 1, target, where + ": " + event + " '" + text + "'"});
    }
  }
}

// Destroys only the tops of the new trees. For A with child B built as a root, A has the given
// parent and goes to Destroy, while B is skipped as part of A. The loop still reads B after that,
// so Destroy must leave the memory alone until a Sweep.
void SceneLoader::Discard(const std::vector<GameObject*>& created, GameObject* parent) {
  for (GameObject* o : created) {
    if (o->parent() == parent) engine_.world.Destroy(*o);
  }
}

// A path starting with "./" is searched below self without those two characters: "./a/b" looks for
// a/b. Other paths are looked up in the whole world, also for a resource built under a parent.
GameObject* SceneLoader::ResolvePath(const std::string& path, GameObject& self) const {
  if (path == ".") return &self;
  if (path.rfind("./", 0) == 0) return self.FindPath(path.substr(2));
  return engine_.world.Find(path);
}

// Links first the controllers' references, then the bindings, carrying on after an error to gather
// as many as possible.
void SceneLoader::Resolve(Context& ctx) {
  for (auto& p : ctx.controllers) {
    Declarations& d = *p.declarations;
    for (const std::string& e : d.errors()) ctx.errors.push_back(p.where + ": " + e);
    // Without "refs" an empty object stands in, so every declared reference takes the "not set"
    // path below.
    const json& refs = p.entry.contains("refs") ? p.entry["refs"] : json::object();
    for (const auto& item : refs.items()) {
      const std::string& name = item.key();
      const auto& pending = d.pendingRefs();
      // Checks from the file's side, which catches misspelt names: the loop over pendingRefs
      // further down would not notice a name that the controller did not declare.
      if (std::none_of(pending.begin(), pending.end(),
                       [&](const auto& r) { return r.name == name; })) {
        ctx.errors.push_back(p.where + ": unknown reference '" + name + "'");
      }
    }
    if (p.entry.contains("settings")) {
      for (const auto& [name, value] : p.entry["settings"].items()) {
        const auto& declared = d.declaredSettings();
        if (std::find(declared.begin(), declared.end(), name) == declared.end()) {
          ctx.errors.push_back(p.where + ": unknown setting '" + name + "'");
        }
      }
    }
    for (auto& ref : d.pendingRefs()) {
      const auto it = refs.find(ref.name);
      // Missing and null mean the same. Optional references are still assigned, null or an empty
      // list, so the controller is told in either case.
      if (it == refs.end() || it->is_null()) {
        if (ref.need == Declarations::Need::Required) {
          ctx.errors.push_back(p.where + ": reference '" + ref.name + "' is not set");
        } else if (ref.many) {
          ref.assignMany({});
        } else {
          ref.assign(nullptr);
        }
        continue;
      }
      // Reports its own error whenever it returns null, so callers need not add one.
      auto lookup = [&](const json& v) -> GameObject* {
        if (!v.is_string()) {
          ctx.errors.push_back(p.where + ": reference '" + ref.name + "' must be a path");
          return nullptr;
        }
        const std::string& path = v.get<std::string>();
        GameObject* o = ResolvePath(path, p.controller->object());
        if (!o) {
          ctx.errors.push_back(p.where + ": reference '" + ref.name + "': no object at path '" +
                               path + "'");
        } else if (ref.accepts && !ref.accepts(*o)) {
          // Drops the first word of the text: "a Button" becomes "Button". Without a space, find
          // gives npos, adding 1 wraps to 0, and the whole text is used.
          ctx.errors.push_back(p.where + ": reference '" + ref.name + "': the object at '" + path +
                               "' has no " + ref.needs.substr(ref.needs.find(' ') + 1));
          return nullptr;
        }
        return o;
      };
      if (ref.many) {
        std::vector<GameObject*> objects;
        // A lone path counts as a list of one. A lookup that fails still takes up a place, so the
        // size compared with ref.length is the number of entries in the file; a length of 0
        // accepts any number.
        for (const json& v : it->is_array() ? *it : json::array({*it}))
          objects.push_back(lookup(v));
        if (ref.length != 0 && objects.size() != ref.length) {
          ctx.errors.push_back(p.where + ": reference '" + ref.name + "' lists " +
                               std::to_string(objects.size()) + " objects instead of " +
                               std::to_string(ref.length));
          continue;
        }
        ref.assignMany(objects);
        continue;
      }
      GameObject* o = lookup(*it);
      // A null object has been reported by lookup; a false result from assign means it was found
      // but lacks what the reference needs.
      if (o && !ref.assign(o)) {
        ctx.errors.push_back(p.where + ": reference '" + ref.name + "': the object at '" +
                             it->get<std::string>() + "' lacks " + ref.needs);
      }
    }
  }

  for (const Context::PendingBinding& pb : ctx.bindings) {
    Binding& b = (pb.object->*pb.list)[pb.index];
    // The first dot divides the name: "Title.Play" gives type "Title" and method "Play".
    const size_t dot = b.handler.find('.');
    if (dot == std::string::npos) {
      ctx.errors.push_back(pb.where + ": handler must be named \"Class.Method\"");
      continue;
    }
    const std::string type = b.handler.substr(0, dot);
    const std::string method = b.handler.substr(dot + 1);
    std::vector<Controller*> candidates;
    if (!pb.target.empty()) {
      GameObject* t = ResolvePath(pb.target, *pb.object);
      if (!t) {
        ctx.errors.push_back(pb.where + ": no object at target path '" + pb.target + "'");
        continue;
      }
      for (const auto& c : t->controllers()) {
        if (c->typeName() == type) candidates.push_back(c.get());
      }
    } else {
      // Objects kept across loads (the sound manager) win over a scene's own copy, which
      // destroys itself when it wakes.
      engine_.world.ForEach([&](GameObject& g) {
        if (!engine_.world.IsKept(g)) return;
        for (const auto& c : g.controllers()) {
          if (c->typeName() == type) candidates.push_back(c.get());
        }
      });
      // Falls back to the controllers of this build, not to the rest of the world. A resource that
      // wants to call a controller of the running scene must give a target, unless that controller
      // is on a kept object.
      if (candidates.empty()) {
        for (auto& p : ctx.controllers) {
          if (p.controller->typeName() == type) candidates.push_back(p.controller);
        }
      }
    }
    // Exactly one match is needed; choosing among several would make the result depend on their
    // order.
    if (candidates.size() != 1) {
      ctx.errors.push_back(pb.where +
                           (candidates.empty()
                                ? ": no " + type + " controller in the scene"
                                : ": several " + type + " controllers; give a \"target\""));
      continue;
    }
    Controller* c = candidates.front();
    // Below 0 the method is unknown; 0 takes no argument, 1 an integer, and 2 a text that the
    // controller itself checks.
    const int kind = c->HandlerArgKind(method);
    if (kind < 0) {
      ctx.errors.push_back(pb.where + ": " + type + " has no handler '" + method + "'");
      continue;
    }
    const std::string argText =
        std::holds_alternative<std::string>(b.arg) ? std::get<std::string>(b.arg) : "";
    if (kind == 0 && !argText.empty()) {
      ctx.errors.push_back(pb.where + ": " + b.handler + " takes no argument");
      continue;
    }
    if (kind == 1) {
      int value = 0;
      // The whole text must be consumed and fit an int: "12" gives 12, while "12x", "+5",
      // "99999999999" and an empty argument are refused.
      const auto [end, ec] =
          std::from_chars(argText.data(), argText.data() + argText.size(), value);
      if (argText.empty() || ec != std::errc() || end != argText.data() + argText.size()) {
        ctx.errors.push_back(pb.where + ": " + b.handler + " needs an integer argument");
        continue;
      }
      // Replaces the text, so that the handler gets a number.
      b.arg = value;
    }
    if (kind == 2 && !c->HandlerAccepts(method, argText)) {
      ctx.errors.push_back(pb.where + ": " + b.handler + " has no '" + argText + "'");
      continue;
    }
    // ReadBindings left a default HandlerArg for an empty argument; a handler of this kind gets an
    // empty string instead.
    if (kind == 2 && argText.empty()) b.arg = std::string();
    // Reached only when all checks have passed. The kind test has already turned away unknown
    // methods, which is what the dereference of FindHandler's result relies on.
    b.target = c;
    b.call = *c->FindHandler(method);
  }
}

}  // namespace paw
