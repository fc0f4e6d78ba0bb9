#!/usr/bin/env bash
# The game, started against a real carrom-backend, loads its endpoint directory at start.
set -u
backend=$1 game=$2 work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 20000))
  "$backend" --listen 127.0.0.1:$port --db "sqlite:$work/backend.sqlite" --public-url "http://127.0.0.1:$port" \
    >"$work/backend.log" 2>&1 &
  pid=$!
  # Ready when the directory answers (a loaded machine can take a while to start it).
  for wait in $(seq 1 50); do
    curl -sf "http://127.0.0.1:$port/games/lk/carrom/v1/backend/endpoints.json" >/dev/null 2>&1 && break 2
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill $pid 2>/dev/null
done
# Headless frames run faster than the clock: give the request plenty of them to come back.
"$game" --headless --frames 20000 --data-dir "$work/game" \
  --directory-url "http://127.0.0.1:$port/games/lk/carrom/v1/backend/endpoints.json" >"$work/game.log" 2>&1
if grep -q "API Endpoints Loaded Successfully!" "$work/game.log"; then
  echo "directory loaded from the local backend"
  exit 0
fi
echo "the game did not load its directory:"; cat "$work/game.log" "$work/backend.log"
exit 1
