// Fields stored outside their validity, per quadro.

#include "RegrasFixture.h"

using namespace qortest;

class ForaVigencia : public RegrasBase {
protected:
    void valor(int cmp, const QString &ramo = QStringLiteral("0101"))
    {
        exec(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) "
                            "VALUES ('20001', '2015-03-01', '%1', '%2', %3, 1)")
                 .arg(ramo.left(2), ramo.mid(2))
                 .arg(cmp));
    }
    QStringList pivots(int regra)
    {
        const Execucao e = roda(regra, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
        EXPECT_TRUE(e.falha.isEmpty()) << e.falha.toStdString();
        QStringList l;
        for (const auto &c : e.chamadas)
            l << c.TextoPivot;
        l.sort();
        return l;
    }
};

TEST_F(ForaVigencia, ReportsEndedForeignAndUnknownFieldsOnce)
{
    const QDate ini(2000, 1, 1);
    campo(9101, 16, QStringLiteral("ValoresMovRamos"));                                       // in force
    campo(9102, 16, QStringLiteral("ValoresMovRamos"), QString(), 0, ini, QDate(2015, 2, 1));  // ended
    campo(9103, 16, QStringLiteral("ValoresMovRamos"), QString(), 0, ini, QDate(2015, 3, 1));  // ends on the month
    campo(9104, 16, QStringLiteral("ValoresMovRamos"), QString(), 0, QDate(2015, 4, 1), QDate(2999, 12, 1));  // not yet
    campo(9105, 16, QStringLiteral("ValoresMovRamos"), QString(), 0, ini, QDate(2014, 1, 1));  // ended, then again
    vigencia(9105, QDate(2015, 1, 1), QDate(2999, 12, 1));
    campo(9106, 16, QStringLiteral("ValoresMovRamos"), QString(), 0, ini, QDate(2014, 1, 1));  // ended
    // A field of another quadro of the group, its table named in other letters.
    exec(QStringLiteral("INSERT INTO bib_DefCampos (cmpID, quaID, tabNome) VALUES (9107, 17, 'valoresmovramos')"));
    vigencia(9107, QDate(2014, 6, 1), QDate(2999, 12, 1));
    campo(9108, 33, QStringLiteral("ValoresProvTec"));                                         // another table
    // 9109: not in the catalogue
    for (int c : {9101, 9102, 9103, 9104, 9105, 9106, 9107, 9108, 9109})
        valor(c);
    valor(9102, QStringLiteral("0202"));  // several lines, one report

    const QStringList q2 = pivots(8312);
    EXPECT_EQ(q2, (QStringList{QStringLiteral("Para cmpid: 9102"), QStringLiteral("Para cmpid: 9106"),
                               QStringLiteral("Para cmpid: 9108"), QStringLiteral("Para cmpid: 9109")}));
    // Q3's rule sees the foreign and unknown ids of the same table, not Q2's ended field.
    EXPECT_EQ(pivots(8314), (QStringList{QStringLiteral("Para cmpid: 9108"), QStringLiteral("Para cmpid: 9109")}));
    // A table without rows gives nothing.
    EXPECT_TRUE(pivots(8330).isEmpty());

    const Execucao e = roda(8312, QStringLiteral("20001"), kMes, 2, 0, QStringLiteral("C"));
    ASSERT_FALSE(e.chamadas.isEmpty());
    EXPECT_EQ(e.at(0).Mensagem, QStringLiteral("Apenas campos válidos são permitidos para esse quadro - Q2."));
    EXPECT_EQ(e.at(0).TextoOp2, QStringLiteral("O campo (cmpid) não é valido para esse quadro."));
    EXPECT_EQ(e.at(0).TextoOperador, QStringLiteral(" "));
    EXPECT_TRUE(e.at(0).TextoOp1.isEmpty());
}

TEST_F(ForaVigencia, ChangesInEquityCheckBothColumnsAndQ75DExemptsThreeIds)
{
    const QDate ini(2000, 1, 1);
    campo(9201, 37, QStringLiteral("ValoresMutacoes"), QString(), 0, ini, QDate(2999, 12, 1), QStringLiteral("0"));
    campo(9202, 37, QStringLiteral("ValoresMutacoes"), QString(), 0, ini, QDate(2999, 12, 1), QStringLiteral("-1"));
    campo(9203, 37, QStringLiteral("ValoresMutacoes"), QString(), 0, ini, QDate(2014, 12, 1), QStringLiteral("-1"));
    exec(QStringLiteral("INSERT INTO ValoresMutacoes (entCodigo, mrfMesAno, cmpID, cmpIDMutacoes, vdrValor) VALUES "
                        "('20001', '2015-03-01', 9202, 9201, 1), ('20001', '2015-03-01', 9201, 9203, 1)"));
    // 9202 in cmpid (flag -1) and 9201 in cmpIDMutacoes (flag 0) are the
    // other column's fields but in force; 9203 ended.
    EXPECT_EQ(pivots(8334), (QStringList{QStringLiteral("Para cmpidMutacao: 9203")}));

    campo(13277, 99, QStringLiteral("ValoresResOutros"));
    campo(9301, 99, QStringLiteral("ValoresResOutros"));
    for (int c : {13277, 9301})
        exec(QStringLiteral("INSERT INTO ValoresResOutrosFIF (entCodigo, mrfMesAno, entcodigofun, funcgc, cnpjFiqe, cmpID, "
                            "vdrValor) VALUES ('20001', '2015-03-01', '1', '2', '3', %1, 1)")
                 .arg(c));
    EXPECT_EQ(pivots(8349), (QStringList{QStringLiteral("Para cmpid: 9301")}));
}
