/*
 * Keeps one entry per content path in a function-local static map, holding the parsed model, the
 * message of a failed read, or neither. Open fills the entry through Find and GltfFile::Read, and
 * Taken drops the model once both parts are flagged. The flags outlive the model, so a file opened
 * again after its release is read afresh and let go at the next Taken call.
 */
#include "engine/gltf/gltf_library.h"

#include <map>
#include <optional>

#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/gltf/gltf_file.h"

namespace engine {
namespace {

struct Entry {
    GltfLibrary::ModelPtr model;
    std::string error;  // why the file does not read, once it failed
    // Indexed by Part: meshes is 0, clips is 1.
    bool taken[2] = {false, false};
    bool read = false;  // read before: what was taken then stays taken
};

std::map<std::string, Entry, std::less<>>& Files() {
    static std::map<std::string, Entry, std::less<>> files;
    return files;
}

std::optional<std::filesystem::path> Find(const std::string& path) {
    if (auto found = Assets::Resolve(path)) return found;
    if (!path.ends_with(".gltf")) return std::nullopt;
    return Assets::Resolve(path.substr(0, path.size() - 5) + ".glb");
}

}  // namespace

GltfLibrary::ModelPtr GltfLibrary::Open(const std::string& path) {
    Entry& entry = Files()[path];
    if (entry.model) return entry.model;
    if (!entry.error.empty()) throw LoadError(entry.error);
    auto file = Find(path);
    // The entry stays without model or error, so the next call searches the content roots again.
    if (!file) return nullptr;
    try {
        auto model = std::make_shared<const tinygltf::Model>(GltfFile::Read(*file, path));
        if (!entry.read) {
            entry.taken[static_cast<int>(Part::meshes)] = model->meshes.empty();
            entry.taken[static_cast<int>(Part::clips)] = model->animations.empty();
            entry.read = true;
        }
        entry.model = model;
        return model;
    } catch (const LoadError& e) {
        entry.error = e.what();
        throw;
    }
}

bool GltfLibrary::Has(const std::string& path) { return Find(path).has_value(); }

void GltfLibrary::Taken(const std::string& path, Part part) {
    auto it = Files().find(path);
    if (it == Files().end()) return;
    Entry& entry = it->second;
    entry.taken[static_cast<int>(part)] = true;
    // This drops the library's own reference; a caller still holding the pointer keeps the model
    // alive.
    if (entry.taken[0] && entry.taken[1]) entry.model.reset();
}

size_t GltfLibrary::HeldCount() {
    size_t held = 0;
    for (const auto& [path, entry] : Files()) held += entry.model != nullptr;
    return held;
}

void GltfLibrary::Clear() { Files().clear(); }

}  // namespace engine
