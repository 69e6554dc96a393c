# The browser build: Debian's emscripten, with the libraries scripts/web builds from Debian's
# source packages into IRONSHIFT_WEB_SYSROOT. Used by scripts/web (-DCMAKE_TOOLCHAIN_FILE=...);
# EM_CONFIG must name the config with the build's own unfrozen cache (scripts/web writes it).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(IRONSHIFT_WEB_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(IRONSHIFT_WEB_SYSROOT "" CACHE PATH "Where scripts/web installed the browser build's libraries")

# The compatibility header comes first in every C++ file; web/include stands in for <coroutine>
# and libepoxy's header. -mtail-call: the sequences' final awaiter resumes the parent in tail
# position, which would otherwise grow the stack by one frame a nesting level.
set(CMAKE_CXX_FLAGS_INIT
    "-include ${IRONSHIFT_WEB_ROOT}/web/compat/WebCompat.h -isystem ${IRONSHIFT_WEB_ROOT}/web/include -mtail-call -fexceptions -Wno-deprecated-experimental-coroutine")
# The engine catches what a component throws and logs it (and the store and the console rely on
# exceptions too): catching stays on, as natively.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
set(CMAKE_C_FLAGS_INIT "")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "-O1 -g2")
