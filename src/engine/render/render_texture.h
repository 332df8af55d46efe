#pragma once
// A picture a camera draws into instead of the window, read back to memory for sending or saving.
#include "engine/core/image.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The last drawn picture, rows from the top; a clear picture of the same size until a camera has drawn
    // into it (always, in headless runs).
    Image ReadPixels() const;
    // Made by the renderer on first use, in its GL context.
    bool Created() const { return framebuffer_ != 0; }
    void Create();
    unsigned Framebuffer() const { return framebuffer_; }

private:
    int width_, height_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine
