#!/usr/bin/env bash
# Configures copies of the sources, each with one folder the build needs taken away, and checks that
# the configure step fails and says which part went missing. A copy with nothing taken away must
# configure, so that a failure is the missing folder's and not the copy's.
#   tst_pastas.sh SOURCE_DIR CMAKE
set -uo pipefail
fonte=$1 cmake=$2
source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"

# Copies the sources into $tmp/$1 (no build folders, no git data), then runs the rest as a change.
copia() {
    mkdir -p "$tmp/$1"
    tar -C "$fonte" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tmp/$1" -xf -
}

configura() { # NAME [CMAKE ARGS...]: configures $tmp/NAME into $tmp/NAME-build; output in $tmp/NAME.log
    local nome=$1
    shift
    "$cmake" -S "$tmp/$nome" -B "$tmp/$nome-build" "$@" >"$tmp/$nome.log" 2>&1
}

copia inteira
if ! configura inteira; then
    falha "the untouched copy does not configure:"
    tail -20 "$tmp/inteira.log" >&2
fi
rm -rf "$tmp/inteira-build"

# name | what is done to the copy | what the message must say | cmake arguments
casos=(
    "sem-cli|rm -r cli|cli/CMakeLists.txt is missing: the folder of radozodiri-cli was removed or renamed|"
    "testes-renomeados|mv tests/gui tests/janela|gui/CMakeLists.txt is missing: the folder of the window's tests was removed or renamed|"
    "sem-tools|rm -r tools|tools/CMakeLists.txt is missing: the folder of unitsim and the lab was removed or renamed|"
    "sem-bench|rm -r bench|bench/CMakeLists.txt is missing: the folder of the benchmark was removed or renamed|"
    "sem-tools-nucleo|rm -r tools|tools/CMakeLists.txt is missing: the folder of unitsim and the lab was removed or renamed|-DRADO_SO_NUCLEO=ON"
    "sem-instalacao|rm cmake/Instalacao.cmake|cmake/Instalacao.cmake|"
)
for caso in "${casos[@]}"; do
    IFS='|' read -r nome mudanca mensagem argumentos <<<"$caso"
    copia "$nome"
    (cd "$tmp/$nome" && eval "$mudanca")
    # shellcheck disable=SC2086
    if configura "$nome" $argumentos; then
        falha "$nome: the configure step passed after '$mudanca'"
    elif ! grep -qF "$mensagem" <(tr '\n' ' ' <"$tmp/$nome.log" | tr -s ' '); then
        falha "$nome: the configure step failed without saying \"$mensagem\":"
        tail -20 "$tmp/$nome.log" >&2
    else
        echo "ok: $nome"
    fi
    rm -rf "${tmp:?}/$nome" "$tmp/$nome-build"
done

conclui "the build without each folder it needs"
