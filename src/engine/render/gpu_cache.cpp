/*
 * Makes GL copies of meshes and pictures on demand and hands back the existing copy while its
 * version still matches. A path is turned into a picture once, then follows the same route as
 * pictures made in code, ending in Upload. Entries hold only weak references to their originals,
 * which is how Sweep tells what to free. Every call that touches GL needs the context current, the
 * constructor and destructor included.
 */
#include "engine/render/gpu_cache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/image/png_codec.h"

namespace engine {
namespace {

// A texture of the same size is written in place rather than allocated again, only the rows that changed
// when the picture marked them: a glyph page that gained a line of text sends that line, not 4 MB.
void Upload(unsigned id, const Image& image, bool sameSize) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The lower bound for bottom is top, so unmarked or inverted marks come out as zero rows. In a
    // picture 256 high, marks 250 to 300 become 250 to 256, and six rows are sent.
    const int top = std::clamp(image.changedTop, 0, image.height),
              bottom = std::clamp(image.changedBottom, top, image.height);
    // With the size unchanged but no rows marked, nothing tells which part changed, so the whole
    // picture is sent again.
    const bool rows = sameSize && bottom > top;
    image.changedTop = image.changedBottom = 0;
    if (rows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, image.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data() + static_cast<size_t>(top) * image.width * 4);
    else if (sameSize)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
    if (image.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter on a texture without its smaller levels makes it incomplete, and it would
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, image.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures repeat sideways, while clamping vertically keeps the top and bottom edges from
    // blending into each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GpuCache::GpuCache() {
    glGenTextures(1, &white_);
    // One white texel gives TextureOf something real to return for a null or empty picture.
    Upload(white_, Image(1, 1, Color::White()), false);
}

GpuCache::~GpuCache() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_);
}

// Attributes 0 to 3 are position, normal, colour and uv. The calls record into the bound vertex
// array and take their data from the bound GL_ARRAY_BUFFER, so the caller binds both first.
void GpuCache::DescribeVertex() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// The reference stays valid while other meshes are added, since an unordered_map does not move its
// elements, but not past a Sweep that erases the entry.
const GpuMesh& GpuCache::MeshOf(const std::shared_ptr<Mesh>& mesh) {
    // A new entry starts with vertexArray 0, a name GL never generates, which marks it as having
    // no buffers yet. A stale entry keeps its GL names and only has its data replaced.
    GpuMesh& gpu = meshes_[mesh.get()];
    bool fresh = gpu.vertexArray == 0;
    if (!fresh && gpu.version == mesh->version && !gpu.source.expired()) return gpu;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // The element buffer binding belongs to the vertex array, so the array must be bound before
    // the index buffer is. The vertex buffer is captured later, by the pointers DescribeVertex
    // sets.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    DescribeVertex();
    // Left bound, this array would take on the next element buffer that other code binds.
    glBindVertexArray(0);
    ++uploads_;
    gpu.indexCount = static_cast<int>(mesh->indices.size());
    gpu.version = mesh->version;
    gpu.source = mesh;
    return gpu;
}

unsigned GpuCache::TextureOf(const std::shared_ptr<const Image>& image) {
    if (!image || image->Empty()) return white_;
    GpuTexture& t = textures_[image->id];
    // Copies of a picture share its id; the one drawn last keeps the texture alive.
    if (t.source.owner_before(image) || image.owner_before(t.source)) t.source = image;
    if (t.id != 0 && t.version == image->version) return t.id;
    // Storage can be written in place only if it exists at exactly this size; otherwise Upload
    // allocates it anew.
    const bool sameSize = t.id != 0 && t.width == image->width && t.height == image->height;
    if (t.id == 0) glGenTextures(1, &t.id);
    Upload(t.id, *image, sameSize);
    ++uploads_;
    t.version = image->version;
    t.width = image->width;
    t.height = image->height;
    return t.id;
}

unsigned GpuCache::TextureOf(const std::string& assetPath) {
    auto it = files_.find(assetPath);
    if (it == files_.end()) {
        auto image = LoadPngAsset(assetPath);
        // A failed load is stored as a null picture, so the file is tried once and later calls go
        // straight to white.
        it = files_.emplace(assetPath, image ? std::make_shared<const Image>(std::move(*image)) : nullptr).first;
    }
    return TextureOf(it->second);
}

// The GL names are deleted before their entry is erased, because the entries do not free them
// themselves. Pictures read from files are still held by files_ and do not expire here.
void GpuCache::Sweep() {
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
    std::erase_if(meshes_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        glDeleteVertexArrays(1, &entry.second.vertexArray);
        glDeleteBuffers(1, &entry.second.vertexBuffer);
        glDeleteBuffers(1, &entry.second.indexBuffer);
        return true;
    });
}

}  // namespace engine
