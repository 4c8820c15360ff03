// Services to the entry windows: market and flags, quadros in force,
// standard parameters and required-field marks.

#include "ValidacaoFixture.h"
#include "framework/Global.h"
#include "framework/PerfilEmpresa.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

// Uses the base fixture unchanged: template copy, test catalogue and a connected validation
// module.
class Servicos : public qortest::ValidacaoBase {};

TEST_F(Servicos, MarketFlagsAndCompanyKinds)
{
    // Only 10065 gets an ENTIDADES row for March 2024. 10066 has none, 90001 and the empty code
    // cover unknown companies, and 20001 comes from the template.
    con->execute(QStringLiteral("INSERT INTO ENTIDADES (entCodigo, mrfMesAno, entFinsLucrativos, pdeOperPrevidenciaBloq, "
                                "PDEOPERDPVAT) VALUES ('10065', '2024-03-01', 'N', -1, -1)"));
    struct Caso {
        const char *empresa;
        int mercado;
        quint16 flags;
        bool bloqueada, especial, semFins;
    } casos[] = {
        {"20001", 2, qor::opSeguros, false, false, false},
        {"10065", 1, quint16(qor::opPrevidencia | qor::opDPVAT), true, true, true},
        {"10066", 1, qor::opPrevidencia, false, false, true}, // no row: market 1 still pension
        {"90001", 0, 0, false, false, true},
        {"", -1, 0, false, false, true},
    };
    for (const Caso &c : casos) {
        // The outputs are preset to values that differ from most expected results, so each check
        // shows that the call wrote that output. For 20001, for example, f must go from 0xFFFF to
        // opSeguros and b from true to false.
        quint16 f = 0xFFFF;
        bool b = true, e = true, s = false;
        // The returned market and the four outputs are compared with the case's mercado, flags,
        // bloqueada, especial and semFins.
        const int m = dm.RetornaMercadoOperacoes(QString::fromLatin1(c.empresa), f, QDate(2024, 3, 1), b, e, s);
        EXPECT_EQ(m, c.mercado) << c.empresa;
        EXPECT_EQ(f, c.flags) << c.empresa;
        EXPECT_EQ(b, c.bloqueada) << c.empresa;
        EXPECT_EQ(e, c.especial) << c.empresa;
        EXPECT_EQ(s, c.semFins) << c.empresa;
    }
}

TEST_F(Servicos, QuadrosInForceWithTheMarketsSpecialCases)
{
    // Goes through direto because several rows are inserted in one statement. The five quadros get
    // orders 10 to 14.
    direto(QStringLiteral("INSERT INTO QUADROS (quaID, quaNum, quaOrdem, quaPlanoContas) VALUES "
                                "(37, 'Q37', 10, 0), (38, 'Q38', 11, 0), (369, 'Q369', 12, 0), (428, 'Q428', 13, 0), "
                                "(432, 'Q432', 14, 0)"));
    // Both markets get all five quadros in force from 2000 to 2099, so any quadro missing from an
    // expected list was left out by the method itself.
    for (int mercado : {1, 3})
        for (int q : {37, 38, 369, 428, 432})
            con->execute(QStringLiteral("INSERT INTO QUADROSMERCADO (quaID, merCodigo, quaInicioVigencia, "
                                        "quaFimVigencia) VALUES (:Q, :M, '2000-01-01', '2099-12-01')"),
                         {{QStringLiteral("Q"), q}, {QStringLiteral("M"), mercado}});
    // The expected lists show the market's special cases. Market 1 with semFins false gets 222 and
    // 223 in place of 37 and 38, 428 appears only in the 2015 market 1 case, 369 and 432 depend on
    // the month, and market 2 yields the catalogue's 12 and 13.
    struct Caso {
        int mercado;
        bool semFins;
        QDate mes;
        const char *esperado;
    } casos[] = {
        {1, false, QDate(2016, 12, 1), "222,223,369,432"},
        {1, true, QDate(2016, 12, 1), "37,38,369,432"},
        {3, true, QDate(2016, 11, 1), "37,38"},
        {3, true, QDate(2016, 12, 1), "37,38,369,432"},
        {3, true, QDate(2015, 2, 1), "37,38,369"},
        {1, true, QDate(2015, 3, 1), "37,38,369,428"},
        {1, true, QDate(2011, 1, 1), "37,38,369"},
        {2, false, QDate(2024, 3, 1), "12,13"},
    };
    for (const Caso &c : casos) {
        // The list is seeded with a stray entry, so the exact match shows the call replaces the
        // contents instead of appending.
        QStringList l{QStringLiteral("lixo")};
        // The operation flags follow the market: insurance for market 2, pension for the others.
        dm.CarregaQuadrosVigentes(c.mercado, c.mercado == 2 ? qor::opSeguros : qor::opPrevidencia, l, c.semFins,
                                  c.mes);
        EXPECT_EQ(l.join(QLatin1Char(',')), QString::fromLatin1(c.esperado))
            << c.mercado << " " << c.mes.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Servicos, StandardParameters)
{
    TParametros p;
    // SOBRA is defined beforehand so the test can show that InicializaParametros drops parameters
    // it does not set.
    p.Define(QStringLiteral("SOBRA"), 1);
    // The 15th of February becomes MRFMESANO 2024-02-01. mrfMesAnoPLA becomes December 2023 here
    // and June 2024 for August, as the second call checks.
    dm.InicializaParametros(QStringLiteral("20001"), &p, QDate(2024, 2, 15));
    EXPECT_FALSE(p.Existe(QStringLiteral("SOBRA")));
    EXPECT_EQ(p.Valor(QStringLiteral("ENTCODIGO")).toString(), QStringLiteral("20001"));
    EXPECT_EQ(p.Valor(QStringLiteral("MRFMESANO")).toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(p.Valor(QStringLiteral("mrfMesAnoPLA")).toDate(), QDate(2023, 12, 1));
    EXPECT_EQ(p.Valor(QStringLiteral("MRFMESANOCIRCULANTEANTERIOR")).toDate(), QDate(2023, 12, 1));
    EXPECT_TRUE(p.Valor(QStringLiteral("permiteBloq")).isNull());
    EXPECT_EQ(p.Valor(QStringLiteral("valSituPlano")).toString(), QStringLiteral("N"));
    // The in-force quadros are substituted as a comma list followed by one blank.
    EXPECT_EQ(p.SubstituiParametros(*con, QStringLiteral(":XQUADROSVIGENTES")), QStringLiteral("12,13 "));
    dm.InicializaParametros(QStringLiteral("20001"), &p, QDate(2024, 8, 1));
    EXPECT_EQ(p.Valor(QStringLiteral("mrfMesAnoPLA")).toDate(), QDate(2024, 6, 1));
}

TEST_F(Servicos, RequiredFieldMarks)
{
    // VALE is required for entry (2), tracked and in force, and its name is
    // unique; VALC is required only by the checks (1).
    dm.InicializaParametros(QStringLiteral("20001"), nullptr, QDate(2024, 3, 1));
    // The query has to be open before MarcaCamposObrigatorios, because the marks are set on its
    // fields.
    qor::db::Query q(con.get());
    q.setSql(QStringLiteral("SELECT * FROM TESTEVAL"));
    q.open();
    // Quadro 12 leaves VALE unmarked and quadro 13 marks it, so the marks depend on the quadro
    // passed.
    dm.MarcaCamposObrigatorios(q, 12);
    EXPECT_FALSE(q.field(QStringLiteral("VALE")).required());
    dm.MarcaCamposObrigatorios(q, 13);
    EXPECT_TRUE(q.field(QStringLiteral("VALE")).required());
    // Marking also sets the display label to the field's title.
    EXPECT_EQ(q.field(QStringLiteral("VALE")).displayLabel(), QStringLiteral("Valor E"));
    EXPECT_FALSE(q.field(QStringLiteral("VALC")).required());

    // In edit state DesmarcaCamposObrigatorios leaves the marks alone. After cancel it clears them
    // and puts the field name back as the label.
    q.edit();
    dm.DesmarcaCamposObrigatorios(q); // editing: unchanged
    EXPECT_TRUE(q.field(QStringLiteral("VALE")).required());
    q.cancel();
    dm.DesmarcaCamposObrigatorios(q);
    EXPECT_FALSE(q.field(QStringLiteral("VALE")).required());
    EXPECT_EQ(q.field(QStringLiteral("VALE")).displayLabel(), QStringLiteral("VALE"));

    // A second field of the same name makes the tracked one unmarked.
    con->execute(QStringLiteral("INSERT INTO BIB_DEFCAMPOS (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpObrigatorio) "
                                "VALUES (200, 'VALE', 'Outro', 99, 'OUTRA', 0)"));
    dm.InicializaParametros(QStringLiteral("20001"), nullptr, QDate(2024, 3, 1));
    dm.MarcaCamposObrigatorios(q, 13);
    EXPECT_FALSE(q.field(QStringLiteral("VALE")).required());
}

} // namespace
