/*
 * Registers SetText as an operation, which lets a UiEvent binding call it, along with the string
 * and some style fields.
 */
#include "engine/ui/Text.h"

namespace engine {

IRON_CLASS(Text) {
  c.Op("SetText", &Text::SetText);
  c.Field("text", &Text::text_);
  c.Field("fontSize", &Text::fontSize);
  c.Field("font", &Text::font);
  c.Field("richText", &Text::richText);
  c.Field("wrap", &Text::wrap);
  c.Field("lineSpacing", &Text::lineSpacing);
}

}  // namespace engine
