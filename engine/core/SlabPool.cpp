#include "engine/core/SlabPool.h"

#include <algorithm>

namespace engine::detail {
namespace {
// A class's first slab is small (most classes have a handful of components in a scene) and each
// next one twice the last, up to this size.
constexpr size_t kFirstSlabBytes = 4 * 1024;
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kLeastPerSlab = 16;
// Slabs start on a cache line, so an object of 64 bytes (a typical sequence frame) sits on one
// line instead of straddling two, depending on where the heap happened to put its slab.
constexpr size_t kSlabAlign = 64;
}

SlabPool::SlabPool(size_t size, size_t align) {
  const size_t a = std::max({align, alignof(FreeSlot), size_t{16}});
  stride_ = (std::max(size, sizeof(FreeSlot)) + a - 1) / a * a;
  perSlab_ = std::max(kLeastPerSlab, kFirstSlabBytes / stride_);
  largestPerSlab_ = std::max(perSlab_, kSlabBytes / stride_);
}

SlabPool::~SlabPool() {
  for (const Slab& slab : slabs_) ::operator delete(slab.base, std::align_val_t{kSlabAlign});
}

void* SlabPool::Allocate() {
  ++live_;
  if (free_) {
    FreeSlot* slot = free_;
    free_ = slot->next;
    return slot;
  }
  if (bump_ == end_) {
    if (nextSlab_ == slabs_.size()) {
      auto* base = static_cast<std::byte*>(::operator new (stride_* perSlab_, std::align_val_t{kSlabAlign}));
      slabs_.push_back({base, perSlab_});
      perSlab_ = std::min(perSlab_ * 2, largestPerSlab_);
    }
    const Slab& slab = slabs_[nextSlab_++];
    bump_ = slab.base;
    end_ = slab.base + stride_ * slab.objects;
  }
  void* p = bump_;
  bump_ += stride_;
  return p;
}

void SlabPool::Free(void* p) {
  if (!p) return;
  if (--live_ == 0) {
    // Empty: every place is free, so carve from the first slab again, in address order.
    free_ = nullptr;
    bump_ = end_ = nullptr;
    nextSlab_ = 0;
    return;
  }
  auto* slot = static_cast<FreeSlot*>(p);
  slot->next = free_;
  free_ = slot;
}

}  // namespace engine::detail
