// Screen-space drawing handed from the UI to the renderer each frame: textured, tinted quads and
// triangle fans (radial fills) in pixels, origin at the top-left of the window, drawn in the order
// they were added after the 3D scene. Textures are referred to by id; id 0 is plain white.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

using TextureId = uint32_t;

struct Vertex2D {
  Vector2 position;  // pixels
  Vector2 uv;
  Color color;
};

struct DrawCommand2D {
  TextureId texture = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Scissor in pixels; width 0 means no clipping.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

class DrawList2D {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Corners in pixels; uv0 at (x, y), uv1 at (x + w, y + h).
  void AddQuad(float x, float y, float w, float h, Color color, TextureId texture = 0, Vector2 uv0 = {0, 0},
               Vector2 uv1 = {1, 1});
  // A quad from four arbitrary corners (rotated or scaled UI), clockwise from top-left.
  void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color, TextureId texture = 0);
  // A fan around `center` (radial fills): points[0] .. points[n-1].
  void AddFan(Vector2 center, Vector2 centerUv, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
              Color color, TextureId texture = 0);
  // Triangles of their own vertices (rounded panels with soft edges); indices count from the first
  // of `verts`.
  void AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& triangles,
                    TextureId texture = 0);
  void PushClip(float x, float y, float w, float h);
  void PopClip();

  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

 private:
  DrawCommand2D& CommandFor(TextureId texture);
  std::vector<DrawCommand2D> clips_;
};

// How an image's bytes read. Coverage is one byte a pixel, drawn as white with that alpha: font
// pages, a quarter of their RGBA size on both sides of the GPU.
enum class PixelFormat : uint8_t { Rgba8, Coverage8 };
constexpr int BytesPerPixel(PixelFormat f) { return f == PixelFormat::Coverage8 ? 1 : 4; }

// Images known to the engine context by name (procedural textures, font atlases, sprites).
// The renderer uploads them to the GPU when it has one; headless runs keep only the pixels.
struct Image2D {
  std::string name;
  int width = 0, height = 0;
  PixelFormat format = PixelFormat::Rgba8;
  // The pixels, width * height * BytesPerPixel(format) bytes (RGBA order for Rgba8); empty while
  // let go (see TextureLibrary::Pixels).
  std::vector<uint8_t> rgba;
  uint32_t version = 0;       // bumped on every change so the renderer re-uploads
  // Paints the pixels again, for images the engine makes itself: once such an image is on the
  // GPU its pixels are let go, and painted again only if someone reads them.
  std::function<std::vector<uint8_t>()> repaint;

  // The pixels as RGBA8 whatever the format (coverage reads as white with it as alpha).
  std::vector<uint8_t> ToRgba() const;
};

// One per engine context: Engine::Current().System<TextureLibrary>().
class TextureLibrary : public EngineSystem {
 public:
  TextureLibrary();
  // Adds or replaces; returns the id (stable for a name).
  TextureId Set(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  TextureId Set(const std::string& name, int width, int height, std::vector<uint8_t> pixels, PixelFormat format);
  // The same for an image that can be painted again (see Image2D::repaint).
  TextureId SetPainted(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                       std::function<std::vector<uint8_t>()> repaint);
  TextureId Find(const std::string& name) const;  // 0 if unknown
  const Image2D* Get(TextureId id) const;  // its pixels may have been let go
  // The image with its pixels, painting them again if they were let go.
  const Image2D* Pixels(TextureId id);
  // Drops the pixels of an image that can be painted again (the GPU holds its copy).
  void LetPixelsGo(TextureId id);
  Image2D* GetMutable(TextureId id);
  size_t size() const { return images_.size(); }
  size_t pixelBytes() const;

 private:
  std::vector<Image2D> images_;  // index = id; [0] is the 1x1 white image
};

struct RenderMemory {
  size_t textures = 0, textureBytes = 0;  // textureBytes: the pixels held on the CPU side
  size_t renderers = 0, meshes = 0, meshBytes = 0, materials = 0;
};
// What the current engine context holds for drawing: the textures, and the distinct meshes and
// materials of the enabled renderers, with their bytes (the GPU keeps one copy of each). The
// renderer logs it on its first frame of every scene.
RenderMemory MeasureRenderMemory();

// The screen the game draws on: the window's size in pixels (1280 x 720 in headless runs, so UI
// layout and pointer hit tests work the same way), and the producers of screen-space drawing
// (the UI, debug overlays) that the renderer asks for a draw list every frame, in order.
class Screen : public EngineSystem {
 public:
  using Producer = std::function<void(DrawList2D& list, int width, int height)>;
  int width = 1280;
  int height = 720;
  float dpiScale = 1;
  // Returns an id for RemoveProducer.
  int AddProducer(Producer producer, int order = 0);
  void RemoveProducer(int id);
  // Clears `list` and fills it from every producer.
  void Build(DrawList2D& list);

  static Screen& Current();

 private:
  struct Entry {
    int id;
    int order;
    Producer producer;
  };
  std::vector<Entry> producers_;
  int nextId_ = 1;
};

}  // namespace engine
