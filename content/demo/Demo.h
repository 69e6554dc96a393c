// The engine's showcase, outside the build list (`ironshift --demo`): lit primitives on a
// textured ground, a scrolling road, a spark fountain and smoke, a burning and a dissolving
// object, a city of boxes around it, and a canvas with a title, a fill bar and a button.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct DemoOptions {
  int buildings = 150;  // boxes of the city around the stage; --demo-count sets it
};

// Replaces the loaded scenes with the demo.
void LoadDemo(engine::Engine& engine, const DemoOptions& options = {});

}  // namespace content
