#pragma once

#include <QString>

// The window's dispatch rule: which of TForm1's handlers one received text goes to. Every route
// tests the text and the state for itself, so one datagram can take more than one. It reads the
// two reply prefixes of the unit's command table (link/comandos.h) and nothing of the widgets, so
// it is tested alone.
struct Rotas
{
    bool registraLog = false;     // append the log line to the log box
    bool adicionaUnidade = false; // a discovery reply: AddUR, then HabilitaComponentes
    bool iniciaTimer = false;     // an address or port acknowledgement: start Timer1, DesabilitaComponentes
    bool avancaFila = false;      // the answer a provisioning run waits for: AvancaFila
};

// `aguardandoEsteRemetente`: a provisioning run is in progress and this datagram comes from the
// unit it is provisioning. A datagram from anyone else is dispatched as it would be outside a run.
Rotas Despacha(const QString &texto, bool aguardandoEsteRemetente, bool timerAtivo);
