/*
 * Turns a table row and its run situation into what the table shows: status text, whether the row
 * needs attention, a background brush and an icon. A run state always takes precedence. Only when
 * there is none (Nenhum) do the row's plan faults, a planned unit the search missed, or a found
 * unit outside the plan decide the text. IconesEstado caches the style's standard icons and
 * empties the cache when the application's style changes.
 */
#include "sitio/estadolinha.h"

#include "relato/palavras.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QStyle>

// The words keep the table's translation context.

QString TextoEstado(const LinhaSitio &l, const SituacaoLinha &s, bool houveProcura)
{
    switch (s.estado) {
    case EstadoLinha::Nenhum:
        // No run state: the text falls through to the row's own checks below.
        break;
    case EstadoLinha::Aguardando:
        return QCoreApplication::translate("ModeloSitio", "waiting");
    case EstadoLinha::Endereco:
        return QCoreApplication::translate("ModeloSitio", "moving its address");
    case EstadoLinha::Configuracoes:
        // For example, feitos 2 and total 5 read "settings 2 of 5".
        return QCoreApplication::translate("ModeloSitio", "settings %1 of %2").arg(s.feitos).arg(s.total);
    case EstadoLinha::Provisionando:
        return QCoreApplication::translate("ModeloSitio", "set-up %1 of %2").arg(s.feitos).arg(s.total);
    case EstadoLinha::Conferindo:
        return QCoreApplication::translate("ModeloSitio", "checking by a search");
    case EstadoLinha::Confirmado:
        return QCoreApplication::translate("ModeloSitio", "confirmed");
    case EstadoLinha::Falhou:
        return QCoreApplication::translate("ModeloSitio", "failed: %1").arg(s.motivo);
    case EstadoLinha::Interrompido:
        // An interruption may have no reason, and then the bare word is shown.
        return s.motivo.isEmpty() ? QCoreApplication::translate("ModeloSitio", "stopped") : QCoreApplication::translate("ModeloSitio", "stopped: %1").arg(s.motivo);
    }
    // Checked first, so a row with faults that also went unfound shows its faults. `faltas` is
    // keyed by column, so two faults joined in one cell count as one.
    if (!l.faltas.isEmpty())
        return Palavras("ModeloSitio", QT_TRANSLATE_N_NOOP("ModeloSitio", "%n fault(s) in the plan"), Idioma::Usuario, int(l.faltas.size()));
    if (houveProcura && l.noPlano() && !l.achada)
        return QCoreApplication::translate("ModeloSitio", "not found");
    // A unit the search found that the plan does not touch.
    if (l.achada && !l.noPlano())
        return QCoreApplication::translate("ModeloSitio", "nothing to change");
    return {};
}

bool PrecisaAtencao(const LinhaSitio &l, EstadoLinha estado, bool houveProcura)
{
    // Besides faults, failure and a missed planned unit, the row also needs attention when
    // `partilham` is above one.
    return !l.faltas.isEmpty() || estado == EstadoLinha::Falhou || estado == EstadoLinha::Interrompido
           || (houveProcura && l.noPlano() && !l.achada) || l.partilham > 1;
}

QVariant FundoEstado(EstadoLinha estado)
{
    switch (estado) {
    case EstadoLinha::Confirmado:
        // Green for confirmed, red for failed, grey for stopped; every other run state gets blue.
        return QBrush(QColor(0xc8, 0xec, 0xc8));
    case EstadoLinha::Falhou:
        return QBrush(QColor(0xf8, 0xc8, 0xc8));
    case EstadoLinha::Interrompido:
        return QBrush(QColor(0xe0, 0xe0, 0xe0));
    case EstadoLinha::Nenhum:
        // An empty QVariant leaves the view's default background.
        return {};
    default:
        return QBrush(QColor(0xd0, 0xe0, 0xf8));
    }
}

QVariant IconesEstado::de(EstadoLinha estado, bool atencao) const
{
    switch (estado) {
    case EstadoLinha::Confirmado:
        return icone(QStyle::SP_DialogApplyButton);
    case EstadoLinha::Falhou:
        return icone(QStyle::SP_MessageBoxCritical);
    case EstadoLinha::Interrompido:
        return icone(QStyle::SP_MediaStop);
    case EstadoLinha::Nenhum:
        // `atencao` only matters for a row with no run state; for the others, the state decides
        // the icon.
        if (atencao)
            return icone(QStyle::SP_MessageBoxWarning);
        return {};
    default:
        // Every in-progress state shares the reload icon.
        return icone(QStyle::SP_BrowserReload);
    }
}

QVariant IconesEstado::icone(int padrao) const
{
    QStyle *estilo = QApplication::style();
    // With no application style, there is no icon.
    if (!estilo)
        return {};
    // The cache belongs to one style, so a change of style empties it before any lookup.
    if (estilo != m_estilo) {
        m_icones.clear();
        m_estilo = estilo;
    }
    auto i = m_icones.constFind(padrao);
    // Each icon is made once per style and keyed by its pixmap value; `insert` returns the new
    // entry's iterator.
    if (i == m_icones.cend())
        i = m_icones.insert(padrao, estilo->standardIcon(QStyle::StandardPixmap(padrao)));
    return *i;
}
