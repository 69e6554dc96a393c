// Turns a shader as written (for OpenGL 3.3, first line "#version 330 core") into the text one
// context compiles: the version line for that context, precision lines for OpenGL ES, then the
// variant's defines. No GL here, so the text can be checked without a GPU.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class GlslFlavor { Desktop330, Es300 };

std::string PrepareShaderSource(std::string_view source, GlslFlavor flavor,
                                const std::vector<std::string>& defines);

}  // namespace engine::render
