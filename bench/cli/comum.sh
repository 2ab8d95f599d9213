# Shared by the command line's benchmarks: what they need before they start. Sourced, not run.

# The result lines they count are radozodiri-cli's English ones, whatever the caller's locale.
export LC_ALL=C

# Stops with exit 2 unless BUILD holds radozodiri-cli and unitsim and this runs as root (the lab's
# network namespaces need it).
confere_bancada() { # BUILD
    local programa
    for programa in radozodiri-cli unitsim; do
        [ -x "$1/$programa" ] || { echo "bench: $1/$programa is missing; build it first" >&2; exit 2; }
    done
    if [ "$(id -u)" -ne 0 ]; then
        echo "bench: the lab's network namespaces need root: run it with sudo" >&2
        exit 2
    fi
}
