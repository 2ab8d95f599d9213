#!/usr/bin/env bash
# tools/verifica-camadas on the sources as they are (they must keep the layers), then on copies that
# each break them once: the check must fail and name the file, the line and the folder it reached.
#   tst_camadas.sh SOURCE_DIR
set -uo pipefail
fonte=$1
source "$(dirname "${BASH_SOURCE[0]}")/../comum/verificacoes.sh"

if ! saida=$("$fonte/tools/verifica-camadas" "$fonte" 2>&1); then
    falha "the sources break the layers:"
    echo "$saida" >&2
fi

# name | file to add a line to | the line | what the message must say
casos=(
    "motor-cli|motor/procura.cpp|#include \"cli/saida.h\"|motor/procura.cpp:1: includes \"cli/saida.h\": motor/ may include only from link, unidades, config, motor"
    "motor-relato|motor/alteracao.cpp|#include \"relato/textofalhas.h\"|motor/alteracao.cpp:1: includes \"relato/textofalhas.h\": motor/ may include only from"
    "relato-cli|relato/registro.cpp|#include \"cli/saida.h\"|relato/registro.cpp:1: includes \"cli/saida.h\": relato/ may include only from"
    "motor-ui|motor/plano.h|#include \"ui/tform1.h\"|motor/plano.h:1: includes \"ui/tform1.h\""
    "link-unidades|link/campos.cpp|#include \"unidades/unidaderemota.h\"|link/campos.cpp:1: includes \"unidades/unidaderemota.h\""
    "cli-ui|cli/main.cpp|#include \"ui/tform1.h\"|cli/main.cpp:1: includes \"ui/tform1.h\": cli/ may include only from"
    "sitio-ui|sitio/janelasitio.cpp|#include \"ui/tform1.h\"|sitio/janelasitio.cpp:1: includes \"ui/tform1.h\": sitio/ may include only from link, unidades, config, motor, relato, sitio"
    "sitio-cli|sitio/juncao.h|#include \"cli/saida.h\"|sitio/juncao.h:1: includes \"cli/saida.h\": sitio/ may include only from"
    "cli-sitio|cli/main.cpp|#include \"sitio/janelasitio.h\"|cli/main.cpp:1: includes \"sitio/janelasitio.h\": cli/ may include only from"
    "sitio-widgets|sitio/sessaositio.cpp|#include <QWidget>|sitio/sessaositio.cpp:1: includes <QWidget>, a widget header"
    "sitio-widgets-h|sitio/aplicacaositio.h|#include <QtWidgets/QPushButton>|sitio/aplicacaositio.h:1: includes <QtWidgets/QPushButton>, a widget header"
    "ui-sitio|ui/tform1.cpp|#include \"sitio/modelositio.h\"|ui/tform1.cpp:1: includes \"sitio/modelositio.h\""
    "relativo|config/comandoconfiguracao.cpp|#include \"../cli/saida.h\"|a path relative to the file"
    "pasta-nova|novidade/algo.cpp|#include \"link/campos.h\"|the folder novidade/ has no place among the layers"
)
for caso in "${casos[@]}"; do
    IFS='|' read -r nome arquivo linha mensagem <<<"$caso"
    copia="$tmp/$nome"
    mkdir -p "$copia"
    tar -C "$fonte" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copia" -xf -
    mkdir -p "$(dirname "$copia/$arquivo")"
    { echo "$linha"; cat "$copia/$arquivo" 2>/dev/null || true; } >"$copia/novo"
    mv "$copia/novo" "$copia/$arquivo"
    if saida=$("$copia/tools/verifica-camadas" "$copia" 2>&1); then
        falha "$nome: the check passed a copy that breaks the layers"
    elif ! grep -qF -- "$mensagem" <<<"$saida"; then
        falha "$nome: the message does not say \"$mensagem\":"
        echo "$saida" >&2
    fi
    rm -rf "$copia"
done

conclui "construcao.camadas"
