// "Alterar Configuração" and its re-search, "Configura UR" and its paced run, with the commands the
// window sent as the evidence.

#include "comum/respostas.h"
#include "config/sequenciaconfiguracao.h"
#include "janelateste.h"

using namespace Qt::StringLiterals;

namespace {

// Source address of the unit every test lists, and the destination expected whenever a command
// goes to the unit itself rather than to broadcast.
const QString IPUnidade = u"192.168.0.20"_s;

// Input port 02000 and output port 03001, with the other fields left at their defaults; the tests
// expect those defaults to give serial 01234. A port edit sends both ports, so the untouched one
// shows up in the command.
CamposDescoberta Unidade01234()
{
    CamposDescoberta d;
    d.portaEntrada = u"02000"_s;
    d.portaSaida = u"03001"_s;
    return d;
}

// Lists the unit as a first reply, which selects it and fills the boxes. Each test that presses a
// configuration button starts here, since with an empty list the buttons do nothing (see
// listaVaziaNaoFazNada).
void ListaUnidade(JanelaTeste &janela, const CamposDescoberta &d = Unidade01234())
{
    janela.recebe(IPUnidade, RespostaDescoberta(d));
}
} // namespace

class TstConfiguracao : public QObject
{
    Q_OBJECT

private slots:
    void alteracao_data();
    void alteracao();
    void alteracaoBroadcast();
    void enderecoInvalidoEPortaValida();
    void duasPortasVazias();
    void portaNegativaColada();
    void erroDeConversaoNaoEnviaNada();
    void semAlteracaoLembraUnidade();
    void listaVaziaNaoFazNada();
    void confirmacaoReprocuraUmaVez();
    void configuraUR_data();
    void configuraUR();
    void execucaoIgnoraOutrosRemetentes();
    void execucaoMantemDestino();
    void firmwareInvalidoNaoDeixaExecucao();
    void primeiroEnvioRecusadoEncerraExecucao();
    void envioRecusadoNaExecucaoEncerraExecucao_data();
    void envioRecusadoNaExecucaoEncerraExecucao();
    void fecharDuranteExecucaoNaoEnviaMais();
};

void TstConfiguracao::alteracao_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("comando");
    QTest::newRow("nome curto") << u"Edit3"_s << u"AB"_s << u"$TNPAB             #"_s;
    QTest::newRow("nome vazio") << u"Edit3"_s << QString() << u"$TNP               #"_s;
    QTest::newRow("nome de 15") << u"Edit3"_s << u"ABCDEFGHIJKLMNO"_s << u"$TNPABCDEFGHIJKLMNO#"_s;
    QTest::newRow("IP Local") << u"Edit7"_s << u"192.168.0.50"_s << u"$TIPL19216800005001234#"_s;
    QTest::newRow("IP Servidor") << u"Edit8"_s << u"10.0.0.5"_s << u"$TIPS010000000005#"_s;
    QTest::newRow("Roteador zeros mantidos") << u"Edit9"_s << u"192.168.000.254"_s << u"$TIPG192168000254#"_s;
    QTest::newRow("Mascara") << u"Edit10"_s << u"255.255.0.0"_s << u"$TIPM255255000000#"_s;
    QTest::newRow("Porta Entrada") << u"Edit11"_s << u"3000"_s << u"$TIPP0300003001#"_s;
    QTest::newRow("Porta Entrada zero") << u"Edit11"_s << u"0"_s << u"$TIPP0000003001#"_s;
    QTest::newRow("Porta Saida maxima") << u"Edit12"_s << u"99999"_s << u"$TIPP0200099999#"_s;
}

// Types into the named box and presses Button6 ("Alterar Configuração"). The press must open no
// box and send exactly the row's command to the unit's address on port 68.
void TstConfiguracao::alteracao()
{
    QFETCH(QString, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, comando);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    // Made just before the press, so it records only the boxes the press opens.
    ObservadorCaixas observador;
    Digita(janela->findChild<CaixaEdicao *>(caixa), texto);
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), QStringList());
    QCOMPARE(janela.textosEnviados(), QStringList{comando});
    QCOMPARE(janela.envios->back().host, IPUnidade);
    QCOMPARE(janela.envios->back().porta, quint16(68));
    // The press remembers the listed unit's serial, which a later search uses to select that unit
    // again.
    QCOMPARE(janela->Tabela().SerieSelecionada(), u"01234"_s);
    // The table keeps the old values until a search replaces them.
    QCOMPARE(janela->Tabela().Unidade(1).PortaEntrada, 2000);
}

void TstConfiguracao::alteracaoBroadcast()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    Digita(Edit3(*janela), u"X"_s); // enables "Broadcast"
    QTest::mouseClick(CheckBox2(*janela), Qt::LeftButton);
    Digita(Edit7(*janela), u"192.168.0.50"_s);
    QVERIFY(!CheckBox2(*janela)->isEnabled()); // ticked though disabled: it still counts
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados(), QStringList{u"$TIPL19216800005001234#"_s});
    QCOMPARE(janela.envios->back().host, u"255.255.255.255"_s);
    QCOMPARE(janela->Tabela().SerieSelecionada(), QString()); // a broadcast press remembers nothing
}

// One press handles each differing box on its own. The valid output port still sends its command,
// while the invalid server address only opens a plain box.
void TstConfiguracao::enderecoInvalidoEPortaValida()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    Digita(Edit12(*janela), u"4000"_s);
    Edit8(*janela)->setText(u"300.1.1.1"_s); // a second differing box, as only the program can make one
    ObservadorCaixas observador;
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), QStringList{u"Formato de IP Inválido"_s});
    // The box has the window's title and no icon, unlike the critical box that a conversion error
    // opens.
    QCOMPARE(observador.vistas[0].titulo, u"RADOzodiri 1.6"_s);
    QCOMPARE(observador.vistas[0].icone, QMessageBox::NoIcon);
    QCOMPARE(janela.textosEnviados(), QStringList{u"$TIPP0200004000#"_s});

    // Both valid: the later box in the order wins.
    Edit8(*janela)->setText(u"10.1.1.1"_s);
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados().last(), u"$TIPP0200004000#"_s);
}

// The input port is emptied by typing and the output port by Limpa. Each empty port opens its own
// port-format box, and with both ports invalid nothing is sent.
void TstConfiguracao::duasPortasVazias()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    Digita(Edit11(*janela), QString());
    Edit12(*janela)->Limpa();
    ObservadorCaixas observador;
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), (QStringList{u"Formato de Porta Inválido"_s, u"Formato de Porta Inválido"_s}));
    QVERIFY(janela.envios->empty());
}

// The value is pasted with Shift+Insert over the selected text instead of being typed. The check
// after the paste confirms that the box really holds -5 before the press.
void TstConfiguracao::portaNegativaColada()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Edit11(*janela), Qt::LeftButton);
    Edit11(*janela)->selectAll();
    QApplication::clipboard()->setText(u"-5"_s);
    QTest::keyClick(Edit11(*janela), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Edit11(*janela)->text(), u"-5"_s);
    ObservadorCaixas observador;
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), QStringList{u"Formato de Porta Inválido"_s});
    QVERIFY(janela.envios->empty());
}

// A local IP that fails to convert ends the whole press with a critical box quoting an empty
// value, so even the pending name command is never sent.
void TstConfiguracao::erroDeConversaoNaoEnviaNada()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    Edit3(*janela)->setText(u"NOVO"_s); // would send "$TNP..."
    Digita(Edit7(*janela), u"1.2.3"_s); // too few dots: the conversion fails
    ObservadorCaixas observador;
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), QStringList{u"'''' is not a valid integer value."_s});
    QCOMPARE(observador.vistas[0].icone, QMessageBox::Critical);
    QVERIFY(janela.envios->empty());
    // What the press did before the error stays done.
    QCOMPARE(janela->Tabela().SerieSelecionada(), u"01234"_s);
    // Host() reads as the broadcast address after the failed press, yet the next press below still
    // goes to the unit's own address.
    QCOMPARE(janela->Host(), u"255.255.255.255"_s);
    // The window goes on: the next press sends.
    Digita(Edit7(*janela), u"192.168.0.21"_s);
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados(), QStringList{u"$TIPL19216800002101234#"_s});
    QCOMPARE(janela.envios->back().host, IPUnidade);
}

// Retyping the listed value counts as no change: no box opens and nothing is sent, but the serial
// is still remembered.
void TstConfiguracao::semAlteracaoLembraUnidade()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    Digita(Edit11(*janela), u"2000"_s); // the same value: nothing to send
    ObservadorCaixas observador;
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QVERIFY(observador.vistas.empty());
    QVERIFY(janela.envios->empty());
    QCOMPARE(janela->Tabela().SerieSelecionada(), u"01234"_s);
}

// With no unit listed, the three buttons are enabled by force and pressed. None opens a box, sends
// a command or starts a run.
void TstConfiguracao::listaVaziaNaoFazNada()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    for (QPushButton *botao : {Button6(*janela), Button7(*janela), Button3(*janela)}) {
        botao->setEnabled(true);
        ObservadorCaixas observador;
        QTest::mouseClick(botao, Qt::LeftButton);
        QVERIFY(observador.vistas.empty());
    }
    QVERIFY(janela.envios->empty());
    QVERIFY(!janela->Execucao().Configurando());
}

// Two units are listed, the second is chosen with Down, and its server IP is changed; the unit's
// acknowledgement then starts the timed re-search.
void TstConfiguracao::confirmacaoReprocuraUmaVez()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"192.168.0.10"_s, RespostaSerie(u"00010"_s));
    ListaUnidade(janela);
    QTest::keyClick(ComboBox1(*janela), Qt::Key_Down);
    Digita(Edit8(*janela), u"10.0.0.5"_s);
    QTest::mouseClick(Button6(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados(), QStringList{u"$TIPS010000000005#"_s});

    // The acknowledgement starts Timer1 and disables search, list and Button7, while the edit
    // boxes stay usable.
    janela.recebe(IPUnidade, u"@TIPSOK"_s);
    QVERIFY(Timer1(*janela)->isActive());
    QVERIFY(!Button1(*janela)->isEnabled() && !ComboBox1(*janela)->isEnabled() && !Button7(*janela)->isEnabled());
    QVERIFY(Edit8(*janela)->isEnabled());
    QCOMPARE(ComboBox1(*janela)->count(), 2);       // the entries stay during the wait
    janela.recebe(u"192.168.0.10"_s, u"@TIPSOK"_s); // a second acknowledgement changes nothing
    // Both acknowledgements are logged as sender, the port 38 that recebe passes, and the text.
    QCOMPARE(janela.linhasLog(), (QStringList{u"192.168.0.20:38: @TIPSOK"_s, u"192.168.0.10:38: @TIPSOK"_s}));

    // Within five seconds Timer1 sends one broadcast search, $VVC#, and that search stops the
    // timer and empties the list.
    QTRY_COMPARE_WITH_TIMEOUT(janela.textosEnviados().size(), 2, 5000);
    QCOMPARE(janela.textosEnviados().last(), u"$VVC#"_s);
    QVERIFY(!Timer1(*janela)->isActive());
    QCOMPARE(ComboBox1(*janela)->count(), 0);

    // The changed unit answers second and is selected again by its serial number.
    janela.recebe(u"192.168.0.10"_s, RespostaSerie(u"00010"_s));
    CamposDescoberta nova = Unidade01234();
    nova.servidor = u"010000000005"_s;
    janela.recebe(IPUnidade, RespostaDescoberta(nova));
    QCOMPARE(ComboBox1(*janela)->currentIndex(), 1);
    QCOMPARE(Edit8(*janela)->text(), u"10.0.0.5"_s);
    QVERIFY(Button1(*janela)->isEnabled());
    QVERIFY(!Timer1(*janela)->isActive()); // one re-search only
    QCOMPARE(janela.textosEnviados().size(), 2);
}

// The firmware and the number of Down presses on ComboBox2 decide the queue: 14 commands for 0183
// with the first reader, 15 for 0184 with the fourth.
void TstConfiguracao::configuraUR_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("leitora");
    QTest::addColumn<int>("comandos");
    QTest::newRow("0183 Wiegand") << u"0183"_s << 0 << 14;
    QTest::newRow("0184 Abatrak") << u"0184"_s << 3 << 15;
}

// Starts the run with Button7 and answers each command with @OK. It checks that commands go out
// one per answer, how the progress bar moves, and which controls are swapped while the run lasts.
void TstConfiguracao::configuraUR()
{
    QFETCH(QString, firmware);
    QFETCH(int, leitora);
    QFETCH(int, comandos);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    CamposDescoberta d = Unidade01234();
    d.firmware = firmware;
    ListaUnidade(janela, d);
    ComboBox2(*janela)->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < leitora; ++i)
        QTest::keyClick(ComboBox2(*janela), Qt::Key_Down);
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);

    // The expected queue is built separately from the same fixed clock. Its first command carries
    // that clock as day, month, two-digit year, hour, minute and second: 14 12 25 07 45 09.
    const QStringList esperados = MontaFilaConfiguracao(RelogioFixo(), firmware, leitora);
    QCOMPARE(esperados.size(), comandos);
    QCOMPARE(esperados.first(), u"$RSD14122507450901#"_s);
    QVERIFY(janela->Execucao().Configurando());
    QVERIFY(ProgressBar2(*janela)->isVisible());
    QVERIFY(!Button7(*janela)->isVisible() && !ComboBox2(*janela)->isVisible());

    // Bar values are sampled after the first send and after each answer.
    QList<int> barra{ProgressBar2(*janela)->value()};
    // Only comandos-1 answers are given here. Each answer sends the next command, so the loop ends
    // with every command sent and the run still waiting for the last answer.
    for (int i = 1; i < comandos; ++i) {
        QCOMPARE(janela.textosEnviados().size(), i); // one command per answer
        janela.recebe(IPUnidade, u"@OK"_s);
        barra << ProgressBar2(*janela)->value();
    }
    QCOMPARE(janela.textosEnviados(), esperados);
    for (const Envio &e : *janela.envios)
        QCOMPARE(e.host, IPUnidade);
    // The bar counts sent commands but stops at 13. So 14 commands give 1 to 13 and then 13 again,
    // and 15 commands add one more 13.
    QList<int> esperada;
    for (int k = 1; k <= comandos; ++k)
        esperada << std::min(k, 13);
    QCOMPARE(barra, esperada);

    janela.recebe(IPUnidade, u"@OK"_s); // the last answer ends the run
    QVERIFY(!janela->Execucao().Configurando());
    QVERIFY(!ProgressBar2(*janela)->isVisible());
    QVERIFY(Button7(*janela)->isVisible() && ComboBox2(*janela)->isVisible());
    QVERIFY(janela.linhasLog().isEmpty()); // nothing of the unit's answers was logged
    // After the run the same @OK is an ordinary datagram: it is logged and sends nothing.
    janela.recebe(IPUnidade, u"@OK"_s);
    QCOMPARE(janela.linhasLog(), QStringList{u"192.168.0.20:38: @OK"_s});
    QCOMPARE(janela.textosEnviados().size(), comandos);
}

// During a run only the target unit's datagrams move it on; datagrams from other senders go
// through the usual handling.
void TstConfiguracao::execucaoIgnoraOutrosRemetentes()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    QCOMPARE(janela.textosEnviados().size(), 1);

    // Another host's datagrams are dispatched as outside a run: logged, or listed, never answers.
    janela.recebe(u"192.168.0.99"_s, u"@RSDOK"_s);
    janela.recebe(u"192.168.0.99"_s, RespostaSerie(u"00099"_s));
    QCOMPARE(janela.textosEnviados().size(), 1);
    QCOMPARE(janela.linhasLog(), QStringList{u"192.168.0.99:38: @RSDOK"_s});
    // The other host's discovery reply is listed after the unit.
    QCOMPARE(ComboBox1(*janela)->count(), 2);

    // The unit's own discovery reply is listed and counts as its answer.
    janela.recebe(IPUnidade, RespostaDescoberta(Unidade01234()));
    QCOMPARE(ComboBox1(*janela)->count(), 3);
    QCOMPARE(janela.textosEnviados().size(), 2);
    // An empty datagram from the unit advances the run too, and is not logged.
    janela.recebe(IPUnidade, QByteArray());
    QCOMPARE(janela.textosEnviados().size(), 3);
    QCOMPARE(janela.linhasLog().size(), 1);
}

void TstConfiguracao::execucaoMantemDestino()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    janela.recebe(u"192.168.0.30"_s, RespostaSerie(u"00030"_s));
    ListaUnidade(janela);
    QTest::keyClick(ComboBox1(*janela), Qt::Key_Down);
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    // A manual command to another unit in between does not redirect the run.
    QTest::keyClick(ComboBox1(*janela), Qt::Key_Up);
    Edit1(*janela)->setText(u"$XYZ#"_s);
    QTest::mouseClick(Button3(*janela), Qt::LeftButton);
    QCOMPARE(janela.envios->back().host, u"192.168.0.30"_s);
    janela.recebe(IPUnidade, u"@RSDOK"_s);
    QCOMPARE(janela.envios->back().host, IPUnidade);
    // Three sends: the run's first command, the manual one, and the run's second command.
    QCOMPARE(janela.envios->size(), size_t(3));
}

// The G3 part of firmware 01G3 fails to convert. This stops the start before anything is queued or
// sent, and the run's controls stay as they are outside a run.
void TstConfiguracao::firmwareInvalidoNaoDeixaExecucao()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    CamposDescoberta d = Unidade01234();
    d.firmware = u"01G3"_s;
    ListaUnidade(janela, d);
    ObservadorCaixas observador;
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), QStringList{u"''G3'' is not a valid integer value."_s});
    QVERIFY(janela.envios->empty());
    QVERIFY(!janela->Execucao().Configurando());
    QVERIFY(janela->Execucao().FilaComandos().isEmpty());
    QVERIFY(Button7(*janela)->isVisible() && !ProgressBar2(*janela)->isVisible());
    // The next datagram is logged as usual, not swallowed as an answer.
    janela.recebe(IPUnidade, u"@X"_s);
    QCOMPARE(janela.linhasLog(), QStringList{u"192.168.0.20:38: @X"_s});
}

// A refused first send ends the run at once. The box shows the socket error text with a full stop
// added, and Button7 comes back in place of the bar.
void TstConfiguracao::primeiroEnvioRecusadoEncerraExecucao()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    janela.recusaEnvios(u"Socket Error # 101\nNetwork is unreachable"_s);
    ObservadorCaixas observador;
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    QCOMPARE(observador.textos(), QStringList{u"Socket Error # 101\nNetwork is unreachable."_s});
    QVERIFY(!janela->Execucao().Configurando());
    QVERIFY(Button7(*janela)->isVisible() && !ProgressBar2(*janela)->isVisible());
}

// A row value of 1 refuses the second command. A value of -1 is turned into the last index of the
// queue read at the start of the run.
void TstConfiguracao::envioRecusadoNaExecucaoEncerraExecucao_data()
{
    QTest::addColumn<int>("recusado"); // the place in the queue of the command refused; -1 the last

    QTest::newRow("segundo comando") << 1;
    QTest::newRow("ultimo comando") << -1;
}

void TstConfiguracao::envioRecusadoNaExecucaoEncerraExecucao()
{
    QFETCH(int, recusado);

    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    ObservadorCaixas observador;
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    // The queue length gives the index of the last command for the -1 row.
    const qsizetype comandos = janela->Execucao().FilaComandos().size();
    if (recusado < 0)
        recusado = int(comandos) - 1;
    // recusado-1 answers leave exactly recusado commands sent, so the next answer triggers the
    // command to refuse. For row 1 no answer is given and one command is out.
    for (int i = 1; i < recusado; ++i)
        janela.recebe(IPUnidade, u"@OK"_s);
    QCOMPARE(janela.envios->size(), size_t(recusado));

    // The cable pulled: the answer comes, the next command is refused.
    janela.recusaEnvios(u"Socket Error # 101\nNetwork is unreachable"_s);
    janela.recebe(IPUnidade, u"@OK"_s);
    // The run has ended as a refused first send ends it, and its box is not opened inside the
    // datagram's handling but after it.
    QVERIFY(!janela->Execucao().Configurando());
    QVERIFY(janela->Execucao().FilaComandos().isEmpty());
    QVERIFY(Button7(*janela)->isVisible() && ComboBox2(*janela)->isVisible() && !ProgressBar2(*janela)->isVisible());
    QVERIFY(observador.vistas.empty());
    // QTRY runs the event loop, so the box shows up only after the datagram's handler has
    // returned.
    QTRY_COMPARE(observador.vistas.size(), size_t(1));
    QCOMPARE(observador.vistas.front().titulo, u"RADOzodiri 1.6"_s);
    QCOMPARE(observador.vistas.front().texto, u"Socket Error # 101\nNetwork is unreachable."_s);
    QCOMPARE(observador.vistas.front().icone, QMessageBox::Critical);

    // The unit's next datagram is no answer to the command never sent: logged, and nothing sent.
    janela.recusaEnvios(QString());
    janela.recebe(IPUnidade, u"@PECOK"_s);
    QCOMPARE(janela.linhasLog(), QStringList{u"192.168.0.20:38: @PECOK"_s});
    QCOMPARE(janela.envios->size(), size_t(recusado));
    QCOMPARE(observador.vistas.size(), size_t(1));
}

// Closing the window in the middle of a run stops the re-search timer that @TIPOK started, and a
// later answer sends nothing.
void TstConfiguracao::fecharDuranteExecucaoNaoEnviaMais()
{
    JanelaTeste janela;
    QVERIFY(janela.ativa());
    ListaUnidade(janela);
    QTest::mouseClick(Button7(*janela), Qt::LeftButton);
    janela.recebe(IPUnidade, u"@TIPOK"_s); // also starts the re-search timer
    QVERIFY(Timer1(*janela)->isActive());
    const size_t enviados = janela.envios->size();
    QVERIFY(janela->close());
    QVERIFY(!Timer1(*janela)->isActive());
    janela.recebe(IPUnidade, u"@OK"_s);
    QCOMPARE(janela.envios->size(), enviados);
}

QTEST_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
