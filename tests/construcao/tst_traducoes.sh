#!/usr/bin/env bash
# Every text that the site window (sitio/) and radozodiri-cli (cli/) show through tr(), their own and
# the engine's words they share (relato/), has a finished translation in each .ts of their traducoes/
# folder, and no .ts keeps a text the sources no longer have: lupdate is run on a copy, and a text it
# adds, one left unfinished, or one it finds gone fails.
#   tst_traducoes.sh SOURCE_DIR
set -uo pipefail
raiz=$1
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
[[ -x $lupdate ]] || { echo "lupdate not found (Debian: qt6-l10n-tools)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhou=0
for pasta in sitio cli; do
    for ts in "$raiz/$pasta"/traducoes/*.ts; do
        copia=$tmp/$(basename "$ts")
        cp "$ts" "$copia"
        if ! "$lupdate" -silent -locations none -I "$raiz" "$raiz/$pasta" "$raiz/relato" -ts "$copia" >"$tmp/saida" 2>&1; then
            cat "$tmp/saida"
            falhou=1
            continue
        fi
        if grep -q 'type="unfinished"' "$copia"; then
            echo "$pasta/traducoes/$(basename "$ts"): texts without a translation:"
            grep -B2 'type="unfinished"' "$copia" | grep '<source>' | sed 's/^ */    /'
            falhou=1
        fi
        if grep -qE 'type="(obsolete|vanished)"' "$copia"; then
            echo "$pasta/traducoes/$(basename "$ts"): texts the sources no longer have (remove them with lupdate -no-obsolete):"
            grep -B2 -E 'type="(obsolete|vanished)"' "$copia" | grep '<source>' | sed 's/^ */    /'
            falhou=1
        fi
    done
done
exit $falhou
