/*
 * Checks how a unit name is brought to ASCII, using Qt's data-driven tests. NomeSemAcentos drops
 * the marks that canonical decomposition separates from a letter and refuses any other non-ASCII
 * character, naming the first one it refuses through an optional out-parameter. NomeAscii also
 * folds typographic dashes, spaces, quotes and ellipsis into plain ASCII. TrocasTipograficas, put
 * into words by TextoTrocas, lists each kind of fold once.
 */
#include "cli/faltasplano.h"
#include "motor/nomeascii.h"

#include <QTest>

using namespace Qt::StringLiterals;

// QTest runs each *_data slot to fill a table, then runs its namesake once per row, fetching the
// columns by name.
class TestNomeAscii : public QObject
{
    Q_OBJECT

private slots:
    void semAcentos_data();
    void semAcentos();
    void recusado_data();
    void recusado();
    void tipografico_data();
    void tipografico();
};

void TestNomeAscii::semAcentos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("ascii");

    QTest::newRow("cedilha e til") << u"RECEPÇÃO"_s << u"RECEPCAO"_s;
    QTest::newRow("til e numero") << u"PORTÃO 2"_s << u"PORTAO 2"_s;
    QTest::newRow("agudo") << u"ESCRITÓRIO"_s << u"ESCRITORIO"_s;
    QTest::newRow("trema") << u"ÜBER"_s << u"UBER"_s;
    QTest::newRow("minusculas") << u"recepção às 8h"_s << u"recepcao as 8h"_s;
    QTest::newRow("circunflexo e enye") << u"Câmara Ñandú"_s << u"Camara Nandu"_s;
    QTest::newRow("ja ascii fica igual") << u"Portaria-1 (B) #2"_s << u"Portaria-1 (B) #2"_s;
    // A null name is accepted and comes back null, not refused.
    QTest::newRow("vazio") << QString() << QString();
    // Typed on a keyboard that sends the accent as its own character: the same name.
    QTest::newRow("ja decomposto") << u"E\u0301"_s << u"E"_s;
    // Marks that already follow C and A as separate characters are dropped as well, so decomposed
    // and precomposed spellings give one result.
    QTest::newRow("decomposto com dois acentos") << u"RECEPC\u0327A\u0303O"_s << u"RECEPCAO"_s;
    QTest::newRow("dois acentos numa letra") << u"\u1EC7"_s << u"e"_s; // ệ: e, circumflex, dot below
    // Only marks are removed and nothing is added: ADMINISTRAÇÃO 1 has 15 characters before and
    // after.
    QTest::newRow("quinze caracteres ficam quinze") << u"ADMINISTRAÇÃO 1"_s << u"ADMINISTRACAO 1"_s;
}

void TestNomeAscii::semAcentos()
{
    QFETCH(QString, nome);
    QFETCH(QString, ascii);

    // A sentinel, so the last check can prove that a successful call leaves the out-parameter
    // unwritten.
    QString recusado = u"nada"_s;
    const std::optional<QString> resultado = NomeSemAcentos(nome, &recusado);
    QVERIFY2(resultado, qPrintable(u"refused "_s + recusado));
    QCOMPARE(*resultado, ascii);
    QCOMPARE(recusado, u"nada"_s); // left alone when nothing is refused
}

void TestNomeAscii::recusado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("recusado");

    QTest::newRow("eszett") << u"STRAßE"_s << u"ß"_s;
    QTest::newRow("euro") << u"CAIXA €"_s << u"€"_s;
    QTest::newRow("o cortado") << u"ØSTER"_s << u"Ø"_s;
    QTest::newRow("travessao") << u"BLOCO — A"_s << u"—"_s;
    QTest::newRow("cjk") << u"门卫"_s << u"门"_s;
    QTest::newRow("emoji inteiro") << u"PORTA \U0001F6AA"_s << u"\U0001F6AA"_s;
    // Ç folds, so Ø is the first refused character and the one reported; the € after it is not.
    QTest::newRow("o primeiro recusado") << u"ÇØ€"_s << u"Ø"_s;
    // Only canonical decomposition: a ligature stays what it is.
    QTest::newRow("ligadura") << u"ﬁM"_s << u"ﬁ"_s;
    // Æ has no canonical decomposition either, so it is refused like the ligature.
    QTest::newRow("ae") << u"Æ"_s << u"Æ"_s;
    // Its decomposition is "=" and an overlay, not an accent on a letter.
    QTest::newRow("diferente") << u"A≠B"_s << u"≠"_s;
    // A combining mark with no letter before it is refused itself rather than dropped.
    QTest::newRow("acento sem letra") << u"\u0301A"_s << u"\u0301"_s;
    // A mark on a digit is refused too; the rows show marks dropped only after letters.
    QTest::newRow("acento sobre algarismo") << u"2\u0301"_s << u"\u0301"_s;
    // NomeSemAcentos refuses the no-break space, while NomeAscii folds it to a space, as
    // tipografico shows.
    QTest::newRow("espaco sem quebra") << u"A\u00A0B"_s << u"\u00A0"_s;
}

void TestNomeAscii::recusado()
{
    QFETCH(QString, nome);
    QFETCH(QString, recusado);

    QString qual;
    const std::optional<QString> resultado = NomeSemAcentos(nome, &qual);
    QVERIFY2(!resultado, qPrintable(resultado.value_or(QString())));
    QCOMPARE(qual, recusado);
    // The out-parameter is optional, and leaving it out must not change the answer.
    QVERIFY(!NomeSemAcentos(nome)); // without asking which
}

void TestNomeAscii::tipografico_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("ascii");
    QTest::addColumn<QStringList>("trocas");

    // What autocorrect, a paste from a web page or a word processor brings: folded, and said.
    QTest::newRow("meia-risca") << u"BLOCO A – PORTÃO"_s << u"BLOCO A - PORTAO"_s << QStringList{u"– as -"_s};
    QTest::newRow("travessao") << u"BLOCO — A"_s << u"BLOCO - A"_s << QStringList{u"— as -"_s};
    QTest::newRow("sinal de menos e hifen") << u"A−B‐C‑D"_s << u"A-B-C-D"_s << QStringList{u"− as -"_s, u"‐ as -"_s, u"‑ as -"_s};
    QTest::newRow("espaco sem quebra") << u"A\u00A0B"_s << u"A B"_s << QStringList{u"no-break space as space"_s};
    QTest::newRow("espaco estreito") << u"A\u202FB"_s << u"A B"_s << QStringList{u"narrow no-break space as space"_s};
    QTest::newRow("aspas curvas") << u"“SALA” D’ÁGUA"_s << u"\"SALA\" D'AGUA"_s
                                  << QStringList{u"“ as \""_s, u"” as \""_s, u"’ as '"_s};
    QTest::newRow("aspas angulares") << u"«A»"_s << u"\"A\""_s << QStringList{u"« as \""_s, u"» as \""_s};
    QTest::newRow("reticencias") << u"SALA…"_s << u"SALA..."_s << QStringList{u"… as ..."_s};
    // A fold repeated in the name is listed once.
    QTest::newRow("cada troca uma vez") << u"A – B – C"_s << u"A - B - C"_s << QStringList{u"– as -"_s};
    // Dropped accents are not typographic folds, so the list stays empty.
    QTest::newRow("so acentos") << u"RECEPÇÃO"_s << u"RECEPCAO"_s << QStringList();
}

void TestNomeAscii::tipografico()
{
    QFETCH(QString, nome);
    QFETCH(QString, ascii);
    QFETCH(QStringList, trocas);

    QString recusado;
    const std::optional<QString> resultado = NomeAscii(nome, &recusado);
    QVERIFY2(resultado, qPrintable(u"refused "_s + recusado));
    QCOMPARE(*resultado, ascii);
    // The folds are read from the original name, apart from NomeAscii's result.
    QCOMPARE(TextoTrocas(TrocasTipograficas(nome)), trocas);
    // What is not typographic is still refused, as NomeSemAcentos refuses it.
    QVERIFY(!NomeAscii(nome + u"€"_s, &recusado));
    QCOMPARE(recusado, u"€"_s);
}

QTEST_APPLESS_MAIN(TestNomeAscii)
#include "tst_motor_nomeascii.moc"
