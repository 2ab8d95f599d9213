#!/usr/bin/env bash
# Provisioning 100 units that answer in 20 ms: radozodiri-cli with all of them at once, against the
# same units one after the other, each its own run with its own search, as an installer does with
# the window. Both in one lab run, against the same simulated units; prints both times and the ratio.
#
#   sudo bench/cli/provisiona-em-paralelo.sh [BUILD_DIR] [UNITS] [DELAY_MS]
#
# BUILD_DIR defaults to build/ and must hold radozodiri-cli and unitsim. Needs root for the lab's
# network namespaces; nothing leaves the lab.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(realpath "${1:-build}")
units=${2:-100}
delay=${3:-20}
source bench/cli/comum.sh
confere_bancada "$build"

# The part that runs inside the lab, in the PC's namespace.
inside='
set -euo pipefail
build=$1 units=$2 delay=$3
work=$(mktemp -d)
trap "rm -rf $work" EXIT
ip netns exec "$LAB_UNIT_NS" "$build/unitsim" --count "$units" --first "$LAB_PREFIX.1.1" --delay "$delay" \
    --record "$work/record" --ready "$work/ready" 2>"$work/unitsim.log" &
for _ in $(seq 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
[ -f "$work/ready" ] || { echo "bench: unitsim did not start" >&2; cat "$work/unitsim.log" >&2; exit 1; }

ips=()
for i in $(seq "$units"); do ips+=("$LAB_PREFIX.1.$i"); done
all=$(IFS=,; echo "${ips[*]}")
now() { date +%s.%N; }
commands() { grep -Fvc "\$VVC#" "$work/record" || true; }

start=$(now)
"$build/radozodiri-cli" provision --ip "$all" >"$work/parallel.out"
parallel=$(awk -v a="$start" -v b="$(now)" "BEGIN { print b - a }")
after_parallel=$(commands)
ok_parallel=$(grep -c "  ok  " "$work/parallel.out" || true)

start=$(now)
for ip in "${ips[@]}"; do
    "$build/radozodiri-cli" provision --ip "$ip" >>"$work/sequential.out"
done
sequential=$(awk -v a="$start" -v b="$(now)" "BEGIN { print b - a }")
after_sequential=$(commands)
ok_sequential=$(grep -c "  ok  " "$work/sequential.out" || true)

echo "units: $units, reply delay: $delay ms"
printf "at once (one radozodiri-cli run):        %8.2f s  %d units ok, %d commands received by the units\n" \
    "$parallel" "$ok_parallel" "$after_parallel"
printf "one after the other (one run per unit):  %8.2f s  %d units ok, %d commands received by the units\n" \
    "$sequential" "$ok_sequential" "$((after_sequential - after_parallel))"
awk -v p="$parallel" -v s="$sequential" "BEGIN { printf \"ratio: %.1f times faster at once\n\", s / p }"
'
exec tools/lab -- bash -c "$inside" bench "$build" "$units" "$delay"
