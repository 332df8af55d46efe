#include "engine/render/shader_sources.h"

namespace engine::shaders {

// The scene sources get their #version line and the features' #defines put in front.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iColor;
layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec4 uCameraPosition;
    vec4 uBend;  // x bend, y bend, x bias, y bias
    vec4 uToLight;
    vec4 uLightColor;
    vec4 uAmbient;
    vec4 uFogColor;
    vec4 uFogRange;  // start, end
};
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef FOG
out float vKeep;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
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
    vNormal = iNormal * aNormal;
#endif
#ifdef FOG
    // Linear in the distance, so it may be interpolated before it is clamped.
    float distance = distance(world.xyz, uCameraPosition.xyz);
    vKeep = (uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 1e-4);
#endif
    gl_Position = uViewProjection * world;
}
)";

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
};
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
in vec3 vNormal;
#endif
#ifdef FOG
in float vKeep;
#endif
out vec4 outColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
#ifdef LIT
    float diffuse = max(dot(normalize(vNormal), uToLight.xyz), 0.0);
    c.rgb *= uAmbient.rgb + uLightColor.rgb * diffuse;
#endif
#ifdef FOG
    c.rgb = mix(uFogColor.rgb, c.rgb, clamp(vKeep, 0.0, 1.0));
#endif
    outColor = c;
}
)";

const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;  // of the camera's rotation only
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform float uRotation;  // radians about the vertical axis
out vec4 outColor;
const float PI = 3.14159265;
void main() {
    vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(p.xyz / p.w);
    if (uTextured) {
        float s = sin(uRotation), c = cos(uRotation);
        vec3 r = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
        vec2 uv = vec2(atan(r.x, r.z) / (2.0 * PI) + 0.5, 0.5 - asin(clamp(r.y, -1.0, 1.0)) / PI);
        outColor = vec4(texture(uTexture, uv).rgb * uTint.rgb, 1.0);
        return;
    }
    vec3 sky = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uBottom, pow(-d.y, 0.6));
    outColor = vec4(sky, 1.0);
}
)";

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

const char* const kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::shaders
