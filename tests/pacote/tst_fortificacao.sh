#!/usr/bin/env bash
# The fortified libc calls act in the programs' build: a copy that fits is done, one past the end of
# its buffer aborts with glibc's message. Skipped (77) in a build that leaves them out (not optimised,
# or the sanitizers' build, whose own checks take their place).
# Usage: tst_fortificacao.sh PROGRAM BUILD_TYPE SANITIZERS(1|0)
set -u
programa=$1 tipo=$2 sanitizadores=$3
case $tipo in
Release | RelWithDebInfo | MinSizeRel) ;;
*) echo "SKIP: build type '$tipo' is not optimised: no fortified calls"; exit 77 ;;
esac
if [ "$sanitizadores" = 1 ]; then
    echo "SKIP: the sanitizers' build has no fortified calls"
    exit 77
fi

falhas=0
saida=$("$programa" 8 2>&1) || { echo "FAIL: a copy that fits failed: $saida" >&2; falhas=1; }
saida=$("$programa" 9 2>&1)
rc=$?
if [ "$rc" -ne 134 ] || ! grep -q 'buffer overflow detected' <<<"$saida"; then
    echo "FAIL: a copy one byte past the buffer was not stopped (exit code $rc): $saida" >&2
    falhas=1
fi
[ "$falhas" -eq 0 ] && echo "fortified calls: act"
exit "$falhas"
