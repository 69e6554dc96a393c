/*
 * Turns a pair of shader texts into a linked program, either at once through ShaderProgram::Build
 * or on the first LazyProgram::Get. Each text goes through PrepareShaderSource and Compile before
 * the link, and failures are logged with the program's name. Uniform locations belong to one link,
 * so they are cached beside the program id and dropped with it.
 */
#include "engine/render/detail/ShaderProgram.h"

#include "engine/log/Log.h"

namespace engine::render {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so there is a buffer even when the GL reports no log; the loop below strips
  // the terminator the GL writes.
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::Error("shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               ") does not compile: ", InfoLog(s, false));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool ShaderProgram::Build(const std::string& name, const char* vertex, const char* fragment,
                          GlslFlavor flavor, const std::vector<std::string>& defines) {
  Release();
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, PrepareShaderSource(vertex, flavor, defines));
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, PrepareShaderSource(fragment, flavor, defines));
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Detached, the shader objects really go: an attached one is only marked for deletion, and
  // Mesa keeps its compiled source tree (about half a megabyte a program) as long as the program.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::Error("shader '", name, "' does not link: ", InfoLog(p, true));
    glDeleteProgram(p);
    return false;
  }
  // Set only after a good link, so ok() stays false after any failure.
  id_ = p;
  return true;
}

void ShaderProgram::Release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

GLint ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint location = glGetUniformLocation(id_, name);
  // A -1 is cached too, so an unused name is looked up only once.
  uniforms_.emplace(name, location);
  return location;
}

void LazyProgram::Set(std::string name, const char* vertex, const char* fragment, GlslFlavor flavor,
                      std::vector<std::string> defines) {
  Release();
  name_ = std::move(name);
  // Only the pointers are kept: the texts must stay alive as long as Get may still build,
  // including after a Release.
  vertex_ = vertex;
  fragment_ = fragment;
  flavor_ = flavor;
  defines_ = std::move(defines);
}

ShaderProgram* LazyProgram::Get() {
  if (!tried_ && vertex_ && fragment_) {
    // Marked before building, so a broken shader is compiled and logged once, not every frame.
    // Release clears the mark and allows another try.
    tried_ = true;
    if (!program_.Build(name_, vertex_, fragment_, flavor_, defines_))
      log::Error("renderer: what the '", name_, "' shader draws is left out");
  }
  return program_.ok() ? &program_ : nullptr;
}

void LazyProgram::Release() {
  program_.Release();
  tried_ = false;
}

}  // namespace engine::render
