// The operator's free command and the log box.

#include "ui/tform1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;

void TForm1::Button3Click()
{
    ExecutaAcao([this] {
        if (ComboBox1->currentIndex() < 0)
            return;
        const QString texto = Edit1->text();
        // The discovery command would empty the unit list from behind the operator's back.
        if (texto == u"$VVC#"_s)
            return;
        EnviaComando(UnidadeSelecionada().IPLocal, texto);
    });
}

void TForm1::Button5Click()
{
    Memo1->clear();
}

void TForm1::RegistraLinha(const QString &linha)
{
    Memo1->appendPlainText(linha);
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}
