#!/usr/bin/env bash
# tools/verifica-formato on small files in a folder of their own, with the project's .clang-format and
# .editorconfig: a file laid out as they say passes, and each kind of violation fails the check.
#   tst_formato.sh SOURCE_DIR
set -uo pipefail
fonte=$1
source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"
mkdir -p "$tmp/tools"
cp "$fonte/.clang-format" "$fonte/.editorconfig" "$tmp/"
cp "$fonte/tools/verifica-formato" "$tmp/tools/"

boa='#include "link/campos.h"

namespace {

struct Par
{
    int a = 0;
    int b = 0; // the second
};

int Soma(const Par &p)
{
    if (p.a > 0) {
        return p.a + p.b;
    }
    return p.b;
}

} // namespace
'

# NAME EXPECTED_EXIT MESSAGE CONTENT: CONTENT is a printf format; a failure must say MESSAGE, so that
# each file fails for the one fault it was given.
verifica() {
    local nome=$1 esperado=$2 mensagem=$3
    printf "$4" >"$tmp/$nome"
    (cd "$tmp" && tools/verifica-formato "$nome") >"$tmp/saida" 2>&1
    local codigo=$?
    if [ $codigo -eq 2 ] && grep -q 'clang-format 14 is needed' "$tmp/saida"; then
        echo "SKIP: clang-format 14 is not installed"
        exit 77
    fi
    if [ $codigo -ne "$esperado" ] || ! grep -qF -- "$mensagem" "$tmp/saida"; then
        echo "FAIL: $nome: exit $codigo, expected $esperado with \"$mensagem\"" >&2
        cat "$tmp/saida" >&2
        falhas=$((falhas + 1))
    else
        echo "ok: $nome"
    fi
    rm -f "${tmp:?}/$nome"
}

# The text as a printf format; $(...) drops the final line breaks, so they are written as \n.
escapa() { printf '%s' "$1" | sed 's/%/%%/g; s/\\/\\\\/g'; }
ok='1 C++ files kept .clang-format'
layout='not laid out as .clang-format says'

verifica boa.cpp 0 "$ok" "$(escapa "$boa")\n"
# One line indented by three blanks instead of four (clang-format marks the end of the line before).
verifica mal-indentada.cpp 1 "mal-indentada.cpp:7:" "$(escapa "${boa/    int b = 0;/   int b = 0;}")\n"
verifica chave-na-linha.cpp 1 "$layout" "$(escapa "${boa/struct Par
\{/struct Par \{}")\n"
verifica sem-quebra-no-fim.h 1 "no line break at the end" "$(escapa "$boa")"
verifica branco-no-fim.cpp 1 "branco-no-fim.cpp:7: blank or tab at the end" "$(escapa "${boa/int a = 0;/int a = 0; }")\n"
verifica tab-na-indentacao.cpp 1 "tab-na-indentacao.cpp:7: tab in the indentation" "$(escapa "${boa/    int a = 0;/	int a = 0;}")\n"
verifica crlf.cpp 1 "carriage return (end_of_line = lf)" "$(escapa "${boa//$'\n'/$'\r\n'}")\r\n"
verifica texto-bom.txt 0 "1 files kept .editorconfig" 'one line\n'
verifica texto-com-tab.txt 1 "tab in the indentation" '\tone line\n'
verifica texto-com-branco.txt 1 "blank or tab at the end" 'one line \n'
verifica texto-latin1.txt 1 "not valid UTF-8" 'S\xe9rie\n'

conclui "the format check"
