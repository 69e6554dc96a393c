// The game's one window with its OpenGL context: OpenGL 3.3 core where the driver has it, else
// OpenGL ES 3.0 (the phone path), vsync on, resizable, fullscreen on the desktop's resolution.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/WindowSettings.h"

struct SDL_Window;

namespace engine {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { Close(); }

  // Starts SDL's video, opens the window as `settings` say and makes its context current. False,
  // with SDL's reason in the log, when there is no display or no usable GL.
  bool Open(const std::string& title, const WindowSettings& settings, bool vsync);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  bool isEs() const { return es_; }

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // The fullscreen flag and the last windowed size, to remember for the next run.
  WindowSettings settings() const;
  // Call when the window was resized while windowed.
  void NoteWindowedSize();

  // The size of the GL framebuffer in pixels (larger than the window's on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  uint32_t id() const;
  // The display the window is on (0 without a window).
  int displayIndex() const;
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
  int windowedWidth_ = 1280, windowedHeight_ = 720;
};

}  // namespace engine
