// The commissioning engine alone: apply of a site's plan (address, name and mask for every unit, or
// the plan of --plan) on units that all answer from one factory address, through a link of
// simulated units in this process (no socket). Prints
//   engine-apply: units=N seconds=S cpu_ms_per_unit=C
// where S is the wall time of the plan's run (its first search and its check included) and C the
// process's CPU time over it, per unit. The units answer at once, so the time is the engine's work
// and the link's, not the units' pace: C that stays flat as N grows says that the cost of one
// datagram does not grow with the number of units.
//
//   radomotor [--units N] [--wait MS] [--plan FILE] [--provision] [--loss PERCENT [--seed S]]
//
// --plan runs that plan (as apply reads it) on N fresh units with serial numbers 00001 to N at
// 10.38.0.20, with apply's defaults (wait, re-sends) unless --wait is given, so that the figure is
// the engine's own share of what `radozodiri-cli apply [--provision] FILE` takes in the lab
// (bench/cli/aplica-plano.sh --scale); --provision as apply's. --loss drops that share of the
// datagrams each way, each unit's copy of a broadcast on its own, as unitsim --loss does (seed S,
// default 1): the engine's own answer to a lossy link, without the lab.

#include "cli/faltasplano.h"
#include "link/ascii.h"
#include "motor/aplicacao.h"
#include "motor/enlace.h"
#include "motor/interrupcao.h"
#include "unitsim/perdas.h"
#include "unitsim/unidadesimulada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Simulated units behind the link, answering at the next turn of the event loop. A unit takes
// only what reaches it: a broadcast reaches every unit, and of those only the one whose serial
// number "$TIPL" carries takes it; the link finds that one by its serial rather than asking every
// unit, so that its own cost stays out of the figure.
class EnlaceBancada : public Enlace
{
public:
    EnlaceBancada(int quantidade, double perda, quint32 semente)
    {
        UnidadeSimulada base;
        base.servidor = base.roteador = *LeIP(u"10.38.0.1"_s);
        base.mascara = *LeIP(u"255.255.0.0"_s);
        base.ip = *LeIP(u"10.38.0.20"_s);
        for (int i = 1; i <= quantidade; ++i) {
            UnidadeSimulada u = base;
            u.serie = QString::number(i).rightJustified(5, u'0');
            m_porSerie.insert(u.serie, qsizetype(m_unidades.size()));
            m_perdas.emplace_back(perda, semente, quint32(m_unidades.size()));
            m_unidades.push_back(u);
        }
    }

    void envia(const QString &host, const QString &texto) override
    {
        const quint32 ip = LeIP(host).value_or(0);
        for (qsizetype i : m_porIP.values(ip))
            atende(i, texto);
        if (ip == *LeIP(u"10.38.0.20"_s))
            for (qsizetype i = 0; i < qsizetype(m_unidades.size()); ++i)
                if (!m_movidas.contains(i))
                    atende(i, texto);
    }
    void enviaATodas(const QString &texto) override
    {
        if (texto.startsWith(u"$TIPL"_s) && texto.size() >= 6) {
            const auto u = m_porSerie.constFind(texto.sliced(texto.size() - 6, 5));
            if (u != m_porSerie.cend())
                atende(*u, texto);
            return;
        }
        for (qsizetype i = 0; i < qsizetype(m_unidades.size()); ++i)
            atende(i, texto);
    }
    QStringList enderecosProprios() const override { return {u"10.38.0.1"_s}; }

private:
    void atende(qsizetype i, const QString &texto)
    {
        const Perdas::Sorteio sorteio = m_perdas[size_t(i)].sorteia();
        if (sorteio.entrada)
            return;
        UnidadeSimulada &u = m_unidades[size_t(i)];
        const QString de = TextoIP(u.ip);
        Atendimento a = Atende(u, texto);
        if (a.ipNovo) {
            u.ip = *a.ipNovo;
            m_movidas.insert(i);
            m_porIP.insert(u.ip, i);
        }
        if (a.responde && !sorteio.saida)
            QTimer::singleShot(0, this, [this, de, resposta = a.resposta] { entrega(Datagrama{resposta, de, PortaEscuta, 0}); });
    }

    std::vector<UnidadeSimulada> m_unidades;
    QHash<QString, qsizetype> m_porSerie;
    QMultiHash<quint32, qsizetype> m_porIP; // units that left the factory address
    QSet<qsizetype> m_movidas;
    std::vector<Perdas> m_perdas; // each unit's, as unitsim draws them
};

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The plan's faults in the command line's words.
QString Faltas(const QList<FaltaPlano> &faltas)
{
    QStringList textos;
    for (const FaltaPlano &f : faltas)
        textos << TextoFaltaPlano(f);
    return textos.join(u"; "_s);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication programa(argc, argv);
    int unidades = 1000;
    std::optional<int> esperaMs;
    QString arquivoPlano;
    bool provisiona = false;
    double perda = 0;
    quint32 semente = 1;
    bool entendido = true;
    const QStringList argumentos = programa.arguments();
    for (qsizetype i = 1; i < argumentos.size() && entendido; ++i) {
        const bool comValor = i + 1 < argumentos.size();
        if (argumentos[i] == u"--units" && comValor)
            unidades = argumentos[++i].toInt();
        else if (argumentos[i] == u"--wait" && comValor)
            esperaMs = argumentos[++i].toInt();
        else if (argumentos[i] == u"--plan" && comValor)
            arquivoPlano = argumentos[++i];
        else if (argumentos[i] == u"--provision")
            provisiona = true;
        else if (argumentos[i] == u"--loss" && comValor)
            perda = argumentos[++i].toDouble(&entendido) / 100;
        else if (argumentos[i] == u"--seed" && comValor)
            semente = argumentos[++i].toUInt(&entendido);
        else
            entendido = false;
    }
    if (!entendido || unidades < 1 || unidades > 65000 || (esperaMs && *esperaMs < 1) || perda < 0 || perda >= 1) {
        std::fprintf(stderr, "usage: radomotor [--units 1..65000] [--wait MS] [--plan FILE] [--provision] [--loss 0..99 [--seed S]]\n");
        return 2;
    }

    QByteArray csv;
    if (!arquivoPlano.isEmpty()) {
        QFile arquivo(arquivoPlano);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "radomotor: %s: %s\n", qPrintable(arquivoPlano), qPrintable(arquivo.errorString()));
            return 2;
        }
        csv = arquivo.readAll();
    } else {
        // Every unit its own address in 10.38.1.0/16 onwards, a name, and a /24 mask.
        csv = "serial,ip,name,mask\n";
        for (int i = 1; i <= unidades; ++i)
            csv += u"%1,10.38.%2.%3,PORTA %4,255.255.255.0\n"_s.arg(i).arg(1 + i / 250).arg(1 + i % 250).arg(i).toLatin1();
    }

    EnlaceBancada enlace(unidades, perda, semente);
    QElapsedTimer relogio;
    relogio.start();
    const double cpuAntes = CpuMs();

    QList<FaltaPlano> erros;
    const std::optional<Plano> plano = LePlano(csv, erros);
    if (!plano) {
        std::fprintf(stderr, "radomotor: the plan is refused: %s\n", qPrintable(Faltas(erros)));
        return 2;
    }
    PedidoAplicacao pedido;
    pedido.plano = *plano;
    // The plan of its own keeps the wait it has always been measured with; a given plan, apply's.
    pedido.esperaMs = esperaMs.value_or(arquivoPlano.isEmpty() ? 500 : EsperaPadraoMs);
    pedido.pedeTentativas(std::nullopt);
    pedido.provisiona = provisiona;
    Interrupcao interrupcao;
    AplicacaoPlano aplicacao(enlace, interrupcao, pedido);
    bool feito = false;
    QObject::connect(&aplicacao, &AplicacaoPlano::terminou, &programa, [&](const ResultadoAplicacao &r) {
        if (r.planoRecusado())
            std::fprintf(stderr, "radomotor: the plan is refused: %s\n", qPrintable(Faltas(r.faltasPlano)));
        feito = r.confrontado && r.foraDoPlano() == 0;
        programa.quit();
    });
    aplicacao.inicia();
    programa.exec();

    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    const double cpuPorUnidade = (CpuMs() - cpuAntes) / unidades;
    std::printf("engine-apply: units=%d seconds=%.2f cpu_ms_per_unit=%.3f\n", unidades, segundos, cpuPorUnidade);
    if (!feito) {
        std::fprintf(stderr, "radomotor: not every unit ended as planned\n");
        return 1;
    }
    return 0;
}
