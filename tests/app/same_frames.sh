#!/bin/sh
# A fixed seed and frame time must give the same frames every run, also with several runs at once
# (the machine busy, worker threads finishing at other times).
#   same_frames.sh IRONSHIFT RUNS ARGS...   starts RUNS copies of `IRONSHIFT ARGS --trace` at once;
#                                           fails unless their exit codes, output and frame traces
#                                           are byte for byte the same
set -u
game=$1
runs=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

i=1
while [ "$i" -le "$runs" ]; do
  ( "$game" "$@" --trace "$dir/trace$i" >"$dir/out$i" 2>/dev/null; echo "exit $?" >>"$dir/out$i" ) &
  i=$((i + 1))
done
wait

cat "$dir/out1"
frames=$(grep -c '^frame' "$dir/trace1")
if [ "$frames" -eq 0 ]; then
  echo "no frames traced"
  exit 1
fi
failed=0
i=2
while [ "$i" -le "$runs" ]; do
  if ! cmp -s "$dir/out1" "$dir/out$i"; then
    echo "run $i printed otherwise:"
    cat "$dir/out$i"
    failed=1
  fi
  if ! cmp -s "$dir/trace1" "$dir/trace$i"; then
    echo "run $i parted from run 1 (first differing lines):"
    diff "$dir/trace1" "$dir/trace$i" | head -n 12
    failed=1
  fi
  i=$((i + 1))
done
[ "$failed" -eq 0 ] && echo "$runs runs, $frames frames each, the same"
exit "$failed"
