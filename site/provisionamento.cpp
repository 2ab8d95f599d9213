/*
 * Builds one conversation per requested unit for the default set-up. Units the search found get
 * the configuration queue built from their firmware version; a unit that cannot be configured
 * still gets a conversation, empty and marked failed with its reason. Found units come first, in
 * the order of `alvos.encontrados`, then the absent ones.
 */
#include "site/provisionamento.h"

#include "config/sequenciaconfiguracao.h"
#include "link/erro.h"

using namespace Qt::StringLiterals;

std::vector<Conversa> ConversasDeProvisionamento(const Alvos &alvos, const QList<UnidadeAchada> &procura,
                                                 const QStringList &ipsPedidos, int indiceLeitora, int tentativas,
                                                 const QDateTime &agora)
{
    std::vector<Conversa> execucoes;
    for (const UnidadeAchada &u : alvos.encontrados) {
        // Commands to an address that several units answer from reach them all, and their answers
        // cannot be told apart.
        if (EnderecoPartilhado(procura, u.IPLocal)) {
            execucoes.emplace_back(u.IPLocal, u.NumeroSerie, QStringList{}, tentativas);
            execucoes.back().falha(u"shares its address with other units: give it an address of its own first "
                                   u"(set --serial %1 ip NEW-IP, or apply)"_s.arg(u.NumeroSerie));
            continue;
        }
        // A firmware version that the queue builder rejects fails only this unit; the others still
        // get their queues.
        try {
            execucoes.emplace_back(u.IPLocal, u.NumeroSerie,
                                   MontaFilaConfiguracao(agora, u.VersaoFirmware, indiceLeitora), tentativas);
        } catch (const ErroConversao &erro) {
            execucoes.emplace_back(u.IPLocal, u.NumeroSerie, QStringList{}, tentativas);
            execucoes.back().falha(u"firmware version \"%1\" has no number at characters 3 and 4 (%2)"_s.arg(
                u.VersaoFirmware, erro.texto()));
        }
    }
    for (const QString &ausente : alvos.ausentes) {
        // An absent name found among the requested addresses fills the address field; otherwise it
        // is taken as a serial number.
        const bool porEndereco = ipsPedidos.contains(ausente);
        execucoes.emplace_back(porEndereco ? ausente : QString(), porEndereco ? QString() : ausente, QStringList{},
                               tentativas);
        execucoes.back().falha(u"did not answer the search"_s);
    }
    return execucoes;
}
