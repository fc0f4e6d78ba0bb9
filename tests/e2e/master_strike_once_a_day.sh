#!/usr/bin/env bash
# The computer plays the day's master strike and collects its prize; started again the same day
# the challenge is closed and pays nothing more.
set -u
game=$1 work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$game" --headless --scene CarromMasterStrike --autoplay --seed 5 --frames 20000 --data-dir "$work" 2>&1; }
first=$(run) || { echo "first attempt failed:"; echo "$first"; exit 1; }
line=$(grep -o "match over: winner player1 [0-3]-0" <<<"$first") || { echo "no result line:"; echo "$first"; exit 1; }
echo "$line"
prefs=$(cat "$work/prefs.json")
case "${line: -3:1}" in
  0) ! grep -q '"coins"\|"gems"' <<<"$prefs" ;;
  1) grep -q '"coins":{"i":5500}' <<<"$prefs" ;;
  2) grep -q '"gems":{"i":25}' <<<"$prefs" ;;
  3) grep -q '"coins":{"i":12500}' <<<"$prefs" ;;
esac || { echo "the prize is not in the store: $prefs"; exit 1; }
second=$(run) || { echo "second start failed:"; echo "$second"; exit 1; }
if grep -q "match over" <<<"$second" || ! grep -q "master strike: closed" <<<"$second"; then
  echo "the challenge was open twice in one day:"; echo "$second"; exit 1
fi
[ "$(cat "$work/prefs.json")" = "$prefs" ] || { echo "the second start changed the store"; exit 1; }
echo "closed for the rest of the day"
