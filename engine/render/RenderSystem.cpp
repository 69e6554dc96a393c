#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/EnabledSet.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Light.h"
#include "engine/render/RenderCounts.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/GpuMeshCache.h"
#include "engine/render/detail/GpuTextureCache.h"
#include "engine/render/detail/ParticleDrawer.h"
#include "engine/render/detail/ScreenDrawer.h"
#include "engine/render/detail/ShaderProgram.h"
#include "engine/render/detail/SceneTarget.h"
#include "engine/render/detail/ShadowMap.h"
#include "engine/render/detail/SkinnedDrawer.h"
#include "engine/render/shaders/SceneShaders.h"
#include "engine/render/shaders/ScreenShaders.h"

namespace engine {

using namespace render;

namespace {
// About 6 cm a texel over the default 60 m: enough for the filtered edge, and cheap on software GL.
constexpr int kShadowMapSize = 1024;
// Also the length of the name and define tables in Start, whose order must match the indices
// ProgramFor returns.
constexpr int kLitVariants = 4;  // Standard, Burn, Dissolve, Unlit (Particle meshes use Unlit)

// Turns a shader kind into an index into Gpu::lit. A kind without a case of its own lands on 3, so
// a new kind draws as Unlit until it gets a case here.
int ProgramFor(ShaderKind k) {
  switch (k) {
    case ShaderKind::Standard:
      return 0;
    case ShaderKind::Burn:
      return 1;
    case ShaderKind::Dissolve:
      return 2;
    default:
      return 3;
  }
}

// The sun: the first enabled directional light on an active object.
Light* FindSun() {
  for (Light* l : EnabledSet<Light>::InHierarchyOrder())
    if (l->type == Light::Type::Directional) return l;
  // Without a sun the callers send a black sun colour and a downward direction, which leaves the
  // shaders well-defined input.
  return nullptr;
}

// What one camera's passes share. The light matrix stays identity and `shadows` false unless the
// shadow pass ran for this view.
struct ViewSetup {
  glm::mat4 view{1}, viewProjection{1}, lightViewProjection{1};
  Vector3 eye{0};
  bool shadows = false;
};
}  // namespace

struct RenderSystem::Gpu {
  GlslFlavor flavor = GlslFlavor::Desktop330;
  // Built on first use; only the screen's program, which every frame draws, is made at start.
  LazyProgram lit[kLitVariants];
  LazyProgram shadow, dissolveShadow, sky, particle;
  ShaderProgram screen;
  GLuint instanceBuffer = 0, emptyVao = 0, repeatSampler = 0, clampSampler = 0;
  GpuMeshCache meshes;
  GpuTextureCache textures;
  // Made when a sun first casts shadows; a failed one is not tried again.
  ShadowMap shadowMap;
  bool shadowMapTried = false, shadowsAvailable = false;
  // Mesa's software rasterisers keep a pass's binned triangles until its threads have drawn
  // them, and bin the view while they draw the shadow map: waiting for the shadow map first
  // means the two are never held at once (about 6 MB less at peak, some frame rate given up
  // there). A GPU draws as it goes and is never made to wait.
  bool finishShadowPass = false;
  ParticleDrawer particles;
  SkinnedDrawer skinned;
  ScreenDrawer screenDrawer;
  SceneTarget sceneTarget;  // the 3D view below full resolution
  DrawQueue queue;
  DrawList3D viewList, casterList;
  DrawList2D screenList;

  ~Gpu() { Release(); }

  // Uploads and builds so far, summed over every cache and program: the frame's counts are the
  // difference.
  struct Work {
    int meshes = 0, textures = 0, programs = 0;
  };
  Work WorkSoFar() const {
    Work w;
    w.meshes = meshes.uploads() + skinned.uploads();
    w.textures = textures.uploads();
    w.programs = shadow.built() + dissolveShadow.built() + sky.built() + particle.built() + skinned.programsBuilt();
    for (const auto& p : lit) w.programs += p.built();
    return w;
  }

  void Release() {
    for (auto& p : lit) p.Release();
    shadow.Release();
    dissolveShadow.Release();
    sky.Release();
    particle.Release();
    screen.Release();
    meshes.Release();
    textures.Release();
    shadowMap.Release();
    shadowMapTried = shadowsAvailable = false;
    particles.Release();
    skinned.Release();
    screenDrawer.Release();
    sceneTarget.Release();
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (repeatSampler) glDeleteSamplers(1, &repeatSampler);
    if (clampSampler) glDeleteSamplers(1, &clampSampler);
    instanceBuffer = emptyVao = repeatSampler = clampSampler = 0;
  }

  // Replaces the whole content of the instance buffer, so batches of a list uploaded earlier can
  // no longer be drawn.
  void Upload(const DrawList3D& list) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each time, so the GPU never waits for the previous view's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(InstanceData)),
                 list.instances.data(), GL_STREAM_DRAW);
  }

  // One batch: points the per-instance slots at its instances and draws them all.
  bool DrawBatch(const engine::DrawBatch& b, RenderStats& stats) {
    // A mesh the cache can't supply, a submesh index past the end or an empty submesh draws
    // nothing and leaves the counters alone.
    GpuMesh* m = meshes.Get(b.mesh);
    if (!m || b.subMesh >= static_cast<int>(m->indexCount.size()) || m->indexCount[b.subMesh] == 0)
      return false;
    // The attribute pointers below are stored in the bound vertex array, and each one captures the
    // buffer bound to GL_ARRAY_BUFFER at the time of the call. Both binds therefore have to come
    // first.
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // GL 3.3 and ES 3.0 have no draw call that takes a first instance, so the offset goes into the
    // pointers instead: a batch with firstInstance 3 starts 3 * sizeof(InstanceData) bytes in.
    const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(InstanceData);
    // A mat4 attribute fills four consecutive slots, one per column, here 0, 16, 32 and 48 bytes
    // into the model matrix.
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(
          kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * sizeof(Vector4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kTexST, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, texST)));
    glVertexAttribPointer(kParams, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
    const uint32_t count = m->indexCount[b.subMesh];
    // The index offset is in bytes, and an index takes 4: a submesh starting at index 36 begins at
    // byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(m->firstIndex[b.subMesh]) * 4),
                            static_cast<GLsizei>(b.instanceCount));
    ++stats.drawCalls;
    // For example, a box of 36 indices drawn for 10 instances adds 12 * 10 = 120 triangles.
    stats.triangles += static_cast<long>(count / 3) * b.instanceCount;
    return true;
  }

  // Creates the shadow map on the first call and afterwards repeats the stored answer, so a
  // failure costs one attempt and not one per frame.
  bool ShadowsReady() {
    if (!shadowMapTried) {
      shadowMapTried = true;
      shadowsAvailable = shadowMap.Create(kShadowMapSize);
    }
    return shadowsAvailable;
  }

  // Runs after the opaque pass and depends on its depth buffer. If the sky program can't be had,
  // the background keeps whatever colour it already showed.
  void DrawSky(const ViewSetup& v, const Light* sun, const RenderSettings& s, RenderStats& stats) {
    ShaderProgram* built = sky.Get();
    if (!built) return;
    ShaderProgram& p = *built;
    glUseProgram(p.id());
    glm::mat4 inv = glm::inverse(v.viewProjection);
    glUniformMatrix4fv(p.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(p.Uniform("uSkyTop"), s.skyTop.r, s.skyTop.g, s.skyTop.b);
    glUniform3f(p.Uniform("uSkyHorizon"), s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
    glUniform3f(p.Uniform("uSkyGround"), s.skyGround.r, s.skyGround.g, s.skyGround.b);
    Vector3 dir = sun ? sun->transform().forward() : Vector3(0, -1, 0);
    float k = sun ? sun->intensity : 0.0f;
    Color sc = sun ? sun->color : Color::Black;
    glUniform3f(p.Uniform("uSunDir"), dir.x, dir.y, dir.z);
    glUniform3f(p.Uniform("uSunColor"), sc.r * k, sc.g * k, sc.b * k);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The depth test stays on, so opaque surfaces hide the sky, but the sky leaves no depth of its
    // own behind.
    glDepthMask(GL_FALSE);
    // The three vertices come from no buffer, yet a core profile refuses to draw without a vertex
    // array bound; the empty one satisfies it.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }

  // Sends one view's values to a lit program. glUniform writes to the program in use, so the bind
  // comes first, and the program is still bound on return.
  void SetLitUniforms(ShaderProgram& p, const ViewSetup& v, const Light* sun, const RenderSettings& s) {
    glUseProgram(p.id());
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProjection));
    glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(v.lightViewProjection));
    Vector3 dir = sun ? sun->transform().forward() : Vector3(0, -1, 0);
    Color sc = sun ? sun->color : Color::Black;
    float k = sun ? sun->intensity : 0.0f;
    glUniform3f(p.Uniform("uSunDir"), dir.x, dir.y, dir.z);
    glUniform3f(p.Uniform("uSunColor"), sc.r * k, sc.g * k, sc.b * k);
    glUniform3f(p.Uniform("uAmbient"), s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
    glUniform3f(p.Uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
    glUniform3f(p.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    // Packed as start, end and an on/off flag: the default settings give (60, 400, 1).
    glUniform3f(p.Uniform("uFog"), s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);
    // Flag, texel size and a constant. With the 1024 map the texel is about 0.00098; the max
    // avoids a division by zero while no map exists.
    glUniform3f(p.Uniform("uShadow"), v.shadows ? 1.0f : 0.0f,
                1.0f / static_cast<float>(std::max(1, shadowMap.size())), 0.0015f);
    // These units must agree with Render, which binds batch textures on unit 0 and the shadow map
    // on unit 1.
    glUniform1i(p.Uniform("uMainTex"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
  }
};

// Defined here, as is the destructor, because Gpu is a complete type only in this file.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;  // Shutdown ran while the context was alive

bool RenderSystem::started() const { return gpu_ != nullptr; }

// Reports what has been built so far. It asks built() and not Get(), so a query doesn't itself
// trigger a build; before Start it returns a default value.
RenderPrograms RenderSystem::programs() const {
  RenderPrograms p;
  if (!gpu_) return p;
  const Gpu& g = *gpu_;
  for (int i = 0; i < kLitVariants; ++i) p.lit[i] = g.lit[i].built();
  p.shadow = g.shadow.built();
  p.dissolveShadow = g.dissolveShadow.built();
  p.sky = g.sky.built();
  p.particle = g.particle.built();
  p.screen = g.screen.ok();
  p.shadowMap = g.shadowMap.texture() != 0;
  return p;
}

bool RenderSystem::Start(bool es) {
  Shutdown();
  auto g = std::make_unique<Gpu>();
  g->flavor = es ? GlslFlavor::Es300 : GlslFlavor::Desktop330;
  static const char* kVariantNames[kLitVariants] = {"Standard", "Burn", "Dissolve", "Unlit"};
  static const char* kVariantDefines[kLitVariants] = {"", "BURN", "DISSOLVE", "UNLIT"};
  for (int i = 0; i < kLitVariants; ++i) {
    std::vector<std::string> defines;
    if (*kVariantDefines[i]) defines.emplace_back(kVariantDefines[i]);
    g->lit[i].Set(kVariantNames[i], shaders::kLitVertex, shaders::kLitFragment, g->flavor, defines);
  }
  g->shadow.Set("Shadow", shaders::kShadowVertex, shaders::kShadowFragment, g->flavor);
  g->dissolveShadow.Set("Dissolve shadow", shaders::kLitVertex, shaders::kLitFragment, g->flavor,
                        {"DISSOLVE", "SHADOW_CASTER"});
  g->sky.Set("Sky", shaders::kSkyVertex, shaders::kSkyFragment, g->flavor);
  g->particle.Set("Particle", shaders::kParticleVertex, shaders::kParticleFragment, g->flavor);
  // The screen's program proves the context can run our shaders at all.
  const bool ok = g->screen.Build("Screen", shaders::kScreenVertex, shaders::kScreenFragment, g->flavor);
  if (!ok) {
    log::Error("renderer: shaders failed to build; nothing will be drawn");
    g->Release();
    return false;
  }
  glGenBuffers(1, &g->instanceBuffer);
  glGenVertexArrays(1, &g->emptyVao);
  glGenSamplers(1, &g->repeatSampler);
  glSamplerParameteri(g->repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(g->repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(g->repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(g->repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenSamplers(1, &g->clampSampler);
  glSamplerParameteri(g->clampSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(g->clampSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(g->clampSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(g->clampSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  g->particles.Create();
  g->skinned.Create(g->flavor);
  g->screenDrawer.Create();
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) renderer = "an unnamed GL";
  g->finishShadowPass = std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe");
  log::Info("renderer: ", es ? "OpenGL ES 3.0" : "OpenGL 3.3", " ready on ", renderer);
  gpu_ = std::move(g);
  RegisterRenderCounts();
  return true;
}

// Does nothing when not started, which is what lets Start call it unconditionally.
void RenderSystem::Shutdown() {
  if (gpu_) gpu_->Release();
  gpu_.reset();
}

// Draws the frame at the size the current Screen holds.
void RenderSystem::EndFrame() {
  if (!gpu_) return;
  const Screen& s = Screen::Current();
  Render(s.width, s.height);
}

// Only sets a flag; the next Render that gets through its early return logs the memory once and
// clears it.
void RenderSystem::SceneLoaded(int) { reportMemory_ = true; }

void RenderSystem::SetRenderScale(float scale) {
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kLowestRenderScale, 1.0f) : 1.0f;
}

void RenderSystem::Render(int width, int height) {
  stats_ = RenderStats();
  if (!gpu_ || width <= 0 || height <= 0) return;
  Gpu& g = *gpu_;
  const auto began = std::chrono::steady_clock::now();
  const Gpu::Work workBefore = g.WorkSoFar();
  TextureLibrary& library = Engine::Current().System<TextureLibrary>();
  const RenderSettings& settings = RenderSettings::Current();

  g.queue.Gather(&library);
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  Light* sun = FindSun();

  // The 3D view at the render scale into its own target, the UI at full size on the screen.
  int viewWidth = width, viewHeight = height;
  GLuint viewFbo = 0;
  if (renderScale_ < 1) {
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale_)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale_)));
    if (g.sceneTarget.Fit(w, h)) {
      viewFbo = g.sceneTarget.fbo();
      viewWidth = w;
      viewHeight = h;
    }
  } else {
    g.sceneTarget.Release();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
  glViewport(0, 0, viewWidth, viewHeight);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // Nothing is drawn without a camera: a black screen says so.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our front faces run clockwise on screen (see Primitives.h).
  glFrontFace(GL_CW);
  glBindSampler(0, g.repeatSampler);

  for (Camera* cam : cameras) {
    // A camera painted over by a higher one that clears the whole screen would draw for nobody.
    if (cam->coveredByHigherCamera()) {
      ++stats_.coveredCameras;
      continue;
    }
    ++stats_.cameras;
    const Vector4 r = cam->rect;
    GLint vx = static_cast<GLint>(r.x * viewWidth), vy = static_cast<GLint>(r.y * viewHeight);
    GLsizei vw = static_cast<GLsizei>(r.z * viewWidth), vh = static_cast<GLsizei>(r.w * viewHeight);
    if (vw <= 0 || vh <= 0) continue;
    ViewSetup v;
    v.eye = cam->transform().position();
    v.view = cam->worldToCameraMatrix();
    // Past the fog's end everything is fog colour: nothing there is worth its triangles.
    const float farPlane =
        settings.fog && settings.fogEnd > 0 ? std::min(cam->farClipPlane, settings.fogEnd) : cam->farClipPlane;
    const glm::mat4 projection = cam->ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh), farPlane);
    v.viewProjection = projection * v.view;
    const ViewScale viewScale = ViewScale::Of(projection, static_cast<float>(vh));

    // The sun's shadow map for this view.
    if (sun && sun->shadows && settings.shadowDistance > 0 && g.ShadowsReady()) {
      const float reach = std::min(settings.shadowDistance, farPlane);
      v.lightViewProjection =
          g.shadowMap.Fit(v.eye, cam->transform().forward(), sun->transform().forward(), reach);
      v.shadows = true;
      BatchOptions casters;
      casters.cullingMask = cam->cullingMask;
      casters.eye = v.eye;
      casters.castersOnly = true;
      // The map's texels are its pixels: detail it cannot hold is not drawn into it.
      const float texel = g.shadowMap.TexelMetres(reach);
      casters.detail = {1.0f / texel, false};
      casters.casterView = viewScale;
      casters.minCasterMetres = texel;
      g.queue.Batch(Frustum(v.lightViewProjection), casters, g.casterList);
      g.shadowMap.Begin();
      // Closed casters draw only their faces turned from the sun: the lit side never meets its
      // own depth, and half the triangles are not filled.
      glCullFace(GL_FRONT);
      bool casterCulling = true;
      glEnable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      g.Upload(g.casterList);
      int before = stats_.drawCalls;
      // Dissolving casters go through the dissolve shader, so their holes let the sun through.
      // Each program is fetched (and built, the first time) when a caster first needs it.
      ShaderProgram* current = nullptr;
      bool plainSet = false, dissolveSet = false;
      for (const auto& b : g.casterList.batches) {
        const bool dissolving = b.shader == ShaderKind::Dissolve;
        ShaderProgram* want = dissolving ? g.dissolveShadow.Get() : g.shadow.Get();
        if (!want) continue;
        if (want != current) {
          current = want;
          glUseProgram(want->id());
          bool& set = dissolving ? dissolveSet : plainSet;
          if (!set) {
            set = true;
            glUniformMatrix4fv(want->Uniform(dissolving ? "uViewProj" : "uLightViewProj"), 1, GL_FALSE,
                               glm::value_ptr(v.lightViewProjection));
          }
        }
        if (b.twoSided == casterCulling) {
          casterCulling = !b.twoSided;
          if (casterCulling)
            glEnable(GL_CULL_FACE);
          else
            glDisable(GL_CULL_FACE);
        }
        g.DrawBatch(b, stats_);
      }
      const SkinnedCounts posed = g.skinned.DrawShadows(v.lightViewProjection, cam->cullingMask, v.eye);
      stats_.drawCalls += posed.drawCalls;
      stats_.triangles += posed.triangles;
      stats_.shadowDrawCalls += stats_.drawCalls - before;
      glDisable(GL_POLYGON_OFFSET_FILL);
      glCullFace(GL_BACK);
      glEnable(GL_CULL_FACE);
      glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
      if (g.finishShadowPass) glFinish();
    }

    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    switch (cam->clearFlags) {
      case Camera::ClearFlags::SolidColor:
        glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case Camera::ClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;  // the sky fills in after the opaque pass
      case Camera::ClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case Camera::ClearFlags::Nothing:
        break;
    }

    BatchOptions view;
    view.cullingMask = cam->cullingMask;
    view.eye = v.eye;
    view.detail = viewScale;
    g.queue.Batch(Frustum(v.viewProjection), view, g.viewList);
    stats_.culled += g.viewList.culled;
    stats_.instances += static_cast<int>(g.viewList.instances.size());
    stats_.batches += static_cast<int>(g.viewList.batches.size());
    g.Upload(g.viewList);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.shadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    // A lit program gets this view's values when the view first draws with it.
    bool litSet[kLitVariants] = {};

    int program = -1;
    bool culling = true;
    bool blending = false;
    auto drawRange = [&](bool transparentPass) {
      for (const auto& b : g.viewList.batches) {
        if (b.transparent != transparentPass) continue;
        int want = ProgramFor(b.shader);
        ShaderProgram* p = g.lit[want].Get();
        if (!p) continue;
        if (want != program) {
          program = want;
          if (litSet[want])
            glUseProgram(p->id());
          else
            g.SetLitUniforms(*p, v, sun, settings);  // binds it too
          litSet[want] = true;
        }
        // Dissolving surfaces show their inside through the holes.
        bool cull = b.shader != ShaderKind::Dissolve && !b.transparent;
        if (cull != culling) {
          culling = cull;
          if (cull)
            glEnable(GL_CULL_FACE);
          else
            glDisable(GL_CULL_FACE);
        }
        if (b.transparent != blending) {
          blending = b.transparent;
          if (blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
          } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
          }
        }
        glBindTexture(GL_TEXTURE_2D, g.textures.Get(b.texture, library));
        g.DrawBatch(b, stats_);
      }
    };
    {
      // Skinned bodies before the batches: lit like them, one draw per sub-mesh. The player's body
      // stands nearest the camera, so what it hides is never shaded.
      SkinnedView sv;
      sv.viewProjection = v.viewProjection;
      sv.lightViewProjection = v.lightViewProjection;
      sv.eye = v.eye;
      if (sun) {
        const float k = sun->intensity;
        sv.sunDirection = sun->transform().forward();
        sv.sunColor = Vector3(sun->color.r * k, sun->color.g * k, sun->color.b * k);
      }
      sv.ambient = Vector3(settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
      sv.fogColor = Vector3(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
      sv.fog = Vector3(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
      sv.shadow = Vector3(v.shadows ? 1.0f : 0.0f, 1.0f / static_cast<float>(std::max(1, g.shadowMap.size())), 0.0015f);
      sv.projectionScale = cam->ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh))[1][1];
      sv.cullingMask = cam->cullingMask;
      glEnable(GL_CULL_FACE);
      culling = true;
      const SkinnedCounts drawn = g.skinned.Draw(sv, g.textures, library);
      stats_.drawCalls += drawn.drawCalls;
      stats_.triangles += drawn.triangles;
      program = -1;
    }
    drawRange(false);
    // The sky only where nothing opaque was drawn: it sits on the far plane.
    if (cam->clearFlags == Camera::ClearFlags::Skybox) g.DrawSky(v, sun, settings, stats_);
    stats_.drawCalls += g.particles.Draw(g.particle, v.view, v.viewProjection, v.eye, cam->cullingMask,
                                         g.textures, library, stats_.particles);
    if (ShaderProgram* p = g.particle.built() ? g.particle.Get() : nullptr) {
      glUseProgram(p->id());
      glUniform3f(p->Uniform("uFog"), settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    }
    program = -1;
    drawRange(true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
  }

  if (viewFbo) {
    g.sceneTarget.Present(width, height);
    glViewport(0, 0, width, height);
  }

  // The screen-space list: UI and overlays on top of every camera.
  Screen::Current().Build(g.screenList);
  glBindSampler(0, g.clampSampler);
  int ui = g.screenDrawer.Draw(g.screenList, width, height, g.screen, g.textures, library);
  glBindSampler(0, g.repeatSampler);
  stats_.screenDrawCalls = ui;
  stats_.drawCalls += ui;
  g.meshes.Sweep();
  g.skinned.Sweep();
  const Gpu::Work after = g.WorkSoFar();
  stats_.meshUploads = after.meshes - workBefore.meshes;
  stats_.textureUploads = after.textures - workBefore.textures;
  stats_.programsBuilt = after.programs - workBefore.programs;
  stats_.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // After the scene's first frame is drawn, so its textures are on the GPU.
  if (reportMemory_) {
    const RenderMemory m = MeasureRenderMemory();
    auto mb = [](size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    log::Info("render memory (scene '", Engine::Current().activeScene().name, "'): ", m.textures, " textures ",
              mb(m.textureBytes), " MB of pixels held, ", mb(g.textures.bytes()), " MB on the GPU; ", m.meshes,
              " meshes ", mb(m.meshBytes), " MB for ", m.renderers, " renderers, ", m.materials, " materials");
    reportMemory_ = false;
  }
}

// Returns RGBA rows, top row first. A zero or negative size gives an empty result; when the
// renderer isn't started the buffer has its full size but holds only zeros.
std::vector<uint8_t> RenderSystem::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rows(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
  if (!gpu_ || rows.empty()) return rows;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // The GL's first row is the bottom one; images start at the top.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> line(stride);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
  // and the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rows.data() + static_cast<size_t>(y) * stride;
    uint8_t* b = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
    std::copy(a, a + stride, line.data());
    std::copy(b, b + stride, a);
    std::copy(line.data(), line.data() + stride, b);
  }
  return rows;
}

}  // namespace engine
