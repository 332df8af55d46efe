#pragma once
// Loaded clip files, by asset path, shared by every player: many characters load one file once.
// A file is a glTF model (.gltf, .glb: each of its animations is a clip) or a clip data file
//   { "clips": [ CLIP, ... ] }   (CLIP as in animation_clip.h)
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

// The clips of one content file.
struct ClipSet {
    std::string path;
    std::vector<ClipPtr> clips;
    std::string error;  // why the file gave no clips, when it could not be read
    ClipPtr Find(std::string_view name) const;
};
using ClipSetPtr = std::shared_ptr<const ClipSet>;

class ClipLibrary {
public:
    // Loaded on first use; a set with error set (and a log line) when the file is missing or unreadable.
    static ClipSetPtr Load(std::string_view path);
    // "FILE#NAME": one clip of a file; nullptr when either is missing.
    static ClipPtr LoadClip(std::string_view fileAndName);
    // Forgets every loaded file (tests that write a file again under the same name).
    static void Clear();
    // A clip data file's text, uncached; error set when it does not read.
    static ClipSet FromDataFile(std::string path, std::string_view text);
};

// Clip files named by a field: one asset path or a list, e.g. "clips": "models/hero.gltf".
struct ClipSource {
    std::vector<ClipSetPtr> sets;
};

// One clip named by a field: "Run" (a clip of the player's own files, looked up when played) or
// "models/hero.gltf#Run" (loaded with the data file). clip is null in the first form.
struct ClipHandle {
    std::string name;
    std::string file;
    ClipPtr clip;
    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldIO<ClipSource> : FieldIOAssign<ClipSource> {
    static void Read(const Json& j, ClipSource& v, LoadContext& ctx);
    static void Write(const ClipSource& v, Json& j);
};

template <>
struct FieldIO<ClipHandle> : FieldIOAssign<ClipHandle> {
    static void Read(const Json& j, ClipHandle& v, LoadContext& ctx);
    static void Write(const ClipHandle& v, Json& j);
};

}  // namespace engine
