#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
// Process-wide so that a reference kept in a class-wide field across two engine contexts (tests
// create many) can never resolve to an object of the later one.
std::atomic<uint64_t> nextSerial{1};
}  // namespace

void ObjectTable::Register(Object& object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  object.slot_ = slot;
  object.serial_ = nextSerial.fetch_add(1, std::memory_order_relaxed);
  entries_[slot] = {&object, object.serial_};
}

void ObjectTable::Unregister(Object& object) {
  if (object.slot_ >= entries_.size() || entries_[object.slot_].object != &object) return;
  entries_[object.slot_] = {};
  free_.push_back(object.slot_);
  object.slot_ = UINT32_MAX;
}

}  // namespace engine
