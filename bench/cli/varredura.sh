#!/usr/bin/env bash
# A sweep by address with the default options: a /20 (4094 addresses) behind the lab's router,
# holding 200 units, once on a clean link and once at 5 % loss each way. Prints for each
#   sweep: addresses=N units=U found=F seconds=S floor_seconds=L ratio=R loss=P%
# where the floor is the addresses at the default rate plus the default wait: no sweep can be shorter.
#
#   sudo bench/cli/varredura.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/ and must hold radozodiri-cli and unitsim. Needs root for the lab's
# network namespaces; nothing leaves the lab.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(realpath "${1:-build}")
source bench/cli/comum.sh
confere_bancada "$build"

# The part that runs inside the lab, in the PC's namespace.
inside='
set -euo pipefail
build=$1
units=200 rate=1000 wait_ms=2000
work=$(mktemp -d)
trap "rm -rf $work" EXIT
p=$LAB_ROUTED_PREFIX_1
# Spread over the block, one every 20 addresses from .0.10 (.0.2 is the namespace'"'"'s own).
for i in $(seq 0 $((units - 1))); do
    n=$((10 + i * 20))
    echo "ip=$p.$((n / 256)).$((n % 256)),gateway=$p.0.1"
done >"$work/units"
now() { date +%s.%N; }

for loss in 0 0.05; do
    rm -f "$work/ready"
    ip netns exec "$LAB_ROUTED_NS_1" "$build/unitsim" --units "$work/units" --loss "$loss" --seed 7 \
        --ready "$work/ready" 2>"$work/unitsim.log" &
    sim=$!
    for _ in $(seq 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
    [ -f "$work/ready" ] || { echo "bench: unitsim did not start" >&2; cat "$work/unitsim.log" >&2; exit 1; }
    start=$(now)
    "$build/radozodiri-cli" search --range "$p.0.0/20" --csv >"$work/found.csv" 2>"$work/cli.log" || true
    seconds=$(awk -v a="$start" -v b="$(now)" "BEGIN { printf \"%.2f\", b - a }")
    kill "$sim"; wait "$sim" 2>/dev/null || true
    found=$(grep -c ",by address$" "$work/found.csv" || true)
    addresses=4094
    floor=$(awk -v n=$addresses -v r=$rate -v w=$wait_ms "BEGIN { printf \"%.2f\", n / r + w / 1000 }")
    ratio=$(awk -v s="$seconds" -v f="$floor" "BEGIN { printf \"%.2f\", s / f }")
    percent=$(awk -v l="$loss" "BEGIN { printf \"%d\", l * 100 }")
    echo "sweep: addresses=$addresses units=$units found=$found seconds=$seconds floor_seconds=$floor ratio=$ratio loss=$percent%"
done
'
exec tools/lab --routed 1 -- bash -c "$inside" bench "$build"
