#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace engine::shaders {

// Meshes, particles and shadow discs: material colour times vertex colour times texture, optionally
// lit by the directional light, bent by the curved world and faded into the fog.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// The sky, drawn behind everything on one triangle that covers the screen: a gradient, or a picture when
// TEXTURED is defined.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The 2D overlay in window pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::shaders
