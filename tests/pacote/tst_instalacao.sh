#!/usr/bin/env bash
# Installs each component into a temporary prefix and builds the Debian packages into a temporary
# folder, then checks them as a desktop, dpkg and lintian would meet them. Nothing is installed onto
# this machine, and the post-install steps run against a stand-in setcap and a stand-in sysctl.
# Usage: tst_instalacao.sh BUILD_DIR VERSION CMAKE CPACK [SANITIZERS(1|0)]
# In the sanitizers' build lintian is not run: no package is made from it, its programs lack the
# fortified calls by design, and lintian takes minutes over them.
# Exit code: 0 when all checks pass, 1 when one fails, 77 when a packaging tool is missing.
set -u

if [ $# -ne 4 ] && [ $# -ne 5 ]; then
    echo "usage: $0 BUILD_DIR VERSION CMAKE CPACK [SANITIZERS]" >&2
    exit 2
fi
build=$1 versao=$2 cmake=$3 cpack=$4 sanitizadores=${5:-0}
id=io.github.radozodiri.radozodiri
# The site window's, in the same package.
id_sitio=io.github.radozodiri.site
componentes=(radozodiri cli unitsim)

source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"
exige_ferramentas desktop-file-validate appstreamcli dpkg dpkg-deb dpkg-shlibdeps file readelf tar lintian scdoc

# Two lists of lines, order aside, must be equal; on a difference the missing (<) and unexpected (>)
# lines are shown.
mesmas_linhas() { # description expected actual
    local esperado atual
    esperado=$(sort <<<"$2")
    atual=$(sort <<<"$3")
    if [ "$esperado" != "$atual" ]; then
        falha "$1"
        diff <(echo "$esperado") <(echo "$atual") | grep '^[<>]' | sed 's/^/    /' >&2
    fi
}

# What each component puts under the prefix.
arquivos_radozodiri="bin/radozodiri
bin/radozodiri-site
share/applications/$id.desktop
share/applications/$id_sitio.desktop
share/metainfo/$id.metainfo.xml
share/metainfo/$id_sitio.metainfo.xml
share/icons/hicolor/16x16/apps/radozodiri.png
share/icons/hicolor/32x32/apps/radozodiri.png
share/icons/hicolor/48x48/apps/radozodiri.png
share/icons/hicolor/128x128/apps/radozodiri.png
share/icons/hicolor/scalable/apps/radozodiri.svg
share/icons/hicolor/16x16/apps/radozodiri-site.png
share/icons/hicolor/32x32/apps/radozodiri-site.png
share/icons/hicolor/48x48/apps/radozodiri-site.png
share/icons/hicolor/128x128/apps/radozodiri-site.png
share/icons/hicolor/scalable/apps/radozodiri-site.svg
share/man/man1/radozodiri.1.gz
share/man/man1/radozodiri-site.1.gz
share/doc/radozodiri/copyright
share/doc/radozodiri/changelog.gz
share/lintian/overrides/radozodiri
lib/sysctl.d/30-radozodiri.conf"
arquivos_cli="bin/radozodiri-cli
share/man/man1/radozodiri-cli.1.gz
share/bash-completion/completions/radozodiri-cli
share/zsh/vendor-completions/_radozodiri-cli
share/doc/radozodiri-cli/copyright
share/doc/radozodiri-cli/changelog.gz
share/lintian/overrides/radozodiri-cli
lib/sysctl.d/30-radozodiri-cli.conf"
arquivos_unitsim="libexec/radozodiri/unitsim
libexec/radozodiri/lab
share/radozodiri/demo-unidades.txt
share/doc/radozodiri-unitsim/copyright
share/doc/radozodiri-unitsim/changelog.gz"
programas="radozodiri/bin/radozodiri radozodiri/bin/radozodiri-site cli/bin/radozodiri-cli unitsim/libexec/radozodiri/unitsim"

# ---- cmake --install, one prefix per component, so that a file in the wrong component shows.
for componente in "${componentes[@]}"; do
    if ! "$cmake" --install "$build" --prefix "$tmp/$componente" --component "$componente" \
            >"$tmp/install.log" 2>&1; then
        falha "cmake --install --component $componente"
        sed 's/^/    /' "$tmp/install.log" >&2
    fi
done
mesmas_linhas "files installed by component radozodiri" "$arquivos_radozodiri" \
    "$(find "$tmp/radozodiri" -type f -printf '%P\n' 2>/dev/null)"
mesmas_linhas "files installed by component cli" "$arquivos_cli" \
    "$(find "$tmp/cli" -type f -printf '%P\n' 2>/dev/null)"
mesmas_linhas "files installed by component unitsim" "$arquivos_unitsim" \
    "$(find "$tmp/unitsim" -type f -printf '%P\n' 2>/dev/null)"

for programa in $programas; do
    [ -e "$tmp/$programa" ] || continue
    [[ $(file -b "$tmp/$programa") == ELF*executable* ]] || falha "$programa is not an ELF executable"
    # A run path into the build folder would load whatever is built there at the time.
    if readelf -d "$tmp/$programa" | grep -E '\((RPATH|RUNPATH)\)' | grep -qF "$build"; then
        falha "$programa keeps a run path into the build folder"
    fi
done
# The hardening a distribution's build gives: a position-independent executable, relocations made
# read-only after being resolved at start (relro + now), the stack protector. Fortified libc calls
# leave no mark in a program whose every such call is settled at compile time: pacote.fortificacao
# shows that they act.
for programa in $programas; do
    [ -e "$tmp/$programa" ] || continue
    readelf -h "$tmp/$programa" | grep -qE 'Type:[[:space:]]+DYN' || falha "$programa is not position-independent"
    readelf -lW "$tmp/$programa" | grep -q GNU_RELRO || falha "$programa has no read-only relocations (relro)"
    readelf -dW "$tmp/$programa" | grep -qE '\(FLAGS(_1)?\).*[[:space:]](BIND_NOW|NOW)' ||
        falha "$programa does not resolve its symbols at start (now)"
    readelf --dyn-syms -W "$tmp/$programa" | grep -q '__stack_chk_fail' ||
        falha "$programa is not built with the stack protector"
done
for programa in $programas unitsim/libexec/radozodiri/lab; do
    [ -e "$tmp/$programa" ] || continue
    [ "$(stat -c %a "$tmp/$programa")" = 755 ] || falha "$programa has mode $(stat -c %a "$tmp/$programa"), not 755"
done
especiais=$(find "$tmp/radozodiri" "$tmp/cli" "$tmp/unitsim" -perm /7000 2>/dev/null)
[ -z "$especiais" ] || falha "set-uid, set-gid or sticky files installed: $especiais"

raiz=$tmp/radozodiri
# The window's and the site window's, each checked alike.
for id_entrada in "$id" "$id_sitio"; do
entrada=$raiz/share/applications/$id_entrada.desktop
metainfo=$raiz/share/metainfo/$id_entrada.metainfo.xml

# ---- The desktop entry: valid, and naming a program and an icon that were installed.
if [ -f "$entrada" ]; then
    if ! saida=$(desktop-file-validate "$entrada" 2>&1) || grep -qE '(error|warning):' <<<"$saida"; then
        falha "desktop-file-validate $id_entrada.desktop"
        sed 's/^/    /' <<<"$saida" >&2
    fi
    exec_=$(sed -n 's/^Exec=//p' "$entrada")
    programa=${exec_%% *}
    [ -x "$raiz/bin/$programa" ] || falha "Exec=$exec_ does not start the installed program bin/$programa"
    icone=$(sed -n 's/^Icon=//p' "$entrada")
    for tamanho in 16 32 48 128; do
        png=$raiz/share/icons/hicolor/${tamanho}x${tamanho}/apps/$icone.png
        if [ ! -f "$png" ]; then
            falha "Icon=$icone has no ${tamanho}x${tamanho} PNG in the hicolor theme"
        elif [[ $(file -b "$png") != "PNG image data, $tamanho x $tamanho,"* ]]; then
            falha "the ${tamanho}x${tamanho} icon is $(file -b "$png")"
        fi
    done
    [ -f "$raiz/share/icons/hicolor/scalable/apps/$icone.svg" ] || falha "Icon=$icone has no scalable SVG"
fi

# ---- The AppStream data: valid offline, and pointing at the desktop entry and program installed.
if [ -f "$metainfo" ]; then
    # Pedantic: not even a hint may be left.
    if ! saida=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
            grep -qE '^[EWIP]: ' <<<"$saida"; then
        falha "appstreamcli validate --pedantic $id_entrada.metainfo.xml"
        sed 's/^/    /' <<<"$saida" >&2
    fi
    [ "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")" = "$id_entrada" ] || falha "the metainfo's id is not $id_entrada"
    lancador=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ -f "$raiz/share/applications/$lancador" ] || falha "launchable $lancador is not an installed desktop entry"
    binario=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
    [ -x "$raiz/bin/$binario" ] || falha "provided binary '$binario' is not installed in bin/"
    # Software centres show the first release as the installed version.
    ultima=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
    [ "$ultima" = "$versao" ] || falha "the metainfo's newest release is '$ultima', the program's version is $versao"
fi
done
metainfo=$raiz/share/metainfo/$id.metainfo.xml

# ---- The changelog: its newest entry is this version, of the metainfo's newest release's day.
changelog=$raiz/share/doc/radozodiri/changelog.gz
if [ -f "$changelog" ]; then
    topo=$(gzip -dc "$changelog" | head -n1)
    [[ $topo =~ ^radozodiri\ \(([^\)]*)\) ]] && [ "${BASH_REMATCH[1]}" = "$versao" ] ||
        falha "the changelog's newest entry is '$topo', the program's version is $versao"
    data=$(gzip -dc "$changelog" | sed -n 's/^ -- .*>  //p' | head -n1)
    dia=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo" 2>/dev/null | cut -d'"' -f4)
    [ "$(date -u -d "$data" +%F 2>/dev/null)" = "$dia" ] ||
        falha "the changelog's newest entry is of '$data', the metainfo's newest release of $dia"
fi

# ---- The Debian packages, made in a folder of this test's own.
arq=$(dpkg --print-architecture)
antes=$(find "$build" -maxdepth 1 \( -name '*.deb' -o -name _CPack_Packages \) | sort)
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pacotes" >"$tmp/cpack.log" 2>&1; then
    falha "cpack -G DEB"
    sed 's/^/    /' "$tmp/cpack.log" >&2
fi
depois=$(find "$build" -maxdepth 1 \( -name '*.deb' -o -name _CPack_Packages \) | sort)
[ "$antes" = "$depois" ] || falha "cpack left packages in the build folder"
mesmas_linhas "packages made" "radozodiri_${versao}_$arq.deb
radozodiri-cli_${versao}_$arq.deb
radozodiri-unitsim_${versao}_$arq.deb" "$(find "$tmp/pacotes" -maxdepth 1 -name '*.deb' -printf '%f\n' 2>/dev/null)"

# Control fields, the shipped files under /usr, their owners and modes.
confere_pacote() { # deb package expected-files required-dependencies...
    local deb=$1 pacote=$2 arquivos=$3
    shift 3
    [ -f "$deb" ] || return 0
    local campo valor
    for campo in Package:$pacote Version:$versao Architecture:$arq Section:net; do
        valor=$(dpkg-deb --field "$deb" "${campo%%:*}")
        [ "$valor" = "${campo#*:}" ] || falha "$pacote: ${campo%%:*} is '$valor', not '${campo#*:}'"
    done
    valor=$(dpkg-deb --field "$deb" Maintainer)
    [[ $valor =~ ^[^\<]+\ \<[^@\ ]+@[^\>\ ]+\>$ ]] || falha "$pacote: Maintainer '$valor' is not 'name <e-mail>'"
    local dependencias dependencia
    dependencias=$(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g')
    for dependencia in "$@"; do
        grep -qx "$dependencia" <<<"$dependencias" || falha "$pacote: Depends lacks $dependencia"
    done
    local conteudo
    conteudo=$(dpkg-deb --contents "$deb")
    mesmas_linhas "$pacote: files in the package" "$(sed 's:^:usr/:' <<<"$arquivos")" \
        "$(awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' <<<"$conteudo")"
    awk '$2 != "root/root" { print "    " $0 }' <<<"$conteudo" | grep . >&2 &&
        falha "$pacote: entries not owned by root/root"
    awk '$1 ~ /[sStT]/ { print "    " $0 }' <<<"$conteudo" | grep . >&2 &&
        falha "$pacote: set-uid, set-gid or sticky entries"
    awk '$1 ~ /^-..x/ && $1 != "-rwxr-xr-x" { print "    " $0 }' <<<"$conteudo" | grep . >&2 &&
        falha "$pacote: programs whose mode is not rwxr-xr-x"
    return 0
}
deb=$tmp/pacotes/radozodiri_${versao}_$arq.deb
debcli=$tmp/pacotes/radozodiri-cli_${versao}_$arq.deb
debsim=$tmp/pacotes/radozodiri-unitsim_${versao}_$arq.deb
# libcap2-bin for the post-install step, qt6-qpa-plugins for the window to open at all,
# qt6-translations-l10n for Qt's own dialogs in the user's language; the rest is what shlibdeps
# finds the programs linked to.
confere_pacote "$deb" radozodiri "$arquivos_radozodiri" \
    libcap2-bin qt6-qpa-plugins qt6-translations-l10n libc6 libstdc++6 libqt6core6 libqt6network6 libqt6gui6 libqt6widgets6
confere_pacote "$debcli" radozodiri-cli "$arquivos_cli" libcap2-bin libc6 libstdc++6 libqt6core6 libqt6network6
confere_pacote "$debsim" radozodiri-unitsim "$arquivos_unitsim" iproute2 libc6 libqt6core6

if [ -f "$debcli" ]; then
    # A headless commissioning PC gets the command line without any graphical library.
    graficas=$(dpkg-deb --field "$debcli" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' |
        grep -E '^(libqt6(gui|widgets|opengl|dbus)|qt6-qpa|libx|libgl|libfontconfig|libfreetype)' || true)
    [ -z "$graficas" ] || falha "radozodiri-cli depends on graphical libraries: $(echo $graficas)"
fi
if [ -f "$deb" ]; then
    recomenda=$(dpkg-deb --field "$deb" Recommends | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g')
    grep -qx radozodiri-cli <<<"$recomenda" || falha "radozodiri does not recommend radozodiri-cli"
fi

# dpkg refuses to install a package that owns a path another installed package owns.
repetidos=$(for d in "$deb" "$debcli" "$debsim"; do
    [ -f "$d" ] && dpkg-deb --contents "$d" | awk '$1 !~ /^d/ { print $6 }'
done | sort | uniq -d)
[ -z "$repetidos" ] || falha "paths shipped by more than one package: $(echo $repetidos)"

# ---- Each package with a program that listens on port 38 ships the receive-buffer drop-in, under a
# name of its own, with the content cmake --install installs.
drop_in=$tmp/radozodiri/lib/sysctl.d/30-radozodiri.conf
for pacote_deb in "radozodiri:$deb" "radozodiri-cli:$debcli"; do
    pacote=${pacote_deb%%:*} d=${pacote_deb#*:}
    [ -f "$d" ] || continue
    dpkg-deb --fsys-tarfile "$d" | tar -xO "./usr/lib/sysctl.d/30-$pacote.conf" >"$tmp/$pacote.conf" 2>/dev/null
    cmp -s "$tmp/$pacote.conf" "$drop_in" || falha "$pacote: its sysctl.d drop-in differs from cmake --install's"
done
rmem_max=$(sed -nE 's/^[[:space:]]*net\.core\.rmem_max[[:space:]]*=[[:space:]]*([0-9]+)[[:space:]]*$/\1/p' \
    "$drop_in" 2>/dev/null)
# The listener asks for 8 MiB and the kernel grants up to twice the cap: so at least half of it.
[ "${rmem_max:-0}" -ge 4194304 ] 2>/dev/null || falha "the sysctl.d drop-in sets net.core.rmem_max to '$rmem_max'"

# ---- The post-install steps, run as dpkg would, with a stand-in setcap and a stand-in sysctl that
# record their calls and succeed or refuse; the stand-in sysctl reports the value in force, or fails
# to read it.
falsos=$tmp/falsos
mkdir "$falsos" "$tmp/sem-setcap" "$tmp/sem-sysctl"
cat >"$falsos/setcap" <<'FIM'
#!/bin/sh
echo "$*" >>"$SETCAP_CHAMADAS"
[ "$SETCAP_RESPOSTA" = aceita ] && exit 0
echo "Failed to set capabilities on file '$2': Operation not supported" >&2
exit 1
FIM
cat >"$falsos/sysctl" <<'FIM'
#!/bin/sh
echo "$*" >>"$SYSCTL_CHAMADAS"
case "$*" in
"-n net.core.rmem_max")
    [ -n "$SYSCTL_VALOR" ] && { echo "$SYSCTL_VALOR"; exit 0; }
    echo "sysctl: cannot stat /proc/sys/net/core/rmem_max: No such file or directory" >&2
    exit 1 ;;
"-q -w net.core.rmem_max="*)
    [ "$SYSCTL_RESPOSTA" = aceita ] && exit 0
    echo "sysctl: setting key \"net.core.rmem_max\": Read-only file system" >&2
    exit 1 ;;
esac
exit 2
FIM
chmod 755 "$falsos/setcap" "$falsos/sysctl"
cp "$falsos/sysctl" "$tmp/sem-setcap/"
cp "$falsos/setcap" "$tmp/sem-sysctl/"
sem_ferramenta=sim
if PATH=/usr/bin:/bin command -v setcap >/dev/null || PATH=/usr/bin:/bin command -v sysctl >/dev/null; then
    echo "note: the cases without setcap or sysctl are not run: one is in /usr/bin or /bin here" >&2
    sem_ferramenta=nao
fi

for pacote_deb in "radozodiri:$deb" "radozodiri-cli:$debcli"; do
    pacote=${pacote_deb%%:*} d=${pacote_deb#*:}
    [ -f "$d" ] || continue
    programa_pacote=/usr/bin/$pacote
    # Every program of the package that listens on port 38 gets the capability.
    capacidades="cap_net_bind_service=+ep $programa_pacote"
    [ "$pacote" = radozodiri ] && capacidades+=$'\n'"cap_net_bind_service=+ep /usr/bin/radozodiri-site"
    dpkg-deb --fsys-tarfile "$d" | tar -xO ".$programa_pacote" >"$tmp/$pacote.pacote"
    [[ $(file -b "$tmp/$pacote.pacote") == *", stripped"* ]] || falha "$pacote: the packaged program is not stripped"

    controle=$tmp/controle-$pacote
    mkdir "$controle"
    dpkg-deb --ctrl-tarfile "$d" | tar -x -C "$controle"
    postinst=$controle/postinst
    if [ ! -f "$postinst" ]; then
        falha "$pacote: no postinst in the package"
        continue
    fi
    [ "$(stat -c %a "$postinst")" = 755 ] || falha "$pacote: postinst has mode $(stat -c %a "$postinst")"
    if grep -snE '\bchmod\b|\bchown\b' "$controle"/{preinst,postinst,prerm,postrm} >&2; then
        falha "$pacote: a maintainer script changes file modes or owners"
    fi

    # case | argument | setcap: aceita (succeeds), recusa (refuses, as in a container), ausente
    # (missing) | rmem_max in force (empty: unreadable) | sysctl: aceita, recusa, ausente
    # | setcap called | rmem_max written (- when not) | warning on stderr: nao, cap, rmem
    while IFS='|' read -r caso argumento setcap valor sysctl chamado escrito aviso; do
        caminho=$falsos
        [ "$setcap" = ausente ] && caminho=$tmp/sem-setcap
        [ "$sysctl" = ausente ] && caminho=$tmp/sem-sysctl
        [ "$caminho" = "$falsos" ] || [ "$sem_ferramenta" = sim ] || continue
        : >"$tmp/chamadas-setcap"
        : >"$tmp/chamadas-sysctl"
        env -i PATH="$caminho:/usr/bin:/bin" SETCAP_CHAMADAS="$tmp/chamadas-setcap" SETCAP_RESPOSTA="$setcap" \
            SYSCTL_CHAMADAS="$tmp/chamadas-sysctl" SYSCTL_VALOR="$valor" SYSCTL_RESPOSTA="$sysctl" \
            "$postinst" "$argumento" >"$tmp/postinst.out" 2>"$tmp/postinst.err"
        rc=$?
        [ "$rc" -eq 0 ] || falha "$pacote postinst, $caso: exit code $rc"
        if [ "$chamado" = sim ]; then
            [ "$(cat "$tmp/chamadas-setcap")" = "$capacidades" ] ||
                falha "$pacote postinst, $caso: setcap called as '$(cat "$tmp/chamadas-setcap")'"
        else
            [ ! -s "$tmp/chamadas-setcap" ] || falha "$pacote postinst, $caso: setcap called as '$(cat "$tmp/chamadas-setcap")'"
        fi
        escritas=$(grep -e ' -w ' "$tmp/chamadas-sysctl")
        if [ "$escrito" = - ]; then
            [ -z "$escritas" ] || falha "$pacote postinst, $caso: sysctl called as '$escritas'"
        else
            [ "$escritas" = "-q -w net.core.rmem_max=$escrito" ] ||
                falha "$pacote postinst, $caso: sysctl called as '$escritas', not to raise rmem_max to $escrito"
        fi
        case $aviso in
        nao)
            [ ! -s "$tmp/postinst.err" ] ||
                { falha "$pacote postinst, $caso: unexpected output"; sed 's/^/    /' "$tmp/postinst.err" >&2; } ;;
        cap)
            while read -r capacidade; do
                grep -q "setcap $capacidade" "$tmp/postinst.err" ||
                    falha "$pacote postinst, $caso: no warning with the command 'setcap $capacidade'"
            done <<<"$capacidades" ;;
        rmem)
            grep -q "sysctl -w net.core.rmem_max=$rmem_max" "$tmp/postinst.err" ||
                falha "$pacote postinst, $caso: no warning with the command that raises rmem_max" ;;
        esac
        [ ! -s "$tmp/postinst.out" ] || falha "$pacote postinst, $caso: wrote to stdout"
    done <<FIM
configure, setcap succeeds|configure|aceita|16777216|aceita|sim|-|nao
configure, setcap refused in a container|configure|recusa|16777216|aceita|sim|-|cap
configure, no setcap|configure|ausente|16777216|aceita|nao|-|cap
configure, rmem_max at the distribution's default is raised|configure|aceita|212992|aceita|sim|$rmem_max|nao
configure, rmem_max just below is raised|configure|aceita|$((rmem_max - 1))|aceita|sim|$rmem_max|nao
configure, rmem_max as high is left|configure|aceita|$rmem_max|aceita|sim|-|nao
configure, a higher rmem_max is never lowered|configure|aceita|33554432|aceita|sim|-|nao
configure, raising rmem_max refused in a container|configure|aceita|212992|recusa|sim|$rmem_max|rmem
configure, rmem_max unreadable|configure|aceita||aceita|sim|-|rmem
configure, no sysctl|configure|aceita|212992|ausente|sim|-|rmem
upgrade undone|abort-upgrade|aceita|212992|aceita|nao|-|nao
removal undone|abort-remove|aceita|212992|aceita|nao|-|nao
FIM
done

# ---- lintian, with the default profile: no error, no warning, and none of its hardening notes. An
# override is only for the note that is wrong about these programs, and says why.
for excecoes in "$tmp"/*/share/lintian/overrides/*; do
    [ -f "$excecoes" ] || continue
    grep -q '^# ' "$excecoes" || falha "lintian overrides ${excecoes#"$tmp"/} give no reason"
    if grep -v '^#' "$excecoes" | grep -vE '^[a-z0-9-]+: hardening-no-fortify-functions \[usr/bin/[a-z0-9-]+\]$' |
            grep . >&2; then
        falha "lintian overrides ${excecoes#"$tmp"/} hide more than the fortify note"
    fi
done
if [ "$sanitizadores" = 1 ]; then
    echo "note: lintian is not run on the sanitizers' build" >&2
elif [ -f "$deb" ] && [ -f "$debcli" ] && [ -f "$debsim" ]; then
    lintian --display-info --no-tag-display-limit "$deb" "$debcli" "$debsim" >"$tmp/lintian.out" 2>&1
    if grep -E '^[EW]: |^I: .*hardening-' "$tmp/lintian.out" >"$tmp/lintian.falhas"; then
        falha "lintian"
        sed 's/^/    /' "$tmp/lintian.falhas" >&2
    fi
fi

conclui "installation and packages"
