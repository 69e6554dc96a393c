/*
 * Acts on disable alone: enableWithObject true sends false to the objects, and false sends true.
 */
#include "game/level/OffOnObjs.h"

IRON_CLASS(OffOnObjs) {
  c.Field("textInfo", &OffOnObjs::textInfo);
  c.Field("enableWithObject", &OffOnObjs::enableWithObject);
}

void OffOnObjs::OnDisable() {
  for (const auto& o : objs)
    if (engine::GameObject* g = o.Get()) g->SetActive(!enableWithObject);
}
