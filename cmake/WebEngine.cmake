# engine/CMakeLists.txt in the browser build: the libraries built for it (cmake/Web.cmake). Detour's
# headers describe the crowd agents the web navigation backend mirrors from its WebAssembly module
# (engine/nav/web); no Recast or Detour code is compiled into the game.
target_include_directories(ironshift_engine SYSTEM PRIVATE ${IRONSHIFT_WEB_SYSROOT}/include/recastnavigation)
target_link_libraries(ironshift_engine PRIVATE PkgConfig::BULLET SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB
                      SDL2_mixer::SDL2_mixer PkgConfig::IMGUI)
