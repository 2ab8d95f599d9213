#pragma once

// What the window's lab tests share: the lab and its simulated units (comum/unidadessimuladas.h),
// and the real window on port 38.

#include "app/partida.h"
#include "comum/eventos.h"
#include "comum/observadorcaixas.h"
#include "comum/unidadessimuladas.h"
#include "ui/caixaedicao.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace lab {

// The real window, as the program makes it: UDP on port 38 of every address, the local clock. Empty
// when the window did not come up and take the focus, so that the test stops there:
// QVERIFY(janela).
inline std::unique_ptr<TForm1> JanelaReal()
{
    ConfiguraFonte(*qApp);
    auto janela = std::make_unique<TForm1>();
    janela->show();
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela.get()))
        return nullptr;
    return janela;
}

inline QStringList Entradas(const TForm1 &janela)
{
    QStringList e;
    for (int i = 0; i < ComboBox1(janela)->count(); ++i)
        e << ComboBox1(janela)->itemText(i);
    return e;
}

} // namespace lab
