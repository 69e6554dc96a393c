/*
 * Owns the SDL video subsystem, one window and its OpenGL context, which are made in that order
 * and released in reverse. Opening asks for a desktop core context first and falls back to OpenGL
 * ES. The windowed size is kept apart from the fullscreen state, so that leaving fullscreen and
 * saving the settings both have a size to go back to.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The attributes are global to SDL and read when a context is created, so each attempt sets its
// own profile and version: 3.3 core or ES 3.0.
void* CreateContext(SDL_Window* window, bool es) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

}  // namespace

bool Window::Open(const std::string& title, const WindowSettings& settings, bool vsync) {
  // Opening again replaces the old window.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("window: no video: ", SDL_GetError());
    return false;
  }
  // Set at once, so that Close on a later failure gives back the subsystem started above.
  videoStarted_ = true;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The context profile must be chosen before the window exists on some drivers.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);

  windowedWidth_ = settings.width;
  windowedHeight_ = settings.height;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!window_) {
    log::Error("window: cannot open a window: ", SDL_GetError());
    Close();
    return false;
  }
  fullscreen_ = settings.fullscreen;
  context_ = CreateContext(window_, false);
  if (!context_) {
    log::Warning("window: no OpenGL 3.3 core context (", SDL_GetError(), "); trying OpenGL ES 3.0");
    context_ = CreateContext(window_, true);
    es_ = context_ != nullptr;
  }
  if (!context_) {
    log::Error("window: no OpenGL context: ", SDL_GetError());
    Close();
    return false;
  }
  // The swap interval applies to the current context, so this must come first.
  SDL_GL_MakeCurrent(window_, context_);
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
    log::Info("window: vsync is not available here (", SDL_GetError(), ")");
  int w = 0, h = 0;
  DrawableSize(w, h);
  log::Info("window: ", w, " x ", h, fullscreen_ ? " fullscreen" : " windowed", ", ",
            es_ ? "OpenGL ES" : "OpenGL core", " context on ", SDL_GetCurrentVideoDriver());
  return true;
}

void Window::Close() {
  // The context goes before its window, and the window before the video subsystem. Each handle is
  // cleared, so a second call does nothing.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void Window::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // Must run while fullscreen_ is still false, as NoteWindowedSize ignores a fullscreen window.
  if (on) NoteWindowedSize();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning("window: cannot switch fullscreen ", on ? "on" : "off", ": ", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  // Brings back the size noted before fullscreen, or the one from the settings if the window
  // opened fullscreen.
  if (!on) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  log::Info("window: fullscreen ", on ? "on" : "off");
}

// Gives the last noted windowed size, even in fullscreen; a resize by the user shows up only after
// NoteWindowedSize has run.
WindowSettings Window::settings() const {
  WindowSettings s;
  s.fullscreen = fullscreen_;
  s.width = windowedWidth_;
  s.height = windowedHeight_;
  return s;
}

void Window::NoteWindowedSize() {
  if (!window_ || fullscreen_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window with either side below kMinSide is not remembered, and the earlier size stays.
  if (w >= WindowSettings::kMinSide && h >= WindowSettings::kMinSide) {
    windowedWidth_ = w;
    windowedHeight_ = h;
  }
}

void Window::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

uint32_t Window::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

int Window::displayIndex() const {
  const int i = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // SDL reports failure as a negative index; that becomes display 0, as does having no window.
  return i >= 0 ? i : 0;
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
