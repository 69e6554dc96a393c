#include "engine/core/SlabPool.h"

#include <algorithm>

namespace engine::detail {
namespace {
// A class's first slab is small (most classes have a handful of components in a scene) and each
// next one twice the last, up to this size.
constexpr size_t kFirstSlabBytes = 4 * 1024;
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kLeastPerSlab = 16;
}

SlabPool::SlabPool(size_t size, size_t align) {
  const size_t a = std::max({align, alignof(FreeSlot), size_t{16}});
  stride_ = (std::max(size, sizeof(FreeSlot)) + a - 1) / a * a;
  perSlab_ = std::max(kLeastPerSlab, kFirstSlabBytes / stride_);
  largestPerSlab_ = std::max(perSlab_, kSlabBytes / stride_);
}

void* SlabPool::Allocate() {
  ++live_;
  if (free_) {
    FreeSlot* slot = free_;
    free_ = slot->next;
    return slot;
  }
  if (bump_ == end_) {
    auto* slab = static_cast<std::byte*>(::operator new (stride_* perSlab_, std::align_val_t{16}));
    slabs_.push_back(slab);
    bump_ = slab;
    end_ = slab + stride_ * perSlab_;
    perSlab_ = std::min(perSlab_ * 2, largestPerSlab_);
  }
  void* p = bump_;
  bump_ += stride_;
  return p;
}

void SlabPool::Free(void* p) {
  if (!p) return;
  --live_;
  auto* slot = static_cast<FreeSlot*>(p);
  slot->next = free_;
  free_ = slot;
}

}  // namespace engine::detail
