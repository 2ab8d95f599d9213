# Shared by the tests written in bash: a scratch folder removed however the test ends, failures
# counted rather than fatal (so one run lists every fault), a skip when a tool is missing, and the
# closing verdict. Sourced, not run.

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhas=0
falha() {
    echo "FAIL: $*" >&2
    falhas=$((falhas + 1))
}

# Skips the test (exit 77, ctest's SKIP_RETURN_CODE) when any of these commands is missing.
exige_ferramentas() {
    local ferramenta
    for ferramenta in "$@"; do
        if ! command -v "$ferramenta" >/dev/null 2>&1; then
            echo "SKIP: $ferramenta is not installed"
            exit 77
        fi
    done
}

# Ends the test: exit 1 with the count when a check failed, else the line that says what passed.
conclui() { # what passed
    if [ "$falhas" -ne 0 ]; then
        echo "$falhas check(s) failed" >&2
        exit 1
    fi
    echo "$1: all checks passed"
}
