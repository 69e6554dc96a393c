// GLSL for skinned meshes: the vertex shader blends up to four bone matrices per vertex, then
// hands the lit fragment shader (SceneShaders.h) the same values an ordinary mesh does, so a
// skinned surface is lit, shadowed and fogged like everything else. Bones arrive as three rows
// each (their last row is always 0 0 0 1): 64 bones take 192 vectors, inside OpenGL ES 3.0's
// guaranteed 256 with room for the rest. Written for OpenGL 3.3 core within ES 3.0's rules.
#pragma once

namespace engine::shaders {

inline constexpr const char* kSkinnedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 10) in vec4 aBones;
layout(location = 11) in vec4 aWeights;

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec4 uTexST;
uniform vec4 uParams;
uniform vec4 uBones[192];

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec3 vNoisePos;
out vec4 vShadowPos;

vec3 Skin(vec4 p) {
  vec3 sum = vec3(0.0);
  for (int k = 0; k < 4; ++k) {
    float w = aWeights[k];
    if (w > 0.0) {
      int b = int(aBones[k] + 0.5) * 3;
      sum += w * vec3(dot(uBones[b], p), dot(uBones[b + 1], p), dot(uBones[b + 2], p));
    }
  }
  return sum;
}

void main() {
  vec3 local = Skin(vec4(aPosition, 1.0));
  vec3 normal = Skin(vec4(aNormal, 0.0));
  vec4 world = uModel * vec4(local, 1.0);
  mat3 m = mat3(uModel);
  vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12),
                        1.0 / max(dot(m[2], m[2]), 1e-12));
  vNormal = m * (normal * invScale2);
  vUv = aUv * uTexST.zw + uTexST.xy;
  vColor = uColor;
  vParams = uParams;
  vNoisePos = local * vec3(length(m[0]), length(m[1]), length(m[2]));
  vWorldPos = world.xyz;
  vShadowPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

}  // namespace engine::shaders
