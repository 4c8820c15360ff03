// Results and other values of the funds (75A to 75D): captions by plan type,
// the funds of each member by era, the completion of a fund's quadro with
// zeros, and offscreen the saves on a change of fund, "Apagar" deleting only
// on confirmation, and 75A reopened for another plan type showing that type.

#include "FundosFixture.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/funds/ResOutrosValores.h"
#include "quadros/funds/ui/ResOutrosValores.h"

#include <QComboBox>
#include <QPushButton>

using namespace qor;
using namespace qor::fundos;

namespace {

void digitaValor(TZORPAFloatEdit *e, const QString &texto)
{
    e->setFocus();
    e->clear();
    e->insert(texto);
}

class ResOutros : public fundostest::Base {
protected:
    void SetUp() override
    {
        quadros << QStringLiteral("247") << QStringLiteral("340") << QStringLiteral("344") << QStringLiteral("345");
        fundostest::Base::SetUp();
        // Three fields of 75A and two of 75B in force; one of 75A ended in 2023.
        sql(QStringLiteral(
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
            "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
            "(990001, 'c1', 'Resultado', 1, 247, 'ValoresResOutros', 0, 0, 0, 0, 2), "
            "(990002, 'c2', 'Taxa de administração', 2, 247, 'ValoresResOutros', 0, 0, 0, 0, 2), "
            "(990003, 'c3', 'Outras despesas', 3, 247, 'ValoresResOutros', 0, 0, 0, 0, 2), "
            "(990004, 'c4', 'Campo extinto', 4, 247, 'ValoresResOutros', 0, 0, 0, 0, 2), "
            "(990011, 'd1', 'Resultado', 1, 340, 'ValoresResOutrosFIFE', 0, 0, 0, 0, 2), "
            "(990012, 'd2', 'Despesas', 2, 340, 'ValoresResOutrosFIFE', 0, 0, 0, 0, 2);\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(990001, '2000-01-01', '2999-12-01', 1), (990002, '2000-01-01', '2999-12-01', 2), "
            "(990003, '2000-01-01', '2999-12-01', 3), (990004, '2000-01-01', '2023-12-01', 4), "
            "(990011, '2000-01-01', '2999-12-01', 1), (990012, '2000-01-01', '2999-12-01', 2);\n"));
    }
    QStringList valores(const QString &tabela = QStringLiteral("ValoresResOutros"))
    {
        return linhas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4, 5, 6").arg(tabela));
    }
};

TEST(ResOutrosValores, CaptionsFollowThePlanType)
{
    struct Caso {
        MembroResOutros membro;
        int tp;
        const char *caption;
    };
    const QList<Caso> casos{
        {MembroResOutros::Q75A, 4, "Quadro 75A - PGBL - Resultados e Outros Valores - FIE"},
        {MembroResOutros::Q75A, 17, "Quadro 75A - VRSA - Resultados e Outros Valores - FIE"},
        // The pension-side PRI keeps its caption without the blank.
        {MembroResOutros::Q75A, 16, "Quadro 75A - PRI- Resultados e Outros Valores - FIE"},
        {MembroResOutros::Q75A, 18, "Quadro 75A - PRI - Resultados e Outros Valores - FIE"},
        {MembroResOutros::Q75B, 16, "Quadro 75B - PRI- Resultados e Outros Valores - FIFE"},
        {MembroResOutros::Q75B, 9, "Quadro 75B - VRGP - Resultados e Outros Valores - FIFE"},
        {MembroResOutros::Q75C, 0, "Quadro 75C - Resultados e Outros Valores - FIE"},
        {MembroResOutros::Q75D, 0, "Quadro 75D - Resultados e Outros Valores - FIFE"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CaptionResOutros(c.membro, c.tp), QString::fromUtf8(c.caption));
}

TEST_F(ResOutros, EachMemberOffersItsFundsByEra)
{
    using namespace fundostest;
    const QString f1 = QStringLiteral("12121212000112"), f2 = QStringLiteral("13131313000113");
    sql(QStringLiteral("INSERT INTO CNPJFIE (Entcodigo, cnpjFundo, cnfFundoCotas, cnfInicioVigencia, cnfFimVigencia) VALUES "
                       "('11001', '%1', 'N', '2010-01-01', '2999-12-01'), ('11001', '%2', 'S', '2010-01-01', '2999-12-01');\n"
                       "INSERT INTO OperacaoFundos (entcodigo, mrfmesano, funcgc) VALUES ('11001', '2019-09-01', '%2');\n"
                       "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '%3');\n")
            .arg(f1, f2, kE));
    struct Caso {
        MembroResOutros membro;
        int tp;
        QDate mes;
        QStringList fundos;
        bool abre;
    };
    const QList<Caso> casos{
        // Before April 2009 the plans' funds; the window opens on those registered as funds.
        {MembroResOutros::Q75A, 18, QDate(2009, 3, 1), {kE}, true},
        {MembroResOutros::Q75A, 17, QDate(2009, 3, 1), {kA, kB}, false},
        // From then on the ordinary special funds of the type.
        {MembroResOutros::Q75A, 17, QDate(2009, 4, 1), {kA}, true},
        {MembroResOutros::Q75A, 18, QDate(2009, 4, 1), {}, false},
        // 75B: the funds of quotas of the type with their pairs.
        {MembroResOutros::Q75B, 17, QDate(2009, 4, 1), {kB}, true},
        {MembroResOutros::Q75B, 15, QDate(2009, 4, 1), {}, false},
        // 75C and 75D: the company's own funds in force, then those operated.
        {MembroResOutros::Q75C, 0, QDate(2019, 8, 1), {f1}, true},
        {MembroResOutros::Q75D, 0, QDate(2019, 8, 1), {f2}, true},
        {MembroResOutros::Q75C, 0, QDate(2019, 9, 1), {}, false},
        {MembroResOutros::Q75D, 0, QDate(2019, 9, 1), {f2}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(Descricao(c.membro).classe.toStdString() + " " + std::to_string(c.tp) + " "
                     + c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FundosResOutros(*base.con, c.membro, QStringLiteral("11001"), c.mes, c.tp), c.fundos);
        EXPECT_EQ(PossuiFundosResOutros(*base.con, c.membro, QStringLiteral("11001"), c.mes, c.tp), c.abre);
    }
}

TEST_F(ResOutros, AFundWithSomeValuesIsCompletedWithZerosAndOneWithoutStaysEmpty)
{
    using namespace fundostest;
    const DescritorQuadro d = DescritorResOutros(MembroResOutros::Q75A);
    auto chave = [](const QString &fundo, const QDate &mes) {
        return ChaveQuadro{QStringLiteral("11001"), mes, ExtrasResOutros(MembroResOutros::Q75A, QStringLiteral("11001"), 17, fundo, {})};
    };
    sql(QStringLiteral("INSERT INTO ValoresResOutros VALUES ('11001', '2024-01-01', 17, '11001', '%1', 990002, 5), "
                       "('11001', '2024-01-01', 7, '11001', '%2', 990001, 1);\n")
            .arg(kA, kB));
    EXPECT_EQ(CompletaComZeros(*base.con, d, chave(kA, QDate(2024, 1, 1))), 2);
    EXPECT_EQ(CompletaComZeros(*base.con, d, chave(kA, QDate(2024, 1, 1))), 0);
    // Another plan type's value does not count for this one.
    EXPECT_EQ(CompletaComZeros(*base.con, d, chave(kB, QDate(2024, 1, 1))), 0);
    EXPECT_EQ(valores(), (QStringList{
                             QStringLiteral("11001|2024-01-01|7|11001|%1|990001|1").arg(kB),
                             QStringLiteral("11001|2024-01-01|17|11001|%1|990001|0").arg(kA),
                             QStringLiteral("11001|2024-01-01|17|11001|%1|990002|5").arg(kA),
                             QStringLiteral("11001|2024-01-01|17|11001|%1|990003|0").arg(kA),
                         }));
    ApagaValores(*base.con, d, chave(kA, QDate(2024, 1, 1)));
    EXPECT_EQ(valores().size(), 1);
}

TEST_F(ResOutros, TypedValuesAreSavedOnAChangeOfFundAndApagarDeletesOnlyWhenConfirmed)
{
    using namespace fundostest;
    TFrmResOutrosValoresFIFE *f = TFrmResOutrosValoresFIFE::Abre(17);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 75B - VRSA - Resultados e Outros Valores - FIFE"));
    EXPECT_EQ(f->fundo(), kB);
    ASSERT_EQ(f->cmbCnpjFiqe->count(), 2);
    EXPECT_EQ(f->par(), kCotas1);
    ASSERT_EQ(f->painel()->linhas(), 2);
    digitaValor(f->painel()->edit(0), QStringLiteral("1.234,5"));
    // Picking the other fund of quotas saves what was typed for the first.
    f->cmbCnpjFiqe->setCurrentIndex(1);
    f->cmbCnpjFiqeClick();
    EXPECT_EQ(valores(QStringLiteral("ValoresResOutrosFIFE")),
              QStringList{QStringLiteral("11001|2024-01-01|17|11001|%1|%2|990011|1234.5").arg(kB, kCotas1)});
    EXPECT_TRUE(f->painel()->edit(0)->text().isEmpty());
    // Back on the first: completed with zeros.
    f->cmbCnpjFiqe->setCurrentIndex(0);
    f->cmbCnpjFiqeClick();
    EXPECT_EQ(valores(QStringLiteral("ValoresResOutrosFIFE")).size(), 2);
    EXPECT_EQ(f->painel()->edit(1)->Value(), 0.0);

    // Letters in a value: told, nothing written.
    digitaValor(f->painel()->edit(1), QStringLiteral("abc"));
    mensagens.clear();
    f->btnValidar->click();
    EXPECT_FALSE(mensagens.texts().isEmpty());
    EXPECT_EQ(valores(QStringLiteral("ValoresResOutrosFIFE")).size(), 2);
    f->btnDesfaz->click();

    // "Apagar" asks; declined nothing changes, confirmed the values go at once.
    mensagens.queueAnswer(MsgResult::No);
    f->btnApaga->click();
    EXPECT_EQ(valores(QStringLiteral("ValoresResOutrosFIFE")).size(), 2);
    mensagens.queueAnswer(MsgResult::Yes);
    f->btnApaga->click();
    EXPECT_TRUE(valores(QStringLiteral("ValoresResOutrosFIFE")).isEmpty());
    EXPECT_TRUE(f->painel()->edit(0)->text().isEmpty());
    f->Close();
    EXPECT_TRUE(valores(QStringLiteral("ValoresResOutrosFIFE")).isEmpty());
}

TEST_F(ResOutros, ReopenedForAnotherPlanTypeTheWindowShowsThatTypesFundsAndValues)
{
    using namespace fundostest;
    sql(QStringLiteral("INSERT INTO ValoresResOutros VALUES ('11001', '2024-01-01', 15, '11001', '%1', 990001, 42);\n").arg(kC));
    TFrmResOutrosValores *f = TFrmResOutrosValores::Abre(17);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fundo(), kA);
    digitaValor(f->painel()->edit(0), QStringLiteral("7"));
    TFrmResOutrosValores *g = TFrmResOutrosValores::Abre(15);
    EXPECT_EQ(g, f);
    EXPECT_EQ(f->tpCodigo(), 15);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 75A - PRSA - Resultados e Outros Valores - FIE"));
    EXPECT_EQ(f->fundo(), kC);
    EXPECT_EQ(f->painel()->edit(0)->Value(), 42.0);
    // What was typed for VRSA stayed VRSA's; PRSA's fund was completed.
    EXPECT_EQ(valores(), (QStringList{
                             QStringLiteral("11001|2024-01-01|15|11001|%1|990001|42").arg(kC),
                             QStringLiteral("11001|2024-01-01|15|11001|%1|990002|0").arg(kC),
                             QStringLiteral("11001|2024-01-01|15|11001|%1|990003|0").arg(kC),
                             QStringLiteral("11001|2024-01-01|17|11001|%1|990001|7").arg(kA),
                         }));
    // A plan type without funds opens nothing.
    EXPECT_THROW(TFrmResOutrosValores::Abre(18), EQorError);
}

} // namespace
