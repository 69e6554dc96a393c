# The browser build: Debian's emscripten, with the libraries scripts/web builds from Debian's
# source packages into IRONSHIFT_WEB_SYSROOT. Used by scripts/web (-DCMAKE_TOOLCHAIN_FILE=...);
# EM_CONFIG must name the config with the build's own unfrozen cache (scripts/web writes it).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(IRONSHIFT_WEB_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(IRONSHIFT_WEB_SYSROOT "" CACHE PATH "Where scripts/web installed the browser build's libraries")

# The compatibility header comes first in every C++ file; web/include stands in for <coroutine>
# and libepoxy's header.
#
# No -mtail-call: clang 14 makes a tail call that passes a struct by value (a Vector3, say) with
# the copy in the caller's stack frame, which the call has already given back, so the callee reads
# whatever its own frame wrote there (Physics::OverlapSphere handed the world a garbage centre and
# every sphere overlap came back empty). Sequences no longer need it: nested ones are resumed one
# at a time by the scheduler, not by the awaiter in tail position.
set(CMAKE_CXX_FLAGS_INIT
    "-include ${IRONSHIFT_WEB_ROOT}/web/compat/WebCompat.h -isystem ${IRONSHIFT_WEB_ROOT}/web/include -fexceptions -Wno-deprecated-experimental-coroutine")
# A build folder configured before keeps its cached flags: take the flag out there too.
if(CMAKE_CXX_FLAGS MATCHES "-mtail-call")
  string(REPLACE "-mtail-call" "" _ironshift_cxx_flags "${CMAKE_CXX_FLAGS}")
  set(CMAKE_CXX_FLAGS "${_ironshift_cxx_flags}" CACHE STRING "Flags used by the CXX compiler during all build types." FORCE)
endif()
# The engine catches what a component throws and logs it (and the store and the console rely on
# exceptions too): catching stays on, as natively.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
set(CMAKE_C_FLAGS_INIT "")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "-O1 -g2")
