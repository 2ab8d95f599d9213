#pragma once

// The operator's hands, for the window tests: typing into a box and choosing in the unit list.

#include "comum/controles.h"
#include "ui/caixaedicao.h"
#include "ui/tform1.h"

#include <QComboBox>
#include <QTest>

// Replaces a box's text as the operator does: click in (which runs its enter rule), select all,
// erase, type.
inline void Digita(CaixaEdicao *caixa, const QString &texto)
{
    QTest::mouseClick(caixa, Qt::LeftButton);
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Backspace);
    QTest::keyClicks(caixa, texto);
}

// Chooses an entry of the unit list with the arrow keys.
inline void Seleciona(TForm1 &janela, int indice)
{
    ComboBox1(janela)->setFocus(Qt::MouseFocusReason);
    while (ComboBox1(janela)->currentIndex() < indice)
        QTest::keyClick(ComboBox1(janela), Qt::Key_Down);
    while (ComboBox1(janela)->currentIndex() > indice)
        QTest::keyClick(ComboBox1(janela), Qt::Key_Up);
}
