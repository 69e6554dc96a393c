// Draws the loaded scenes into the current OpenGL context at the end of every frame: each enabled
// camera in rising depth order (the sun's shadow map, instanced opaque batches, the sky behind
// them, particles, transparent batches), then the screen-space list of the UI and overlays. Only
// windowed runs make one and Start it once their GL context exists; headless runs never touch the
// GPU. The sun is the first enabled directional Light on an active object (point and spot lights
// are not drawn). The counts of the last frame (stats) are there for the debug overlay.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;  // every draw command sent to the GPU this frame
  int shadowDrawCalls = 0;
  int screenDrawCalls = 0;  // the UI's share
  int cameras = 0;
  int coveredCameras = 0;  // skipped: a higher full-screen camera draws over them
  int batches = 0;
  int instances = 0;  // sub-meshes drawn (per camera)
  int culled = 0;     // sub-meshes skipped outside a camera's view
  int particles = 0;
  long triangles = 0;
  // Work besides drawing that a frame paid for: the reasons a frame comes out slow.
  int meshUploads = 0;     // meshes (plain and skinned) sent to the GPU
  int textureUploads = 0;  // images sent to the GPU
  int programsBuilt = 0;   // GPU programs compiled and linked
  double cpuSeconds = 0;   // the renderer's own time on the CPU, submitting the frame
};

// Which GPU programs and targets exist so far: they are made the first time a frame needs them.
struct RenderPrograms {
  bool lit[4] = {};  // Standard, Burn, Dissolve, Unlit
  bool shadow = false, dissolveShadow = false, sky = false, particle = false, screen = false;
  bool shadowMap = false;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Makes the GPU objects in the current context; `es` for an OpenGL ES 3.0 context. False (with
  // the reason in the log) when the context cannot run our shaders. Each 3D program and the
  // shadow map are made when a frame first draws with them.
  bool Start(bool es);
  // Frees every GPU object; call while the context still exists.
  void Shutdown();
  bool started() const;
  RenderPrograms programs() const;

  // Draws one frame now into the default framebuffer of `width` x `height` pixels.
  void Render(int width, int height);
  // The last drawn frame as RGBA rows, top row first.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  const RenderStats& stats() const { return stats_; }

  // The 3D view's share of the screen's resolution on each axis, kLowestRenderScale..1 (1 draws
  // it straight onto the screen); the UI is always drawn at the screen's full size. A slow GPU
  // (a phone's browser) holds its frame rate with it.
  static constexpr float kLowestRenderScale = 0.25f;
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }

  // Renders at the end of each frame with the size of engine::Screen. The GPU copies of a
  // finished scene's meshes go once nothing holds the meshes any more.
  void EndFrame() override;
  void SceneLoaded(int buildIndex) override;

 private:
  struct Gpu;
  std::unique_ptr<Gpu> gpu_;
  RenderStats stats_;
  bool reportMemory_ = true;
  float renderScale_ = 1;  // the next frame logs what the scene holds for drawing
};

}  // namespace engine
