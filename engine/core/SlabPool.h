// Per-class storage of components. Each component class that declares IRON_COMPONENT takes its
// objects from fixed slabs of its own: a class's components sit side by side in memory, so a
// frame's dispatch walks them in order instead of hopping between scattered heap blocks. Slabs
// never move and are never given back (a freed object's place goes to the next one of its class);
// objects are freed only by the engine's end-of-frame destruction or DestroyImmediate. When the
// last object of a pool goes (a scene torn down, say), the pool starts again at its first slab, so
// the next scene's objects sit in the order they are made rather than in the order the last ones
// were freed, which scattered them over the slabs. Sanitizer
// builds use the ordinary heap, so the address sanitizer still sees every object on its own.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine::detail {

class SlabPool {
 public:
  SlabPool(size_t size, size_t align);
  ~SlabPool();  // gives the slabs back; the per-class pools are never destroyed
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;

  void* Allocate();
  void Free(void* p);

  size_t objectSize() const { return stride_; }
  size_t liveObjects() const { return live_; }
  size_t slabs() const { return slabs_.size(); }

  // The pool of one class, made on first use and kept for the whole process (components of a
  // static engine may still go at exit).
  template <class T>
  static SlabPool& Of() {
    static SlabPool* pool = new SlabPool(sizeof(T), alignof(T));
    return *pool;
  }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  size_t stride_;
  size_t perSlab_;  // objects in the next slab
  size_t largestPerSlab_;
  std::byte* bump_ = nullptr;
  std::byte* end_ = nullptr;
  FreeSlot* free_ = nullptr;
  size_t live_ = 0;
  struct Slab {
    std::byte* base;
    size_t objects;
  };
  std::vector<Slab> slabs_;
  size_t nextSlab_ = 0;  // the slab to carve from once the current one is used up
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledComponents = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooledComponents = false;
#else
inline constexpr bool kPooledComponents = true;
#endif
#else
inline constexpr bool kPooledComponents = true;
#endif

// A class's own size comes from its pool; a subclass that did not declare IRON_COMPONENT itself
// (so has another size) and over-aligned classes use the ordinary heap.
template <class T>
void* AllocateComponent(std::size_t n) {
  if constexpr (kPooledComponents && alignof(T) <= alignof(std::max_align_t)) {
    if (n == sizeof(T)) return SlabPool::Of<T>().Allocate();
  }
  return ::operator new(n);
}

template <class T>
void FreeComponent(void* p, std::size_t n) {
  if constexpr (kPooledComponents && alignof(T) <= alignof(std::max_align_t)) {
    if (n == sizeof(T)) {
      SlabPool::Of<T>().Free(p);
      return;
    }
  }
  ::operator delete(p);
}

}  // namespace engine::detail
