# Shared by scripts/play and scripts/test: make sure packages are there, configure and build.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

ensure_setup() {
  if ! "$here/setup"; then
    echo "setup did not finish; install the packages above and run again" >&2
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
