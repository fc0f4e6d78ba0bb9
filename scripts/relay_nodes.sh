# Sourced by scripts/cluster: relay nodes of one cluster on loopback, each on a free port.
#   start_relay_nodes REDIS_URL [COUNT]   sets relay_ports=(...); prints nothing
# Uses the caller's free_port, wait_port, pids array, $dir and $relay_bin. Each node also serves its
# metrics on a free TCP port, which is what wait_port watches (the relay itself speaks UDP).
start_relay_nodes() {
  local redis=$1 count=${2:-2} n port metrics
  relay_ports=()
  relay_metrics=()
  for n in $(seq 1 "$count"); do
    port=$(free_port)
    metrics=$(free_port)
    "$relay_bin" --listen "127.0.0.1:$port" --cluster "$redis" --metrics "127.0.0.1:$metrics" \
      >"$dir/relay$n.log" 2>&1 &
    pids+=($!)
    wait_port "$metrics" $! "carrom-relay node $n" "$dir/relay$n.log"
    relay_ports+=("$port")
    relay_metrics+=("$metrics")
  done
}

# The lines scripts/cluster prints for the relay nodes.
describe_relay_nodes() {
  local n
  for n in "${!relay_ports[@]}"; do
    echo "  relay $((n + 1))     127.0.0.1:${relay_ports[$n]}  (metrics http://127.0.0.1:${relay_metrics[$n]}/metrics, log $dir/relay$((n + 1)).log)"
  done
  echo "  two players  add --relay 127.0.0.1:${relay_ports[0]} to one game and --relay 127.0.0.1:${relay_ports[1]:-${relay_ports[0]}} to the other"
}
