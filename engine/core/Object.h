// Base of everything a reference can point at (objects and components). The engine keeps a table
// of live objects; a reference is {slot, serial} and resolves only while that slot still holds the
// object with the same serial, so a destroyed target reads as none and a reused slot never answers
// for its old occupant. Serials are unique for the whole process, across engine contexts too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  uint32_t slot() const { return slot_; }
  uint64_t serial() const { return serial_; }
  // False once destruction has been requested (the object is still there until the frame ends).
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class ObjectTable;
  friend class Engine;
  uint32_t slot_ = UINT32_MAX;
  bool destroyPending_ = false;  // beside the slot, where it costs no room
  uint64_t serial_ = 0;
};

// The live objects of one engine context. Non-owning: the engine owns objects, components are
// owned by their object.
class ObjectTable {
 public:
  void Register(Object& object);
  void Unregister(Object& object);
  Object* Resolve(uint32_t slot, uint64_t serial) const {
    if (slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[slot];
    return e.serial == serial ? e.object : nullptr;
  }
  size_t liveCount() const { return entries_.size() - free_.size(); }

 private:
  struct Entry {
    Object* object = nullptr;
    uint64_t serial = 0;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
