#pragma once
// Model files by content path, each read and checked once for every service that builds from it: the
// model loader takes the node tree and the meshes, the clip library the animations, each when it first
// needs them. A file's parsed form is kept until both parts are taken, then let go, since its buffers are
// the bulk of its memory.
#include <memory>
#include <string>

namespace tinygltf {
class Model;
}

namespace engine {

class GltfLibrary {
public:
    enum class Part { meshes, clips };
    using ModelPtr = std::shared_ptr<const tinygltf::Model>;

    // The checked file; nullptr when no content root has it. A malformed file throws its LoadError each
    // time it is asked for. A name ending in .gltf finds the binary .glb of the same name when only that
    // exists, so content that names a model as it was first made still loads.
    static ModelPtr Open(const std::string& path);
    // Whether a content root has the file (by the same names as Open), without reading it.
    static bool Has(const std::string& path);
    // A service has built its part of the file; a part the file lacks counts as taken from the start.
    static void Taken(const std::string& path, Part part);
    // How many files are held parsed (benchmarks, tests of the release).
    static size_t HeldCount();
    // Forgets every file (tests that write a file again under the same name).
    static void Clear();
};

}  // namespace engine
