// GLSL of the screen-space pass (UI, overlays): pixels with the origin at the top left, one
// texture times the vertex colour (a coverage texture counts as white with that alpha). Same
// rules as the scene shaders: OpenGL 3.3 as written, OpenGL ES 3.0 after the first line is swapped.
#pragma once

namespace engine::shaders {

inline constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage;  // 1: a one-channel coverage texture (font pages), drawn white
layout(location = 0) out vec4 oColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  oColor = mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage) * vColor;
}
)";

}  // namespace engine::shaders
