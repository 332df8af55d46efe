#pragma once
// Loaded clip files, by asset path, shared by every player: many characters load one file once.
// A file is a glTF model (.glb, .gltf: each of its animations is a clip) or a clip data file
//   { "clips": [ CLIP, ... ] }   (CLIP as in animation_clip.h)
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

// The clips of one content file. A model file's are read on the first look, so a character that never
// plays costs nothing here.
class ClipSet {
public:
    ClipSet(std::string path, std::vector<ClipPtr> clips, std::string error = {});
    // A model file's set, read when first asked.
    static std::shared_ptr<ClipSet> OfModel(std::string path);

    const std::string& Path() const { return path_; }
    const std::vector<ClipPtr>& Clips() const;
    // Why the file gave no clips: known at once for a missing file or a clip data file, and for what a
    // model file holds once its clips have been looked at.
    const std::string& Error() const { return error_; }
    ClipPtr Find(std::string_view name) const;

private:
    void ReadModel() const;

    std::string path_;
    mutable std::vector<ClipPtr> clips_;
    mutable std::string error_;
    mutable bool read_ = true;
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
