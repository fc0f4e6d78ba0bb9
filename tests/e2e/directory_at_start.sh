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
  sleep 0.5
  kill -0 $pid 2>/dev/null && break
done
"$game" --headless --frames 240 --data-dir "$work/game" \
  --directory-url "http://127.0.0.1:$port/games/lk/carrom/v1/backend/endpoints.json" >"$work/game.log" 2>&1
if grep -q "API Endpoints Loaded Successfully!" "$work/game.log"; then
  echo "directory loaded from the local backend"
  exit 0
fi
echo "the game did not load its directory:"; cat "$work/game.log" "$work/backend.log"
exit 1
