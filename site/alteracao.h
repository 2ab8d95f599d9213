#pragma once

#include "site/valorset.h"

#include <QStringList>

class Enlace;

// One setting of one unit, as "Alterar Configuração" changes it, then checked by a search.
struct PedidoAlteracao
{
    QString ip;    // the unit's address, or empty when chosen by serial number
    QString serie; // the unit's serial number, or empty when chosen by address
    CampoSet campo = CampoSet::Nome;
    QString valor;      // as typed; checked by the window's rules once the field is known
    QString valorSaida; // the output port of `Portas`
    bool broadcast = false;
    bool sim = false; // a broadcast of a field that every unit takes, meant
    int esperaMs = 2000;
    int tentativas = 2;
    int assentaMs = 3000; // between the acknowledgement and the search that checks the change
};

struct ResultadoAlteracao
{
    enum class Fim
    {
        Feito,        // the unit shows the value (or holds it already)
        SemResposta,  // it did not answer, refused, or does not show the value
        Interrompido, // the work was interrupted; `erros` says what may have happened
    } fim = Fim::Feito;
    QStringList linhas; // the result, one line each
    QStringList erros;  // what went wrong, one message each
};

// The value by the window's rules, and a broadcast that every unit would take refused unless meant:
// raises ErroLocal before anything is sent.
ValorSet VerificaAlteracao(const PedidoAlteracao &pedido);

// Searches for the unit (again, up to `tentativas` times, until it answers), sends the window's
// command for the value (to its address, or by broadcast when asked or when its address is shared),
// waits for the acknowledgement, re-sending it, and confirms by a new search: the unit found by its
// serial number showing the new value is the only proof. A missing acknowledgement alone is not a
// failure: the search decides. Raises ErroLocal, before anything but the search is sent, for a
// value the window would refuse, a broadcast that every unit would take without `sim`, a field
// other than the address of a unit whose address is shared, or one port of a unit whose ports are
// unknown.
ResultadoAlteracao AlteraConfiguracao(Enlace &enlace, const PedidoAlteracao &pedido);
