#!/usr/bin/env bash
# unitsim's own pace, apart from any program: UNITS fresh units on one factory address (unitsim in
# the lab's units namespace) get UNITS "$TIPL" broadcasts back to back from radoritmo in the PC's
# namespace, then one "$VVC#" broadcast. For each unitsim given (default BUILD_DIR/unitsim), one
# line:
#   unitsim-pace: units=N tipl_seconds=T vvc_seconds=V    (unitsim: PATH)
#
#   sudo bench/cli/ritmo-unitsim.sh [BUILD_DIR] [UNITS] [UNITSIM...]
#
# BUILD_DIR defaults to build/ and must hold radoritmo and unitsim; UNITS defaults to 1000. Giving
# another unitsim (an older build's) puts the two side by side. Needs root for the lab's network
# namespaces; nothing leaves the lab.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(realpath "${1:-build}")
units=${2:-1000}
shift $(($# < 2 ? $# : 2))
sims=("$@")
[ ${#sims[@]} -gt 0 ] || sims=("$build/unitsim")
source bench/cli/comum.sh
confere_bancada "$build"
[ -x "$build/radoritmo" ] || { echo "bench: $build/radoritmo is missing; build it first" >&2; exit 2; }

inside='
set -euo pipefail
build=$1 units=$2
shift 2
work=$(mktemp -d)
sim=
trap "[ -n \"\$sim\" ] && kill \$sim 2>/dev/null; rm -rf $work" EXIT
for i in $(seq "$units"); do printf "ip=%s.0.20,serial=%05d\n" "$LAB_PREFIX" "$i"; done >"$work/units"
for unitsim in "$@"; do
    rm -f "$work/ready"
    ip netns exec "$LAB_UNIT_NS" "$unitsim" --units "$work/units" --ready "$work/ready" 2>"$work/unitsim.log" &
    sim=$!
    for _ in $(seq 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
    [ -f "$work/ready" ] || { echo "bench: unitsim did not start" >&2; cat "$work/unitsim.log" >&2; exit 1; }
    line=$("$build/radoritmo" --prefix "$LAB_PREFIX" --units "$units") || echo "bench: not every answer came" >&2
    echo "$line    (unitsim: $unitsim)"
    kill "$sim"
    wait "$sim" || true
    sim=
done
'
exec tools/lab -- bash -c "$inside" bench "$build" "$units" "${sims[@]}"
