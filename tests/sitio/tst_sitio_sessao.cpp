// The site's session with no window at all (a QCoreApplication, no widget made): a search, a plan
// opened, a commission through the scripted link with each row's state read from the run, what is
// under way at each step, and the record saved; Check's summary; a search that fails.

#include "comum/sitiofabrica.h"
#include "configuracaoteste.h"
#include "enlaceroteirizado.h"

#include "relato/registro.h"
#include "sitio/aplicacaositio.h"
#include "sitio/modelositio.h"
#include "sitio/sessaositio.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Ocupacao = SessaoSitio::Ocupacao;

namespace {

// A session over the scripted link, with searches of a tenth of a second.
struct Sessao
{
    explicit Sessao(const QStringList &unidades)
        : sessao([this, unidades](const QString &) {
              AberturaEnlace a;
              auto e = std::make_unique<EnlaceRoteirizado>(unidades, 2);
              enlace = e.get();
              a.enlace = std::move(e);
              return a;
          }),
          ocupacoes(&sessao, &SessaoSitio::ocupacaoMudou)
    {
        sessao.abreEnlace({});
    }

    bool procura(bool verifica = false)
    {
        QSignalSpy fim(&sessao, &SessaoSitio::procuraTerminou);
        sessao.procura(100, verifica);
        return fim.wait(10000);
    }
    // The factory site's plan, from a file as the installer opens it.
    bool abrePlano(const QTemporaryDir &dir)
    {
        QFile plano(dir.filePath(u"plano.csv"_s));
        if (!plano.open(QIODevice::WriteOnly) || plano.write(PlanoFabrica) != PlanoFabrica.size())
            return false;
        plano.close();
        return sessao.abrePlano(plano.fileName());
    }
    int linha(const QString &serie) const
    {
        const QList<LinhaSitio> &linhas = sessao.modelo().linhas();
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).serie == serie)
                return i;
        return -1;
    }
    QList<Ocupacao> ocupacoesVistas() const
    {
        QList<Ocupacao> vistas;
        for (const QList<QVariant> &sinal : ocupacoes)
            vistas << sinal.first().value<Ocupacao>();
        return vistas;
    }

    EnlaceRoteirizado *enlace = nullptr; // owned by the session
    SessaoSitio sessao;
    QSignalSpy ocupacoes;
};

QByteArray Conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstSitioSessao : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ConfiguracaoDeTeste(); }
    void comissaoSemJanela();
    void verificaSoProcura();
    void procuraQueFalha();
    void comissaoQueNaoChegaAsUnidades();
};

void TstSitioSessao::comissaoSemJanela()
{
    Sessao s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.sessao.temEnlace());
    QVERIFY(s.procura());
    // The search stays busy through its check, at the next turn, and ends free.
    QCOMPARE(s.ocupacoesVistas(), (QList<Ocupacao>{Ocupacao::Procurando, Ocupacao::Conferindo, Ocupacao::Livre}));
    QCOMPARE(s.sessao.resumo(), u"4 units found; 0 in the plan"_s);
    QVERIFY(!s.sessao.podeComissionar());
    QTemporaryDir dir;
    QVERIFY2(s.abrePlano(dir), qPrintable(s.sessao.aviso()));
    QTRY_VERIFY2(s.sessao.podeComissionar(), qPrintable(s.sessao.motivoSemComissao()));
    QVERIFY(s.sessao.motivoSemComissao().isEmpty());
    QVERIFY(!s.sessao.gravaRegistro(dir.filePath(u"cedo.csv"_s)));
    QCOMPARE(s.sessao.aviso(), u"There is no record yet: it is written at the end of a commission."_s);
    QVERIFY(!QFile::exists(dir.filePath(u"cedo.csv"_s)));

    // Every state each row passes through, as the model tells its views; while the run is under way
    // a change repaints the state's cell, not the row.
    ModeloSitio &m = s.sessao.modelo();
    QHash<QString, QList<EstadoLinha>> vistos;
    bool soEstado = true;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, &m, [&](const QModelIndex &de, const QModelIndex &ate) {
        if (s.sessao.comissaoEmCurso())
            soEstado = soEstado && de.column() == ModeloSitio::Estado && ate.column() == ModeloSitio::Estado;
        for (int i = de.row(); i <= ate.row(); ++i) {
            const EstadoLinha estado = m.situacao(i).estado;
            QList<EstadoLinha> &deLinha = vistos[m.linhas().at(i).serie];
            if (deLinha.isEmpty() || deLinha.last() != estado)
                deLinha << estado;
        }
    });
    QSignalSpy fim(&s.sessao, &SessaoSitio::comissaoTerminou);
    s.ocupacoes.clear();
    SessaoSitio::Opcoes opcoes;
    opcoes.esperaMs = 100;
    QVERIFY(s.sessao.comissiona(opcoes));
    QCOMPARE(s.sessao.ocupacao(), Ocupacao::Comissionando);
    QVERIFY(!s.sessao.comissiona(opcoes)); // one run at a time
    QCOMPARE(s.sessao.resumo(), u"0 of 4 units confirmed, 0 failed, 4 under way"_s);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(m.index(s.linha(u"0000%1"_s.arg(i)), ModeloSitio::Estado).data().toString(), u"waiting"_s);
    QVERIFY(fim.wait(30000));
    QCOMPARE(fim.count(), 1);
    QVERIFY(soEstado);
    QCOMPARE(s.ocupacoesVistas(), (QList<Ocupacao>{Ocupacao::Comissionando, Ocupacao::Livre}));

    for (int i = 1; i <= 4; ++i) {
        const QString serie = u"0000%1"_s.arg(i);
        const int l = s.linha(serie);
        QCOMPARE(s.enlace->ipDe(serie), u"10.38.1.%1"_s.arg(i));
        QCOMPARE(m.situacao(l).estado, EstadoLinha::Confirmado);
        QCOMPARE(m.index(l, ModeloSitio::Estado).data().toString(), u"confirmed"_s);
        QVERIFY(!m.index(l, 0).data(ModeloSitio::PapelAtencao).toBool());
        const QList<EstadoLinha> estados = vistos.value(serie);
        QVERIFY2(estados.size() >= 3, qPrintable(serie));
        QCOMPARE(estados.first(), EstadoLinha::Aguardando);
        QCOMPARE(estados.last(), EstadoLinha::Confirmado);
        // As the confirming search saw it.
        QCOMPARE(m.index(l, ModeloSitio::IP).data().toString(), u"10.38.1.%1"_s.arg(i));
    }
    QCOMPARE(s.sessao.resumo(), u"4 of 4 units confirmed, 0 failed, 0 under way"_s);
    QCOMPARE(s.sessao.progresso().valor, 4);
    QCOMPARE(s.sessao.progresso().maximo, 4);
    QVERIFY2(!s.sessao.aviso().startsWith(u"The commission stopped"_s), qPrintable(s.sessao.aviso()));

    // The record, as apply --record writes it for the same run.
    const QString registro = dir.filePath(u"registro.csv"_s);
    QVERIFY(s.sessao.gravaRegistro(registro));
    QCOMPARE(s.sessao.aviso(), u"Record saved: %1"_s.arg(registro));
    QCOMPARE(Conteudo(registro), TextoRegistro(s.sessao.aplicacao().andamentos(), false).toUtf8());
    QVERIFY(Conteudo(registro).contains("10.38.1.4"));

    // A new search leaves the run: the rows show none of its states.
    vistos.clear();
    QVERIFY(s.procura());
    for (int i = 0; i < m.rowCount(); ++i)
        QCOMPARE(m.situacao(i).estado, EstadoLinha::Nenhum);
}

void TstSitioSessao::verificaSoProcura()
{
    Sessao s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QTemporaryDir dir;
    QVERIFY(s.abrePlano(dir));
    QVERIFY(s.procura(true));
    QCOMPARE(s.ocupacoesVistas(), (QList<Ocupacao>{Ocupacao::Verificando, Ocupacao::Conferindo, Ocupacao::Livre}));
    QCOMPARE(s.sessao.resumo(),
             u"Check: 4 units found; 4 would change; every planned unit found; nothing was sent but the search"_s);
    for (const EnlaceRoteirizado::Envio &e : s.enlace->envios())
        QCOMPARE(e.texto, u"$VVC#"_s);
    // Check leaves the plan ready for Commission, and nothing in a run.
    QTRY_VERIFY(s.sessao.podeComissionar());
    for (int i = 0; i < s.sessao.modelo().rowCount(); ++i)
        QCOMPARE(s.sessao.modelo().situacao(i).estado, EstadoLinha::Nenhum);
}

void TstSitioSessao::procuraQueFalha()
{
    // The listener fails for good during a search: the notice says why, the progress bar stops
    // turning, and the session is free to search again.
    Sessao s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QSignalSpy fim(&s.sessao, &SessaoSitio::procuraTerminou);
    s.sessao.procura(2000, false);
    QCOMPARE(s.sessao.ocupacao(), Ocupacao::Procurando);
    QCOMPARE(s.sessao.progresso().maximo, 0);
    s.enlace->falhaEscuta(u"Socket Error # 10054"_s, false);
    QVERIFY(fim.wait(10000));
    QVERIFY2(s.sessao.aviso().startsWith(u"The search failed: "_s), qPrintable(s.sessao.aviso()));
    QCOMPARE(s.sessao.ocupacao(), Ocupacao::Livre);
    QCOMPARE(s.sessao.progresso().maximo, 1);
    QCOMPARE(s.sessao.progresso().valor, 0);
    QCOMPARE(s.sessao.resumo(), u"Press Search to find the units, or open a plan."_s);
}

void TstSitioSessao::comissaoQueNaoChegaAsUnidades()
{
    // The listener fails for good during the run's own first search: the run ends before it reaches
    // any unit, and its rows, "waiting" while it ran, say nothing of it once it has ended.
    Sessao s(UnidadesFabrica);
    QVERIFY(s.enlace && s.enlace->erro().isEmpty());
    QVERIFY(s.procura());
    QTemporaryDir dir;
    QVERIFY(s.abrePlano(dir));
    QTRY_VERIFY(s.sessao.podeComissionar());
    QSignalSpy fim(&s.sessao, &SessaoSitio::comissaoTerminou);
    SessaoSitio::Opcoes opcoes;
    opcoes.esperaMs = 2000;
    QVERIFY(s.sessao.comissiona(opcoes));
    ModeloSitio &m = s.sessao.modelo();
    QCOMPARE(m.situacao(s.linha(u"00001"_s)).estado, EstadoLinha::Aguardando);
    s.enlace->falhaEscuta(u"Socket Error # 10054"_s, false);
    QVERIFY(fim.wait(10000));
    QVERIFY2(s.sessao.aviso().startsWith(u"The commission stopped: "_s), qPrintable(s.sessao.aviso()));
    QCOMPARE(s.sessao.ocupacao(), Ocupacao::Livre);
    for (int i = 0; i < m.rowCount(); ++i) {
        QCOMPARE(m.situacao(i).estado, EstadoLinha::Nenhum);
        QCOMPARE(m.index(i, ModeloSitio::Estado).data().toString(), QString());
    }
    QCOMPARE(s.sessao.resumo(), u"4 units found; 4 in the plan"_s);
    QVERIFY(!s.sessao.aplicacao().temRegistro());
}

QTEST_GUILESS_MAIN(TstSitioSessao)
#include "tst_sitio_sessao.moc"
