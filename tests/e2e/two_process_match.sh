#!/usr/bin/env bash
# Two player processes meet through a real carrom-relay, by city table and by private code.
set -u
relay=$1 peer=$2 work=$(mktemp -d)
trap 'kill $rpid 2>/dev/null; rm -rf "$work"' EXIT
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 20000))
  "$relay" --listen 127.0.0.1:$port >"$work/relay.log" 2>&1 &
  rpid=$!
  sleep 0.3
  kill -0 $rpid 2>/dev/null && break
done
status=0
for table in GALLE "#4821"; do
  "$peer" $port "$table" >"$work/a.log" 2>&1 & a=$!
  "$peer" $port "$table" >"$work/b.log" 2>&1 & b=$!
  wait $a; ra=$?
  wait $b; rb=$?
  echo "== $table: exit $ra / $rb"
  cat "$work/a.log" "$work/b.log"
  if [ $ra -ne 0 ] || [ $rb -ne 0 ]; then status=1; fi
done
[ $status -eq 0 ] && echo "both tables played through the relay"
exit $status
