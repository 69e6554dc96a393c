#include "engine/core/EnabledSet.h"

#include <algorithm>

namespace engine {

void EnabledSetBase::Insert(Component& c) {
  if (c.setIndex_ >= 0 && static_cast<size_t>(c.setIndex_) < items_.size() && items_[c.setIndex_] == &c)
    return;
  c.setIndex_ = static_cast<int32_t>(items_.size());
  items_.push_back(&c);
  orderedValid_ = false;
}

void EnabledSetBase::Erase(Component& c) {
  const int32_t at = c.setIndex_;
  if (at < 0 || static_cast<size_t>(at) >= items_.size() || items_[at] != &c) return;
  items_[at] = items_.back();
  items_[at]->setIndex_ = at;
  items_.pop_back();
  c.setIndex_ = -1;
  orderedValid_ = false;
}

const std::vector<Component*>& EnabledSetBase::Ordered() {
  Engine& engine = Engine::Current();
  // Destruction flags change without the set hearing of it; they are cheap to check each time
  // for the handful of cameras and lights that ask for an order.
  if (!orderedValid_ || orderedStamp_ != engine.hierarchyStamp()) {
    struct Keyed {
      std::vector<uint32_t> key;
      Component* c;
    };
    std::vector<Keyed> keyed(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
      keyed[i].c = items_[i];
      engine.HierarchyKey(items_[i]->gameObject(), keyed[i].key);
    }
    // Components of one object keep their order on it.
    auto componentIndex = [](const Component* c) {
      const auto& list = c->gameObject().components();
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return i;
      return list.size();
    };
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
      if (a.key != b.key) return a.key < b.key;
      return componentIndex(a.c) < componentIndex(b.c);
    });
    ordered_.clear();
    for (const Keyed& k : keyed) ordered_.push_back(k.c);
    orderedValid_ = true;
    orderedStamp_ = engine.hierarchyStamp();
  }
  filtered_.clear();
  for (Component* c : ordered_)
    if (!c->destroyPendingInHierarchy()) filtered_.push_back(c);
  return filtered_;
}

}  // namespace engine
