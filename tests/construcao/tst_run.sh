#!/usr/bin/env bash
# ./run's words: each known form reaches its program (the port-38 right first where an ordinary
# user needs it) and any other stops with the usage line and exit 2 before anything is installed or
# built. A copy of ./run runs beside stand-ins for what it calls: the installing and building, the
# programs, tools/demo, sudo, setcap's checks and the user's id. Nothing is built, started or sent.
#   tst_run.sh SOURCE_DIR
set -uo pipefail
fonte=$1
source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"

copia=$tmp/arvore
falsos=$tmp/falsos
mkdir -p "$copia/tools" "$copia/build" "$falsos"
cp "$fonte/run" "$copia/run"
cat >"$copia/tools/preparo.sh" <<'FIM'
instala_dependencias() { echo "installed"; }
compila() { echo "built $*"; }
como_root() { echo "as root: $*"; }
FIM
for programa in build/radozodiri build/radozodiri-site tools/demo; do
    printf '#!/bin/sh\necho "started %s $*"\n' "$programa" >"$copia/$programa"
    chmod +x "$copia/$programa"
done
# An ordinary user whose programs have no capability yet, and a sudo that only says what it runs.
printf '#!/bin/sh\necho 1000\n' >"$falsos/id"
printf '#!/bin/sh\n' >"$falsos/getcap"
printf '#!/bin/sh\necho "sudo $*"\n' >"$falsos/sudo"
chmod +x "$falsos"/*

roda() { # words...
    PATH="$falsos:$PATH" "$copia/run" "$@" 2>&1
}

# words | what the run must print, the lines joined by "|"
casos=(
    "|installed|built padrao|as root: setcap cap_net_bind_service=+ep build/radozodiri|started build/radozodiri "
    "site|installed|built padrao|as root: setcap cap_net_bind_service=+ep build/radozodiri-site|started build/radozodiri-site "
    "demo|installed|built padrao|sudo --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR tools/demo window"
    "demo site|installed|built padrao|sudo --preserve-env=DISPLAY,XAUTHORITY,WAYLAND_DISPLAY,XDG_RUNTIME_DIR tools/demo site"
)
for caso in "${casos[@]}"; do
    palavras=${caso%%|*}
    esperado=${caso#*|}
    # shellcheck disable=SC2086 # the words are split on purpose
    saida=$(roda $palavras | grep -v 'rmem_max\|sysctl' | paste -sd '|')
    [ "$saida" = "$esperado" ] || falha "./run $palavras printed \"$saida\", not \"$esperado\""
done

# A wrong word, one too many, or the words in another order.
for palavras in x "site x" "demo x" "site demo" "demo site x" "window" "demo window"; do
    # shellcheck disable=SC2086
    saida=$(roda $palavras)
    codigo=$?
    [ "$codigo" -eq 2 ] || falha "./run $palavras ended with $codigo, not 2"
    [ "$saida" = "usage: ./run [demo] [site]" ] || falha "./run $palavras printed \"$saida\""
done
# One word that holds a space is not two words.
saida=$(roda "demo site")
[ "$saida" = "usage: ./run [demo] [site]" ] || falha "./run \"demo site\" printed \"$saida\""

conclui "./run: its four forms and the usage line"
