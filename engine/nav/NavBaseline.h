// The Detour mesh behind a NavigationSystem, for the benchmarks' raw Detour baselines. Game code
// has no use for it.
#pragma once

class dtNavMesh;

namespace engine {

class NavigationSystem;

namespace baseline {
dtNavMesh* DetourNavMesh(NavigationSystem& navigation);
}

}  // namespace engine
