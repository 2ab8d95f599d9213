#!/usr/bin/env bash
# Installs each component into a temporary prefix and builds the Debian packages into a temporary
# folder, then checks them as a desktop and dpkg would meet them. Nothing is installed onto this
# machine, and the post-install step runs against a stand-in setcap.
# Usage: tst_instalacao.sh BUILD_DIR VERSION CMAKE CPACK
# Exit code: 0 when all checks pass, 1 when one fails, 77 when a packaging tool is missing.
set -u

if [ $# -ne 4 ]; then
    echo "usage: $0 BUILD_DIR VERSION CMAKE CPACK" >&2
    exit 2
fi
build=$1 versao=$2 cmake=$3 cpack=$4
id=io.github.radozodiri.RADOzodiri

for ferramenta in desktop-file-validate appstreamcli dpkg dpkg-deb dpkg-shlibdeps file readelf tar; do
    if ! command -v "$ferramenta" >/dev/null 2>&1; then
        echo "SKIP: $ferramenta is not installed"
        exit 77
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

falhas=0
falha() {
    echo "FAIL: $*" >&2
    falhas=$((falhas + 1))
}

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
share/applications/$id.desktop
share/metainfo/$id.metainfo.xml
share/icons/hicolor/16x16/apps/radozodiri.png
share/icons/hicolor/32x32/apps/radozodiri.png
share/icons/hicolor/48x48/apps/radozodiri.png
share/icons/hicolor/128x128/apps/radozodiri.png
share/icons/hicolor/scalable/apps/radozodiri.svg
share/doc/radozodiri/copyright"
arquivos_unitsim="libexec/radozodiri/unitsim
libexec/radozodiri/lab
share/radozodiri/demo-unidades.txt
share/doc/radozodiri-unitsim/copyright"

# ---- cmake --install, one prefix per component, so that a file in the wrong component shows.
for componente in radozodiri unitsim; do
    if ! "$cmake" --install "$build" --prefix "$tmp/$componente" --component "$componente" \
            >"$tmp/install.log" 2>&1; then
        falha "cmake --install --component $componente"
        sed 's/^/    /' "$tmp/install.log" >&2
    fi
done
mesmas_linhas "files installed by component radozodiri" "$arquivos_radozodiri" \
    "$(find "$tmp/radozodiri" -type f -printf '%P\n' 2>/dev/null)"
mesmas_linhas "files installed by component unitsim" "$arquivos_unitsim" \
    "$(find "$tmp/unitsim" -type f -printf '%P\n' 2>/dev/null)"

for programa in radozodiri/bin/radozodiri unitsim/libexec/radozodiri/unitsim; do
    [ -e "$tmp/$programa" ] || continue
    [[ $(file -b "$tmp/$programa") == ELF*executable* ]] || falha "$programa is not an ELF executable"
    # A run path into the build folder would load whatever is built there at the time.
    if readelf -d "$tmp/$programa" | grep -E '\((RPATH|RUNPATH)\)' | grep -qF "$build"; then
        falha "$programa keeps a run path into the build folder"
    fi
done
for programa in radozodiri/bin/radozodiri unitsim/libexec/radozodiri/unitsim unitsim/libexec/radozodiri/lab; do
    [ -e "$tmp/$programa" ] || continue
    [ "$(stat -c %a "$tmp/$programa")" = 755 ] || falha "$programa has mode $(stat -c %a "$tmp/$programa"), not 755"
done
especiais=$(find "$tmp/radozodiri" "$tmp/unitsim" -perm /7000 2>/dev/null)
[ -z "$especiais" ] || falha "set-uid, set-gid or sticky files installed: $especiais"

raiz=$tmp/radozodiri
entrada=$raiz/share/applications/$id.desktop
metainfo=$raiz/share/metainfo/$id.metainfo.xml

# ---- The desktop entry: valid, and naming a program and an icon that were installed.
if [ -f "$entrada" ]; then
    if ! saida=$(desktop-file-validate "$entrada" 2>&1) || grep -qE '(error|warning):' <<<"$saida"; then
        falha "desktop-file-validate $id.desktop"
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
    if ! saida=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
        falha "appstreamcli validate $id.metainfo.xml"
        sed 's/^/    /' <<<"$saida" >&2
    fi
    [ "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")" = "$id" ] || falha "the metainfo's id is not $id"
    lancador=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ -f "$raiz/share/applications/$lancador" ] || falha "launchable $lancador is not an installed desktop entry"
    binario=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
    [ -x "$raiz/bin/$binario" ] || falha "provided binary '$binario' is not installed in bin/"
    # Software centres show the first release as the installed version.
    ultima=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
    [ "$ultima" = "$versao" ] || falha "the metainfo's newest release is '$ultima', the program's version is $versao"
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
debsim=$tmp/pacotes/radozodiri-unitsim_${versao}_$arq.deb
# libcap2-bin for the post-install step; the rest is what shlibdeps finds the programs linked to.
confere_pacote "$deb" radozodiri "$arquivos_radozodiri" \
    libcap2-bin libc6 libstdc++6 libqt6core6 libqt6network6 libqt6gui6 libqt6widgets6
confere_pacote "$debsim" radozodiri-unitsim "$arquivos_unitsim" iproute2 libc6 libqt6core6

if [ -f "$deb" ]; then
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/radozodiri >"$tmp/radozodiri.pacote"
    [[ $(file -b "$tmp/radozodiri.pacote") == *", stripped"* ]] || falha "radozodiri: the packaged program is not stripped"

    # ---- The post-install step.
    mkdir "$tmp/controle"
    dpkg-deb --ctrl-tarfile "$deb" | tar -x -C "$tmp/controle"
    postinst=$tmp/controle/postinst
    if [ ! -f "$postinst" ]; then
        falha "radozodiri: no postinst in the package"
    else
        [ "$(stat -c %a "$postinst")" = 755 ] || falha "radozodiri: postinst has mode $(stat -c %a "$postinst")"
        grep -q 'setcap cap_net_bind_service=+ep' "$postinst" || falha "radozodiri: postinst has no setcap step"
        if grep -snE '\bchmod\b|\bchown\b' "$tmp"/controle/{preinst,postinst,prerm,postrm} >&2; then
            falha "radozodiri: a maintainer script changes file modes or owners"
        fi

        # Run as dpkg would, with a stand-in setcap that records its call and succeeds or refuses.
        mkdir "$tmp/falsos" "$tmp/vazio"
        cat >"$tmp/falsos/setcap" <<'EOF'
#!/bin/sh
echo "$*" >>"$SETCAP_CHAMADAS"
[ "$SETCAP_RESPOSTA" = aceita ] && exit 0
echo "Failed to set capabilities on file '$2': Operation not supported" >&2
exit 1
EOF
        chmod 755 "$tmp/falsos/setcap"
        # case | argument | setcap: aceita (succeeds), recusa (refuses, as in a container), ausente (missing)
        # | setcap called | warning on stderr
        while IFS='|' read -r caso argumento setcap chamado aviso; do
            caminho=$tmp/falsos
            [ "$setcap" = ausente ] && caminho=$tmp/vazio
            if [ "$setcap" = ausente ] && PATH="$caminho:/usr/bin:/bin" command -v setcap >/dev/null; then
                echo "note: case '$caso' not run: setcap is in /usr/bin or /bin here" >&2
                continue
            fi
            : >"$tmp/chamadas"
            env -i PATH="$caminho:/usr/bin:/bin" SETCAP_CHAMADAS="$tmp/chamadas" SETCAP_RESPOSTA="$setcap" \
                "$postinst" "$argumento" >"$tmp/postinst.out" 2>"$tmp/postinst.err"
            rc=$?
            [ "$rc" -eq 0 ] || falha "postinst, $caso: exit code $rc"
            if [ "$chamado" = sim ]; then
                [ "$(cat "$tmp/chamadas")" = "cap_net_bind_service=+ep /usr/bin/radozodiri" ] ||
                    falha "postinst, $caso: setcap called as '$(cat "$tmp/chamadas")'"
            else
                [ ! -s "$tmp/chamadas" ] || falha "postinst, $caso: setcap called as '$(cat "$tmp/chamadas")'"
            fi
            if [ "$aviso" = sim ]; then
                grep -q cap_net_bind_service "$tmp/postinst.err" || falha "postinst, $caso: no warning about the capability"
            else
                [ ! -s "$tmp/postinst.err" ] || { falha "postinst, $caso: unexpected output"; sed 's/^/    /' "$tmp/postinst.err" >&2; }
            fi
        done <<'EOF'
configure, setcap succeeds|configure|aceita|sim|nao
configure, setcap refused in a container|configure|recusa|sim|sim
configure, no setcap|configure|ausente|nao|sim
upgrade undone|abort-upgrade|aceita|nao|nao
removal undone|abort-remove|aceita|nao|nao
EOF
    fi
fi

if [ "$falhas" -ne 0 ]; then
    echo "$falhas check(s) failed" >&2
    exit 1
fi
echo "installation and packages: all checks passed"
