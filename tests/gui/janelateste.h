#pragma once

// A window wired for tests: commands are recorded instead of sent, the listener is on a loopback
// port of the system's choosing, and the clock is fixed.

#include "app/partida.h"
#include "comum/eventos.h"
#include "comum/observadorcaixas.h"
#include "link/ascii.h"
#include "link/datagrama.h"
#include "link/emissor.h"
#include "link/erro.h"
#include "link/receptor.h"
#include "ui/caixaedicao.h"
#include "ui/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

struct Envio
{
    QString host;
    quint16 porta = 0;
    QByteArray dados;
};

// Records every send; a refusal can be armed to test the error paths.
class EmissorGravador : public Emissor
{
public:
    void envia(const QString &host, quint16 porta, const QByteArray &dados) override
    {
        if (!recusa.isEmpty())
            throw ErroSocket(recusa);
        envios->push_back({host, porta, dados});
    }
    std::shared_ptr<std::vector<Envio>> envios = std::make_shared<std::vector<Envio>>();
    QString recusa;
};

inline QDateTime RelogioFixo()
{
    return QDateTime(QDate(2025, 12, 14), QTime(7, 45, 9));
}

class JanelaTeste
{
public:
    // `ajusta` changes the environment before the window is made (a small bound, say).
    explicit JanelaTeste(const std::function<void(Ambiente &)> &ajusta = {})
    {
        auto emissor = std::make_unique<EmissorGravador>();
        m_emissor = emissor.get();
        envios = emissor->envios;
        Ambiente ambiente;
        auto emissorCompartilhado = std::make_shared<std::unique_ptr<Emissor>>(std::move(emissor));
        ambiente.criaEmissor = [emissorCompartilhado] { return std::move(*emissorCompartilhado); };
        ambiente.enderecoEscuta = QHostAddress::LocalHost;
        ambiente.portaEscuta = 0;
        ambiente.relogio = [] { return RelogioFixo(); };
        if (ajusta)
            ajusta(ambiente);
        ConfiguraFonte(*qApp);
        janela = std::make_unique<TForm1>(std::move(ambiente));
        janela->show();
        janela->activateWindow();
        m_ativa = QTest::qWaitForWindowActive(janela.get());
    }

    // Whether the window came up and took the focus. A check inside the constructor would not stop
    // the test, so every test checks this first: QVERIFY(janela.ativa()).
    bool ativa() const { return m_ativa; }

    TForm1 *operator->() const { return janela.get(); }
    TForm1 &operator*() const { return *janela; }

    // Delivers a datagram as the listener would.
    void recebe(const QString &remetente, const QByteArray &dados)
    {
        janela->IdUDPServer1UDPRead(Datagrama{dados, remetente, 38});
    }
    void recebe(const QString &remetente, const QString &texto) { recebe(remetente, TextoParaBytes(texto)); }

    QStringList textosEnviados() const
    {
        QStringList t;
        for (const Envio &e : *envios)
            t << BytesParaTexto(e.dados);
        return t;
    }
    void recusaEnvios(const QString &texto) { m_emissor->recusa = texto; }
    QStringList linhasLog() const
    {
        const QString texto = Memo1(*janela)->toPlainText();
        return texto.isEmpty() ? QStringList() : texto.split(u'\n');
    }

    std::unique_ptr<TForm1> janela;
    std::shared_ptr<std::vector<Envio>> envios;

private:
    EmissorGravador *m_emissor = nullptr;
    bool m_ativa = false;
};
