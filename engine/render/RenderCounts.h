// The last drawn frame's counts as class-wide values for console scripts and the benchmarks:
// `static get RenderStats drawCalls` (also shadowDrawCalls, screenDrawCalls, triangles, cameras).
// 0 in headless runs, which draw nothing.
#pragma once

namespace engine {

void RegisterRenderCounts();

}  // namespace engine
