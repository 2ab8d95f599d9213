#pragma once

// The window's controls as the tests and the tools that watch the window reach them: by their
// objectName, the names the operator's manual uses. A control that is missing stops the program
// with its name, so a renamed control fails every test that uses it.

#include "ui/caixaedicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

template <typename Tipo>
Tipo *Controle(const QObject &janela, const QString &nome)
{
    auto *controle = janela.findChild<Tipo *>(nome);
    if (!controle)
        qFatal("the window has no %s named %s", Tipo::staticMetaObject.className(), qPrintable(nome));
    return controle;
}

#define RADO_CONTROLE(Tipo, Nome) \
    inline Tipo *Nome(const QObject &janela) { return Controle<Tipo>(janela, QStringLiteral(#Nome)); }

RADO_CONTROLE(QGroupBox, GroupBox1)
RADO_CONTROLE(QGroupBox, GroupBox2)
RADO_CONTROLE(QGroupBox, GroupBox3)
RADO_CONTROLE(QGroupBox, GroupBox4)
RADO_CONTROLE(QPushButton, Button1)
RADO_CONTROLE(QComboBox, ComboBox1)
RADO_CONTROLE(QPushButton, Button3)
RADO_CONTROLE(QLineEdit, Edit1)
RADO_CONTROLE(QPlainTextEdit, Memo1)
RADO_CONTROLE(QPushButton, Button5)
RADO_CONTROLE(QLabel, Label1)
RADO_CONTROLE(QLabel, Label2)
RADO_CONTROLE(QLabel, Label3)
RADO_CONTROLE(QLabel, Label4)
RADO_CONTROLE(QLabel, Label5)
RADO_CONTROLE(QLabel, Label6)
RADO_CONTROLE(QLabel, Label7)
RADO_CONTROLE(QLabel, Label8)
RADO_CONTROLE(QLabel, Label9)
RADO_CONTROLE(QLabel, Label10)
RADO_CONTROLE(QLabel, Label11)
RADO_CONTROLE(QLabel, Label12)
RADO_CONTROLE(CaixaEdicao, Edit3)
RADO_CONTROLE(QLineEdit, Edit13)
RADO_CONTROLE(QLineEdit, Edit4)
RADO_CONTROLE(QLineEdit, Edit5)
RADO_CONTROLE(QLineEdit, Edit6)
RADO_CONTROLE(QLineEdit, Edit2)
RADO_CONTROLE(CaixaEdicao, Edit7)
RADO_CONTROLE(CaixaEdicao, Edit8)
RADO_CONTROLE(CaixaEdicao, Edit9)
RADO_CONTROLE(CaixaEdicao, Edit10)
RADO_CONTROLE(CaixaEdicao, Edit11)
RADO_CONTROLE(CaixaEdicao, Edit12)
RADO_CONTROLE(QPushButton, Button6)
RADO_CONTROLE(QCheckBox, CheckBox2)
RADO_CONTROLE(QPushButton, Button7)
RADO_CONTROLE(QComboBox, ComboBox2)
RADO_CONTROLE(QProgressBar, ProgressBar2)
RADO_CONTROLE(QPushButton, Button4)
RADO_CONTROLE(QTimer, Timer1)
RADO_CONTROLE(QTimer, TimerSemResposta)

#undef RADO_CONTROLE
