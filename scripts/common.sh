# Shared by scripts/play and scripts/test: make sure packages are there, configure and build.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

ensure_setup() {
  if ! "$here/setup"; then
    echo "setup did not finish; install the packages above and run again" >&2
    exit 1
  fi
}

# ensure_web_setup: the browser build's packages and the source packages of its libraries
# (build/web-src, empty on a fresh clone); says what to run when they cannot be had.
ensure_web_setup() {
  if ! "$here/setup" --web; then
    echo "the browser build is not set up; run scripts/setup --web (as root, or the command above) and run again" >&2
    exit 1
  fi
}

# fuzz_build DIR: the console fuzzer, built with clang on the sanitizer flags.
fuzz_build() {
  local dir="$1"
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DIRONSHIFT_FUZZ=ON \
    -DIRONSHIFT_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target console_fuzz
}

# fuzz_console DIR SECONDS: runs the console fuzzer from the kept corpus for a while; what it
# finds new goes to a scratch folder, so the corpus in the tree only changes by hand.
fuzz_console() {
  local dir="$1" seconds="$2" scratch status=0
  scratch="$(mktemp -d)"
  "$dir/tests/fuzz/console_fuzz" -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 \
    "$scratch" "$root/tests/fuzz/corpus/console" >"$scratch.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then tail -n 60 "$scratch.log"; fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)|^#[0-9]+ +DONE" "$scratch.log" || true
  rm -rf "$scratch" "$scratch.log"
  return "$status"
}

# build_tree DIR TYPE [extra cmake args...]
build_tree() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake --build "$dir" -j "$jobs"
  ln -sf "$dir/compile_commands.json" "$root/compile_commands.json" 2>/dev/null || true
}

# web_env DIR: Debian's emscripten with a config and an unfrozen cache of our own in DIR (the
# system cache is frozen; the system libraries get built from source there once, offline).
web_env() {
  local dir="$1"
  mkdir -p "$dir"
  sed "s|@CACHE@|$dir/em-cache|" "$root/cmake/emscripten-config.in" >"$dir/emscripten-config.py"
  export EM_CONFIG="$dir/emscripten-config.py"
  # The linker's JavaScript tools find their modules in Debian's Node folder.
  export NODE_PATH=/usr/share/nodejs
}

# web_tools DIR: the npm packages of the browser build (the navigation module, and the browser
# tests' driver), in DIR/npm, never in the tree.
web_tools() {
  local dir="$1/npm"
  mkdir -p "$dir"
  if [ ! -f "$dir/node_modules/.ironshift-web-tools" ]; then
    cp "$root/web/package.json" "$dir/package.json"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >/dev/null)
    touch "$dir/node_modules/.ironshift-web-tools"
  fi
}

# web_build DIR TESTS(ON|OFF): the libraries, then the game (and the unit tests for Node), then the
# page's folder DIR/site.
web_build() {
  local dir="$1" tests="$2"
  web_env "$dir"
  "$root/web/build-libs.sh" "$root/build/web-src" "$dir/sysroot"
  web_tools "$dir"
  cmake -S "$root" -B "$dir/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Emscripten.cmake" -DIRONSHIFT_WEB_SYSROOT="$dir/sysroot" \
    -DIRONSHIFT_BENCH=OFF -DIRONSHIFT_TESTS="$tests" >/dev/null
  cmake --build "$dir/game" -j "${IRONSHIFT_JOBS:-4}"
  "$root/web/build-site.sh" "$dir/game" "$dir/npm" "$dir/site"
  cp "$root/web/nav.js" "$dir/npm/nav.js"  # for the unit tests under Node (web/tests/node-nav.js)
}

# web_tests: the browser build's unit tests under Node (web/tests/node-skips.txt lists what
# cannot run there, and why), then the browser checks (web/tests/browser.mjs). With
# IRONSHIFT_WEB_OPTIONAL=1 (CI) a machine where scripts/setup could not install the toolchain
# skips them with a message instead of failing.
web_tests() {
  if ! "$here/setup" --web || ! command -v emcc >/dev/null || [ ! -x /usr/bin/chromium-headless-shell ]; then
    if [ "${IRONSHIFT_WEB_OPTIONAL:-0}" = 1 ]; then
      echo "web tests SKIPPED: scripts/setup could not install emscripten, chromium-headless-shell or the library sources"
      return 0
    fi
    echo "web tests need emscripten, chromium-headless-shell and the library sources: run scripts/setup --web as root" >&2
    return 1
  fi
  local dir="$root/build/web" status=0
  # The page's own pieces first, in seconds: its server, its query string and scripts/web.
  echo "web: the server (web/tests/test_serve.py)"
  python3 "$root/web/tests/test_serve.py" || status=1
  echo "web: the page's scripts under Node (web/tests/*.test.js)"
  IRONSHIFT_WEB_ROOT="$root" node --test "$root"/web/tests/*.test.js || status=1
  web_build "$dir" ON
  # Unit tests: every binary with the tests that cannot run under Node left out.
  local filter="" line name
  while IFS= read -r line; do
    case "$line" in '#'* | '') continue ;; esac
    name="${line%%[[:space:]]*}"
    filter="${filter:+$filter:}$name"
  done <"$root/web/tests/node-skips.txt"
  echo "web: left out under Node (web/tests/node-skips.txt):"
  grep -v '^#' "$root/web/tests/node-skips.txt" | grep -v '^$' | sed 's/^/  /'
  local t
  for t in engine_tests packages_tests game_tests content_tests; do
    echo "web: $t under Node"
    (cd "$dir/game" && IRONSHIFT_WEB_NPM="$dir/npm" node --no-experimental-fetch --stack-size=4000 "$t.js" --gtest_brief=1 \
      ${filter:+--gtest_filter=-$filter}) || status=1
  done
  # Browser checks, against our server on a free port.
  local port log pid
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  log="$dir/serve.log"
  python3 "$root/web/serve.py" "$dir/site" --port "$port" --quiet >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do grep -q "Ironshift at" "$log" 2>/dev/null && break; sleep 0.1; done
  cp "$root/web/tests/browser.mjs" "$root/web/tests/png.mjs" "$dir/npm/"  # beside its node_modules
  # The native game in Release, for the browser's share of its frame rate.
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DIRONSHIFT_BENCH=OFF \
    -DIRONSHIFT_TESTS=OFF >/dev/null
  cmake --build "$root/build/release" -j "${IRONSHIFT_JOBS:-4}" --target ironshift >/dev/null
  IRONSHIFT_SERVE="$root/web/serve.py" IRONSHIFT_SITE="$dir/site" IRONSHIFT_NATIVE="$root/build/release/app/ironshift" \
    node "$dir/npm/browser.mjs" "http://127.0.0.1:$port" "$dir/test-out" || status=1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return "$status"
}
