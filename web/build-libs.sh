#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages (unpacked by scripts/setup
# into build/web-src) as static WebAssembly archives in build/web/sysroot. Each library is built
# once; delete its stamp in build/web/sysroot/stamps to build it again.
#
# Usage: web/build-libs.sh SRC_DIR SYSROOT  (EM_CONFIG must name the config with our own cache)
set -euo pipefail
mkdir -p "$2"
src="$(cd "$1" && pwd)"
sysroot="$(cd "$2" && pwd)"
work="$(dirname "$sysroot")/lib-build"
jobs="${IRONSHIFT_JOBS:-4}"
mkdir -p "$sysroot/stamps" "$work"

one() {  # one NAME: the unpacked source folder of a package, by its prefix
  local d
  d=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  if [ -z "$d" ]; then
    echo "web: no source of $1 in $src (scripts/setup unpacks it)" >&2
    exit 1
  fi
  echo "$d"
}

built() { [ -f "$sysroot/stamps/$1" ]; }
stamp() { touch "$sysroot/stamps/$1"; echo "web: $1 built"; }

# emcmake's own toolchain; the cache and config come from EM_CONFIG.
cmake_lib() {  # cmake_lib NAME SRC [cmake args...]
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log"; exit 1; }
  cmake --install "$work/$name" >/dev/null
}

if ! built sdl2; then
  # No threads: the page runs single-threaded (see engine/platform/WebThreads.cpp).
  cmake_lib sdl2 "$(one libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
  stamp sdl2
fi

if ! built sdl2_mixer; then
  # The game's sounds are made in code (raw PCM), so no codec is needed.
  cmake_lib sdl2_mixer "$(one libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2_DIR="$sysroot/lib/cmake/SDL2"
  stamp sdl2_mixer
fi

if ! built bullet; then
  cmake_lib bullet "$(one bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  stamp bullet
fi

if ! built sqlite; then
  # The amalgamation is generated from the source tree by its own make rule (it needs tclsh).
  s="$(one sqlite3)"
  a="$work/sqlite-amalgamation"
  if [ ! -f "$a/sqlite3.c" ]; then
    mkdir -p "$a"
    (cd "$a" && "$s/configure" --disable-tcl >"$work/sqlite.configure.log" 2>&1 &&
      make sqlite3.c >"$work/sqlite.build.log" 2>&1) || { tail -n 40 "$work/sqlite.build.log"; exit 1; }
  fi
  # One thread, no extensions to load; WAL needs no shared memory when only one page has the file.
  emcc -O2 -c "$a/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$sysroot/lib" "$sysroot/include"
  rm -f "$sysroot/lib/libsqlite3.a"
  emar rcs "$sysroot/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$a/sqlite3.h" "$a/sqlite3ext.h" "$sysroot/include/"
  stamp sqlite
fi

if ! built imgui; then
  # Dear ImGui with its SDL2 backend and the OpenGL ES 3 flavour of its GL backend.
  s="$(one imgui)"
  o="$work/imgui"
  mkdir -p "$o" "$sysroot/include/imgui/backends" "$sysroot/include/imgui/misc/cpp"
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp misc/cpp/imgui_stdlib.cpp \
    backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    em++ -O2 -c "$s/$f" -o "$o/$(basename "$f" .cpp).o" -I"$s" -I"$sysroot/include/SDL2" \
      -DIMGUI_IMPL_OPENGL_ES3 &
  done
  wait
  rm -f "$sysroot/lib/libimgui.a"
  emar rcs "$sysroot/lib/libimgui.a" "$o"/*.o
  cp "$s"/*.h "$sysroot/include/imgui/"
  cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3.h "$sysroot/include/imgui/backends/"
  cp "$s"/misc/cpp/imgui_stdlib.h "$sysroot/include/imgui/misc/cpp/"
  cp "$s"/misc/cpp/imgui_stdlib.h "$sysroot/include/imgui/"  # where Debian puts it
  # The OpenGL 3 backend's own loader header is not used on ES 3.
  stamp imgui
fi

if ! built stb; then
  # Debian's stb headers, with the implementations the engine uses compiled once.
  o="$work/stb"
  mkdir -p "$o" "$sysroot/include/stb"
  cp /usr/include/stb/*.h "$sysroot/include/stb/"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' >"$o/stb.c"
  emcc -O2 -c "$o/stb.c" -o "$o/stb.o" -I"$sysroot/include/stb"
  rm -f "$sysroot/lib/libstb.a"
  emar rcs "$sysroot/lib/libstb.a" "$o/stb.o"
  stamp stb
fi

if ! built glm; then
  # Header-only: Debian's copy, by itself on an include path (not the whole of /usr/include).
  mkdir -p "$sysroot/include/glm-root"
  ln -sfn /usr/include/glm "$sysroot/include/glm-root/glm"
  stamp glm
fi

if ! built gtest; then
  # The unit tests under Node: GoogleTest from Debian's /usr/src/googletest, one thread.
  o="$work/gtest"
  g=/usr/src/googletest
  mkdir -p "$o" "$sysroot/include/gtest-root"
  ln -sfn "$g/googletest/include/gtest" "$sysroot/include/gtest-root/gtest"
  ln -sfn "$g/googlemock/include/gmock" "$sysroot/include/gtest-root/gmock"
  flags=(-O1 -std=c++17 -DGTEST_HAS_PTHREAD=0 -I"$g/googletest/include" -I"$g/googletest" -I"$g/googlemock/include"
    -I"$g/googlemock")
  em++ "${flags[@]}" -c "$g/googletest/src/gtest-all.cc" -o "$o/gtest-all.o" &
  em++ "${flags[@]}" -c "$g/googlemock/src/gmock-all.cc" -o "$o/gmock-all.o" &
  em++ "${flags[@]}" -c "$g/googletest/src/gtest_main.cc" -o "$o/gtest_main.o" &
  wait
  rm -f "$sysroot/lib/libgtest.a" "$sysroot/lib/libgmock.a" "$sysroot/lib/libgtest_main.a"
  emar rcs "$sysroot/lib/libgtest.a" "$o/gtest-all.o"
  emar rcs "$sysroot/lib/libgmock.a" "$o/gmock-all.o"
  emar rcs "$sysroot/lib/libgtest_main.a" "$o/gtest_main.o"
  stamp gtest
fi

if ! built recast-headers; then
  # Detour's headers (Debian's librecast-dev): the web navigation backend mirrors its crowd
  # agents in these structs; the code behind them runs in the navigation module from npm.
  ln -sfn /usr/include/recastnavigation "$sysroot/include/recastnavigation"
  stamp recast-headers
fi
