// "set": one setting of one unit, as "Alterar Configuração" changes it, then checked by a search.

#include "cli/avisosrede.h"
#include "cli/saida.h"
#include "cli/sinais.h"
#include "cli/subcomandos.h"
#include "site/alteracao.h"

CodigoSaida ExecutaSet(const PedidoSet &pedido)
{
    // Refused before port 38 is even opened.
    if (const QString aviso = AvisoNomeArmazenado(VerificaAlteracao(pedido)); !aviso.isEmpty())
        EscreveErro(aviso);
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    const ResultadoAlteracao resultado = AlteraConfiguracao(*enlace, pedido);
    for (const QString &linha : resultado.linhas)
        EscreveLinha(linha);
    for (const QString &mensagem : resultado.erros)
        EscreveErro(mensagem);
    switch (resultado.fim) {
    case ResultadoAlteracao::Fim::Feito: return CodigoSaida::Sucesso;
    case ResultadoAlteracao::Fim::SemResposta: return CodigoSaida::SemResposta;
    case ResultadoAlteracao::Fim::Interrompido: break;
    }
    return CodigoDoSinal(SinalRecebido());
}
