/*
 * Serves the site's table to Qt views: each cell's text, sort key, tooltip, colours and icon come
 * from the held LinhaSitio rows, while the State column is asked of the AplicacaoSitio run each
 * time it is drawn. The run's comecou signal marks the planned rows as the run's and rebuilds the
 * serial index. Its mudaram signal maps unit indices through that index to rows, whose State cells
 * are then repainted in ranges. defineLinhas replaces every row under a model reset, while
 * defineCelula, marcaConferencia and tomaVistas change rows in place and announce only the rows
 * they touched.
 */
#include "sitio/modelositio.h"

#include "sitio/aplicacaositio.h"
#include "sitio/estadolinha.h"
#include "sitio/juncao.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace {

// When the unit gave no port data (`portas` false) the cell says unknown; otherwise in and out
// ports read as, for example, 5005/5006.
QString TextoPortas(const UnidadeAchada &u)
{
    if (!u.portas)
        return QCoreApplication::translate("ModeloSitio", "unknown");
    return u"%1/%2"_s.arg(u.PortaEntrada).arg(u.PortaSaida);
}

} // namespace

// The model keeps only a reference to the run, so both connections rely on the run outliving it.
ModeloSitio::ModeloSitio(const AplicacaoSitio &execucao, QObject *parent) : QAbstractTableModel(parent), m_execucao(execucao)
{
    connect(&m_execucao, &AplicacaoSitio::comecou, this, &ModeloSitio::iniciaExecucao);
    connect(&m_execucao, &AplicacaoSitio::mudaram, this, &ModeloSitio::unidadesMudaram);
}

int ModeloSitio::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell asking for children; a flat table has none, so only the root
    // reports rows.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloSitio::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : QtdColunas;
}

QVariant ModeloSitio::data(const QModelIndex &indice, int papel) const
{
    // An index past the last row yields an empty value instead of reading out of range.
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const LinhaSitio &l = m_linhas.at(indice.row());
    const int coluna = indice.column();
    const bool plano = coluna >= PrimeiraPlano && coluna <= UltimaPlano;
    // Faults are keyed by table column, so this is empty for a cell without one.
    const QString falta = l.faltas.value(coluna);
    // The run's state, asked of the run for the cells that show it.
    const EstadoLinha estado = coluna == Estado || papel == PapelAtencao ? this->estado(indice.row()) : EstadoLinha::Nenhum;

    if (papel == PapelAtencao)
        return PrecisaAtencao(l, estado, m_houveProcura);
    if (papel == PapelOrdem) {
        // EditRole is read, not DisplayRole, so the found address's "(shared by N)" suffix never
        // enters the sort key.
        const QString texto = data(indice, Qt::EditRole).toString();
        const bool endereco = coluna == IP || coluna == Mascara || coluna == Gateway || coluna == Servidor
                              || coluna == ColunaDe(CelulaPlano::IP) || coluna == ColunaDe(CelulaPlano::Mascara)
                              || coluna == ColunaDe(CelulaPlano::Gateway) || coluna == ColunaDe(CelulaPlano::Servidor);
        QHostAddress numero;
        if (endereco && numero.setAddress(texto.trimmed()) && numero.protocol() == QAbstractSocket::IPv4Protocol)
            return u"%1"_s.arg(numero.toIPv4Address(), 10, 10, QLatin1Char('0'));
        return texto;
    }

    if (papel == Qt::DisplayRole || papel == Qt::EditRole) {
        // Plan cells show the text exactly as typed, for display and editing alike.
        if (plano)
            return l.plano[size_t(coluna - PrimeiraPlano)];
        // With no run state, a default SituacaoLinha spares a lookup in the run.
        if (coluna == Estado)
            return TextoEstado(l, estado == EstadoLinha::Nenhum ? SituacaoLinha() : situacao(indice.row()), m_houveProcura);
        if (coluna == Serie)
            return l.serie;
        if (coluna == Mudancas)
            return l.mudancas;
        // A planned row no search found leaves every found-unit column empty.
        if (!l.achada)
            return {};
        const UnidadeAchada &u = *l.achada;
        switch (coluna) {
        case IP:
            // The suffix is added only for display, so editing and sorting see the bare address.
            if (l.partilham > 1 && papel == Qt::DisplayRole)
                return tr("%1 (shared by %2)").arg(u.IPLocal).arg(l.partilham);
            return u.IPLocal;
        case Modelo:
            return u.Modelo;
        case Firmware:
            return u.VersaoFirmware;
        case Nome:
            return u.Nome;
        case MAC:
            return u.MacAddress;
        case Mascara:
            return u.Mascara;
        case Gateway:
            return u.Roteador;
        case Servidor:
            return u.IPServidor;
        case Portas:
            return TextoPortas(u);
        case Alcance:
            return u.porEndereco ? tr("by address") : u.adaptador;
        default:
            return {};
        }
    }
    if (papel == Qt::ToolTipRole || papel == Qt::AccessibleDescriptionRole) {
        // The tooltip takes the first that applies: the cell's fault, the name's accent warning, a
        // restored-value note, the run's failure reason, then a shared address.
        if (!falta.isEmpty())
            return falta;
        if (coluna == ColunaDe(CelulaPlano::Nome) && !l.avisoNome.isEmpty())
            return l.avisoNome;
        if (const QString nota = l.notas.value(coluna); !nota.isEmpty())
            return nota;
        // The run's full situation is fetched only here, when the state is a failure, to read its
        // reason.
        if (coluna == Estado && estado == EstadoLinha::Falhou)
            return situacao(indice.row()).motivo;
        if (coluna == IP && l.partilham > 1)
            return tr("%1 units answer from this address").arg(l.partilham);
        return {};
    }
    if (papel == Qt::AccessibleTextRole) {
        // A screen reader reads the cell's text with what is wrong with it.
        const QString texto = data(indice, Qt::DisplayRole).toString();
        if (!falta.isEmpty())
            return tr("%1, fault: %2").arg(texto, falta);
        // An empty state reads as "none" so the reader never announces a bare label.
        if (coluna == Estado)
            return tr("state: %1").arg(texto.isEmpty() ? tr("none") : texto);
        return texto;
    }
    if (papel == Qt::BackgroundRole) {
        // Red for a fault outranks the yellow of a stripped name or a shared address; the State
        // column otherwise takes its state's colour.
        if (!falta.isEmpty())
            return QBrush(QColor(0xf8, 0xc8, 0xc8));
        if (coluna == ColunaDe(CelulaPlano::Nome) && !l.avisoNome.isEmpty())
            return QBrush(QColor(0xfc, 0xec, 0xb4));
        if (coluna == IP && l.partilham > 1)
            return QBrush(QColor(0xfc, 0xec, 0xb4));
        return coluna == Estado ? FundoEstado(estado) : QVariant();
    }
    if (papel == Qt::ForegroundRole && (!falta.isEmpty() || (coluna == Estado && estado != EstadoLinha::Nenhum)))
        return QBrush(Qt::black); // readable on the light backgrounds above, also with a dark theme
    if (papel == Qt::DecorationRole && coluna == Estado)
        return m_icones.de(estado, PrecisaAtencao(l, estado, m_houveProcura));
    return {};
}

QVariant ModeloSitio::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Only horizontal headers get words, with the tooltip the same as the title; every other
    // request goes to the base class.
    if (orientacao != Qt::Horizontal || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case Estado:
        return tr("State");
    case Serie:
        return tr("Serial");
    case IP:
        return tr("Address");
    case Modelo:
        return tr("Model");
    case Firmware:
        return tr("Firmware");
    case Nome:
        return tr("Name");
    case MAC:
        return tr("MAC");
    case Mascara:
        return tr("Mask");
    case Gateway:
        return tr("Gateway");
    case Servidor:
        return tr("Server");
    case Portas:
        return tr("Ports (in/out)");
    case Alcance:
        return tr("Reached");
    // The plan columns' labels are placed from PrimeiraPlano, so they follow CelulaPlano's order.
    case PrimeiraPlano + int(CelulaPlano::IP):
        return tr("New address");
    case PrimeiraPlano + int(CelulaPlano::Nome):
        return tr("New name");
    case PrimeiraPlano + int(CelulaPlano::Mascara):
        return tr("New mask");
    case PrimeiraPlano + int(CelulaPlano::Gateway):
        return tr("New gateway");
    case PrimeiraPlano + int(CelulaPlano::Servidor):
        return tr("New server");
    case PrimeiraPlano + int(CelulaPlano::PortaEntrada):
        return tr("New in port");
    case PrimeiraPlano + int(CelulaPlano::PortaSaida):
        return tr("New out port");
    case PrimeiraPlano + int(CelulaPlano::Leitora):
        return tr("Reader");
    case Mudancas:
        return tr("Changes");
    default:
        return {};
    }
}

Qt::ItemFlags ModeloSitio::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Only the plan's columns can be edited; found values come from the units.
    if (indice.isValid() && indice.column() >= PrimeiraPlano && indice.column() <= UltimaPlano)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloSitio::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    // Other roles and columns are refused; an accepted value is taken as text and reported as set
    // even when it equals the old one.
    if (papel != Qt::EditRole || !indice.isValid() || indice.column() < PrimeiraPlano || indice.column() > UltimaPlano)
        return false;
    defineCelula(indice.row(), CelulaPlano(indice.column() - PrimeiraPlano), valor.toString());
    return true;
}

void ModeloSitio::defineLinhas(QList<LinhaSitio> linhas, bool houveProcura)
{
    // A reset, since the row count can change; the run index is rebuilt before views are told, so
    // it matches the new rows.
    beginResetModel();
    m_linhas = std::move(linhas);
    m_houveProcura = houveProcura;
    indexaExecucao();
    endResetModel();
}

void ModeloSitio::defineCelula(int linha, CelulaPlano celula, const QString &texto)
{
    // Expects `linha` to be an existing row.
    LinhaSitio &l = m_linhas[linha];
    QString &c = l.plano[size_t(celula)];
    // Unchanged text emits nothing, so no spurious planoEditado reaches the listeners.
    if (c == texto)
        return;
    c = texto;
    l.notas.remove(ColunaDe(celula)); // typed again: what was restored is gone
    // The whole row is announced, as the attention role reads the entire LinhaSitio, not only this
    // cell.
    emit dataChanged(index(linha, 0), index(linha, QtdColunas - 1));
    emit planoEditado();
}

void ModeloSitio::marcaConferencia(const QList<LinhaSitio> &conferidas)
{
    QList<int> mudadas;
    // Rows are paired by position, so `conferidas` must be in the model's order; extra rows on
    // either side are ignored.
    for (int i = 0; i < m_linhas.size() && i < conferidas.size(); ++i) {
        const LinhaSitio &nova = conferidas.at(i);
        LinhaSitio &l = m_linhas[i];
        if (nova.faltas == l.faltas && nova.avisoNome == l.avisoNome && nova.mudancas == l.mudancas && nova.plano == l.plano
            && nova.notas == l.notas)
            continue;
        l.faltas = nova.faltas;
        l.avisoNome = nova.avisoNome;
        l.mudancas = nova.mudancas;
        l.plano = nova.plano; // restored values
        l.notas = nova.notas;
        mudadas << i;
    }
    avisaLinhas(mudadas, 0, QtdColunas - 1);
}

EstadoLinha ModeloSitio::estado(int linha) const
{
    const LinhaSitio &l = m_linhas.at(linha);
    // A row outside the last commission has no state, whatever the run holds.
    if (!l.naExecucao)
        return EstadoLinha::Nenhum;
    const qsizetype k = m_execucao.indiceDe(l.serie);
    if (k < 0) // the run has not set its plan against the units yet (or never did)
        return m_execucao.emCurso() ? EstadoLinha::Aguardando : EstadoLinha::Nenhum;
    return m_execucao.estado(k);
}

// The run's full situation when it knows the unit; otherwise only the state is filled, with no
// counts and no reason.
SituacaoLinha ModeloSitio::situacao(int linha) const
{
    const LinhaSitio &l = m_linhas.at(linha);
    const qsizetype k = l.naExecucao ? m_execucao.indiceDe(l.serie) : -1;
    if (k >= 0)
        return m_execucao.situacao(k);
    SituacaoLinha s;
    s.estado = estado(linha);
    return s;
}

void ModeloSitio::indexaExecucao()
{
    m_linhaDaSerie.clear();
    // A serial on two rows maps to the first of them only, so a later duplicate gets no repaint
    // from unidadesMudaram.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).naExecucao && !m_linhaDaSerie.contains(m_linhas.at(i).serie))
            m_linhaDaSerie.insert(m_linhas.at(i).serie, i);
}

void ModeloSitio::iniciaExecucao()
{
    QList<int> mudadas;
    for (int i = 0; i < m_linhas.size(); ++i) {
        LinhaSitio &l = m_linhas[i];
        const bool naExecucao = l.noPlano();
        // Rows leaving the run are repainted too, so a row from the last run with no plan cells
        // now drops its old state.
        if (naExecucao || l.naExecucao)
            mudadas << i;
        l.naExecucao = naExecucao;
    }
    indexaExecucao();
    avisaLinhas(mudadas, Estado, Estado);
}

void ModeloSitio::tomaVistas()
{
    QList<int> mudadas;
    for (int i = 0; i < m_linhas.size(); ++i) {
        LinhaSitio &l = m_linhas[i];
        if (!l.naExecucao)
            continue;
        mudadas << i; // a unit the run never reached reads "waiting" no more
        // A unit the confirming search saw replaces the row's found record; one it did not see
        // keeps the earlier record.
        if (const qsizetype k = m_execucao.indiceDe(l.serie); k >= 0 && m_execucao.vista(k))
            l.achada = m_execucao.vista(k);
    }
    // The old counts, to tell which rows outside the run changed their shared-address mark.
    QList<int> partilham;
    for (const LinhaSitio &l : std::as_const(m_linhas))
        partilham << l.partilham;
    MarcaPartilhas(m_linhas);
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).partilham != partilham.at(i) && !m_linhas.at(i).naExecucao)
            mudadas << i;
    avisaLinhas(mudadas, 0, QtdColunas - 1);
}

void ModeloSitio::unidadesMudaram(const QList<qsizetype> &unidades)
{
    QList<int> linhas;
    linhas.reserve(unidades.size());
    for (const qsizetype k : unidades)
        if (const int i = m_linhaDaSerie.value(m_execucao.serie(k), -1); i >= 0)
            linhas << i;
    avisaLinhas(linhas, Estado, Estado);
}

void ModeloSitio::avisaLinhas(QList<int> linhas, int primeira, int ultima)
{
    // Sorted and without duplicates, the rows fall into runs: rows 3, 4, 5 and 9 give one signal
    // for 3 to 5 and one for 9.
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    // Runs of neighbouring rows as one range each.
    for (qsizetype i = 0; i < linhas.size();) {
        qsizetype j = i;
        while (j + 1 < linhas.size() && linhas.at(j + 1) == linhas.at(j) + 1)
            ++j;
        // A range whose last row lies past the current rows emits nothing.
        if (linhas.at(j) < m_linhas.size())
            emit dataChanged(index(linhas.at(i), primeira), index(linhas.at(j), ultima));
        i = j + 1;
    }
}
