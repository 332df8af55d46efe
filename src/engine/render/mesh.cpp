/*
 * Builds simple shapes in code, keeps meshes by name in one library, and works out the ball that
 * bounds a mesh. The shapes are centred on the origin and one unit across. Find looks in the
 * library first, asks ModelLoader on a miss, then looks again.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <map>

#include "engine/render/model_loader.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> library;
    return library;
}

// Corners run bottom left, bottom right, top right, top left as seen from the front, and v is 0 at
// the top edge. Each quad gets its own four vertices, so neighbouring faces keep separate normals.
// Indices count from base: a second quad in a mesh uses 4, 6, 5 and 4, 7, 6.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, Color::White(), {0, 1}});
    m.vertices.push_back({b, n, Color::White(), {1, 1}});
    m.vertices.push_back({c, n, Color::White(), {1, 0}});
    m.vertices.push_back({d, n, Color::White(), {0, 0}});
    // Clockwise seen from the front, as a left-handed world draws it.
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    // Each face: bottom left, bottom right, top right, top left, seen from outside.
    AddQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    AddQuad(*m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    AddQuad(*m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    AddQuad(*m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddQuad(*m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    AddQuad(*m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0{std::sin(a0) * r, 0, std::cos(a0) * r}, p1{std::sin(a1) * r, 0, std::cos(a1) * r};
        // Flat sides: the low-poly look the game's models have.
        Vec3 n = Vec3{std::sin((a0 + a1) / 2), 0, std::cos((a0 + a1) / 2)};
        // From outside, p1 is on the left, because the angle grows from +z towards +x; so it comes
        // first.
        AddQuad(*m, {p1.x, -h, p1.z}, {p0.x, -h, p0.z}, {p0.x, h, p0.z}, {p1.x, h, p1.z}, n);
        // Read after AddQuad has added the side's four vertices: in the first segment base is 4,
        // the top triangle 4, 5, 6 and the bottom one 7, 9, 8. The bottom order is reversed so
        // that it faces down.
        auto base = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({{0, h, 0}, Vec3::Up(), Color::White(), {0.5f, 0.5f}});
        m->vertices.push_back({{p0.x, h, p0.z}, Vec3::Up(), Color::White(), {0, 0}});
        m->vertices.push_back({{p1.x, h, p1.z}, Vec3::Up(), Color::White(), {1, 0}});
        m->vertices.push_back({{0, -h, 0}, -Vec3::Up(), Color::White(), {0.5f, 0.5f}});
        m->vertices.push_back({{p0.x, -h, p0.z}, -Vec3::Up(), Color::White(), {0, 0}});
        m->vertices.push_back({{p1.x, -h, p1.z}, -Vec3::Up(), Color::White(), {1, 0}});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base + 3, base + 5, base + 4});
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    for (int y = 0; y <= rings; ++y) {
        float v = static_cast<float>(y) / rings, phi = v * kPi;
        // One column more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the closing strip.
        for (int x = 0; x <= segments; ++x) {
            float u = static_cast<float>(x) / segments, theta = u * 2 * kPi;
            Vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
            m->vertices.push_back({n * 0.5f, n, Color::White(), {u, 1 - v}});
        }
    }
    auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t y = 0; y < static_cast<uint32_t>(rings); ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
            // Rows go from the bottom pole up. With 4 segments a row has 5 vertices, so y = 1, x =
            // 2 gives a = 7, b = 8, c = 12, d = 13. At the poles one triangle of each pair has no
            // area and draws nothing.
            uint32_t a = y * row + x, b = a + 1, c = a + row, d = c + 1;
            m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
        }
    return m;
}

const Mesh::Ball& Mesh::Bounds() const {
    // The ball is kept until version changes, so code that edits vertices must change version too.
    // bounded_ covers the first call, when the versions may already agree.
    if (bounded_ && boundsVersion_ == version) return bounds_;
    // Starting at a real vertex keeps the origin from stretching the box of a mesh that lies away
    // from it. An empty mesh gets a ball of radius 0 at the origin.
    Vec3 low = vertices.empty() ? Vec3{} : vertices[0].position, high = low;
    for (const Vertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
    }
    bounds_.centre = (low + high) * 0.5f;
    bounds_.radius = 0;
    // Measuring to the farthest vertex can give a tighter ball than half the box's diagonal: about
    // 0.71 instead of 0.87 for a cylinder of 8 segments.
    for (const Vertex& v : vertices) bounds_.radius = std::max(bounds_.radius, Distance(bounds_.centre, v.position));
    boundsVersion_ = version;
    bounded_ = true;
    return bounds_;
}

std::shared_ptr<Mesh> Mesh::Find(std::string_view name) {
    auto& library = Library();
    if (library.empty()) {
        library["builtin:box"] = Box();
        library["builtin:cylinder"] = Cylinder();
        library["builtin:sphere"] = Sphere();
        library["builtin:quad"] = Quad();
    }
    auto it = library.find(name);
    if (it != library.end()) return it->second;
    if (!ModelLoader::LoadMeshesOf(name)) return nullptr;
    it = library.find(name);
    // The loader can succeed without the library gaining this very name, so the second lookup may
    // still give null.
    return it == library.end() ? nullptr : it->second;
}

void Mesh::Register(std::string name, std::shared_ptr<Mesh> mesh) {
    // Called for its side effect. Find adds the built-in shapes only while the library is empty,
    // so registering another mesh first would keep them out for good.
    Find("builtin:box");
    Library()[std::move(name)] = std::move(mesh);
}

}  // namespace engine
