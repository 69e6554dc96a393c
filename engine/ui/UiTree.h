// Walks the objects under a canvas in draw order (parents before children, siblings in order),
// handing each active object its layout frame. An object without a RectTransform shares its
// parent's rectangle; a nested canvas that is switched off hides everything below it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

template <class Visit>
void WalkUiTree(GameObject& node, const UiFrame& frame, Visit&& visit) {
  visit(node, frame);
  for (Transform* child : node.transform().children()) {
    GameObject& g = child->gameObject();
    if (!g.activeInHierarchy() || g.destroyPending()) continue;
    if (const Canvas* nested = g.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    const RectTransform* rect = g.GetComponent<RectTransform>();
    WalkUiTree(g, rect ? ChildFrame(frame, *rect) : frame, visit);
  }
}

}  // namespace engine
