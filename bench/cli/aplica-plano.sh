#!/usr/bin/env bash
# Commissioning 100 fresh units that share one factory address and answer in 20 ms: one
# radozodiri-cli apply of the site's plan (own address, name and mask for each), against the same
# changes made by one "radozodiri-cli set" per setting, one after the other, as a script without
# apply would. Both in one lab run, each against freshly started units; prints both times and the
# ratio.
#
#   sudo bench/cli/aplica-plano.sh [BUILD_DIR] [UNITS] [DELAY_MS] [WAIT_MS] [--loss PERCENT]
#   sudo bench/cli/aplica-plano.sh [BUILD_DIR] --scale [--sizes "250 1000"] [--losses "5"] [--cap SECONDS]
#
# BUILD_DIR defaults to build/ and must hold radozodiri-cli and unitsim (and radomotor for --scale).
# WAIT_MS (default 500) is the --wait of every search, in both ways. With --loss, instead of the set-by-set run: the same
# apply again on fresh units that lose PERCENT % of the datagrams each way (unitsim --loss, seed 1),
# ending with the line
#   apply-loss: units=100 loss=5% confirmed=C/300 seconds=S lossless_seconds=L ratio=R
#
# With --scale, what a user runs: apply with the default options (no --wait, no --retries) on fresh
# units that share one factory address and answer at once, a plan of address and name for each, at
# each size of --sizes (default 250 and 1000), without and with --provision (a reader for every unit),
# each once on a lossless link and once at each loss of --losses (percent each way, default 5:
# unitsim --loss 0.05 --seed 1), and the same plan through the engine alone (radomotor --plan, no
# socket): what the engine's own pace takes, apart from the link and the units. A run longer than
# --cap seconds (default 600) is interrupted (SIGINT: apply reports what it knows) and its line ends
# with "capped". One line per size, --provision and loss:
#   apply-scale: units=N loss=5% provision=yes|no confirmed=C/T setups=K/N seconds=S lossless_seconds=L engine_seconds=E ratio=R
# (R is S / L).
# Needs root for the lab's network namespaces; nothing leaves the lab.
set -euo pipefail
cd "$(dirname "$0")/../.."

posicionais=()
loss=
scale=
sizes="250 1000"
losses=5
cap=600
while [ $# -gt 0 ]; do
    case $1 in
    --loss) loss=${2:?--loss needs a percentage}; shift 2 ;;
    --scale) scale=1; shift ;;
    --sizes) sizes=${2:?--sizes needs a list of unit counts}; shift 2 ;;
    --losses) losses=${2:?--losses needs a list of percentages}; shift 2 ;;
    --cap) cap=${2:?--cap needs seconds}; shift 2 ;;
    *) posicionais+=("$1"); shift ;;
    esac
done
build=$(realpath "${posicionais[0]:-build}")
units=${posicionais[1]:-100}
delay=${posicionais[2]:-20}
wait_ms=${posicionais[3]:-500}
source bench/cli/comum.sh
confere_bancada "$build"
if [ -n "$scale" ] && [ ! -x "$build/radomotor" ]; then
    echo "bench: $build/radomotor is missing; build it first" >&2
    exit 2
fi

# The part that runs inside the lab, in the PC's namespace.
inside='
set -euo pipefail
build=$1 units=$2 delay=$3 wait_ms=$4 loss=$5 scale=$6 sizes=$7 cap=$8 losses=$9
work=$(mktemp -d)
sim=
stop_units() { [ -n "$sim" ] && kill "$sim" 2>/dev/null && wait "$sim" 2>/dev/null; sim=; true; }
trap "stop_units; rm -rf $work" EXIT

# Every unit fresh from the box, on the same factory address.
for i in $(seq "$units"); do printf "ip=%s.0.20,serial=%05d\n" "$LAB_PREFIX" "$i"; done >"$work/units"
start_units() { # [UNITSIM_OPTIONS...]
    rm -f "$work/ready" "$work/record"
    ip netns exec "$LAB_UNIT_NS" "$build/unitsim" --units "$work/units" --delay "$delay" \
        --record "$work/record" --ready "$work/ready" "$@" 2>"$work/unitsim.log" &
    sim=$!
    for _ in $(seq 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
    [ -f "$work/ready" ] || { echo "bench: unitsim did not start" >&2; cat "$work/unitsim.log" >&2; exit 1; }
}
commands() { grep -Fvc "\$VVC#" "$work/record" || true; }
now() { date +%s.%N; }
host() { echo "$LAB_PREFIX.$(( $1 / 200 + 1 )).$(( $1 % 200 + 1 ))"; }

if [ -n "$scale" ]; then
    delay=0 # units that answer at once
    # One apply with the default options: sets seconds, status, confirmed, setups and capped.
    scale_run() { # UNITS PROVISION(yes|no) LOSS_PERCENT
        local n=$1 provision=$2 percent=$3 i options=()
        for i in $(seq "$n"); do printf "ip=%s.0.20,serial=%05d\n" "$LAB_PREFIX" "$i"; done >"$work/units"
        {
            if [ "$provision" = yes ]; then echo "serial,ip,name,reader"; else echo "serial,ip,name"; fi
            for i in $(seq "$n"); do
                if [ "$provision" = yes ]; then
                    printf "%05d,%s,PORTA_%d,Wiegand\n" "$i" "$(host "$i")" "$i"
                else
                    printf "%05d,%s,PORTA_%d\n" "$i" "$(host "$i")" "$i"
                fi
            done
        } >"$work/site.csv"
        [ "$provision" = yes ] && options+=(--provision)
        if [ "$percent" = 0 ]; then start_units; else
            start_units --loss "$(awk -v p="$percent" "BEGIN { print p / 100 }")" --seed 1
        fi
        start=$(now)
        status=0
        timeout -s INT -k 30 "$cap" "$build/radozodiri-cli" apply "${options[@]}" "$work/site.csv" \
            >"$work/apply.out" 2>"$work/apply.err" || status=$?
        seconds=$(awk -v a="$start" -v b="$(now)" "BEGIN { print b - a }")
        capped=
        [ "$status" = 124 ] && capped=" capped"
        confirmed=$(grep -c "  confirmed\$" "$work/apply.out" || true)
        setups=$(grep -Ec "  set-up: [^,]*, [0-9]+/[0-9]+ answered\$" "$work/apply.out" || true)
        stop_units
        tail -1 "$work/unitsim.log" >&2
        printf "  units=%d provision=%s loss=%s%%: %.2f s, exit %d%s\n" "$n" "$provision" "$percent" "$seconds" "$status" "$capped" >&2
    }
    # The plan scale_run wrote, through the engine alone with the same options: sets engine.
    engine_run() { # UNITS PROVISION(yes|no)
        local options=() line
        [ "$2" = yes ] && options+=(--provision)
        line=$(unshare -n "$build/radomotor" --units "$1" --plan "$work/site.csv" "${options[@]}") ||
            echo "bench: radomotor: not every unit ended as planned" >&2
        echo "  $line" >&2
        engine=$(echo "$line" | sed -n "s/.* seconds=\([0-9.]*\) .*/\1/p")
    }
    echo "default options (no --wait, no --retries), units answer at once, cap $cap s" >&2
    for n in $sizes; do
        for provision in no yes; do
            scale_run "$n" "$provision" 0
            lossless=$seconds
            engine_run "$n" "$provision"
            for percent in $losses; do
                scale_run "$n" "$provision" "$percent"
                awk -v u="$n" -v p="$percent" -v pr="$provision" -v c="$confirmed" -v k="$setups" -v s="$seconds" -v l="$lossless" -v e="$engine" -v cap="$capped" \
                    "BEGIN { printf \"apply-scale: units=%d loss=%s%% provision=%s confirmed=%d/%d setups=%d/%d seconds=%.2f lossless_seconds=%.2f engine_seconds=%.2f ratio=%.2f%s\\n\", u, p, pr, c, 2 * u, k, pr == \"yes\" ? u : 0, s, l, e, s / l, cap }"
            done
        done
    done
    exit 0
fi

{
    echo "serial,ip,name,mask"
    for i in $(seq "$units"); do printf "%05d,%s,PORTA_%d,255.255.0.0\n" "$i" "$(host "$i")" "$i"; done
} >"$work/site.csv"
# A mask the units do not have yet, so that every unit has three changes.
sed -i "s/,255.255.0.0\$/,255.255.252.0/" "$work/site.csv"

start_units
start=$(now)
status=0
"$build/radozodiri-cli" apply --wait "$wait_ms" "$work/site.csv" >"$work/apply.out" || status=$?
plan=$(awk -v a="$start" -v b="$(now)" "BEGIN { print b - a }")
confirmed=$(grep -c "  confirmed$" "$work/apply.out" || true)
sent_plan=$(commands)
stop_units

if [ -n "$loss" ]; then
    start_units --loss "$(awk -v p="$loss" "BEGIN { print p / 100 }")" --seed 1
    start=$(now)
    lossy_status=0
    "$build/radozodiri-cli" apply --wait "$wait_ms" "$work/site.csv" >"$work/apply-loss.out" || lossy_status=$?
    lossy=$(awk -v a="$start" -v b="$(now)" "BEGIN { print b - a }")
    lossy_confirmed=$(grep -c "  confirmed$" "$work/apply-loss.out" || true)
    stop_units
    tail -1 "$work/unitsim.log" >&2
    echo "units: $units on one address, reply delay: $delay ms, searches: $wait_ms ms"
    printf "apply without loss:  %8.2f s  exit %d, %d settings confirmed, %d commands received\n" \
        "$plan" "$status" "$confirmed" "$sent_plan"
    printf "apply with %s%% loss:  %8.2f s  exit %d, %d settings confirmed\n" "$loss" "$lossy" "$lossy_status" "$lossy_confirmed"
    awk -v u="$units" -v l="$loss" -v c="$lossy_confirmed" -v s="$lossy" -v p="$plan" \
        "BEGIN { printf \"apply-loss: units=%d loss=%s%% confirmed=%d/%d seconds=%.2f lossless_seconds=%.2f ratio=%.2f\\n\", u, l, c, 3 * u, s, p, s / p }"
    exit 0
fi

start_units
start=$(now)
ok=0
for i in $(seq "$units"); do
    serial=$(printf "%05d" "$i")
    for setting in "ip $(host "$i")" "name PORTA_$i" "mask 255.255.252.0"; do
        # shellcheck disable=SC2086
        if "$build/radozodiri-cli" set --serial "$serial" $setting --wait "$wait_ms" --settle 0 >>"$work/set.out"; then
            ok=$((ok + 1))
        fi
    done
done
sets=$(awk -v a="$start" -v b="$(now)" "BEGIN { print b - a }")
sent_sets=$(commands)
stop_units

echo "units: $units on one address, reply delay: $delay ms, searches: $wait_ms ms"
printf "apply (one plan, every unit at once):  %8.2f s  exit %d, %d settings confirmed, %d commands received\n" \
    "$plan" "$status" "$confirmed" "$sent_plan"
printf "set (one per setting, in turn):        %8.2f s  %d settings confirmed, %d commands received\n" \
    "$sets" "$ok" "$sent_sets"
awk -v p="$plan" -v s="$sets" "BEGIN { printf \"ratio: %.1f times faster with apply\n\", s / p }"
'
exec tools/lab -- bash -c "$inside" bench "$build" "$units" "$delay" "$wait_ms" "$loss" "$scale" "$sizes" "$cap" "$losses"
