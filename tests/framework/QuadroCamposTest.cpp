// The field-row quadro engine on the fixture's quadro 16 catalogue (fields
// 9001-9005 in ValoresProvTec, keyed by plan situation): which fields a load
// shows, what a save writes, what it refuses, and how the quadro prints.

#include "common/BaseDados.h"
#include "common/Tabelas.h"
#include "framework/QuadroCampos.h"
#include "framework/RelQuadroCampos.h"
#include "common/TextoPdf.h"


#include <gtest/gtest.h>

using namespace qor;

namespace {

// Describes the quadro under test: its quaID, the value table, and valSituPlano as a key column
// beyond company and month.
DescritorQuadro quadro16()
{
    DescritorQuadro d;
    d.quaID = 33;
    d.tabela = QStringLiteral("ValoresProvTec");
    d.chavesExtras = {QStringLiteral("valSituPlano")};
    return d;
}

// Builds a load key for company 01001. The default month and situation N select the stored values
// most tests expect.
ChaveQuadro chave(const QDate &mes = QDate(2024, 1, 1), const QString &situacao = QStringLiteral("N"))
{
    return ChaveQuadro{QStringLiteral("01001"), mes, {situacao}, true};
}

// Lists the field ids of the loaded rows in display order.
QList<int> campos(const QuadroCampos &q)
{
    QList<int> r;
    for (const LinhaCampo &l : q.linhas())
        r << l.cmpID;
    return r;
}

// Each test works on a private copy of the fixture database. The triggers add one LogEscrita row
// per delete or insert on ValoresProvTec, in order, so a test can check exactly which rows a save
// touched.
class QuadroCamposTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.copia(qortest::fixtureDb()));
        // A second open month of the insurer, with the field that went out
        // of force at its end, and a log of every write to the value table.
        qortest::rodaSql(*base.con, QStringLiteral(
            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01001', '2023-12-01', 'Seguradora Teste S.A.');\n"
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 'N', 9005, 42);\n"
            "CREATE TABLE LogEscrita (op TEXT, cmpID INTEGER, situacao TEXT);\n"
            "CREATE TRIGGER logDel AFTER DELETE ON ValoresProvTec BEGIN INSERT INTO LogEscrita VALUES ('D', OLD.cmpID, OLD.valSituPlano); END;\n"
            "CREATE TRIGGER logIns AFTER INSERT ON ValoresProvTec BEGIN INSERT INTO LogEscrita VALUES ('I', NEW.cmpID, NEW.valSituPlano); END;\n"));
    }
    // Dumps the value table sorted by company, month, situation and field, one row per line with
    // '|' between columns, so whole-table expectations can be written as text.
    QString valores() { return qortest::linhasDoArquivo(base.path, QStringLiteral(
        "SELECT entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor FROM ValoresProvTec ORDER BY 1, 2, 3, 4")).join(QLatin1Char('\n')); }
    // Returns the logged writes in the order they happened.
    QStringList log() { return qortest::linhasDoArquivo(base.path, QStringLiteral("SELECT op, cmpID, situacao FROM LogEscrita ORDER BY rowid")); }

    qortest::CopiaBase base;
};

} // namespace

TEST_F(QuadroCamposTest, LoadsTheFieldsInForceInTheMonthWithTheValuesOfItsKeys)
{
    struct Caso {
        QDate mes;
        QString situacao;
        QList<int> campos;
        QVariant valor9001;
    } casos[] = {
        {QDate(2024, 1, 1), QStringLiteral("N"), {9001, 9002, 9003, 9004}, 1500.25},
        {QDate(2024, 1, 1), QStringLiteral("B"), {9001, 9002, 9003, 9004}, 75.5},
        {QDate(2023, 12, 1), QStringLiteral("N"), {9001, 9002, 9003, 9004, 9005}, QVariant()},
    };
    // In January 2024 field 9005 is out of force and hidden, even though SetUp stored a value for
    // it, while December 2023 shows it. Situation B loads its own value for 9001. December has no
    // stored values, so 9001 loads empty there. A fresh load is never marked as changed.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString() + " " + c.situacao.toStdString());
        QuadroCampos q(quadro16());
        q.carrega(*base.con, chave(c.mes, c.situacao));
        EXPECT_EQ(campos(q), c.campos);
        EXPECT_EQ(q.linhas().first().carregado, c.valor9001);
        EXPECT_EQ(q.linhas().first().titulo, QStringLiteral("Provisão de Sinistros a Liquidar"));
        EXPECT_TRUE(q.linhas().first().obrigatorio);
        // The fourth row, 9004, takes no decimals.
        EXPECT_EQ(q.linhas().at(3).casasDecimais, 0);
        EXPECT_FALSE(q.alterado());
    }
}

TEST_F(QuadroCamposTest, TheMarketDecidesWhetherTheQuadroAndItsVersionOfFieldsAreInForce)
{
    // The market's version of the quadro holds every field but 9004.
    qortest::rodaSql(*base.con, QStringLiteral(
        "UPDATE bib_DefCampos SET vpcVersao = 1 WHERE cmpID IN (9001, 9002, 9003);\n"
        "UPDATE bib_DefCampos SET vpcVersao = 2 WHERE cmpID = 9004;\n"
        "UPDATE QuadrosMercado SET vpcVersao = 1 WHERE quaID = 33;\n"));
    DescritorQuadro d = quadro16();
    // With versaoDoMercado set, only fields whose version equals the market's version of the
    // quadro are loaded, which drops 9004.
    d.versaoDoMercado = true;
    QuadroCampos q(d);
    q.carrega(*base.con, chave());
    EXPECT_EQ(campos(q), (QList<int>{9001, 9002, 9003}));

    // Out of force for the company's market: shown, read-only, never written.
    ChaveQuadro fora = chave();
    // A key marked out of force loads every row read-only. A change is refused with EQorError, and
    // limpa touches none of the rows.
    fora.quadroVigente = false;
    QuadroCampos r(quadro16());
    r.carrega(*base.con, fora);
    ASSERT_EQ(r.linhas().size(), 4);
    for (const LinhaCampo &l : r.linhas())
        EXPECT_TRUE(l.somenteLeitura);
    EXPECT_THROW(r.defineTexto(1, QStringLiteral("1")), EQorError);
    r.limpa();
    EXPECT_FALSE(r.alterado());
}

TEST_F(QuadroCamposTest, ASaveRewritesExactlyTheChangedRowsUnderTheKeysOfTheLoad)
{
    const QString antes = valores();
    QuadroCampos q(quadro16());
    q.carrega(*base.con, chave());
    q.defineTexto(0, QString());               // cleared: deleted, not inserted
    q.defineTexto(1, QStringLiteral("1.234,5")); // changed
    q.defineTexto(2, QStringLiteral("12,5"));    // new
    q.defineTexto(3, QString());               // empty and stays empty: untouched
    // Only the three rows whose value differs from the load are listed; the row left empty is not.
    EXPECT_EQ(q.linhasAlteradas(), (QList<int>{0, 1, 2}));
    q.grava(*base.con);

    // The log shows the write rule: a cleared row is only deleted, a changed row is deleted and
    // then inserted, and a new row is only inserted, all under the load's company, month and
    // situation. Rows of situation B, of field 9005 and of company 11001 are left alone.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("D|9001|N"), QStringLiteral("D|9002|N"), QStringLiteral("I|9002|N"),
                                  QStringLiteral("I|9003|N")}));
    EXPECT_EQ(valores(), QStringLiteral("01001|2024-01-01|B|9001|75.5\n"
                                        "01001|2024-01-01|N|9002|1234.5\n"
                                        "01001|2024-01-01|N|9003|12.5\n"
                                        "01001|2024-01-01|N|9005|42\n"
                                        "11001|2024-01-01|N|9004|12"))
        << "before:\n" << antes.toStdString();
    // Stored as numbers, whatever the locale of the text typed.
    EXPECT_EQ(qortest::linhasDoArquivo(base.path, QStringLiteral("SELECT DISTINCT typeof(vdrValor) FROM ValoresProvTec")),
              QStringList{QStringLiteral("real")});
    // After a save the written values become the new baseline, so nothing is pending.
    EXPECT_FALSE(q.alterado());
    // Nothing changed since: a second save writes nothing.
    q.grava(*base.con);
    EXPECT_EQ(log().size(), 4);

    // Apagar empties the shown fields only: the field out of force keeps its value.
    q.limpa();
    // The save after limpa deletes 9002 and 9003, the shown rows that still held values.
    q.grava(*base.con);
    EXPECT_EQ(valores(), QStringLiteral("01001|2024-01-01|B|9001|75.5\n"
                                        "01001|2024-01-01|N|9005|42\n"
                                        "11001|2024-01-01|N|9004|12"));
}

TEST_F(QuadroCamposTest, AFailureInTheMiddleOfASaveLeavesEveryStoredValueAsItWas)
{
    // The trigger aborts the insert for 9003, which comes after the writes for 9001 and 9002 in
    // the same save. The unchanged table afterwards shows the save ran as one transaction that was
    // rolled back.
    qortest::rodaSql(*base.con, QStringLiteral(
        "CREATE TRIGGER falha BEFORE INSERT ON ValoresProvTec WHEN NEW.cmpID = 9003 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;\n"));
    const QString antes = valores();
    QuadroCampos q(quadro16());
    q.carrega(*base.con, chave());
    q.defineTexto(0, QStringLiteral("1"));
    q.defineTexto(1, QStringLiteral("2"));
    q.defineTexto(2, QStringLiteral("3"));
    try {
        q.grava(*base.con);
        FAIL() << "the save should fail";
    } catch (const EQorError &e) {
        // The message says nothing was saved and carries the database's own error text.
        EXPECT_TRUE(e.message().contains(QStringLiteral("nenhuma alteração foi gravada"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("disco cheio"))) << e.message().toStdString();
    }
    EXPECT_EQ(valores(), antes);
    // No transaction is left open after the failure.
    EXPECT_FALSE(base.con->inTransaction());
    // The typed values are still pending and go in once the cause is gone.
    EXPECT_EQ(q.linhasAlteradas(), (QList<int>{0, 1, 2}));
    qortest::rodaSql(*base.con, QStringLiteral("DROP TRIGGER falha;\n"));
    q.grava(*base.con);
    EXPECT_TRUE(valores().contains(QStringLiteral("01001|2024-01-01|N|9003|3")));
}

TEST_F(QuadroCamposTest, BadInputGivesAClearMessageAndStoresNothing)
{
    struct Caso {
        const char *nome;
        int linha;
        QString texto;
        QDate mes;
        QString mensagem;
    } casos[] = {
        {"letters", 1, QStringLiteral("12a"), QDate(2024, 1, 1),
         QStringLiteral("O valor \"12a\" do campo \"Provisão de Prêmios Não Ganhos\" não é um número válido.")},
        {"two commas", 1, QStringLiteral("1,2,3"), QDate(2024, 1, 1), QStringLiteral("não é um número válido")},
        {"too large for two decimals", 1, QStringLiteral("10.000.000.000.000"), QDate(2024, 1, 1),
         QStringLiteral("é grande demais: o campo aceita até 13 dígitos antes da vírgula")},
        {"too large for a count", 3, QStringLiteral("1.000.000.000.000.000"), QDate(2024, 1, 1),
         QStringLiteral("o campo aceita até 15 dígitos")},
        {"closed month", 1, QStringLiteral("10"), QDate(2023, 11, 1),
         QStringLiteral("O mês 11/2023 não está aberto para a empresa 01001; nada foi gravado.")},
    };
    const QString antes = valores();
    // Typing and saving both sit inside the try, so a refusal from either step is caught, and the
    // table must stay unchanged. A two-decimal field takes 13 digits before the comma, and
    // 10.000.000.000.000 has 14. The count field in row 3 takes 15, and 1.000.000.000.000.000 has
    // 16. November 2023 is not an open month for 01001.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QuadroCampos q(quadro16());
        q.carrega(*base.con, chave(c.mes));
        QString mensagem;
        try {
            q.defineTexto(c.linha, c.texto);
            q.grava(*base.con);
        } catch (const EQorError &e) {
            mensagem = e.message();
        }
        EXPECT_TRUE(mensagem.contains(c.mensagem)) << mensagem.toStdString();
        EXPECT_EQ(valores(), antes);
    }
    // A value just under the limit is taken.
    QuadroCampos q(quadro16());
    q.carrega(*base.con, chave());
    // 9.999.999.999.999,99 has exactly 13 digits before the comma, so it is accepted.
    EXPECT_NO_THROW(q.defineTexto(1, QStringLiteral("9.999.999.999.999,99")));
}

TEST_F(QuadroCamposTest, FixedAndExcludedFieldsAreShownButNeverWritten)
{
    DescritorQuadro d = quadro16();
    // 9002 is fixed for every key, while 9001 is excluded only for situation N. The callback
    // receives each load's key, so the exclusion is worked out again on each load.
    d.camposSomenteLeitura = {9002};
    d.camposExcluidos = [](db::Connection &, const ChaveQuadro &k) {
        return k.extras.value(0).toString() == QStringLiteral("N") ? QSet<int>{9001} : QSet<int>{};
    };
    QuadroCampos q(d);
    q.carrega(*base.con, chave());
    EXPECT_TRUE(q.linhas().at(0).somenteLeitura);
    EXPECT_TRUE(q.linhas().at(1).somenteLeitura);
    EXPECT_FALSE(q.linhas().at(2).somenteLeitura);
    // An excluded field is read-only but still shows its stored value.
    EXPECT_EQ(q.linhas().at(0).carregado, QVariant(1500.25));
    EXPECT_THROW(q.defineTexto(1, QStringLiteral("5")), EQorError);
    EXPECT_NO_THROW(q.defineTexto(1, QStringLiteral("300"))); // its own value is no change
    // limpa skips read-only rows, so nothing is pending.
    q.limpa();
    EXPECT_EQ(q.linhasAlteradas(), QList<int>{});
    // Another key: the exclusion no longer applies.
    q.carrega(*base.con, chave(QDate(2024, 1, 1), QStringLiteral("B")));
    EXPECT_FALSE(q.linhas().at(0).somenteLeitura);
}

TEST(DescritorQuadro, TheEraOfTheMonthPicksTheQuadroAndTheNumbering)
{
    DescritorQuadro d;
    d.quaID = 211;
    // Each era gives its first month, a quaID and whether titles are numbered. A month before
    // every era keeps the descriptor's own quaID without numbering, and an era applies from its
    // first month onwards.
    d.eras = {{QDate(2013, 12, 1), 211, true}, {QDate(2016, 12, 1), 241, false}};
    struct Caso {
        QDate mes;
        int quaID;
        bool numera;
    } casos[] = {
        {QDate(2013, 11, 1), 211, false},
        {QDate(2013, 12, 1), 211, true},
        {QDate(2016, 11, 1), 211, true},
        {QDate(2016, 12, 1), 241, false},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(d.eraDoMes(c.mes).quaID, c.quaID) << c.mes.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(d.eraDoMes(c.mes).numeraTitulos, c.numera) << c.mes.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(QuadroCamposTest, AFieldKeptEmptyForTheKeysLosesItsStoredValueAtTheNextSave)
{
    base.con->execute(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                     "VALUES ('01001', '2024-01-01', 'N', 9003, 5)"));
    DescritorQuadro d = quadro16();
    // 9003 is forced empty for every key. Its row is read-only and keeps the stored 5 as loaded
    // but holds a null value, so it is pending straight after the load and the next save deletes
    // it.
    d.camposAnulados = [](db::Connection &, const ChaveQuadro &) { return QSet<int>{9003}; };
    QuadroCampos q(d);
    q.carrega(*base.con, chave());
    const LinhaCampo &l = q.linhas().at(2);
    EXPECT_TRUE(l.somenteLeitura);
    EXPECT_EQ(l.carregado, QVariant(5.0));
    EXPECT_TRUE(l.valor.isNull());
    EXPECT_EQ(q.linhasAlteradas(), QList<int>{2});
    q.grava(*base.con);
    EXPECT_FALSE(valores().contains(QStringLiteral("|9003|")));
}

TEST_F(QuadroCamposTest, ThePrintedQuadroNumbersTheFieldsStylesTheirTitlesAndMarksTheEmptyOnes)
{
    // An untitled field prints its value alone and takes no number.
    qortest::rodaSql(*base.con, QStringLiteral(
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpCasasDecimais) "
        "VALUES (9006, 'PTSemTitulo', '', 33, 'ValoresProvTec', 0, 2);\n"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES (9006, '2000-01-01', '2999-12-01', 6);\n"
        "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01001', '2024-01-01', 'N', 9006, 7);\n"));
    QuadroCampos q(quadro16());
    q.carrega(*base.con, chave());
    q.defineTexto(3, QStringLiteral("8"));
    q.grava(*base.con);

    TRptQuadroCampos rel(QStringLiteral("Quadro 16 - Cobertura"), base.con.get());
    // Prepara takes the loaded quadro and Monta lays it out as report pages, here a single one.
    ASSERT_TRUE(rel.Prepara(q));
    const report::Document doc = rel.Monta();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page &pg = doc.pages.first();

    // Titles are numbered with two digits in row order. The empty 9003 prints dashes beside an
    // italic title. The title of 9001 is bold while that of 9002 is not, values are never bold,
    // and the count prints without decimals.
    struct Caso {
        QString titulo;
        QString valor;
        bool negrito, italico;
    } casos[] = {
        {QStringLiteral("01 - Provisão de Sinistros a Liquidar"), QStringLiteral("1.500,25"), true, false},
        {QStringLiteral("02 - Provisão de Prêmios Não Ganhos"), QStringLiteral("300,00"), false, false},
        {QStringLiteral("03 - Provisão de Sinistros Ocorridos e Não Avisados"), QStringLiteral("-----"), false, true},
        {QStringLiteral("04 - Quantidade de Planos"), QStringLiteral("8"), false, false},
    };
    const QList<const report::PageItem *> titulos = pg.itemsNamed(QStringLiteral("qrTitulo"));
    const QList<const report::PageItem *> valores = pg.itemsNamed(QStringLiteral("qrValor1"));
    // There are five values but possibly only four titles: the untitled 9006 prints 7,00 with
    // either no title item or an empty one.
    ASSERT_EQ(valores.size(), 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(titulos[i]->text, casos[i].titulo);
        EXPECT_EQ(titulos[i]->font.bold(), casos[i].negrito);
        EXPECT_EQ(titulos[i]->font.italic(), casos[i].italico);
        EXPECT_EQ(valores[i]->text, casos[i].valor);
        EXPECT_FALSE(valores[i]->font.bold());
    }
    EXPECT_EQ(valores[4]->text, QStringLiteral("7,00"));
    EXPECT_TRUE(titulos.size() == 4 || titulos[4]->text.isEmpty());

    // On paper: the header, the headings and the lines.
    const QString texto = qortest::textoPdf(doc, base.dir.file(QStringLiteral("q16.pdf")));
    for (const QString &s : {QStringLiteral("Quadro 16 - Cobertura"), QStringLiteral("Nome da Conta"),
                             QStringLiteral("Valor"), QStringLiteral("01 - Provisão de Sinistros a Liquidar"),
                             QStringLiteral("1.500,25"), QStringLiteral("Seguradora Teste")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();

    // Nothing loaded: nothing to print.
    TRptQuadroCampos vazio(QStringLiteral("Quadro 16"), base.con.get());
    // A quadro that was never loaded has nothing to print, so Prepara answers false.
    EXPECT_FALSE(vazio.Prepara(QuadroCampos(quadro16())));
}
