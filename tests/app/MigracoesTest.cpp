// The value-table indexes that the start-up gives older databases.

#include "AppTestUtil.h"
#include "app/Migracoes.h"
#include "common/BaseDados.h"
#include "common/Servidor.h"
#include "platform/ServerDatabase.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::app;

namespace {

// Index name -> its columns in order, for the *_campo indexes of the file.
QMap<QString, QStringList> indicesCampo(db::Connection &c)
{
    QMap<QString, QStringList> r;
    const db::Rows nomes = c.selectNative(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%\\_campo' ESCAPE '\\'"));
    for (const auto &l : nomes.rows) {
        const QString nome = l.value(0).toString();
        QStringList cols;
        for (const auto &k : c.selectNative(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                            {nome})
                 .rows)
            cols << k.value(0).toString().toLower();
        r.insert(nome.toLower(), cols);
    }
    return r;
}

int versaoEsquema(db::Connection &c)
{
    return c.selectNative(QStringLiteral("PRAGMA schema_version")).rows.value(0).value(0).toInt();
}

} // namespace

TEST(IndicesValores, ColunasDoIndice)
{
    const QString ent = QStringLiteral("entCodigo"), mes = QStringLiteral("mrfMesAno"), cmp = QStringLiteral("cmpID");
    struct Caso {
        const char *tabela;
        QStringList chave, colunas;
        const char *esperado;
    } casos[] = {
        // Other key columns before the field: the field moves up, the value
        // comes along.
        {"ValoresMovRamos", {ent, mes, QStringLiteral("ramCodigo"), QStringLiteral("graCodigo"), cmp},
         {ent, mes, QStringLiteral("ramCodigo"), QStringLiteral("graCodigo"), cmp, QStringLiteral("vdrValor")},
         "CREATE INDEX ValoresMovRamos_campo ON ValoresMovRamos (entCodigo, mrfMesAno, cmpID, ramCodigo, graCodigo, "
         "vdrValor)"},
        // A value column of another name: the index without it.
        {"ValoresSinPremProjetados", {ent, mes, QStringLiteral("RegOperacao"), cmp},
         {ent, mes, QStringLiteral("RegOperacao"), cmp, QStringLiteral("sppValor")},
         "CREATE INDEX ValoresSinPremProjetados_campo ON ValoresSinPremProjetados (entCodigo, mrfMesAno, cmpID, "
         "RegOperacao)"},
        // The key already leads with the field.
        {"ValoresCACred1", {ent, mes, cmp}, {ent, mes, cmp, QStringLiteral("vdrValor")}, ""},
        // No field column, or not a company-month table.
        {"ValoresAreaGeografica", {ent, mes, QStringLiteral("ufSigla"), QStringLiteral("x")}, {ent, mes}, ""},
        {"Planos", {ent, QStringLiteral("plnCodigo"), mes, cmp}, {ent, mes, cmp}, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(IndiceCampoValores(QString::fromLatin1(c.tabela), c.chave, c.colunas), QString::fromLatin1(c.esperado))
            << c.tabela;
}

// The installation template already has every index the upgrade would make,
// with the same columns: the schema and the upgrade agree.
TEST(IndicesValores, ModeloJaTemTodosEAtualizacaoNaoMexe)
{
    qortest::CopiaBase b;
    ASSERT_TRUE(b.copia(qortest::modeloInstalacao()));
    db::Connection &c = *b.con;
    const auto antes = indicesCampo(c);
    EXPECT_EQ(antes.size(), 29);
    EXPECT_EQ(antes.value(QStringLiteral("valoresmovramos_campo")),
              (QStringList{"entcodigo", "mrfmesano", "cmpid", "ramcodigo", "gracodigo", "vdrvalor"}));
    const int versao = versaoEsquema(c);
    apptest::UiGravada ui;
    ASSERT_TRUE(CreateValueIndexes(c, ui));
    EXPECT_TRUE(ui.erros.isEmpty());
    EXPECT_EQ(versaoEsquema(c), versao);
    EXPECT_EQ(indicesCampo(c), antes);
}

// A server database made from the template: the start-up finds every index
// there too (the server's catalogue, not the file's) and an older server
// database gets a missing one.
TEST(IndicesValores, BaseNoServidor)
{
    qortest::BaseServidor base;
    QOR_EXIGE_SERVIDOR(base);
    db::createServerDatabase(base.conexao(), qortest::modeloInstalacao());
    db::Connection c(base.conexao());
    c.open();
    const QString contagem = QStringLiteral("SELECT count(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                            "AND indexname LIKE '%\\_campo'");
    const int antes = c.selectNative(contagem).value(0, 0).toInt();
    EXPECT_EQ(antes, 29);
    c.executeNative(QStringLiteral("DROP INDEX valoresmovramos_campo"));
    apptest::UiGravada ui;
    ASSERT_TRUE(CreateValueIndexes(c, ui)) << ui.erros.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.erros.isEmpty());
    EXPECT_EQ(c.selectNative(contagem).value(0, 0).toInt(), antes);
}

// An older database, without the indexes and with values, gets them all at
// the first start; the second start changes nothing.
TEST(IndicesValores, BaseAntigaGanhaOsIndicesUmaVezSo)
{
    qortest::CopiaBase b;
    ASSERT_TRUE(b.copia(qortest::modeloInstalacao()));
    db::Connection &c = *b.con;
    const auto esperados = indicesCampo(c);
    ASSERT_FALSE(esperados.isEmpty());
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
        c.executeNative(QStringLiteral("DROP INDEX ") + it.key());
    c.execute(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) "
                             "VALUES ('01001', #03/01/2024#, '31', '01', 7, 12.5)"));
    ASSERT_TRUE(indicesCampo(c).isEmpty());

    apptest::UiGravada ui;
    ASSERT_TRUE(CreateValueIndexes(c, ui)) << ui.erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(indicesCampo(c), esperados);
    // The reading of one field uses it.
    const QString plano = c.selectNative(QStringLiteral("EXPLAIN QUERY PLAN SELECT vdrValor FROM ValoresMovRamos WHERE "
                                                        "entCodigo = '01001' AND mrfMesAno = '2024-03-01' AND cmpID = 7"))
                              .rows.value(0)
                              .value(3)
                              .toString();
    EXPECT_TRUE(plano.contains(QLatin1String("COVERING INDEX ValoresMovRamos_campo"))) << plano.toStdString();

    const int versao = versaoEsquema(c);
    ASSERT_TRUE(CreateValueIndexes(c, ui));
    EXPECT_EQ(versaoEsquema(c), versao);
    EXPECT_TRUE(ui.erros.isEmpty());
}

// A failure leaves the database as it was and is reported.
TEST(IndicesValores, FalhaNaoDeixaMetade)
{
    qortest::CopiaBase b;
    ASSERT_TRUE(b.copia(qortest::modeloInstalacao()));
    db::Connection &c = *b.con;
    for (const QString &nome : indicesCampo(c).keys())
        c.executeNative(QStringLiteral("DROP INDEX ") + nome);
    // An object already holding a name the upgrade needs.
    c.executeNative(QStringLiteral("CREATE TABLE ValoresZZ (entCodigo TEXT, mrfMesAno DATE, k TEXT, cmpID INTEGER, "
                                   "vdrValor DOUBLE, PRIMARY KEY (entCodigo, mrfMesAno, k, cmpID))"));
    c.executeNative(QStringLiteral("CREATE VIEW ValoresZZ_campo AS SELECT 1 AS x"));
    apptest::UiGravada ui;
    EXPECT_FALSE(CreateValueIndexes(c, ui));
    ASSERT_EQ(ui.erros.size(), 1);
    EXPECT_TRUE(ui.erros.first().startsWith(QString::fromUtf8(kMsgErroIndicesValores)));
    EXPECT_TRUE(indicesCampo(c).isEmpty());
}
