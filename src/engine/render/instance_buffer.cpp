#include "engine/render/instance_buffer.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Inverse transpose of the upper 3x3, so normals stay square to surfaces under non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9]) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Column-major inverse transpose = cofactor matrix / det.
    out[0] = (e * i - f * h) * s;
    out[1] = (c * h - b * i) * s;
    out[2] = (b * f - c * e) * s;
    out[3] = (f * g - d * i) * s;
    out[4] = (a * i - c * g) * s;
    out[5] = (c * d - a * f) * s;
    out[6] = (d * h - e * g) * s;
    out[7] = (b * g - a * h) * s;
    out[8] = (a * e - b * d) * s;
}

}  // namespace

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void InstanceBuffer::Add(const Mat4& model, Color color) {
    Instance& i = instances_.emplace_back();
    std::copy(std::begin(model.m), std::end(model.m), i.model);
    NormalMatrix(model, i.normal);
    i.color = color;
}

void InstanceBuffer::Upload() {
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Orphans last camera's storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

void InstanceBuffer::Point(int first) const {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = static_cast<size_t>(first) * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (int column = 0; column < 4; ++column) {
        GLuint location = kModelLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + column * 16));
        glVertexAttribDivisor(location, 1);
    }
    for (int column = 0; column < 3; ++column) {
        GLuint location = kNormalLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + column * 12));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(kColorLocation);
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribDivisor(kColorLocation, 1);
}

void InstanceBuffer::SetConstant(const Mat4& model, Color color) {
    for (int column = 0; column < 4; ++column) glVertexAttrib4fv(kModelLocation + column, &model.m[column * 4]);
    float normal[9];
    NormalMatrix(model, normal);
    for (int column = 0; column < 3; ++column) glVertexAttrib3fv(kNormalLocation + column, &normal[column * 3]);
    glVertexAttrib4f(kColorLocation, color.r, color.g, color.b, color.a);
}

}  // namespace engine
