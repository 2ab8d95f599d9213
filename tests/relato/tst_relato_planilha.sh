#!/usr/bin/env bash
# "search --csv" and the site's record, with names a spreadsheet would run ("=2+3", "@SUM(1)", ...),
# opened in LibreOffice Calc as an installer in a pt-BR locale opens them, formulas evaluated, and
# saved as CSV again: every name must come back as text, none as a computed value. A control cell
# written without the writer must come back computed, or the import evaluated nothing. Skipped (77)
# without LibreOffice (Debian: libreoffice-calc-nogui) or without a network namespace to run it in.
#   tst_relato_planilha.sh FORMULASPLANILHA
set -uo pipefail
programa=$1
command -v soffice >/dev/null || { echo "SKIP: soffice not found (Debian: libreoffice-calc-nogui)"; exit 77; }
# Without a network: LibreOffice is not the project's, and nothing here needs one.
if unshare -n true 2>/dev/null; then
    semrede=(unshare -n)
elif unshare -rn true 2>/dev/null; then
    semrede=(unshare -rn)
else
    echo "SKIP: no network namespace to run LibreOffice in"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/perfil" "$tmp/escritos" "$tmp/salvos"
"$programa" escreve "$tmp/escritos" || { echo "FAIL: the files could not be written"; exit 1; }

# Import: comma, quote, UTF-8, from line 1, no column types, pt-BR (1046), quoted cells not forced to
# text, special numbers not detected, ..., formulas evaluated (the last "true"). Export: comma, quote,
# UTF-8, text cells quoted.
"${semrede[@]}" soffice -env:UserInstallation="file://$tmp/perfil" --headless \
    --infilter='CSV:44,34,76,1,,1046,false,false,false,false,false,-1,true' \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir "$tmp/salvos" \
    "$tmp/escritos/procura.csv" "$tmp/escritos/registro.csv" "$tmp/escritos/controle.csv" >"$tmp/saida" 2>&1
for f in procura.csv registro.csv controle.csv; do
    [[ -s $tmp/salvos/$f ]] || { echo "FAIL: LibreOffice saved no $f:"; cat "$tmp/saida"; exit 1; }
done
echo "LibreOffice shows the name '=2+3 as: $(grep -m1 '^"10.38.1.1",' "$tmp/salvos/procura.csv" | cut -d, -f5)"
"$programa" confere "$tmp/salvos" || { echo "LibreOffice saved:"; cat "$tmp/salvos/procura.csv"; exit 1; }
echo "no name ran as a formula"
