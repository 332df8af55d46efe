/*
 * Holds the shader text of the scene, the sky and the 2D overlay, a vertex and a fragment source
 * for each. The scene and sky texts cannot be compiled alone, as their builders put the version
 * line and the defines in front; the overlay's texts carry their own version line. The scene's
 * optional values pass between its stages under the same #ifdef on both sides, so they must change
 * together. Its Frame block is written out in both stages and must match there, and match in order
 * and size the C++ struct copied into its buffer.
 */
#include "engine/render/shader_sources.h"

namespace engine::shaders {

// The scene sources get their #version line and the features' #defines put in front.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iRow0;  // the model matrix's top three rows
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;
layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec4 uCameraPosition;
    vec4 uBend;  // x bend, y bend, x bias, y bias
    vec4 uToLight;
    vec4 uLightColor;
    vec4 uAmbient;
    vec4 uFogColor;
    vec4 uFogRange;  // start, end
    vec4 uNearFade;  // camera distances: gone at x, whole from y
};
// Lit in the vertex: the light is one directional diffuse term, so per pixel it would only smooth the
// shading of curved low-poly shapes, at the price of a normal to interpolate on every pixel.
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vKeep;
#endif
#ifdef NEAR_FADE
out float vNear;
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local), 1.0);
    float ahead = world.z - uCameraPosition.z;
    float dx = max(0.0, ahead - uBend.z);
    float dy = max(0.0, ahead - uBend.w);
    world.x += uBend.x * dx * dx * 0.001;
    world.y += uBend.y * dy * dy * 0.001;
    vColor = iColor * aColor;
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef LIT
    // The cross products of the 3x3's columns are its inverse transpose times its determinant, whose
    // sign keeps the normals of a mirrored mesh pointing out.
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x), c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 k0 = cross(c1, c2);
    vec3 normal = (k0 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z) * sign(dot(c0, k0));
    float diffuse = max(dot(normalize(normal), uToLight.xyz), 0.0);
    vColor.rgb *= uAmbient.rgb + uLightColor.rgb * diffuse;
#endif
#ifdef FOG
    // Linear in the distance, so it may be interpolated before it is clamped (clamping per vertex would
    // fog the near end of a long ground triangle).
    float distance = distance(world.xyz, uCameraPosition.xyz);
    vKeep = (uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 1e-4);
#endif
#ifdef NEAR_FADE
    vNear = (length(world.xyz - uCameraPosition.xyz) - uNearFade.x) / max(uNearFade.y - uNearFade.x, 1e-4);
#endif
    gl_Position = uViewProjection * world;
}
)";

// The dither keeps a pixel when vNear * 16 is above its cell's threshold: at 0.5 that is 8, so
// thresholds 0 to 7 stay and half the pixels are drawn; at 0 even threshold 0 is discarded, and at
// 1 all sixteen stay. The fog comes after the texture, so a distant surface ends as plain fog
// colour whatever its picture, and it leaves alpha alone, so transparent surfaces stay as
// transparent as they were. vKeep and vNear arrive unclamped from the vertex stage and must be
// clamped here.
const char* const kSceneFragment = R"(
precision highp float;
layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec4 uCameraPosition;
    vec4 uBend;
    vec4 uToLight;
    vec4 uLightColor;
    vec4 uAmbient;
    vec4 uFogColor;
    vec4 uFogRange;
    vec4 uNearFade;
};
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vKeep;
#endif
#ifdef NEAR_FADE
in float vNear;
// A 4 x 4 ordered dither: a fading surface leaves out more of its pixels in a fixed pattern, so it needs
// neither blending nor sorting and stays in the opaque pass.
const float kDither[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0,
                                    13.0, 5.0);
#endif
out vec4 outColor;
void main() {
#ifdef NEAR_FADE
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    if (clamp(vNear, 0.0, 1.0) * 16.0 <= kDither[cell.y * 4 + cell.x]) discard;
#endif
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
#ifdef FOG
    c.rgb = mix(uFogColor.rgb, c.rgb, clamp(vKeep, 0.0, 1.0));
#endif
    outColor = c;
}
)";

// The sky sources get their #version line and TEXTURED or not put in front. The ray to the far plane is
// worked out per corner: with the camera's rotation and projection only, its w is the same over the whole
// screen, so the ray is linear in screen space and interpolates exactly. Each kind of sky has a program of its
// own because a software rasteriser works out both sides of a branch on every pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;  // of the camera's rotation only, and the sky's turn
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The textured sky turns the ray into longitude and latitude: +z lands at u 0.5 and +x at 0.75,
// straight up at v 0 and straight down at v 1, so the texture's first row is the zenith. The clamp
// guards asin against a normalized y that rounding has pushed past 1. In the gradient the power
// 0.6 makes the colour leave the horizon quickly: at a height of 0.1 the mix is already about
// 0.25. Alpha is written as 1, so the sky is opaque in a target texture too.
const char* const kSkyFragment = R"(
precision highp float;
in vec3 vRay;
#ifdef TEXTURED
uniform sampler2D uTexture;
uniform vec4 uTint;
const float PI = 3.14159265;
#else
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
#endif
out vec4 outColor;
void main() {
    vec3 d = normalize(vRay);
#ifdef TEXTURED
    vec2 uv = vec2(atan(d.x, d.z) / (2.0 * PI) + 0.5, 0.5 - asin(clamp(d.y, -1.0, 1.0)) / PI);
    outColor = vec4(texture(uTexture, uv).rgb * uTint.rgb, 1.0);
#else
    outColor = vec4(mix(uHorizon, d.y >= 0.0 ? uTop : uBottom, pow(abs(d.y), 0.6)), 1.0);
#endif
}
)";

// Positions are in pixels from the lower left corner, y up: on a screen of 800 x 600 the point
// (400, 150) becomes (0, -0.5). The version line has to start right after the opening bracket,
// since it must be the first line of the source.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The vertex colour multiplies alpha as well, so it can fade a picture, and a white texel shows
// the vertex colour unchanged.
const char* const kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::shaders
