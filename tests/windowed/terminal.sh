#!/bin/sh
# What a player sees on the terminal when starting the game.
#   terminal.sh quiet-sound IRONSHIFT   a window under Xvfb with SDL choosing the sound driver
#                                       itself: only our own log lines, at most one about sound
#   terminal.sh no-display IRONSHIFT    no display at all: exit 1 and one line pointing to
#                                       --headless
set -u
mode=$1
game=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT

if [ "$mode" = quiet-sound ]; then
  env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 640x360x24" \
    "$game" --frames 5 --store :memory: --max-fps 0 2>"$err" >/dev/null
  code=$?
  foreign=$(grep -Evc '^(info|warning|error): ' "$err")
  sound=$(grep -c 'Audio:' "$err")
  if [ "$code" -ne 0 ] || [ "$foreign" -ne 0 ] || [ "$sound" -gt 1 ]; then
    echo "exit $code, $foreign lines not ours, $sound about sound:"
    cat "$err"
    exit 1
  fi
elif [ "$mode" = no-display ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$game" --frames 5 --store :memory: 2>"$err" >/dev/null
  code=$?
  notInfo=$(grep -vc '^info: ' "$err")
  if [ "$code" -ne 1 ] || [ "$notInfo" -ne 1 ] || ! grep -q -- '--headless' "$err"; then
    echo "exit $code, $notInfo lines beyond info:"
    cat "$err"
    exit 1
  fi
else
  echo "terminal.sh: unknown mode $mode"
  exit 2
fi
exit 0
