// GLSL for skinned meshes: the vertex shader blends up to four bone matrices per vertex, then
// hands the lit fragment shader (SceneShaders.h) the same values an ordinary mesh does, so a
// skinned surface is lit, shadowed and fogged like everything else. Bones arrive as three rows
// each (their last row is always 0 0 0 1): 64 bones take 192 vectors, inside OpenGL ES 3.0's
// guaranteed 256 with room for the rest. Written for OpenGL 3.3 core within ES 3.0's rules.
// SHADOW_CASTER (the sun's depth pass) computes the position alone.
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

#ifndef SHADOW_CASTER
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec3 vNoisePos;
out vec4 vShadowPos;
#endif

void main() {
  // The weighted sum of the bones' rows, made once: the position and the normal both go through
  // it, and an unused slot (weight 0) adds nothing, so no vertex takes a branch of its own.
  ivec4 b = ivec4(aBones + 0.5) * 3;
  vec4 w = aWeights;
  vec4 r0 = w.x * uBones[b.x] + w.y * uBones[b.y] + w.z * uBones[b.z] + w.w * uBones[b.w];
  vec4 r1 = w.x * uBones[b.x + 1] + w.y * uBones[b.y + 1] + w.z * uBones[b.z + 1] + w.w * uBones[b.w + 1];
  vec4 r2 = w.x * uBones[b.x + 2] + w.y * uBones[b.y + 2] + w.z * uBones[b.z + 2] + w.w * uBones[b.w + 2];
  vec4 p = vec4(aPosition, 1.0);
  vec3 local = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
  vec4 world = uModel * vec4(local, 1.0);
#ifdef SHADOW_CASTER
  gl_Position = uViewProj * world;
#else
  vec3 normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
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
#endif
}
)";

}  // namespace engine::shaders
