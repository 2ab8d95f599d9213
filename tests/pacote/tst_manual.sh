#!/usr/bin/env bash
# The man pages and the shell completion against the program as built: both pages render without a
# warning; every command, option and reader type that radozodiri-cli's help texts list is in its man
# page (each command's options in that command's section) and offered by the bash completion. The
# help texts are read, not a list kept here, so that a new command or option shows up by itself.
# radozodiri-cli runs only for --help, and in a network namespace of its own, where it can reach
# nothing.
# Usage: tst_manual.sh BUILD_DIR SOURCE_DIR
# Exit code: 0 when all checks pass, 1 when one fails, 77 when a tool is missing.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR" >&2
    exit 2
fi
build=$1 fonte=$2
programa=$build/radozodiri-cli
completacao=$fonte/packaging/completion/radozodiri-cli.bash
completacao_zsh=$fonte/packaging/completion/_radozodiri-cli

source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"
exige_ferramentas man unshare
for pagina in radozodiri radozodiri-cli radozodiri-site; do
    if [ ! -f "$build/docs/$pagina.1.gz" ]; then
        echo "SKIP: the man pages were not built (scdoc is not installed)"
        exit 77
    fi
done
# The help texts and messages are read in English, whatever the developer's locale.
isolado=(env LC_ALL=C unshare -n)
[ "$(id -u)" -eq 0 ] || isolado=(env LC_ALL=C unshare -rn)
if ! "${isolado[@]}" true 2>/dev/null; then
    echo "SKIP: cannot make a network namespace to run radozodiri-cli in"
    exit 77
fi


ajuda() { # [command]
    "${isolado[@]}" "$programa" "$@" --help
}

# ---- Every page renders without warnings, as man shows them.
for pagina in radozodiri radozodiri-cli radozodiri-site; do
    if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$build/docs/$pagina.1.gz" >"$tmp/$pagina.txt" 2>"$tmp/avisos"; then
        falha "man -l $pagina.1 failed"
    fi
    if [ -s "$tmp/avisos" ]; then
        falha "man --warnings -l $pagina.1 warns"
        sed 's/^/    /' "$tmp/avisos" >&2
    fi
    for secao in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES 'SEE ALSO'; do
        grep -qx "$secao" "$tmp/$pagina.txt" || falha "$pagina(1) has no section $secao"
    done
done
grep -q 'cap_net_bind_service' "$tmp/radozodiri-cli.txt" || falha "radozodiri-cli(1) does not tell of the port-38 capability"

# ---- The page's text, one block per command section (".SS"), from the roff source: what is written,
# without the line breaks and hyphens that rendering adds.
gzip -dc "$build/docs/radozodiri-cli.1.gz" |
    sed -E 's/\\f[BIRP]//g; s/\\&//g; s/\\-/-/g; s/\\\(aq/'"'"'/g' >"$tmp/pagina.roff"
secao_da_pagina() { # command
    awk -v c="$1" '/^\.S[SH] / { dentro = ($0 == ".SS " c || $0 == ".SS \"" c "\"") ; next } dentro' "$tmp/pagina.roff"
}
na_pagina() { # text file
    grep -qE -- "(^|[^-[:alnum:]])$(sed 's/[.[\*^$]/\\&/g' <<<"$1")([^-[:alnum:]]|$)" "$2"
}

# Options are the words that begin with - on the option lines of a help text (a line indented and
# beginning with -), before the description.
opcoes_da_ajuda() {
    grep -E '^[[:space:]]+-' | sed -E 's/^[[:space:]]+//; s/[[:space:]]{2,}.*//' |
        grep -oE -- '(^|[ ,])--?[[:alnum:]][-[:alnum:]]*' | sed -E 's/^[ ,]//' | sort -u
}

# The zsh completion's definition of a command: its branch of the case on the command.
ramo_zsh() { # command
    awk -v c="$1" '$0 ~ "^[[:space:]]+" c "\\)$" { dentro = 1; next } dentro && /;;/ { exit } dentro' "$completacao_zsh"
}

# What the bash completion offers for a line (the words; the last is the one being completed).
completa() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _radozodiri_cli
             printf "%s\n" "${COMPREPLY[@]}"' completa "$completacao" "$@"
}

if ! geral=$(ajuda); then
    falha "radozodiri-cli --help failed"
fi
comandos=$(awk '/^Commands:/ { dentro = 1; next } dentro && /^[[:space:]]*$/ { exit } dentro { print $1 }' <<<"$geral")
[ -n "$comandos" ] || falha "radozodiri-cli --help lists no commands"
grep -q -- '--version' <<<"$geral" || falha "radozodiri-cli --help does not mention --version"

# Every option the general help names is somewhere in the page; each command has its section.
oferecidos=$(completa radozodiri-cli '')
for palavra in $(grep -oE -- '(^|[^-[:alnum:]])--?[[:alpha:]][-[:alnum:]]*' <<<"$geral" | grep -oE -- '--?[[:alpha:]][-[:alnum:]]*' | sort -u); do
    na_pagina "$palavra" "$tmp/pagina.roff" || falha "radozodiri-cli(1) lacks $palavra"
done
grep -qx -- --version <<<"$oferecidos" || falha "the completion does not offer --version"
for comando in $comandos; do
    grep -qx "$comando" <<<"$oferecidos" || falha "the completion does not offer the command $comando"
    grep -qE "^[[:space:]]+'$comando:" "$completacao_zsh" || falha "the zsh completion does not offer the command $comando"
    secao_da_pagina "$comando" >"$tmp/secao"
    if [ ! -s "$tmp/secao" ]; then
        falha "radozodiri-cli(1) has no section for the command $comando"
        continue
    fi
    if ! texto=$(ajuda "$comando"); then
        falha "radozodiri-cli $comando --help failed"
        continue
    fi
    opcoes_comando=$(completa radozodiri-cli "$comando" -)
    for opcao in $(opcoes_da_ajuda <<<"$texto"); do
        case $opcao in
        -h | --help) ;; # described once, under OPTIONS
        *) na_pagina "$opcao" "$tmp/secao" || falha "radozodiri-cli(1), command $comando: lacks $opcao" ;;
        esac
        grep -qx -- "$opcao" <<<"$opcoes_comando" || falha "the completion of $comando does not offer $opcao"
        padrao="(^|[^-[:alnum:]])$opcao([^-[:alnum:]]|$)"
        case $opcao in
        -h | --help) padrao='\$ajuda' ;;          # one definition for every command
        -i | --interface) padrao='\$interface' ;; # one definition for the commands that search
        esac
        ramo_zsh "$comando" | grep -qE -- "$padrao" || falha "the zsh completion of $comando does not offer $opcao"
    done
done

grep -qE -- "^[[:space:]]+interface=\('\(-i --interface\)'\{-i\+,--interface=\}" "$completacao_zsh" ||
    falha "the zsh completion's \$interface does not define -i and --interface"

# Fields of set, as the program lists them when given an unknown one (nothing is sent: the arguments
# are refused first), and reader types of provision, as its help lists them.
campos=$("${isolado[@]}" "$programa" set --ip 10.0.0.5 nenhum-campo 1 2>&1 >/dev/null |
    sed -n 's/.*one of: *//p' | tr -s ', ' '\n\n' | grep .)
[ -n "$campos" ] || falha "radozodiri-cli set with an unknown field does not list the fields"
oferecidos=$(completa radozodiri-cli set --ip 10.0.0.5 '')
for campo in $campos; do
    grep -qx -- "$campo" <<<"$oferecidos" || falha "the completion of set does not offer the field $campo"
    na_pagina "$campo" <(secao_da_pagina set) || falha "radozodiri-cli(1), command set: lacks the field $campo"
done
leitoras=$(ajuda provision | awk '/^Reader types:/ { dentro = 1; next } dentro && /^[[:space:]]*"/' | sed -E 's/^[[:space:]]*"(.*)"[[:space:]]*$/\1/')
[ -n "$leitoras" ] || falha "radozodiri-cli provision --help lists no reader types"
oferecidos=$(completa radozodiri-cli provision --reader '')
while IFS= read -r leitora; do
    [ -n "$leitora" ] || continue
    grep -qxF -- "$(printf '%q' "$leitora")" <<<"$oferecidos" ||
        falha "the completion of --reader does not offer \"$leitora\""
    grep -qF -- "$leitora" <(secao_da_pagina provision) || falha "radozodiri-cli(1), command provision: lacks the reader \"$leitora\""
done <<<"$leitoras"
# Case aside, as the program compares them.
[ "$(completa radozodiri-cli provision --reader mifare\ t)" = 'Mifare\ Tavro' ] ||
    falha "the completion of --reader does not match without regard to case"

# --interface offers the adapters of this machine, and a file for apply's plan.
adaptadores=$(ls /sys/class/net | sort)
[ "$(completa radozodiri-cli search --interface '' | sort)" = "$adaptadores" ] ||
    falha "the completion of --interface does not offer exactly this machine's adapters"
[ "$(completa radozodiri-cli apply -i lo '' | sort)" = "$(cd "$PWD" && compgen -f -- '' | sort)" ] ||
    falha "the completion of apply does not offer files for PLAN"

conclui "man pages and completion"
