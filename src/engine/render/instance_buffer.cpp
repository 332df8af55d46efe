/*
 * Sends the gathered instances to one GL buffer and aims the instance attributes at a chosen run
 * of them. Upload comes after the last Add and before the draws; Point then runs for each batch
 * with its mesh's vertex array bound. SetConstant serves draws whose instance attributes are off.
 */
#include "engine/render/instance_buffer.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {
namespace {

void Rows(const Mat4& m, float out[12]) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) out[row * 4 + column] = m.at(row, column);
}

}  // namespace

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void InstanceBuffer::Upload() {
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Orphans last camera's storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

void InstanceBuffer::Point(int first) const {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // With 64-byte instances, first = 10 starts at byte 640, and its third matrix row at 640 + 32
    // = 672.
    const size_t base = static_cast<size_t>(first) * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (int row = 0; row < 3; ++row) {
        GLuint location = kModelLocation + row;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, rows) + row * 16));
        // A divisor of 1 moves on once per instance; at 0 each vertex would read a different
        // instance.
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(kColorLocation);
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribDivisor(kColorLocation, 1);
}

void InstanceBuffer::SetConstant(const Mat4& model, Color color) {
    float rows[12];
    Rows(model, rows);
    // These values belong to the context, not the vertex array, and count only while the
    // attribute's array is disabled.
    for (int row = 0; row < 3; ++row) glVertexAttrib4fv(kModelLocation + row, &rows[row * 4]);
    glVertexAttrib4f(kColorLocation, color.r, color.g, color.b, color.a);
}

}  // namespace engine
