#!/usr/bin/env bash
# The game against a real carrom-backend: a first launch goes from the splash to the tutorial and
# marks a first-time user; a player who finished the tutorial goes to the menu.
set -u
backend=$1 game=$2 work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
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
done
directory="http://127.0.0.1:$port/games/lk/carrom/v1/backend/endpoints.json"
play() {  # data dir, log
  "$game" --headless --frames 120000 --data-dir "$1" --directory-url "$directory" --store-url "" >"$2" 2>&1
}
fail() { echo "$1"; cat "$work"/*.log; exit 1; }

play "$work/new" "$work/new.log"
grep -q "Loading scene CarromHelp" "$work/new.log" || fail "a first launch did not reach the tutorial"
grep -q '"FristTimeUser":{"i":1}' "$work/new/prefs.json" || fail "a first launch did not mark a first-time user"
grep -q '"ChatStatus":{"i":1}' "$work/new/prefs.json" || fail "a first launch did not switch the chat on"

mkdir -p "$work/back"
echo '{"version":1,"values":{"Chak_FristJson":{"i":1},"ChatStatus":{"i":0}}}' >"$work/back/prefs.json"
play "$work/back" "$work/back.log"
grep -q "Loading scene menu" "$work/back.log" || fail "a returning player did not reach the menu"
grep -q "Loading scene CarromHelp" "$work/back.log" && fail "a returning player was sent to the tutorial"
grep -q '"ChatStatus":{"i":0}' "$work/back/prefs.json" || fail "a stored chat switch was overwritten"
echo "new player to the tutorial, returning player to the menu"
