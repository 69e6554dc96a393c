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

// A program built the first time something is drawn with it. Software GL keeps every linked
// program's compiled code for good, so a scene that never shows a kind of surface (the splash has
// no lit meshes, no shadows, no particles) should never pay for it.
class LazyProgram {
 public:
  void Set(std::string name, const char* vertex, const char* fragment, GlslFlavor flavor,
           std::vector<std::string> defines = {});
  // Builds on the first call; null when it does not build (the compiler's words are logged
  // once, and what would use it is not drawn).
  ShaderProgram* Get();
  bool built() const { return program_.ok(); }
  // Frees the program; the next Get builds it again.
  void Release();

 private:
  std::string name_;
  const char* vertex_ = nullptr;
  const char* fragment_ = nullptr;
  GlslFlavor flavor_ = GlslFlavor::Desktop330;
  std::vector<std::string> defines_;
  ShaderProgram program_;
  bool tried_ = false;
};

}  // namespace engine::render
