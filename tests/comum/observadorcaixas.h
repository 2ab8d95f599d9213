#pragma once

// Closes every message box that opens with a click on its "OK", remembering what it showed.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <vector>

// What the message boxes showed, closed with a click on their "OK".
struct CaixaVista
{
    QString titulo;
    QString texto;
    QMessageBox::Icon icone;
    Qt::TextFormat formato;
};

class ObservadorCaixas : public QObject
{
public:
    ObservadorCaixas()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible())
                return;
            vistas.push_back({caixa->windowTitle(), caixa->text(), caixa->icon(), caixa->textFormat()});
            QTest::mouseClick(caixa->button(QMessageBox::Ok), Qt::LeftButton);
        });
        m_timer.start();
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &v : vistas)
            t << v.texto;
        return t;
    }
    std::vector<CaixaVista> vistas;

private:
    QTimer m_timer;
};
