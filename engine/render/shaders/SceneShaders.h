// GLSL of the 3D pass. Written for OpenGL 3.3 core and kept inside what OpenGL ES 3.0 accepts
// (float literals everywhere, no implicit int-to-float), so the loader only swaps the first line
// for a phone build. Variants are chosen with defines inserted after that line: BURN, DISSOLVE,
// UNLIT, and SHADOW_CASTER (a dissolving caster in the sun's depth map: its holes let light by);
// SKINNED (skinned bodies) draws a surface whose material value z is 1 unlit, so a body's
// glowing parts need no program of their own.
#pragma once

namespace engine::shaders {

// Per vertex: position, normal, uv. Per instance: model matrix columns, colour, texture offset
// and scale (xy offset, zw scale), material values (x burn level, y visibility).
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aTexST;
layout(location = 9) in vec4 aParams;

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec3 vNoisePos;
out vec4 vShadowPos;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Rotation times inverse scale: the normal stays perpendicular under non-uniform scale.
  vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12),
                        1.0 / max(dot(m[2], m[2]), 1e-12));
  vNormal = m * (aNormal * invScale2);
  vUv = aUv * aTexST.zw + aTexST.xy;
  vColor = aColor;
  vParams = aParams;
  // Noise runs in the object's own space at world scale, so a pattern sticks to a moving wreck.
  vNoisePos = aPosition * vec3(length(m[0]), length(m[1]), length(m[2]));
  vWorldPos = world.xyz;
  vShadowPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec3 vNoisePos;
in vec4 vShadowPos;

uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDir;      // the way the sunlight travels
uniform vec3 uSunColor;    // colour times intensity; black without a sun
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;         // start, end, on (1) or off (0)
uniform vec3 uShadow;      // on (1) or off (0), texel size, depth bias

layout(location = 0) out vec4 oColor;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i + vec3(0.0, 0.0, 0.0)), Hash(i + vec3(1.0, 0.0, 0.0)), f.x),
                 mix(Hash(i + vec3(0.0, 1.0, 0.0)), Hash(i + vec3(1.0, 1.0, 0.0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0.0, 0.0, 1.0)), Hash(i + vec3(1.0, 0.0, 1.0)), f.x),
                 mix(Hash(i + vec3(0.0, 1.0, 1.0)), Hash(i + vec3(1.0, 1.0, 1.0)), f.x), f.y), f.z);
}

// 0..1 with most values in the middle; spread out so thresholds sweep evenly.
float Pattern(vec3 p) {
  float n = 0.5 * Noise(p) + 0.25 * Noise(p * 2.03 + 17.0) + 0.125 * Noise(p * 4.01 + 31.0);
  return clamp((n / 0.875 - 0.22) / 0.56, 0.0, 0.999);
}

float SunShadow() {
  if (uShadow.x < 0.5) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered compare: the GL blends the four nearest texels' answers.
  return texture(uShadowMap, vec3(p.xy, p.z - uShadow.z));
}

void main() {
  vec4 albedo = texture(uMainTex, vUv) * vColor;
  vec3 emission = vec3(0.0);
  vec3 n3 = vNoisePos * 2.5;

#ifdef DISSOLVE
  // Visibility 1 keeps every fragment, 0 none; a hot rim runs along the edge of the holes.
  float visibility = vParams.y;
  float pattern = Pattern(n3);
  if (pattern >= visibility) discard;
  float rim = (1.0 - smoothstep(0.0, 0.07, visibility - pattern)) * step(visibility, 0.999);
  emission += vec3(1.0, 0.55, 0.15) * rim * 2.0;
#endif

#ifdef SHADOW_CASTER
  oColor = vec4(1.0);
  return;
#endif

#ifdef BURN
  // The char spreads by the noise pattern as the level rises; its front glows.
  float level = clamp(vParams.x, 0.0, 1.0) * 1.08;
  float pattern = Pattern(n3);
  float charred = smoothstep(pattern - 0.04, pattern + 0.04, level);
  vec3 soot = vec3(0.05, 0.045, 0.04) * (0.6 + 0.8 * Noise(n3 * 6.0));
  albedo.rgb = mix(albedo.rgb, soot, charred);
  float front = (1.0 - smoothstep(0.0, 0.05, abs(level - pattern))) * step(0.001, vParams.x);
  emission += vec3(1.0, 0.32, 0.04) * front * 2.0;
  float embers = pow(Noise(n3 * 4.0 + 5.0), 6.0) * charred;
  emission += vec3(0.9, 0.25, 0.03) * embers * 1.5;
#endif

  vec3 color;
#ifdef UNLIT
  color = albedo.rgb;
#else
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  vec3 toLight = -uSunDir;
  float diffuse = max(dot(normal, toLight), 0.0);
  vec3 toEye = normalize(uEye - vWorldPos);
  vec3 halfway = normalize(toLight + toEye);
  float specular = pow(max(dot(normal, halfway), 0.0), 48.0) * 0.25 * step(0.0001, diffuse);
  float shadow = SunShadow();
  // Sky light from above, bounce from below.
  vec3 ambient = uAmbient * mix(0.65, 1.1, normal.y * 0.5 + 0.5);
  color = albedo.rgb * (ambient + uSunColor * diffuse * shadow) + uSunColor * specular * shadow;
#ifdef SKINNED
  color = mix(color, albedo.rgb, vParams.z);
#endif
#endif
  color += emission;

  if (uFog.z > 0.5) {
    float distance = length(vWorldPos - uEye);
    float fog = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog);
  }
  oColor = vec4(color, albedo.a);
}
)";

// Locations 0 and 3 to 6 match kLitVertex, so the same mesh and instance layout can feed both;
// renumbering them in one place means doing it in the other. The position must also go through the
// same model and uLightViewProj product that kLitVertex puts in vShadowPos, because SunShadow
// compares that depth with the one drawn here, and a difference would shift or detach the shadows.
// The SHADOW_CASTER form of kSkinnedVertex takes its clip matrix from uViewProj instead, so the
// sun's matrix has to be set under a different name there.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// The colour carries no information: SunShadow reads depth alone, and that comes from the
// rasterised gl_Position. With no discard and no depth write of its own, this shader leaves the GL
// free to test depth before running it. It declares no inputs, so it links with a vertex stage
// that passes nothing on, such as kShadowVertex; casters with dissolve holes need kLitFragment,
// which has to evaluate the noise to know where to discard.
inline constexpr const char* kShadowFragment = R"(#version 330 core
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// A triangle over the whole view; the gradient follows each pixel's view direction.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  // On the far plane: the depth test keeps it behind everything drawn.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction arrives as an interpolated difference of two points, not a unit vector, so it is
// normalised before its height and sun angle are used. Both gradient branches give uSkyHorizon at
// d.y = 0, which leaves no seam, and each hands pow a base that is not negative, since GLSL leaves
// the other case undefined. Below the horizon the ground colour is complete at d.y = -1/6, about
// 10 degrees down. The sun is a tight disc plus a wide glow: 5 degrees off centre the 900th power
// has dropped to about 0.03 while the 12th is still about 0.96. A black uSunColor removes both.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 color = d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(d.y, 0.55))
                          : mix(uSkyHorizon, uSkyGround, pow(min(-d.y * 6.0, 1.0), 0.6));
  float sun = max(dot(d, -uSunDir), 0.0);
  color += uSunColor * (pow(sun, 900.0) * 1.5 + pow(sun, 12.0) * 0.12);
  oColor = vec4(color, 1.0);
}
)";

// Camera-facing particle quads, built on the CPU in world space.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorldPos = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Particles take no sun, ambient or shadow, only texture times vertex colour. The fog factor is
// the one kLitFragment uses, so a particle is gone at the distance where surfaces reach the full
// fog colour; change the two together. With start 50 and end 150, a particle 125 away has factor
// 0.75, and an alpha of 0.8 becomes 0.2. Only alpha is scaled, so the fade shows only under a
// blend mode that weights the source by its alpha. The 0.001 floor avoids a division by zero when
// start and end are equal and turns the fade into a near-instant cut there.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D uMainTex;
uniform vec3 uEye;
uniform vec3 uFog;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 c = texture(uMainTex, vUv) * vColor;
  // Distant effects fade out with the fog instead of glowing through it.
  if (uFog.z > 0.5) {
    float distance = length(vWorldPos - uEye);
    c.a *= 1.0 - clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  }
  oColor = c;
}
)";

}  // namespace engine::shaders
