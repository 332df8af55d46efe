#pragma once
// Per-instance placement and colour for instanced draws: one upload per camera, then each batch points its
// mesh's vertex array at its own run of instances (GL ES 3.0 has no base instance).
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The model matrix's bottom row is always 0 0 0 1, and the vertex shader makes the normal matrix from
// the rest, so an instance is 64 bytes: every vertex fetches its instance's attributes again.
struct Instance {
    float rows[12];  // the model matrix's top three rows
    Color color;     // the material colour
};

class InstanceBuffer {
public:
    // Attribute locations the scene vertex shader reads instances from.
    static constexpr int kModelLocation = 4, kColorLocation = 7;

    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Clear() { instances_.clear(); }
    void Add(const Mat4& model, Color color) {
        Instance& i = instances_.emplace_back();
        const float* m = model.m;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) i.rows[row * 4 + column] = m[column * 4 + row];
        i.color = color;
    }
    int Size() const { return static_cast<int>(instances_.size()); }
    void Upload();
    // Points the bound vertex array's instance attributes at instances first onwards.
    void Point(int first) const;
    // For draws without instances (the bound vertex array leaves the instance attributes off): one
    // placement and colour for all their vertices.
    static void SetConstant(const Mat4& model, Color color);

private:
    unsigned buffer_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace engine
