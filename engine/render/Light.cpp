#include "engine/render/Light.h"

namespace engine {

IRON_CLASS(Light) {
  c.Field("intensity", &Light::intensity);
  c.Field("range", &Light::range);
  c.Field("spotAngle", &Light::spotAngle);
  c.Field("shadows", &Light::shadows);
}

}  // namespace engine
