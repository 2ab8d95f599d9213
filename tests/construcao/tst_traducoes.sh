#!/usr/bin/env bash
# Every text the site window shows through tr(), its own and the engine's words it shares (relato/),
# has a finished translation in each .ts of sitio/traducoes: lupdate is run on a copy, and a text it
# adds, or one left unfinished, fails.
#   tst_traducoes.sh SOURCE_DIR
set -uo pipefail
raiz=$1
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
[[ -x $lupdate ]] || { echo "lupdate not found (Debian: qt6-l10n-tools)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhou=0
for ts in "$raiz"/sitio/traducoes/*.ts; do
    copia=$tmp/$(basename "$ts")
    cp "$ts" "$copia"
    if ! "$lupdate" -silent -locations none -no-obsolete -I "$raiz" "$raiz/sitio" "$raiz/relato" -ts "$copia" >"$tmp/saida" 2>&1; then
        cat "$tmp/saida"
        falhou=1
        continue
    fi
    if grep -q 'type="unfinished"' "$copia"; then
        echo "$(basename "$ts"): texts without a translation:"
        grep -B2 'type="unfinished"' "$copia" | grep '<source>' | sed 's/^ */    /'
        falhou=1
    fi
done
exit $falhou
