#include "engine/anim/clip_library.h"

#include <map>

#include "engine/anim/gltf_clip_reader.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::map<std::string, ClipSetPtr, std::less<>>& Cache() {
    static std::map<std::string, ClipSetPtr, std::less<>> cache;
    return cache;
}

void ParseDataFile(std::string_view text, ClipSet& set) {
    LoadContext ctx;
    ctx.file = set.path;
    try {
        Json data = Json::parse(text);
        if (!data.is_object() || !data.contains("clips") || !data["clips"].is_array())
            ctx.Fail("a clip file is { \"clips\": [ ... ] }");
        for (const Json& c : data["clips"]) {
            if (!c.is_object() || !c.contains("name")) ctx.Fail("every clip of a clip file has a \"name\"");
            set.clips.push_back(std::make_shared<AnimationClip>(AnimationClip::FromJson(c, "", ctx)));
        }
    } catch (const std::exception& e) {
        set.clips.clear();
        set.error = e.what();
    }
}

void ReadDataFile(const std::string& path, ClipSet& set) {
    auto text = Assets::ReadText(path);
    if (!text) {
        set.error = "no such content file";
        return;
    }
    ParseDataFile(*text, set);
}

void ReadGltf(const std::string& path, ClipSet& set) {
    auto file = Assets::Resolve(path);
    if (!file) {
        set.error = "no such content file";
        return;
    }
    set.clips = GltfClipReader::Read(*file, set.error);
}

}  // namespace

ClipPtr ClipSet::Find(std::string_view name) const {
    for (const ClipPtr& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

ClipSetPtr ClipLibrary::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto set = std::make_shared<ClipSet>();
    set->path = path;
    if (path.ends_with(".gltf") || path.ends_with(".glb"))
        ReadGltf(set->path, *set);
    else
        ReadDataFile(set->path, *set);
    if (!set->error.empty()) log::Error(Cat("clips of ", path, ": ", set->error));
    cache.emplace(std::string(path), set);
    return set;
}

ClipPtr ClipLibrary::LoadClip(std::string_view fileAndName) {
    size_t hash = fileAndName.rfind('#');
    if (hash == std::string_view::npos) return nullptr;
    return Load(fileAndName.substr(0, hash))->Find(fileAndName.substr(hash + 1));
}

void ClipLibrary::Clear() { Cache().clear(); }

ClipSet ClipLibrary::FromDataFile(std::string path, std::string_view text) {
    ClipSet set;
    set.path = std::move(path);
    ParseDataFile(text, set);
    return set;
}

void FieldIO<ClipSource>::Read(const Json& j, ClipSource& v, LoadContext& ctx) {
    v.sets.clear();
    if (j.is_null()) return;
    auto add = [&](const Json& path) {
        if (!path.is_string()) ctx.Fail("expected a clip file path");
        ClipSetPtr set = ClipLibrary::Load(path.get<std::string>());
        if (!set->error.empty()) ctx.Fail("clip file \"" + set->path + "\": " + set->error);
        v.sets.push_back(std::move(set));
    };
    if (!j.is_array()) return add(j);
    for (const Json& path : j) add(path);
}

void FieldIO<ClipSource>::Write(const ClipSource& v, Json& j) {
    j = Json::array();
    for (const ClipSetPtr& set : v.sets) j.push_back(set->path);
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
    if (!set->error.empty()) ctx.Fail("clip file \"" + v.file + "\": " + set->error);
    v.clip = set->Find(v.name);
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
