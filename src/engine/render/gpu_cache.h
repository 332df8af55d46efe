#pragma once
// GPU copies of meshes and pictures, made on first use, refreshed when their version grows and freed once
// nothing holds the original any more.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/image.h"
#include "engine/render/mesh.h"

namespace engine {

struct GpuMesh {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    uint32_t version = 0;
    std::weak_ptr<const Mesh> source;  // an expired source at the same address is a different mesh
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Meshes are held as shared_ptr<Mesh>: taking that, not a const one, spares every draw a shared_ptr copy.
    const GpuMesh& MeshOf(const std::shared_ptr<Mesh>& mesh);
    // Texture of a picture, uploaded by id and again when its version changes.
    unsigned TextureOf(const std::shared_ptr<const Image>& image);
    // Texture of a PNG asset; white when the file is missing or unreadable.
    unsigned TextureOf(const std::string& assetPath);
    unsigned White() const { return white_; }
    // Frees the copies of meshes and pictures that are gone; interface pictures come and go all the time.
    void Sweep();
    size_t TextureCount() const { return textures_.size(); }
    // Textures and meshes sent to the GPU so far, new or refreshed.
    int Uploads() const { return uploads_; }
    // Sets up a vertex array for the renderer's own streamed Vertex buffers.
    static void DescribeVertex();

private:
    struct GpuTexture {
        unsigned id = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<const Image> source;
    };
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> files_;
    unsigned white_ = 0;
    int uploads_ = 0;
};

}  // namespace engine
