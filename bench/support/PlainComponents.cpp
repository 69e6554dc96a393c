/*
 * Builds the objects by placement new in one buffer, a fixed stride apart: counting ones when a
 * total is given, idle ones when it is null.
 */
#include "bench/support/PlainComponents.h"

#include <algorithm>
#include <new>

namespace benchbase {
namespace {

// Two subclasses with external linkage: a call through PlainComponent* stays a real virtual call.
class CountingComponent : public PlainComponent {
 public:
  explicit CountingComponent(long* total) : total_(total) {}
  void Update() override { ++*total_; }

 private:
  long* total_;
};

class IdleComponent : public PlainComponent {
 public:
  void Update() override {}
};

}  // namespace

PlainObjects::PlainObjects(int count, size_t objectBytes, long* total) {
  constexpr size_t align = alignof(std::max_align_t);
  // Rounds the largest size up to a multiple of the alignment, so every slot is aligned: with 16,
  // 40 bytes become (40 + 15) / 16 * 16 = 48.
  stride_ =
      (std::max({objectBytes, sizeof(CountingComponent), sizeof(IdleComponent)}) + align - 1) / align * align;
  buffer_.reset(new std::byte[stride_ * static_cast<size_t>(count)]);
  list_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::byte* at = buffer_.get() + stride_ * static_cast<size_t>(i);
    list_.push_back(total ? static_cast<PlainComponent*>(new (at) CountingComponent(total))
                          : static_cast<PlainComponent*>(new (at) IdleComponent()));
  }
}

PlainObjects::~PlainObjects() {
  // The buffer frees only raw bytes, so each object's destructor is called by hand while that
  // memory still exists.
  for (PlainComponent* p : list_) p->~PlainComponent();
}

}  // namespace benchbase
