/*
 * Names a light's three numbers and its shadow flag for IRON_CLASS, and keeps the light in
 * EnabledSet<Light> from OnEnable until OnDisable.
 */
#include "engine/render/Light.h"

#include "engine/core/EnabledSet.h"

namespace engine {

IRON_CLASS(Light) {
  c.Field("intensity", &Light::intensity);
  c.Field("range", &Light::range);
  c.Field("spotAngle", &Light::spotAngle);
  c.Field("shadows", &Light::shadows);
}

void Light::OnEnable() { EnabledSet<Light>::Add(*this); }
void Light::OnDisable() { EnabledSet<Light>::Remove(*this); }

}  // namespace engine
