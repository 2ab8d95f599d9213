#pragma once

// radozodiri-site's window on the scripted link: units inside the link, searches of a tenth of a
// second, and the rows reached by their serial numbers.

#include "configuracaoteste.h"
#include "enlaceroteirizado.h"

#include "sitio/janelasitio.h"
#include "sitio/modelositio.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

class SitioTeste
{
public:
    explicit SitioTeste(const QStringList &unidades, int atrasoMs = 2)
    {
        ConfiguracaoDeTeste();
        janela = std::make_unique<JanelaSitio>([this, unidades, atrasoMs](const QString &) {
            AberturaEnlace a;
            auto e = std::make_unique<EnlaceRoteirizado>(unidades, atrasoMs);
            enlace = e.get();
            a.enlace = std::move(e);
            return a;
        });
        janela->findChild<QSpinBox *>(QStringLiteral("wait"))->setValue(100);
    }

    QPushButton *botao(const char *nome) const { return janela->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    QTableView *tabela() const { return janela->findChild<QTableView *>(QStringLiteral("units")); }

    // Search, as the button does; false when it did not end within a long time.
    bool procura()
    {
        QSignalSpy fim(janela.get(), &JanelaSitio::procuraTerminou);
        QTest::mouseClick(botao("search"), Qt::LeftButton);
        return fim.wait(10000);
    }

    // Commission, as the button does; false when the run did not end, once, within a long time.
    bool comissiona()
    {
        QSignalSpy fim(janela.get(), &JanelaSitio::comissaoTerminou);
        QTest::mouseClick(botao("commission"), Qt::LeftButton);
        if (fim.isEmpty())
            fim.wait(30000);
        return fim.count() == 1;
    }

    int linha(const QString &serie) const
    {
        const QList<LinhaSitio> &linhas = janela->modelo().linhas();
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).serie == serie)
                return i;
        return -1;
    }
    const LinhaSitio &de(const QString &serie) const { return janela->modelo().linhas().at(linha(serie)); }
    SituacaoLinha situacao(const QString &serie) const { return janela->modelo().situacao(linha(serie)); }
    QString texto(const QString &serie, int coluna, int papel = Qt::DisplayRole) const
    {
        return janela->modelo().index(linha(serie), coluna).data(papel).toString();
    }

    // Selects the rows of these units in the table, as the installer would.
    void seleciona(const QStringList &series)
    {
        QTableView *t = tabela();
        auto *filtro = static_cast<QSortFilterProxyModel *>(t->model());
        t->clearSelection();
        for (const QString &s : series)
            t->selectionModel()->select(filtro->mapFromSource(janela->modelo().index(linha(s), 0)),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    EnlaceRoteirizado *enlace = nullptr; // owned by the window
    std::unique_ptr<JanelaSitio> janela;
};
