/*
 * Keeps one shared ClipSet per path in a process-wide cache, and reads and writes the JSON fields
 * that name clips. Load parses a clip data file at once, but for a glTF model it only asks whether
 * the file exists; the set reads the model on the first Clips or Find call. A failure is kept as
 * the set's error and cached with it, so a failed path is not tried again until Clear.
 */
#include "engine/anim/clip_library.h"

#include <map>

#include "engine/anim/gltf_clip_reader.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/gltf/gltf_library.h"

namespace engine {
namespace {

std::map<std::string, ClipSetPtr, std::less<>>& Cache() {
    static std::map<std::string, ClipSetPtr, std::less<>> cache;
    return cache;
}

constexpr const char* kMissing = "no such content file";

// One bad clip costs the whole file: the clips parsed before it are dropped and the set carries
// only the message.
ClipSet ParseDataFile(std::string path, std::string_view text) {
    LoadContext ctx;
    ctx.file = path;
    std::vector<ClipPtr> clips;
    try {
        Json data = Json::parse(text);
        if (!data.is_object() || !data.contains("clips") || !data["clips"].is_array())
            ctx.Fail("a clip file is { \"clips\": [ ... ] }");
        for (const Json& c : data["clips"]) {
            if (!c.is_object() || !c.contains("name")) ctx.Fail("every clip of a clip file has a \"name\"");
            clips.push_back(std::make_shared<AnimationClip>(AnimationClip::FromJson(c, "", ctx)));
        }
    } catch (const std::exception& e) {
        return ClipSet(std::move(path), {}, e.what());
    }
    return ClipSet(std::move(path), std::move(clips));
}

}  // namespace

ClipSet::ClipSet(std::string path, std::vector<ClipPtr> clips, std::string error)
    : path_(std::move(path)), clips_(std::move(clips)), error_(std::move(error)) {}

std::shared_ptr<ClipSet> ClipSet::OfModel(std::string path) {
    auto set = std::make_shared<ClipSet>(std::move(path), std::vector<ClipPtr>{});
    // The constructor leaves read_ true, which suits sets given their clips up front. Clearing it
    // here is what makes Clips call ReadModel.
    set->read_ = false;
    return set;
}

const std::vector<ClipPtr>& ClipSet::Clips() const {
    if (!read_) ReadModel();
    return clips_;
}

void ClipSet::ReadModel() const {
    // Set before the attempt, so a model that fails to read is not opened again on every later
    // look.
    read_ = true;
    try {
        GltfLibrary::ModelPtr model = GltfLibrary::Open(path_);
        if (!model) {
            error_ = kMissing;
        } else {
            clips_ = GltfClipReader::Clips(*model);
            GltfLibrary::Taken(path_, GltfLibrary::Part::clips);
        }
    } catch (const LoadError& e) {
        error_ = e.what();
    }
    if (!error_.empty()) log::Error(Cat("clips of ", path_, ": ", error_));
}

ClipPtr ClipSet::Find(std::string_view name) const {
    // Looping over Clips() rather than clips_ makes a lookup trigger the model read. Of clips with
    // the same name, the first is returned.
    for (const ClipPtr& c : Clips())
        if (c->name == name) return c;
    return nullptr;
}

ClipSetPtr ClipLibrary::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<ClipSet> set;
    if (path.ends_with(".gltf") || path.ends_with(".glb")) {
        // Whether the file is there is known now; what it holds, when it is played.
        set = GltfLibrary::Has(std::string(path))
                  ? ClipSet::OfModel(std::string(path))
                  : std::make_shared<ClipSet>(std::string(path), std::vector<ClipPtr>{}, kMissing);
    } else if (auto text = Assets::ReadText(path)) {
        set = std::make_shared<ClipSet>(ParseDataFile(std::string(path), *text));
    } else {
        set = std::make_shared<ClipSet>(std::string(path), std::vector<ClipPtr>{}, kMissing);
    }
    // An existing model has no error yet, since Error() does not start the read; ReadModel logs
    // its own failure later.
    if (!set->Error().empty()) log::Error(Cat("clips of ", path, ": ", set->Error()));
    cache.emplace(std::string(path), set);
    return set;
}

ClipPtr ClipLibrary::LoadClip(std::string_view fileAndName) {
    // Splitting at the last '#' lets the path contain one but not the clip name: "a#b.glb#Run"
    // gives the file "a#b.glb" and the clip "Run".
    size_t hash = fileAndName.rfind('#');
    if (hash == std::string_view::npos) return nullptr;
    return Load(fileAndName.substr(0, hash))->Find(fileAndName.substr(hash + 1));
}

void ClipLibrary::Clear() {
    // Sets still held by fields or players live on through their shared pointers; only the cache
    // lets go.
    Cache().clear();
    GltfLibrary::Clear();
}

ClipSet ClipLibrary::FromDataFile(std::string path, std::string_view text) {
    return ParseDataFile(std::move(path), text);
}

void FieldIO<ClipSource>::Read(const Json& j, ClipSource& v, LoadContext& ctx) {
    v.sets.clear();
    if (j.is_null()) return;
    auto add = [&](const Json& path) {
        if (!path.is_string()) ctx.Fail("expected a clip file path");
        ClipSetPtr set = ClipLibrary::Load(path.get<std::string>());
        // For a model this catches a missing file only, unless its clips were already looked at,
        // because Error() reads nothing.
        if (!set->Error().empty()) ctx.Fail("clip file \"" + set->Path() + "\": " + set->Error());
        v.sets.push_back(std::move(set));
    };
    if (!j.is_array()) return add(j);
    for (const Json& path : j) add(path);
}

void FieldIO<ClipSource>::Write(const ClipSource& v, Json& j) {
    // A single path is written back as a list of one, which Read accepts as well.
    j = Json::array();
    for (const ClipSetPtr& set : v.sets) j.push_back(set->Path());
}

void FieldIO<ClipHandle>::Read(const Json& j, ClipHandle& v, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a clip name or \"FILE#NAME\"");
    std::string text = j.get<std::string>();
    size_t hash = text.rfind('#');
    if (hash == std::string::npos) {
        v.name = text;
        return;
    }
    v.file = text.substr(0, hash);
    v.name = text.substr(hash + 1);
    ClipSetPtr set = ClipLibrary::Load(v.file);
    // Find must come before the Error test: it makes a model file be read, and only then does
    // Error tell what went wrong. In the other order a broken model would be reported as lacking
    // the clip.
    v.clip = set->Find(v.name);
    if (!set->Error().empty()) ctx.Fail("clip file \"" + v.file + "\": " + set->Error());
    if (!v.clip) ctx.Fail("clip file \"" + v.file + "\" has no clip \"" + v.name + "\"");
}

void FieldIO<ClipHandle>::Write(const ClipHandle& v, Json& j) {
    if (v.name.empty()) {
        j = nullptr;
        return;
    }
    j = v.file.empty() ? v.name : v.file + "#" + v.name;
}

}  // namespace engine
