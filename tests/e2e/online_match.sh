#!/usr/bin/env bash
# Two headless game processes play a whole online match through a real carrom-relay and report to a
# real carrom-backend. Both must print the same result, every piece of the opening must be on the
# board or credited on both devices, the winner's stored coins rise by twice the stake (the loser's
# do not), and each device's record must reach the backend.
#   online_match.sh RELAY BACKEND GAME [kill]
# With "kill", one process is killed mid-match and started again on the same data folder: it goes
# back into its room and the match still finishes, with the stake taken once.
set -u
relay=$1 backend=$2 game=$3 mode=${4:-}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 $p 2>/dev/null && wait $p 2>/dev/null; done; rm -rf "$work"' EXIT
export CARROM_HEADLESS_SPEED=${CARROM_HEADLESS_SPEED:-4}

free_port() { echo $((20000 + RANDOM % 20000)); }

for attempt in 1 2 3 4 5; do
  bport=$(free_port)
  "$backend" --listen 127.0.0.1:$bport --db "sqlite:$work/backend.sqlite" --public-url "http://127.0.0.1:$bport" \
    >"$work/backend.log" 2>&1 &
  bpid=$!
  for wait in $(seq 1 100); do
    curl -sf "http://127.0.0.1:$bport/games/lk/carrom/v1/backend/endpoints.json" >/dev/null 2>&1 && break 2
    kill -0 $bpid 2>/dev/null || break
    sleep 0.1
  done
  kill $bpid 2>/dev/null
done
pids+=($bpid)
for attempt in 1 2 3 4 5; do
  rport=$(free_port)
  "$relay" --listen 127.0.0.1:$rport >"$work/relay.log" 2>&1 &
  rpid=$!
  sleep 0.3
  kill -0 $rpid 2>/dev/null && break
done
pids+=($rpid)

stake=250  # the default city table, COLOMBO
declare -A number=([a]=0771000001 [b]=0781000002)
for p in a b; do
  mkdir -p "$work/$p"
  printf '{"version":1,"values":{"number":{"s":"%s"},"name":{"s":"Bot %s"},"coins":{"i":5000}}}' \
    "${number[$p]}" "$p" >"$work/$p/prefs.json"
done

start() {  # start NAME SEED: one player, its output appended to NAME.log; its pid in $started
  ${WRAP:-} "$game" --headless --scene CarromOnline --autoplay --seed $2 --frames 4000000 --data-dir "$work/$1" \
    --relay 127.0.0.1:$rport --directory-url "http://127.0.0.1:$bport/games/lk/carrom/v1/backend/endpoints.json" \
    >>"$work/$1.log" 2>&1 &
  started=$!
  pids+=($started)
}
# Waits until FILE holds TEXT; false after SECONDS.
wait_for() {
  for i in $(seq 1 $(($3 * 10))); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

fail() {
  echo "FAIL: $*"
  [ -n "${KEEP:-}" ] && rm -rf "$KEEP" && cp -r "$work" "$KEEP"
  for f in a b relay backend; do echo "== $f.log"; grep -v '^\[info\] \(Sending\|JSON\)' "$work/$f.log" | tail -80; done
  exit 1
}

# A networked match does not replay the same way twice: a kill run whose match was over before the
# kill proves nothing, so it starts again with other seeds (a few times at most).
round=${ONLINE_MATCH_ROUND:-0}
start a $((11 + 100 * round)); a=$started
start b $((22 + 100 * round)); b=$started
if [ "$mode" = kill ]; then
  if ! wait_for "$work/b.log" "Online match begun" 240; then echo "the match never began"; cat "$work"/*.log; exit 1; fi
  sleep 3  # a few shots in
  if grep -q "^match over:" "$work/b.log"; then
    [ "$round" -lt 3 ] || fail "every match was over before the kill"
    echo "== the match was over before the kill; again with other seeds"
    for p in "${pids[@]}"; do kill -9 $p 2>/dev/null && wait $p 2>/dev/null; done
    rm -rf "$work"
    ONLINE_MATCH_ROUND=$((round + 1)) exec bash "$0" "$@"
  fi
  kill -9 $b
  wait $b 2>/dev/null
  echo "== killed b mid-match; starting it again"
  start b $((33 + 100 * round)); b=$started
fi
wait $a; ra=$?
# Once a is done, b has little left to do: a b that cannot find its match again must fail here, not
# search on until the test's time limit.
for i in $(seq 1 600); do kill -0 $b 2>/dev/null || break; sleep 0.1; done
if kill -0 $b 2>/dev/null; then kill -9 $b; wait $b 2>/dev/null; fail "b was still running 60 s after a finished"; fi
wait $b; rb=$?
[ $ra -eq 0 ] && [ $rb -eq 0 ] || fail "exit codes $ra / $rb"

# Every match of the series (a rematch prints its own line), in order, alike on both devices.
lines_a=$(grep "^match over:" "$work/a.log")
lines_b=$(grep "^match over:" "$work/b.log")
echo "a: $lines_a"
echo "b: $lines_b"
[ -n "$lines_a" ] && [ "$lines_a" = "$lines_b" ] || fail "the devices disagree on the results"
matches=$(echo "$lines_a" | wc -l)
[ "$matches" -eq $((1 + ${CARROM_AUTOPLAY_REMATCHES:-0})) ] || fail "$matches matches played"
line_a=$(echo "$lines_a" | tail -1)
boards_a=$(grep "^board:" "$work/a.log")
boards_b=$(grep "^board:" "$work/b.log")
[ "$boards_a" = "$boards_b" ] || fail "the boards differ: $boards_a / $boards_b"
while read -r board; do
  echo "board after a match: $board"
  read -r w1 w2 b1 b2 r1 r2 < <(echo "$board" | sed -E 's/board: white ([0-9]+)\+([0-9]+) black ([0-9]+)\+([0-9]+) red ([0-9]+)\+([0-9]+)/\1 \2 \3 \4 \5 \6/')
  [ $((w1 + w2)) -eq 6 ] && [ $((b1 + b2)) -eq 6 ] && [ $((r1 + r2)) -eq 1 ] || fail "pieces went missing: $board"
done <<<"$boards_a"

coins() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["values"]["coins"]["i"])' "$work/$1/prefs.json"; }
for p in a b; do
  c=$(coins $p)
  # Each match takes the stake and pays its winner twice the stake; streaks pay coins on the way.
  wins=$(echo "$lines_a" | awk -v n="${number[$p]}" '$4 == n' | wc -l)
  streak=$(awk '/^streak coins:/ {s += $3} END {print s + 0}' "$work/$p.log")
  want=$((5000 + stake * (2 * wins - matches) + streak))
  echo "$p (${number[$p]}): coins $c, expected $want ($wins of $matches won, $streak from streaks)"
  [ "$c" -eq "$want" ] || fail "player $p has $c coins, expected $want"
  profile=$(curl -sf "http://127.0.0.1:$bport/games/carrom/api/v4/getPlayerProfile3.php?phoneNumber=${number[$p]}")
  echo "   backend: $profile"
  echo "$profile" | grep -q "\"Coins\":$c" || fail "the backend did not get $p's record"
done
if [ "$mode" = kill ]; then
  grep -q "is back; sending it the match" "$work/a.log" || fail "a never saw b come back"
  grep -q "^\[info\] Back in the match" "$work/b.log" || fail "the restarted b did not rejoin its match"
fi
echo "both devices agree: $line_a"
