// The dispatch baseline: plain polymorphic objects laid out back to back in one buffer, each as
// large as the engine component it is compared with, called through a list of base pointers.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace benchbase {

class PlainComponent {
 public:
  virtual ~PlainComponent() = default;
  virtual void Update() = 0;
};

class PlainObjects {
 public:
  // `objectBytes` is rounded up to the objects' alignment; every object adds one to *total.
  PlainObjects(int count, size_t objectBytes, long* total);
  ~PlainObjects();
  PlainObjects(const PlainObjects&) = delete;
  PlainObjects& operator=(const PlainObjects&) = delete;
  const std::vector<PlainComponent*>& list() const { return list_; }
  size_t stride() const { return stride_; }

 private:
  std::unique_ptr<std::byte[]> buffer_;
  std::vector<PlainComponent*> list_;
  size_t stride_ = 0;
};

}  // namespace benchbase
