# Shared by scripts/play and scripts/test: make sure packages are there, configure and build.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

ensure_setup() {
  if ! "$here/setup"; then
    echo "setup did not finish; install the packages above and run again" >&2
    exit 1
  fi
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
