#include "app/partida.h"

#include "link/erro.h"
#include "ui/caixasmensagem.h"
#include "ui/icone.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QFontDatabase>

#include <memory>

using namespace Qt::StringLiterals;

void ConfiguraFonte(QApplication &aplicacao)
{
    QString familia = u"Tahoma"_s;
    if (!QFontDatabase::hasFamily(familia)) {
        // Wine's Tahoma has the same metrics; Debian ships it outside the font path.
        const int id = QFontDatabase::addApplicationFont(u"/usr/share/wine/fonts/tahoma.ttf"_s);
        const QStringList familias = QFontDatabase::applicationFontFamilies(id);
        familia = familias.isEmpty() ? u"DejaVu Sans"_s : familias.first();
    }
    QFont fonte(familia);
    fonte.setPixelSize(11); // 8 points at 96 dots per inch
    aplicacao.setFont(fonte);
}

int Project1(QApplication &aplicacao, Ambiente ambiente)
{
    aplicacao.setApplicationName(u"radozodiri"_s);
    aplicacao.setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // The id of the installed desktop entry: a Wayland compositor knows the window by it (its app id)
    // and takes the dock's icon and name from that entry. Without it Qt names the window after the
    // program's file, which no desktop entry carries.
    aplicacao.setDesktopFileName(QStringLiteral(RADO_ID_APLICACAO));
    aplicacao.setWindowIcon(IconeAplicacao());
    ConfiguraFonte(aplicacao);

    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = std::make_unique<TForm1>(std::move(ambiente));
    } catch (const Erro &erro) {
        MostraErroAplicacao(erro.texto());
        return 1;
    }
    Form1->show();
    return aplicacao.exec();
}
