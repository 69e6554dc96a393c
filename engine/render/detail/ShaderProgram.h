// One linked GL program with its uniform locations looked up once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/Gl.h"
#include "engine/render/detail/ShaderSource.h"

namespace engine::render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram() { Release(); }

  // Compiles and links; on failure logs the compiler's words with `name` and returns false.
  bool Build(const std::string& name, const char* vertex, const char* fragment, GlslFlavor flavor,
             const std::vector<std::string>& defines = {});
  void Release();
  bool ok() const { return id_ != 0; }
  GLuint id() const { return id_; }
  // -1 for a uniform the program does not use (the GL ignores sets to -1).
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::render
