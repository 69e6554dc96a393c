/*
 * Builds the final shader text by replacing the source's version line with a header for the chosen
 * flavor, followed by the defines.
 */
#include "engine/render/detail/ShaderSource.h"

namespace engine::render {

std::string PrepareShaderSource(std::string_view source, GlslFlavor flavor,
                                const std::vector<std::string>& defines) {
  std::string_view body = source;
  if (body.substr(0, 8) == "#version") {
    size_t end = body.find('\n');
    // A version line with no newline after it leaves an empty body.
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
  }
  std::string out;
  if (flavor == GlslFlavor::Es300)
    out =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
        "precision highp sampler2DShadow;\n";
  else
    out = "#version 330 core\n";
  // Defines follow the version line because GLSL wants #version first.
  for (const std::string& d : defines) out += "#define " + d + "\n";
  // Keeps the compiler's line numbers matching the file as written.
  out += "#line 2\n";
  out += body;
  return out;
}

}  // namespace engine::render
