#include "tools/unitsim/enderecos.h"

#include "tools/unitsim/unidadesimulada.h"

#include <QProcess>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

constexpr int EsperaIpMs = 60000;

bool Executa(const QStringList &argumentos, const QByteArray &entrada, QByteArray &saida, QString &erro)
{
    QProcess ip;
    ip.start(u"ip"_s, argumentos);
    if (!ip.waitForStarted()) {
        erro = u"cannot run ip: "_s + ip.errorString();
        return false;
    }
    ip.write(entrada);
    ip.closeWriteChannel();
    if (!ip.waitForFinished(EsperaIpMs)) {
        ip.kill();
        ip.waitForFinished();
        erro = u"ip did not finish"_s;
        return false;
    }
    saida = ip.readAllStandardOutput();
    // "Address already assigned" and the batch line that follows it are not faults: the address is
    // there, which is all that is wanted.
    QStringList falhas;
    for (const QByteArray &linha : ip.readAllStandardError().split('\n')) {
        if (linha.isEmpty() || linha.startsWith("Command failed") || linha.contains("already assigned")
            || linha.contains("File exists"))
            continue;
        falhas << QString::fromLocal8Bit(linha);
    }
    if (!falhas.isEmpty() || (ip.exitStatus() != QProcess::NormalExit)) {
        erro = u"ip "_s + argumentos.join(u' ') + u": "_s + falhas.join(u"; "_s);
        return false;
    }
    return true;
}

} // namespace

bool AdicionaEnderecos(const QString &dispositivo, const QList<quint32> &ips, QString &erro)
{
    QByteArray lista;
    if (!Executa({u"-4"_s, u"-o"_s, u"addr"_s, u"show"_s, u"dev"_s, dispositivo}, {}, lista, erro))
        return false;
    QSet<quint32> presentes;
    for (const QByteArray &linha : lista.split('\n')) {
        const QList<QByteArray> palavras = linha.simplified().split(' ');
        const qsizetype inet = palavras.indexOf("inet");
        if (inet >= 0 && inet + 1 < palavras.size()) {
            if (const auto ip = LeIP(QString::fromLatin1(palavras.at(inet + 1).split('/').first())))
                presentes.insert(*ip);
        }
    }

    QByteArray lote;
    for (quint32 ip : ips) {
        if (presentes.contains(ip))
            continue;
        presentes.insert(ip);
        lote += u"addr add %1/%2 dev %3\n"_s.arg(TextoIP(ip)).arg(PrefixoUnidades).arg(dispositivo).toLocal8Bit();
    }
    if (lote.isEmpty())
        return true;
    QByteArray ignorada;
    return Executa({u"-force"_s, u"-batch"_s, u"-"_s}, lote, ignorada, erro);
}
