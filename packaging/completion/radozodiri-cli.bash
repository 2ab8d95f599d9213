# bash completion for radozodiri-cli: commands, each command's options, set's fields, the reader
# types of provision, the network adapters for --interface, and files for apply's plan.
# Plain bash, so that it works with or without the bash-completion package's helpers.

_radozodiri_cli()
{
    local atual=${COMP_WORDS[COMP_CWORD]}
    local anterior=
    [ "$COMP_CWORD" -gt 0 ] && anterior=${COMP_WORDS[COMP_CWORD - 1]}
    local comandos='search set provision apply send listen'
    COMPREPLY=()

    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "$comandos --help --version" -- "$atual")
        return 0
    fi
    local comando=${COMP_WORDS[1]}

    # The value of the option just typed.
    case $anterior in
        -i | --interface)
            local adaptadores=() a
            for a in /sys/class/net/*; do
                [ -e "$a" ] && adaptadores+=("${a##*/}")
            done
            mapfile -t COMPREPLY < <(compgen -W "${adaptadores[*]}" -- "$atual")
            return 0
            ;;
        --reader)
            # Names with blanks and accents: offered quoted, matched without regard to case.
            local leitoras=('Wiegand' 'Clock&Data' 'Magstripe' 'Abatrak' 'Mifare Tavro'
                            'Mifare Morvade' 'Código Barras Sulbex' 'Leitora/Teclado Tavro idTeck')
            local l sem_aspas=${atual#[\"\']}
            for l in "${leitoras[@]}"; do
                [[ ${l,,} == "${sem_aspas,,}"* ]] && COMPREPLY+=("$(printf '%q' "$l")")
            done
            return 0
            ;;
        --record | --range-file)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$atual")
            return 0
            ;;
        --ip | --serial | --wait | --count | --retries | --settle | --timeout | --range | --rate)
            return 0
            ;;
    esac

    local opcoes
    case $comando in
        search) opcoes='--interface -i --wait --count --json --csv --range --range-file --rate' ;;
        set) opcoes='--ip --serial --broadcast --yes --interface -i --wait --retries --settle' ;;
        provision) opcoes='--ip --serial --all --reader --interface -i --timeout --retries --wait --json' ;;
        apply) opcoes='--dry-run --interface -i --wait --retries --json --provision --record --range --range-file --rate' ;;
        send) opcoes='--ip --wait --first' ;;
        listen) opcoes= ;;
        *) return 0 ;;
    esac
    opcoes+=' --help -h'

    if [[ $atual == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$opcoes" -- "$atual")
        return 0
    fi

    # The words that are not options or their values: set's FIELD, apply's PLAN.
    local palavras=() i
    for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            -i | --interface | --reader | --ip | --serial | --wait | --count | --retries | --settle | --timeout | --record | --range | --range-file | --rate)
                ((i++)) ;;
            -*) ;;
            *) palavras+=("${COMP_WORDS[i]}") ;;
        esac
    done
    case $comando in
        set)
            [ ${#palavras[@]} -eq 0 ] &&
                mapfile -t COMPREPLY < <(compgen -W 'name ip server gateway mask in-port out-port ports' -- "$atual")
            ;;
        apply)
            if [ ${#palavras[@]} -eq 0 ]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$atual")
            fi
            ;;
    esac
    return 0
}
complete -F _radozodiri_cli radozodiri-cli
