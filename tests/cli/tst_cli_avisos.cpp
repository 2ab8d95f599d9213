// What the command line says of its link, on a loopback port, nothing sent: every run of datagrams
// its bounded queue dropped, as a line on stderr.

#include "cli/avisosrede.h"
#include "comum/portalocal.h"
#include "link/receptor.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// stderr into a file while this lives; put back however the test ends.
class ErroCapturado
{
public:
    ErroCapturado()
    {
        if (!m_arquivo.open())
            return;
        std::fflush(stderr);
        m_original = ::dup(STDERR_FILENO);
        m_ativo = m_original >= 0 && ::dup2(m_arquivo.handle(), STDERR_FILENO) == STDERR_FILENO;
    }
    ~ErroCapturado() { devolve(); }
    bool ativo() const { return m_ativo; }
    QString texto()
    {
        devolve();
        m_arquivo.seek(0);
        return QString::fromUtf8(m_arquivo.readAll());
    }

private:
    void devolve()
    {
        if (m_original < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_original, STDERR_FILENO);
        ::close(m_original);
        m_original = -1;
    }
    QTemporaryFile m_arquivo;
    int m_original = -1;
    bool m_ativo = false;
};

} // namespace

class TstCliAvisos : public QObject
{
    Q_OBJECT

private slots:
    void descartesNoStderr();
};

void TstCliAvisos::descartesNoStderr()
{
    const quint16 porta = PortaLivre();
    ErroCapturado erro;
    QVERIFY(erro.ativo());
    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace({}, porta, 4 * CustoNaFila(100));
    QSignalSpy recebidos(enlace.get(), &Enlace::recebido);
    QSignalSpy descartes(enlace.get(), &Enlace::descartados);

    // A burst while nothing reads the queue.
    constexpr int Enviados = 200;
    EnviaLocal(porta, QByteArray(100, 'x'), Enviados);
    auto descartados = [&] { return SomaDescartados(descartes); };
    QTRY_COMPARE(recebidos.size() + descartados(), qint64(Enviados));

    // One line per run of drops, each with its count, and the counts add up.
    const QString texto = erro.texto();
    qint64 nasLinhas = 0;
    int linhas = 0;
    for (const QString &linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        if (!linha.startsWith(u"radozodiri-cli: receive queue full: "_s))
            continue;
        ++linhas;
        nasLinhas += linha.section(u' ', 4, 4).toLongLong();
        QVERIFY2(linha.endsWith(u" datagrams dropped"_s), qPrintable(linha));
    }
    QVERIFY2(linhas >= 1, qPrintable(texto));
    QCOMPARE(linhas, int(descartes.size()));
    QCOMPARE(nasLinhas, descartados());
    QCOMPARE(DatagramasDescartados(), descartados());
}

QTEST_GUILESS_MAIN(TstCliAvisos)
#include "tst_cli_avisos.moc"
