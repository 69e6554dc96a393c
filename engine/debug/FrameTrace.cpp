/*
 * Walks the objects, folds each name and pose into one hash, and at the end of a frame writes that
 * digest with the movers' positions as text, if a stream is set.
 */
#include "engine/debug/FrameTrace.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// FNV-1a over raw bytes: floats are hashed bit for bit, so the smallest drift shows.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  // Each byte is mixed into the result so far, so order counts: the same objects visited in
  // another order give another digest.
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(float f) { Add(&f, sizeof f); }
};

}  // namespace

std::string FrameTrace::Describe(Engine& engine) {
  Digest all;
  int count = 0;
  std::string movers;
  char buf[256];
  ForEachObject([&](GameObject& o) {
    const Transform& t = o.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    all.Add(o.name().data(), o.name().size());
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) all.Add(f);
    ++count;
    if (o.GetComponent<Rigidbody>() || o.GetComponent<NavMeshAgent>()) {
      // Nine significant digits are enough to tell any two different floats apart, so a drift in
      // the last bit shows in the text too.
      std::snprintf(buf, sizeof buf, "  %s %.9g %.9g %.9g\n", o.name().c_str(), p.x, p.y, p.z);
      movers += buf;
    }
    return true;
  });
  RandomGenerator stream = engine.random();  // a copy: looking must not draw from the game's stream
  std::snprintf(buf, sizeof buf, "frame %llu time %.9g objects %d poses %016llx random %08x\n",
                static_cast<unsigned long long>(engine.clock().frameCount), engine.clock().time, count,
                static_cast<unsigned long long>(all.h), stream.NextUInt());
  return buf + movers;
}

void FrameTrace::EndFrame() {
  // Without a stream the walk over the objects is skipped altogether.
  if (out_) *out_ << Describe(Engine::Current());
}

}  // namespace engine
