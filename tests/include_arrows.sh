#!/usr/bin/env bash
# Layers include only what lies below them: game -> platform -> engine, protocol on its own, and
# inside game/ no subsystem reaches up into the scene builders.
set -u
root=$1
status=0
# forbid DIR PATTERN WHY: no file under DIR may include a header matching PATTERN.
forbid() {
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "#include \"($2)" "$root/$1" 2>/dev/null | sed "s|$root/||")
  if [ -n "$hits" ]; then
    echo "$1 must not include $2 ($3):"
    echo "$hits"
    status=1
  fi
}
forbid engine 'platform/|game/|protocol/|services/' 'the engine knows nothing of the game'
forbid platform 'game/|services/' 'platform serves the game, not the reverse'
forbid protocol 'engine/|platform/|game/|services/' 'the wire format stands alone'
forbid services 'engine/|platform/|game/' 'the servers share only the protocol with the game'
for dir in "$root"/game/*/; do
  name=$(basename "$dir")
  [ "$name" = scenes ] && continue
  forbid "game/$name" 'game/scenes/' 'scenes build on subsystems'
done
[ $status -eq 0 ] && echo "include arrows point one way"
exit $status
