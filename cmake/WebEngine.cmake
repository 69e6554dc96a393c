# engine/CMakeLists.txt in the browser build: the libraries built for it (cmake/Web.cmake). No
# Recast or Detour code or header is compiled into the game: navigation runs in the page's module
# (engine/nav/web).
target_link_libraries(ironshift_engine PRIVATE PkgConfig::BULLET SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB
                      SDL2_mixer::SDL2_mixer PkgConfig::IMGUI)
