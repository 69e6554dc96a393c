/*
 * Collects screen-space shapes into shared vertex and index arrays, cut into commands by texture
 * and clip, and keeps the images those commands name by id. Screen clears a list and lets its
 * producers fill it in order; each shape then finds or opens a command, appends its vertices and
 * indices, and raises that command's index count. The last part adds up what the enabled renderers
 * and the images hold in memory.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

#include <unordered_set>

#include "engine/core/EnabledSet.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Only the last command can be joined, as reaching further back would change the drawing order:
// textures A, A, B, A make three commands. A new command starts at the current end of the indices,
// so the caller must append its indices and raise indexCount before asking again. The reference
// holds only until the next command is added.
DrawCommand2D& DrawList2D::CommandFor(TextureId texture) {
  DrawCommand2D clip = clips_.empty() ? DrawCommand2D{} : clips_.back();
  if (!commands.empty()) {
    DrawCommand2D& last = commands.back();
    if (last.texture == texture && last.clipX == clip.clipX && last.clipY == clip.clipY && last.clipW == clip.clipW &&
        last.clipH == clip.clipH)
      return last;
  }
  DrawCommand2D c = clip;
  c.texture = texture;
  c.firstIndex = static_cast<uint32_t>(indices.size());
  c.indexCount = 0;
  commands.push_back(c);
  return commands.back();
}

void DrawList2D::AddQuad(float x, float y, float w, float h, Color color, TextureId texture, Vector2 uv0, Vector2 uv1) {
  const Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  AddQuad(corners, uvs, color, texture);
}

void DrawList2D::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color, TextureId texture) {
  DrawCommand2D& cmd = CommandFor(texture);
  auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  // Two triangles share the diagonal from corner 0 to corner 2; a second quad, with base 4, adds 4
  // 5 6 and 4 6 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  cmd.indexCount += 6;
}

// The fan does not close itself: five points give six vertices and four triangles, and a full
// circle must repeat its first point at the end. Points without a uv of their own take the
// centre's.
void DrawList2D::AddFan(Vector2 center, Vector2 centerUv, const std::vector<Vector2>& points,
                        const std::vector<Vector2>& uvs, Color color, TextureId texture) {
  if (points.size() < 2) return;
  DrawCommand2D& cmd = CommandFor(texture);
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({center, centerUv, color});
  for (size_t i = 0; i < points.size(); ++i)
    vertices.push_back({points[i], i < uvs.size() ? uvs[i] : centerUv, color});
  // Triangles (center, p[i-1], p[i]) for i = 1 .. n-1; vertex i+1 holds p[i].
  for (uint32_t i = 1; i < points.size(); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
    cmd.indexCount += 3;
  }
}

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& triangles,
                              TextureId texture) {
  // Leftover indices that make no whole triangle are dropped: 8 becomes 6.
  const size_t whole = triangles.size() / 3 * 3;
  if (verts.empty() || whole == 0) return;
  // An index past the vertices given would draw with another shape's corners: draw nothing.
  for (size_t i = 0; i < whole; ++i)
    if (triangles[i] >= verts.size()) {
      log::Error("DrawList2D: a triangle names vertex ", triangles[i], " of ", verts.size());
      return;
    }
  // Asked for only after the checks, so a rejected shape leaves no empty command behind.
  DrawCommand2D& cmd = CommandFor(texture);
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  for (size_t i = 0; i < whole; ++i) indices.push_back(base + triangles[i]);
  cmd.indexCount += static_cast<uint32_t>(whole);
}

// The new rectangle replaces the one below it until popped; the two are not intersected, so a
// nested clip must already be cut to its parent by the caller.
void DrawList2D::PushClip(float x, float y, float w, float h) {
  DrawCommand2D c;
  c.clipX = x;
  c.clipY = y;
  c.clipW = w;
  c.clipH = h;
  clips_.push_back(c);
}

void DrawList2D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

// The white image must go in first: id 0 is the default texture of a command and also what Find
// returns for an unknown name.
TextureLibrary::TextureLibrary() {
  Image2D white;
  white.name = "white";
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  images_.push_back(std::move(white));
}

std::vector<uint8_t> Image2D::ToRgba() const {
  if (format == PixelFormat::Rgba8) return rgba;
  // Every byte starts at 255 and only each fourth is overwritten, so a coverage of 128 reads as
  // 255, 255, 255, 128.
  std::vector<uint8_t> out(rgba.size() * 4, 255);
  for (size_t i = 0; i < rgba.size(); ++i) out[i * 4 + 3] = rgba[i];
  return out;
}

TextureId TextureLibrary::Set(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  return Set(name, width, height, std::move(rgba), PixelFormat::Rgba8);
}

TextureId TextureLibrary::Set(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                              PixelFormat format) {
  TextureId id = Find(name);
  // Find returns 0 both for "white" and for a name it does not know; the name tells them apart, so
  // setting "white" replaces slot 0 instead of adding an image.
  if (id == 0 && name != "white") {
    images_.emplace_back();
    id = static_cast<TextureId>(images_.size() - 1);
  }
  Image2D& img = images_[id];
  img.name = name;
  img.width = width;
  img.height = height;
  img.format = format;
  img.rgba = std::move(rgba);
  // An old painter would bring back the replaced pixels; SetPainted installs its own after this
  // call.
  img.repaint = nullptr;
  ++img.version;
  return id;
}

TextureId TextureLibrary::SetPainted(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                                     std::function<std::vector<uint8_t>()> repaint) {
  const TextureId id = Set(name, width, height, std::move(rgba));
  images_[id].repaint = std::move(repaint);
  return id;
}

// Repaints only when the bytes are empty and a painter exists. The version stays as it was, so
// reading the pixels back does not ask for another upload.
const Image2D* TextureLibrary::Pixels(TextureId id) {
  if (id >= images_.size()) return nullptr;
  Image2D& img = images_[id];
  if (img.rgba.empty() && img.repaint) img.rgba = img.repaint();
  return &img;
}

void TextureLibrary::LetPixelsGo(TextureId id) {
  if (id >= images_.size() || !images_[id].repaint) return;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(images_[id].rgba);
}

TextureId TextureLibrary::Find(const std::string& name) const {
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i].name == name) return static_cast<TextureId>(i);
  return 0;
}

// The pointer goes into the image vector, so adding a new name through Set can leave it dangling;
// keep the id instead.
const Image2D* TextureLibrary::Get(TextureId id) const { return id < images_.size() ? &images_[id] : nullptr; }
Image2D* TextureLibrary::GetMutable(TextureId id) { return id < images_.size() ? &images_[id] : nullptr; }

int Screen::AddProducer(Producer producer, int order) {
  int id = nextId_++;
  producers_.push_back({id, order, std::move(producer)});
  // The sort is stable, so producers of equal order run in the order they were added.
  std::stable_sort(producers_.begin(), producers_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  return id;
}

void Screen::RemoveProducer(int id) {
  producers_.erase(std::remove_if(producers_.begin(), producers_.end(), [id](const Entry& e) { return e.id == id; }),
                   producers_.end());
}

void Screen::Build(DrawList2D& list) {
  list.Clear();
  // Later producers append later commands, so a higher order draws on top.
  for (size_t i = 0; i < producers_.size(); ++i) producers_[i].producer(list, width, height);
}

Screen& Screen::Current() { return Engine::Current().System<Screen>(); }

}  // namespace engine

namespace engine {

// Counts the bytes held now, so an image whose pixels were let go adds nothing.
size_t TextureLibrary::pixelBytes() const {
  size_t bytes = 0;
  for (const Image2D& i : images_) bytes += i.rgba.size();
  return bytes;
}

RenderMemory MeasureRenderMemory() {
  RenderMemory m;
  Engine* e = Engine::TryCurrent();
  // Without a current engine every count stays zero.
  if (!e) return m;
  if (TextureLibrary* t = e->FindSystem<TextureLibrary>()) {
    m.textures = t->size();
    m.textureBytes = t->pixelBytes();
  }
  std::unordered_set<const Mesh*> meshes;
  std::unordered_set<const Material*> materials;
  EnabledSet<Renderer>::ForEach([&](Renderer& r) {
    ++m.renderers;
    for (const MaterialPtr& mat : r.sharedMaterials())
      if (mat) materials.insert(mat.get());
    const MeshFilter* f = r.GetComponent<MeshFilter>();
    // The insert fails for a mesh already seen, so a mesh shared by many renderers adds its bytes
    // once. Materials are collected above this return, as a renderer with a repeated mesh may
    // still bring new ones.
    if (!f || !f->sharedMesh() || !meshes.insert(f->sharedMesh().get()).second) return;
    const Mesh& mesh = *f->sharedMesh();
    m.meshBytes += mesh.vertexCount() * (sizeof(Vector3) * 2 + sizeof(Vector2));
    for (int i = 0; i < mesh.subMeshCount(); ++i) m.meshBytes += mesh.GetTriangles(i).size() * sizeof(uint32_t);
  });
  m.meshes = meshes.size();
  m.materials = materials.size();
  return m;
}

}  // namespace engine
