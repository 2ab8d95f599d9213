// "apply": a site's plan, every unit at once, checked whole before and confirmed by a search after.

#include "cli/apply.h"

#include "cli/aguarda.h"
#include "cli/avisosrede.h"
#include "cli/faltasplano.h"
#include "cli/progresso.h"
#include "cli/relatorioplano.h"
#include "cli/saida.h"
#include "cli/search.h"
#include "cli/sinais.h"
#include "motor/aplicacao.h"
#include "motor/interrupcao.h"
#include "relato/registro.h"
#include "relato/textofaixa.h"
#include "relato/textofalhas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

// The context of this file's texts for translation.
struct Apply
{
    // Gives Apply a static tr(), so every text below is translated under the context Apply.
    Q_DECLARE_TR_FUNCTIONS(Apply)
};

// Reads the options, then exactly one PLAN, then --record, the adapter, --wait and --retries, then
// the ranges. The first fault sets leitura.erro and ends the reading. Nothing is sent, and the
// plan file is read only in the --rate case below.
Leitura<PedidoApply> LeApply(const QStringList &argumentos)
{
    Leitura<PedidoApply> leitura;
    // Options whose second member is empty take no value, while --record takes FILE; OpcoesFaixa
    // appends the range options that LeFaixas reads at the end.
    Opcoes opcoes(QList<Opcao>{{u"dry-run"_s, {}, Apply::tr("print the changes the plan makes, and send nothing but the search")},
                               OpcaoAdaptador(),
                               OpcaoEspera(Apply::tr("wait MS milliseconds for the searches and for each answer (default %1)").arg(EsperaPadraoMs)),
                               OpcaoTentativas(Apply::tr("re-send an unanswered command N times (default: for up to %1 x --wait)").arg(PrazoReenvio::TetosPorComando)),
                               {u"json"_s, {}, Apply::tr("print one JSON array with a result per unit and setting")},
                               {u"provision"_s, {}, Apply::tr("then give each unit the default set-up with the reader of its row")},
                               {u"record"_s, u"FILE"_s, Apply::tr("write the site's record, a CSV line per unit, to FILE at the end")}}
                  + OpcoesFaixa());
    // When LeOpcoes refuses the arguments, the reading goes back as it filled it, without any of
    // the checks below.
    if (!LeOpcoes(opcoes, argumentos, leitura, u"apply"_s, u"PLAN"_s,
                  Apply::tr("Gives the units of a site their settings from PLAN, a CSV file (\"-\" for stdin) whose\n"
                            "header (the first line with a serial column) names the columns as \"search --csv\" does or\n"
                            "as the window labels its boxes (IP Local...), in any case, with or without accents: serial\n"
                            "(required) picks the unit; name, ip, server, gateway, mask, in_port and out_port give the\n"
                            "wanted values; model, firmware, mac, memory, a record's columns and columns headed \"#\" are\n"
                            "ignored; an empty cell leaves that setting alone. Addresses a spreadsheet saved as numbers\n"
                            "(10100100100) are restored and said; a spreadsheet's error (Err:502, #N/A) is refused.\n"
                            "The whole plan is checked against a search before anything else is sent, and refused with\n"
                            "every reason (exit code 2). Then every unit at once: its ip first (by broadcast when its\n"
                            "address is shared), then the other settings to its new address, each acknowledged or\n"
                            "re-sent; a final search confirms every setting. One line per unit and setting, or JSON.\n"
                            "A column \"reader\" names each unit's reader type (the names of provision --reader); with\n"
                            "--provision a unit whose settings are confirmed then gets the default set-up with it, at its\n"
                            "new address, every unit at once (a row without a reader gets none). --record FILE (.csv,\n"
                            ".txt or no extension) writes, at the end and also when units failed, one CSV line per unit\n"
                            "in UTF-8 with a byte-order mark: the columns of search --csv as the last search saw it, the\n"
                            "serial first, then reader, result, setup, checked_at and utc_offset; it is a plan too.\n"
                            "Units behind a router, which no broadcast reaches: the plan's \"# range RANGE\" lines above\n"
                            "its header (the site window saves its ranges so), --range and --range-file (as search takes\n"
                            "them), at most 65536 addresses in all, are swept by the first search too. Such a unit takes\n"
                            "every command at its own address and is confirmed by asking it there, at its old and new\n"
                            "address; its address may change within its network only, and its gateway not at all, or the\n"
                            "plan is refused before anything is sent. The report, the JSON and the record then say how\n"
                            "each unit was reached (\"reached\").\n"
                            "Exit code 0 only when every planned change is confirmed (and every set-up completed);\n"
                            "applying the same plan again changes nothing.")))
        return leitura;
    PedidoApply &p = leitura.pedido;
    // No positional argument asks for the PLAN; two or more name the second, so "apply a.csv
    // b.csv" is refused with unexpected "b.csv".
    if (opcoes.argumentos().size() != 1) {
        leitura.erro = opcoes.argumentos().isEmpty() ? Apply::tr("apply needs the PLAN file (or - for stdin)")
                                                     : Apply::tr("unexpected argument \"%1\"").arg(opcoes.argumentos().at(1));
        return leitura;
    }
    p.arquivoPlano = opcoes.argumentos().first();
    p.simulacao = opcoes.tem(u"dry-run"_s);
    p.json = opcoes.tem(u"json"_s);
    p.provisiona = opcoes.tem(u"provision"_s);
    if (const std::optional<QString> registro = opcoes.valor(u"record"_s)) {
        if (registro->isEmpty()) {
            leitura.erro = Apply::tr("--record needs the name of a file");
            return leitura;
        }
        // The record is CSV text: under a workbook's name (site.xlsx) a spreadsheet would refuse to
        // open it. Said before anything is sent.
        const QString extensao = QFileInfo(*registro).suffix().toLower();
        if (!extensao.isEmpty() && extensao != u"csv" && extensao != u"txt") {
            leitura.erro = Apply::tr("--record %1: the record is CSV text; give it a name ending in .csv (or .txt), which a "
                                     "spreadsheet opens as CSV")
                               .arg(*registro);
            return leitura;
        }
        p.registro = *registro;
    }
    // Stays 0 when --retries is absent; pedeTentativas then gets nullopt rather than 0, so an
    // absent option is not taken as a count of zero.
    int tentativas = 0;
    // The && chain reads each setting only when the one before it was accepted, so leitura.erro
    // holds the first fault and the ranges are not read after one.
    if (LeAdaptador(opcoes, p.adaptador, leitura) && LeNumero(opcoes, u"wait"_s, 1, MaiorEsperaMs, p.esperaMs, leitura)
        && LeNumero(opcoes, u"retries"_s, 0, MaisTentativas, tentativas, leitura)) {
        p.pedeTentativas(opcoes.tem(u"retries"_s) ? std::optional(tentativas) : std::nullopt);
        // --rate alone paces the plan's own "# range" lines, which only the plan says: it is read
        // now, and the run takes what was read (stdin cannot be read twice). A plan that cannot be
        // read, or has no such line, leaves --rate without a sweep, refused as always.
        bool faixasNoPlano = false;
        // Only --rate with neither --range nor --range-file needs the plan now, to learn whether
        // the plan's own "# range" lines give --rate something to pace.
        if (opcoes.tem(u"rate"_s) && !opcoes.tem(u"range"_s) && !opcoes.tem(u"range-file"_s)) {
            QString erro;
            // A file that cannot be read leaves conteudoPlano empty and its error unsaid here;
            // ExecutaApply reads it again and reports the failure then.
            if (std::optional<QByteArray> conteudo = LeArquivoPlano(p.arquivoPlano, erro)) {
                QList<FaltaPlano> faltas;
                // The faults found here are dropped: the plan is checked whole by ConferePlano
                // when the command runs.
                const std::optional<TabelaPlano> tabela = LeTabelaPlano(*conteudo, faltas);
                faixasNoPlano = tabela && !tabela->faixas.isEmpty();
                // The bytes move into the request, so ExecutaApply checks exactly what was read
                // here.
                p.conteudoPlano = std::move(conteudo);
            }
        }
        // faixasNoPlano tells LeFaixas whether --rate alone has a sweep to pace; it is false also
        // when the plan could not be read.
        LeFaixas(opcoes, p.faixa, p.taxa, leitura, faixasNoPlano);
    }
    return leitura;
}

std::optional<QByteArray> LeArquivoPlano(const QString &caminho, QString &erro)
{
    QFile arquivo;
    // The comma operator names the file before opening it, so both branches are one expression
    // that yields open's result.
    const bool aberto = caminho == u"-" ? arquivo.open(stdin, QIODevice::ReadOnly)
                                        : (arquivo.setFileName(caminho), arquivo.open(QIODevice::ReadOnly));
    if (!aberto) {
        erro = Apply::tr("cannot read the plan %1: %2").arg(caminho, arquivo.errorString());
        return std::nullopt;
    }
    return arquivo.readAll();
}

// Initialising a PedidoAplicacao from the PedidoApply copies only the engine's part; the file
// name, adapter, json and record stay behind.
std::optional<PedidoAplicacao> PedidoDoPlano(const PedidoApply &pedido, const Plano &plano, QString &erro)
{
    PedidoAplicacao motor = pedido;
    motor.plano = plano;
    // JuntaFaixasPlano adds the plan's ranges to those of the options in motor.faixa, and returns
    // the fault, if any, that refuses the whole.
    if (const std::optional<FaltaFaixa> f = JuntaFaixasPlano(motor.faixa, plano.faixas)) {
        erro = TextoFaltaFaixa(*f, pedido.arquivoPlano == u"-" ? Apply::tr("the plan on stdin") : pedido.arquivoPlano);
        return std::nullopt;
    }
    return motor;
}

namespace {

// Redraws at most this often, as "provision" does.
constexpr int IntervaloQuadroMs = 100;

// How each unit was reached is said only when a range was swept (given or the plan's own): an apply
// without one prints what it always printed.
void Relata(const std::vector<AndamentoUnidade> &andamentos, const PedidoApply &pedido, bool comAlcance, bool interrompido)
{
    // JSON is one indented document for the whole run; text is one EscreveLinha per unit and
    // setting.
    if (pedido.json)
        EscreveSaida(
            QString::fromUtf8(QJsonDocument(JsonRelatorio(andamentos, pedido.simulacao, interrompido, comAlcance)).toJson()));
    else
        for (const QString &linha : LinhasRelatorio(andamentos, pedido.simulacao, interrompido, comAlcance))
            EscreveLinha(linha);
}

} // namespace

void GravaRegistroApply(const QString &caminho, const std::vector<AndamentoUnidade> &andamentos, bool interrompido, bool comAlcance)
{
    if (QString erro; !GravaRegistro(caminho, andamentos, interrompido, erro, comAlcance))
        throw Erro(Apply::tr("cannot write the record %1: %2").arg(caminho, erro));
}

// Reads and checks the plan, opens the link and runs the engine until it ends, then reports. Exit
// code 2 means a refused plan or a local failure, 128 + the signal means an interruption, 1 means
// a unit that did not end as planned (in a dry run, one not found), and 0 means success.
CodigoSaida ExecutaApply(const PedidoApply &pedido)
{
    QList<FaltaPlano> erros;
    QList<FaltaPlano> avisos;
    QString erro;
    // Takes the bytes LeApply read when it read the plan; otherwise reads the plan now, and a file
    // that cannot be read raises Erro.
    const std::optional<QByteArray> conteudo = pedido.conteudoPlano ? pedido.conteudoPlano : LeArquivoPlano(pedido.arquivoPlano, erro);
    if (!conteudo)
        throw Erro(erro);
    // A plan with faults yields nothing and fills erros; avisos may hold warnings even for a plan
    // that is accepted.
    const std::optional<Plano> plano = ConferePlano(*conteudo, erros, &avisos);
    // Prints the header and then each fault, indented by two spaces, on stderr, and gives exit
    // code 2. It serves the faults of the reading, of the ranges and of the engine's check alike.
    auto recusa = [&](const QStringList &faltas) {
        EscreveErro(Apply::tr("the plan is refused, nothing was changed:"));
        for (const QString &falta : faltas)
            EscreveErroTexto(u"  "_s + falta + u'\n');
        return CodigoSaida::ErroLocal;
    };
    auto textos = [](const QList<FaltaPlano> &faltas) {
        QStringList t;
        for (const FaltaPlano &f : faltas)
            t << TextoFaltaPlano(f);
        return t;
    };
    if (!plano)
        return recusa(textos(erros));
    // The plan's ranges with the options', before anything is sent.
    std::optional<PedidoAplicacao> pedidoAplicacao = PedidoDoPlano(pedido, *plano, erro);
    if (!pedidoAplicacao)
        return recusa({erro});
    // Decided after the merge, so a plan whose only ranges are its own "# range" lines still
    // counts as swept.
    const bool comAlcance = !pedidoAplicacao->faixa.vazia();
    // Warnings are said only for a plan that passed both checks, and before the link is opened.
    for (const FaltaPlano &aviso : avisos)
        EscreveErro(TextoFaltaPlano(aviso));

    const std::unique_ptr<EnlaceUdp> enlace = AbreEnlace(pedido.adaptador);
    Interrupcao interrupcao;
    AcompanhaInterrupcao(interrupcao);
    AplicacaoPlano aplicacao(*enlace, interrupcao, std::move(*pedidoAplicacao));
    // A reference into the engine, read live by desenha while the run goes on; the report reads
    // resultado.andamentos instead.
    const std::vector<AndamentoUnidade> &andamentos = aplicacao.andamentos();
    // The check's notes as the reader's above, before the run's lines.
    QObject::connect(&aplicacao, &AplicacaoPlano::confrontado, &aplicacao, [&] {
        for (const FaltaPlano &nota : aplicacao.notasPlano())
            EscreveErro(TextoFaltaPlano(nota));
    });

    // On a terminal, a line per unit that says where it stands, once the plan is checked; the
    // report follows it whole.
    const bool aoVivo = !pedido.json && !pedido.simulacao && SaidaEmTerminal();
    QuadroProgresso quadro(LinhasTerminal(), ColunasTerminal());
    QTimer redesenho;
    // Set by every unit change and cleared by each redraw, so a burst of changes within 100 ms
    // costs one redraw and a quiet stretch costs none.
    bool mudou = false;
    auto desenha = [&] {
        QStringList linhas;
        for (const AndamentoUnidade &e : andamentos)
            linhas << LinhaProgressoPlano(e);
        EscreveSaida(quadro.redesenha(linhas, LinhaTotaisPlano(andamentos)));
    };
    if (aoVivo) {
        QObject::connect(&aplicacao, &AplicacaoPlano::unidadeMudou, &aplicacao, [&] { mudou = true; });
        QObject::connect(&redesenho, &QTimer::timeout, &aplicacao, [&] {
            if (std::exchange(mudou, false))
                desenha();
        });
        // The first frame is drawn as soon as the plan is checked, whether or not a unit changed.
        // Only then does the timer start, so no frame comes before the check.
        QObject::connect(&aplicacao, &AplicacaoPlano::confrontado, &aplicacao, [&] {
            desenha();
            mudou = false;
            redesenho.start(IntervaloQuadroMs);
        });
    }
    // Runs the event loop until the engine emits terminou, and returns what the engine ended with.
    const ResultadoAplicacao resultado = Aguarda(aplicacao, &AplicacaoPlano::terminou);
    // A local failure ends the command as an error does (exit code 2), the link said as failed.
    if (resultado.falha)
        throw ErroLocal(*resultado.falha);
    // Interrupted before the plan was checked against the search: nothing is reported, and only
    // the signal's exit code is returned.
    if (resultado.interrompida && !resultado.confrontado)
        return CodigoDoSinal(SinalRecebido());
    // The engine's check against the search refused the plan: its faults are printed as the
    // reading's are, with exit code 2.
    if (resultado.planoRecusado())
        return recusa(textos(resultado.faltasPlano));
    // A dry run reports the planned changes, and gives 0 only when the search found every unit of
    // the plan, 1 otherwise.
    if (pedido.simulacao) {
        Relata(resultado.andamentos, pedido, comAlcance, false);
        EscreveErro(Apply::tr("dry run: nothing was sent but the search"));
        return resultado.todasAchadas() ? CodigoSaida::Sucesso : CodigoSaida::SemResposta;
    }
    // The timer stops first so that no redraw follows; the last frame shows every unit's final
    // state just before the report.
    if (aoVivo) {
        redesenho.stop();
        desenha();
    }

    const bool interrompido = resultado.interrompida;
    Relata(resultado.andamentos, pedido, comAlcance, interrompido);
    // Also when units failed or the run was interrupted: the record tells what is true.
    if (!pedido.registro.isEmpty())
        GravaRegistroApply(pedido.registro, resultado.andamentos, interrompido, comAlcance);
    // After the report and the record are written, an interruption still ends with 128 + the
    // signal, for example 130 after SIGINT.
    if (interrompido) {
        EscreveErro(Apply::tr("interrupted: the settings above marked confirmed or failed are final; the others are unknown"));
        return CodigoDoSinal(SinalRecebido());
    }
    // For example, 2 failed units of 5 print "2 of the plan's 5 units did not end as planned" and
    // give exit code 1.
    if (const int falhas = resultado.foraDoPlano(); falhas > 0) {
        EscreveErro(Apply::tr("%n of the plan's %1 units did not end as planned", nullptr, falhas).arg(resultado.andamentos.size()));
        return CodigoSaida::SemResposta;
    }
    return CodigoSaida::Sucesso;
}
