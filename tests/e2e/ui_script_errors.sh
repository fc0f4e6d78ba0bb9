#!/usr/bin/env bash
# `carrom --script` on scripts that cannot run: a bad line and a missing file exit 5 before the game
# starts, naming the line; a tap on a control that is not there exits 4 and lists the screen.
set -u
game=$1 work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; cat "$work/log"; exit 1; }
run() { "$game" --headless --data-dir "$work/data" --directory-url "http://127.0.0.1:9/none.json" --store-url "" \
          --scene CarromHelp --script "$1" >"$work/log" 2>&1; }

printf 'wait 1\n# fine\ntap PLAY\n' >"$work/bad.ui"
run "$work/bad.ui"; rc=$?
[ $rc -eq 5 ] || fail "a bad line exited $rc, not 5"
grep -q "script: $work/bad.ui:3: tap needs a quoted label" "$work/log" || fail "the bad line was not named"
grep -q "Loading scene" "$work/log" && fail "the game started on a bad script"

run "$work/missing.ui"; rc=$?
[ $rc -eq 5 ] || fail "a missing script exited $rc, not 5"

printf 'wait 5\ntap "No such button"\n' >"$work/tap.ui"
run "$work/tap.ui"; rc=$?
[ $rc -eq 4 ] || fail "a tap on nothing exited $rc, not 4"
grep -q 'script:   label "Choose your language"' "$work/log" || fail "the screen was not listed"
echo "bad scripts exit 5, a missing control 4"
