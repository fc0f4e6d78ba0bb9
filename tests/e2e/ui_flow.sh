#!/usr/bin/env bash
# Plays a UI flow (tests/e2e/flows/*.ui) with `carrom --script`, headless, on a fresh data folder.
# Header comments of the flow set it up:
#   # needs: backend          a carrom-backend on loopback with an empty SQLite file
#   # admin: ARGS...          `carrom-backend admin ARGS` against it before the game starts
#   # prefs: JSON             the game's prefs.json before it starts
#   # args: ...               more options for the game (e.g. --scene CarromOffline)
#   # window: offscreen       a real SDL window (on SDL's offscreen video driver) instead of --headless
# Screenshots the flow takes (`shot NAME.png`) are kept in the test's working folder.
set -u
backend=$1 game=$2 flow=$3
work=$(mktemp -d) pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
header() { sed -n "s/^# $1: //p" "$flow"; }
fail() { echo "$1"; tail -n 60 "$work/game.log"; [ -f "$work/backend.log" ] && tail -n 20 "$work/backend.log"; exit 1; }

directory="http://127.0.0.1:9/none.json"  # nothing listens there
if grep -q "^# needs: backend" "$flow"; then
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 20000))
    "$backend" --listen 127.0.0.1:$port --db "sqlite:$work/backend.sqlite" --public-url "http://127.0.0.1:$port" \
      >"$work/backend.log" 2>&1 &
    pid=$!
    for wait in $(seq 1 50); do
      curl -sf "http://127.0.0.1:$port/games/lk/carrom/v1/backend/endpoints.json" >/dev/null 2>&1 && break 2
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    kill $pid 2>/dev/null
    pid=
  done
  [ -n "$pid" ] || fail "the backend did not start"
  directory="http://127.0.0.1:$port/games/lk/carrom/v1/backend/endpoints.json"
  while IFS= read -r admin; do
    eval "set -- $admin"
    "$backend" admin --db "sqlite:$work/backend.sqlite" "$@" >>"$work/backend.log" 2>&1 || fail "admin $admin failed"
  done < <(header admin)
fi

mkdir -p "$work/data"
prefs=$(header prefs)
[ -n "$prefs" ] && echo "$prefs" >"$work/data/prefs.json"
eval "set -- $(header args)"
mode=--headless
if [ "$(header window)" = offscreen ]; then
  export SDL_VIDEODRIVER=offscreen
  mode=
fi
"$game" $mode --data-dir "$work/data" --directory-url "$directory" --store-url "" --seed 7 \
  --script "$flow" "$@" >"$work/game.log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "$(basename "$flow") failed with exit code $rc"
echo "$(basename "$flow") played to its end"
