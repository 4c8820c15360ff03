// The catalogue's maintenance: period splits, automatic sum rules built and
// run, clone and create, the rolled-back query, the trace data.

#include "ValidacaoFixture.h"
#include "common/Tabelas.h"
#include "validation/ManutencaoRegras.h"
#include "validation/dmValidaRegras.h"

#include <gtest/gtest.h>

using namespace qor::validation;

namespace {

// M takes the month first and the year second, the reverse of QDate's order, and returns the first
// day of that month.
QDate M(int mes, int ano)
{
    return QDate(ano, mes, 1);
}

// periodos writes each period as MM/yyyy-MM/yyyy and joins them with spaces, so an empty list
// gives an empty string.
QString periodos(const QList<TPeriodo> &l)
{
    QStringList s;
    for (const TPeriodo &p : l)
        s << p.Inicio.toString(QStringLiteral("MM/yyyy")) + QLatin1Char('-') + p.Fim.toString(QStringLiteral("MM/yyyy"));
    return s.join(QLatin1Char(' '));
}

TEST(ListaPeriodos, SplitsIntoStretchesOfTheSameParcels)
{
    struct Caso {
        const char *nome;
        QList<TPeriodo> entrada;
        // Each case lists input periods and the stretches Separa should give. Overlapping periods
        // 2001–2005 and 2003–2010 are cut at each start and after each end into 2001–2002,
        // 2003–2005 and 2006–2010. Periods with a gap between them stay as they are, and the gap
        // is not filled.
        const char *resultado;
    } casos[] = {
        {"sobreposição", {{M(1, 2001), M(12, 2005)}, {M(1, 2003), M(12, 2010)}}, "01/2001-12/2002 01/2003-12/2005 01/2006-12/2010"},
        {"iguais", {{M(1, 2001), M(12, 2005)}, {M(1, 2001), M(12, 2005)}}, "01/2001-12/2005"},
        {"mesmo início, fins diferentes", {{M(1, 2001), M(12, 2010)}, {M(1, 2001), M(12, 2005)}},
         "01/2001-12/2005 01/2006-12/2010"},
        {"um dentro do outro", {{M(1, 2001), M(12, 2010)}, {M(1, 2003), M(12, 2004)}},
         "01/2001-12/2002 01/2003-12/2004 01/2005-12/2010"},
        {"mesmo fim", {{M(1, 2001), M(12, 2010)}, {M(1, 2005), M(12, 2010)}}, "01/2001-12/2004 01/2005-12/2010"},
        {"separados", {{M(1, 2001), M(12, 2002)}, {M(1, 2005), M(12, 2006)}}, "01/2001-12/2002 01/2005-12/2006"},
        {"um só", {{M(3, 2014), M(12, 2999)}}, "03/2014-12/2999"},
        {"nenhum", {}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TListaPeriodos l;
        for (const TPeriodo &p : c.entrada)
            l.Insere(p.Inicio, p.Fim);
        l.Separa();
        EXPECT_EQ(periodos(l.Resultado()), QString::fromLatin1(c.resultado));
    }
    // The input list is sorted by start, then end, without repeats.
    TListaPeriodos l;
    l.Insere(M(5, 2010), M(1, 2011));
    l.Insere(M(1, 2001), M(12, 2010));
    l.Insere(M(1, 2001), M(12, 2005));
    l.Insere(M(5, 2010), M(1, 2011));
    EXPECT_EQ(periodos(l.Entrada()), QStringLiteral("01/2001-12/2005 01/2001-12/2010 05/2010-01/2011"));
    // SomaMeses moves by whole months and returns the first day of the resulting month: 15 January
    // 2024 minus one gives 1 December 2023, and 31 December 2024 plus one gives 1 January 2025.
    EXPECT_EQ(SomaMeses(-1, QDate(2024, 1, 15)), QDate(2023, 12, 1));
    EXPECT_EQ(SomaMeses(1, QDate(2024, 12, 31)), QDate(2025, 1, 1));
}

// A total (VALE) of parcels VALA + VALB - VALC with validities that overlap.
class Automaticas : public qortest::ValidacaoBase {
protected:
    void SetUp() override
    {
        ValidacaoBase::SetUp();
        // Field 105 is set up as the total. Its parcels are 101 (+, 2001–2005), 102 (+, 2003–2099)
        // and 103 (-, 2003–2099). cntMaxRegID is set to 9000 so new rules are numbered from 9001.
        qortest::rodaSql(*con, QStringLiteral(
            "DELETE FROM VIGENCIACAMPOS;\n"
            "UPDATE CONSTS SET cntMaxRegID = 9000;\n"
            "INSERT INTO VIGENCIACAMPOS (cmpID, vgcInicioVigencia, vgcFimVigencia, vgcOperador, cmpNumero, CMPIDPARCELADE) VALUES "
            "(105, '2000-01-01', '2099-12-01', NULL, 5, NULL), "
            "(101, '2001-01-01', '2005-12-01', '+', 1, 105), "
            "(102, '2003-01-01', '2099-12-01', '+', 2, 105), "
            "(103, '2003-01-01', '2099-12-01', '-', 3, 105);"));
    }

    // regras lists the rules on field 105 in REGID order, each as pipe-joined columns: number,
    // kind, start, end, both expressions and right text.
    QStringList regras()
    {
        QStringList l;
        for (const auto &r : con->select(QStringLiteral("SELECT REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGEXPOP1, "
                                                        "REGEXPOP2, REGTEXTOOP2 FROM REGRAS WHERE CMPID = 105 ORDER BY REGID"))
                                 .rows) {
            QStringList c;
            for (const QVariant &v : r)
                c << v.toString();
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(Automaticas, OneRulePerStretchRebuiltInPlace)
{
    // The parcels give three stretches: 2001–2002 with VALA only, 2003–2005 with all three, and
    // 2006–2099 with VALB and VALC. That makes one rule each, 9001 to 9003.
    const QList<RegraAutomatica> feitas = ConstroiRegrasAutomaticas(*con, 105);
    ASSERT_EQ(feitas.size(), 3);
    const QStringList esperado = {
        "9001|A|2001-01-01|2002-12-01|#TESTEVAL.VALE|#TESTEVAL.VALA|Valor de Valor A",
        "9002|A|2003-01-01|2005-12-01|#TESTEVAL.VALE|#TESTEVAL.VALA + #TESTEVAL.VALB - #TESTEVAL.VALC|Valor de Valor A mais o "
        "valor de Valor B menos o valor de Valor C",
        "9003|A|2006-01-01|2099-12-01|#TESTEVAL.VALE|#TESTEVAL.VALB - #TESTEVAL.VALC|Valor de Valor B menos o valor de Valor C",
    };
    EXPECT_EQ(regras(), esperado);
    // cntMaxRegID advances to the last number used. Each built rule is linked to quadro 13 and
    // gets tolerance 0.01.
    EXPECT_EQ(valor(QStringLiteral("SELECT cntMaxRegID FROM CONSTS")).toInt(), 9003);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM QUADROSREGRAS WHERE QUAID = 13 AND REGID IN (9001, 9002, 9003)")).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT REGTOLERANCIA FROM REGRAS WHERE REGID = 9001")).toDouble(), 0.01);

    // Again on the same parcels: same numbers, nothing left superseded.
    ConstroiRegrasAutomaticas(*con, 105);
    EXPECT_EQ(regras(), esperado);

    // A parcel that starts later: the rule of the old start stays X, the new
    // start gets a fresh number; a first parcel that is subtracted keeps its
    // sign; the field's own defaults replace tolerance and periodicity.
    qortest::rodaSql(*con, QStringLiteral(
        "UPDATE VIGENCIACAMPOS SET vgcInicioVigencia = '2002-01-01' WHERE cmpID = 101;\n"
        "UPDATE VIGENCIACAMPOS SET vgcOperador = '-' WHERE cmpID = 101;\n"
        "INSERT INTO REGRASAUTOMATICAS (CMPID, REGTEMPIVOT, REGTOLERANCIA, REGPERIODICIDADE) VALUES (105, 0, 5, 3);"));
    // Parcel 101 now runs from 2002 and is subtracted. The stretches become 2002, 2003–2005 and
    // 2006–2099. Rule 9001, whose start no longer occurs, is set to kind X, and 2002 gets the new
    // number 9004. The REGRASAUTOMATICAS row supplies tolerance 5 and periodicity 3.
    ConstroiRegrasAutomaticas(*con, 105);
    const QStringList agora = regras();
    ASSERT_EQ(agora.size(), 4);
    EXPECT_TRUE(agora[0].startsWith(QLatin1String("9001|X|2001-01-01"))) << agora[0].toStdString();
    EXPECT_TRUE(agora[1].startsWith(QLatin1String("9002|A|2003-01-01|2005-12-01|#TESTEVAL.VALE|- #TESTEVAL.VALA + ")))
        << agora[1].toStdString();
    EXPECT_TRUE(agora[3].startsWith(QLatin1String("9004|A|2002-01-01|2002-12-01|#TESTEVAL.VALE|- #TESTEVAL.VALA|Menos o Valor "
                                                  "de Valor A")))
        << agora[3].toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT REGTOLERANCIA FROM REGRAS WHERE REGID = 9004")).toDouble(), 5.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT REGPERIODICIDADE FROM REGRAS WHERE REGID = 9002")).toInt(), 3);
}

TEST_F(Automaticas, ABuiltSumRuleRunsInTheValidation)
{
    // In 2024 the total VALE must equal VALB - VALC, row by row of the line.
    qortest::rodaSql(*con, QStringLiteral(
        "INSERT INTO REGRASAUTOMATICAS (CMPID, REGTEMPIVOT, REGSQLPIVOT, REGPIVOTLABEL, REGNUMCHAVESPIVOT, REGTOLERANCIA, "
        "REGPERIODICIDADE) VALUES (105, -1, 'SELECT RAMCODIGO, RAMCODIGO AS RAMO FROM TESTEVAL WHERE ENTCODIGO = :ENTCODIGO "
        "AND MRFMESANO = :MRFMESANO ORDER BY RAMCODIGO', 'Ramo', 1, 0, 1);\n"
        "UPDATE TESTEVAL SET VALE = VALB - VALC WHERE MRFMESANO = '2024-06-01';\n"
        "UPDATE TESTEVAL SET VALE = 5 WHERE MRFMESANO = '2024-06-01' AND RAMCODIGO = '02';"));
    const QList<RegraAutomatica> feitas = ConstroiRegrasAutomaticas(*con, 105);
    TdmValidaRegras compilador(con.get());
    compilador.DefineEmpresaMes(QStringLiteral("20001"), QDate(2024, 6, 1));
    QList<TdmValidaRegras::Falha> falhas;
    QList<int> numeros;
    for (const auto &r : feitas)
        numeros << r.RegId;
    // The built rules must assemble with no failure before the run uses them.
    EXPECT_EQ(compilador.MontaRegras(numeros, {}, &falhas), 0);
    EXPECT_TRUE(falhas.isEmpty());

    // June 2024 falls in the 2006–2099 stretch, which rule 9003 covers. Only key 02 is reported.
    const ResultadosValidacao r = roda(QDate(2024, 6, 1), 9003);
    EXPECT_TRUE(r.FalhasRegras.isEmpty());
    ASSERT_EQ(r.ErrosComOperandos.size(), 1u);
    EXPECT_EQ(r.ErrosComOperandos[0].Pivot.toString(), QStringLiteral("02"));
    EXPECT_EQ(r.ErrosComOperandos[0].TextoOp2, QStringLiteral("Valor de Valor B menos o valor de Valor C"));
    // The rule of an earlier stretch is not in force in June 2024.
    EXPECT_EQ(roda(QDate(2024, 6, 1), 9001).Total(), 0);
}

class Manutencao : public qortest::ValidacaoBase {};

TEST_F(Manutencao, CloneAndCreateTakeNumbersNeverGivenOut)
{
    // Setting cntMaxRegID to 9000 makes new rules start at 9001.
    con->execute(QStringLiteral("UPDATE CONSTS SET cntMaxRegID = 9000"));
    const QString fonte = valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 11")).toString();
    // Cloning the range 10 to 12 gives two rules. 9002 carries rule 11's SQL, and 9001 carries
    // rule 10's kind and texts. Clones get no quadro links.
    const QList<int> clones = ClonaRegras(*con, 10, 12);
    EXPECT_EQ(clones, (QList<int>{9001, 9002}));
    EXPECT_EQ(valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 9002")).toString(), fonte);
    EXPECT_EQ(valor(QStringLiteral("SELECT REGTIPO & REGTEXTOOP1 & REGPIVOTLABEL FROM REGRAS WHERE REGID = 9001")).toString(),
              QStringLiteral("VTotal ARamo;Grupo"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM QUADROSREGRAS WHERE REGID >= 9001")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT cntMaxRegID FROM CONSTS")).toInt(), 9002);

    // Deleting the newest rule does not give its number out again.
    con->execute(QStringLiteral("DELETE FROM REGRAS WHERE REGID = 9002"));
    // Rule 9002 was deleted, but cntMaxRegID is still 9002, so the next two numbers are 9003 and
    // 9004.
    RegrasCriadas c = CriaRegrasVazias(*con, 2, 0);
    EXPECT_EQ(c.Numeros, (QList<int>{9003, 9004}));
    EXPECT_EQ(c.Mensagem, QStringLiteral("Foram criadas regras novas a partir do Regid 9002"));
    EXPECT_EQ(valor(QStringLiteral("SELECT REGTIPO & REGVALIDAQOR & REGVALIDATRELVIK FROM REGRAS WHERE REGID = 9004")).toString(),
              QStringLiteral("VSS"));

    con->execute(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO) VALUES (101, 'V')"));
    // From 100 with 101 already taken, three rules take 100, 102 and 103, and the message lists
    // 101 as skipped.
    c = CriaRegrasVazias(*con, 3, 100);
    EXPECT_EQ(c.Numeros, (QList<int>{100, 102, 103}));
    EXPECT_EQ(c.Mensagem, QStringLiteral("Foram criados Regid's  novos não sequenciais a partir do Regid  100  excluindo-se "
                                         "registros :  101  que já estão sendo usados !"));
    const QString antes = qortest::dump(*con);
    try {
        // Starting at a number already in use throws "RegId existente !", and the comparison after
        // it expects the database dump to be unchanged.
        CriaRegrasVazias(*con, 1, 101);
        ADD_FAILURE();
    } catch (const qor::EQorError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("RegId existente !"));
    }
    EXPECT_EQ(qortest::dump(*con), antes);
}

TEST_F(Manutencao, ExecuteRunsOnlyASelectAndKeepsNothing)
{
    TParametros p;
    dm.PreparaParametros(QStringLiteral("20001"), p, QDate(2024, 3, 1));
    // Rule 10's SQL is run with the parameters for company 20001 in March 2024 and returns three
    // rows.
    const qor::db::Rows r = ExecutaConsultaRegra(*con, p, valor(QStringLiteral("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 10")).toString());
    EXPECT_EQ(r.count(), 3);
    const QString antes = qortest::dump(*con);
    // Each of these statements is expected to throw, including a SELECT that writes into a new
    // table. The dump taken before the loop must match afterwards, and no transaction may be left
    // open.
    for (const char *sql : {"DELETE FROM REGRAS", "UPDATE REGRAS SET REGTIPO = 'X'", "DROP TABLE REGRAS",
                            "SELECT * INTO COPIA FROM REGRAS"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(ExecutaConsultaRegra(*con, p, QString::fromLatin1(sql)), std::exception);
    }
    EXPECT_EQ(qortest::dump(*con), antes);
    EXPECT_FALSE(con->inTransaction());
}

TEST_F(Manutencao, QuadroLinksAndEdits)
{
    // Quadro 12 is given twice, but the rule ends up with two links, 12 and 13.
    IncluiQuadros(*con, 11, {12, 13, 12});
    EXPECT_EQ(QuadrosDaRegra(*con, 11).size(), 2);
    EXPECT_EQ(QuadrosDaRegra(*con, 11).first().Texto, QStringLiteral("Q12-Prêmios: (Seguros)"));
    ExcluiQuadros(*con, 11, {12});
    ASSERT_EQ(QuadrosDaRegra(*con, 11).size(), 1);
    EXPECT_EQ(QuadrosDaRegra(*con, 11).first().QuaId, 13);
    EXPECT_FALSE(QuadrosDisponiveis(*con, 11).isEmpty());

    // GravaRegra accepts the column name regexpop1 in lower case. Writing REGID throws EQorError.
    GravaRegra(*con, 11, {{QStringLiteral("REGWARNING"), QStringLiteral("W")}, {QStringLiteral("regexpop1"), QStringLiteral("1")}});
    EXPECT_EQ(LeRegra(*con, 11).value(QStringLiteral("REGWARNING")).toString(), QStringLiteral("W"));
    EXPECT_THROW(GravaRegra(*con, 11, {{QStringLiteral("REGID"), 5}}), qor::EQorError);
    EXPECT_EQ(NumerosRegras(*con, {QStringLiteral("S")}), (QList<int>{30}));
}

TEST_F(Manutencao, TraceListsValueRulesInForceWithTheirFields)
{
    // This setup gives VALA conversion entry 77, marks field 102 supernormal, gives fields 101 and
    // 102 the numbers 1 and 2 for all years, and points rule 10's operands at VALA and VALB.
    qortest::rodaSql(*con, QStringLiteral(
        "INSERT INTO MATRIZCONVERSAO (ITBNUMERO, CMPNOME, VTBNUM) VALUES (77, 'VALA', '1');\n"
        "UPDATE BIB_DEFCAMPOS SET cmpSupernormal = -1 WHERE cmpID = 102;\n"
        "INSERT INTO VIGENCIACAMPOS (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
        "(101, '2000-01-01', '2099-12-01', 1), (102, '2000-01-01', '2099-12-01', 2);\n"
        "UPDATE REGRAS SET REGEXPOP1 = '#TESTEVAL.VALA', REGEXPOP2 = '#TESTEVAL.VALB' WHERE REGID = 10;"));
    // For March 2024 and rule numbers 0 to 1000000, the trace gives one line per field of rule 10.
    // The left line is VALA with ItbNumero 77, and the right line is VALB with Linha "2".
    const QList<LinhaDepuracao> l = DadosDepuracao(*con, QDate(2024, 3, 1), 0, 1000000);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].RegId, 10);
    EXPECT_EQ(l[0].Regra, QStringLiteral("Total A = Total B\r\n---\r\n#TESTEVAL.VALA = #TESTEVAL.VALB\r\n---\r\n"));
    EXPECT_EQ(l[0].Posicao, QStringLiteral("Esquerda"));
    EXPECT_EQ(l[0].ItbNumero, QStringLiteral("77"));
    EXPECT_EQ(l[0].ItbNumeroNovo, QStringLiteral("----"));
    EXPECT_EQ(l[0].Linha, QString());
    EXPECT_EQ(l[1].Posicao, QStringLiteral("Direita"));
    EXPECT_EQ(l[1].Linha, QStringLiteral("2"));
    // Limiting the range to rule 11, or choosing a month outside every field's validity, gives no
    // lines.
    EXPECT_TRUE(DadosDepuracao(*con, QDate(2024, 3, 1), 11, 11).isEmpty());
    EXPECT_TRUE(DadosDepuracao(*con, QDate(2199, 3, 1), 0, 1000000).isEmpty());
}

} // namespace
