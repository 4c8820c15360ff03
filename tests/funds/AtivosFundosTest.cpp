// The fund asset registers as data: each plan type's register, its pages and
// dialogs, and the funds it offers by month.

#include "FundosFixture.h"

#include "quadros/funds/AtivosFundos.h"

using namespace qor;
using namespace qor::fundos;

namespace {

struct CasoRegistro {
    MembroAtivos membro;
    const char *classe, *caption, *operacao;
    QStringList dialogos;   // shares, bonds, other
    QList<int> quadros;     // shares, bonds, other
    QStringList linhas;
    int quadroBase;
    const char *tabela = "BensVinculados";
    bool outrasSemSituacao = true;   // other applications without a situation are listed
};

QStringList dialogosDe(const char *prefixo)
{
    const QString p = QStringLiteral("TFrm") + QLatin1String(prefixo);
    return {p + QStringLiteral("AcoesDet"), p + QStringLiteral("TitulosDet"), p + QStringLiteral("OutrasDet")};
}

TEST(RegistroAtivosFundos, EachRegisterListsItsOwnRowsAndOpensItsOwnDialogs)
{
    const QStringList planos{QStringLiteral("Quadro 46  - Ações"), QStringLiteral("Quadro 47 - Titulos Públicos"),
                             QStringLiteral("Quadro 48  - Outras Aplicações")};
    const QList<CasoRegistro> casos{
        {MembroAtivos::PGBL, "TFrmAtivosFundosPGBL", "PGBL - Ativos", "4", dialogosDe("PGBL"), {55, 56, 57}, planos, 0},
        {MembroAtivos::PAGP, "TFrmAtivosFundosPAGP", "PAGP - Ativos", "5", dialogosDe("PAGP"), {55, 56, 57}, planos, 0},
        {MembroAtivos::PRGP, "TFrmAtivosFundosPRGP", "PRGP - Ativos", "6", dialogosDe("PRGP"), {55, 56, 57}, planos, 0},
        // VGBL alone leaves out the other applications without a situation.
        {MembroAtivos::VGBL, "TFrmAtivosFundosVGBL", "VGBL - Ativos", "7", dialogosDe("VGBL"), {55, 56, 57}, planos, 0,
         "BensVinculados", false},
        {MembroAtivos::VAGP, "TFrmAtivosFundosVAGP", "VAGP - Ativos", "8", dialogosDe("VAGP"), {55, 56, 57}, planos, 0},
        {MembroAtivos::VRGP, "TFrmAtivosFundosVRGP", "VRGP - Ativos", "9", dialogosDe("VRGP"), {55, 56, 57}, planos, 0},
        {MembroAtivos::VRSA, "TFrmAtivosFundosVRSA", "VRSA - Ativos", "Z", dialogosDe("VRSA"), {55, 56, 57}, planos, 0},
        {MembroAtivos::PRSA, "TFrmAtivosFundosPRSA", "PRSA - Ativos", "V", dialogosDe("PRSA"), {55, 56, 57}, planos, 0},
        {MembroAtivos::PRIPrev, "TFrmAtivosFundosPRIPREV", "PRI - Ativos", "X", dialogosDe("PRIPREV"), {55, 56, 57}, planos, 0},
        {MembroAtivos::PRIVida, "TFrmAtivosFundosPRIVI", "PRI - Ativos", "K", dialogosDe("PRIVI"), {55, 56, 57}, planos, 0},
        {MembroAtivos::Todos, "TFrmAtivosFundos", "Ativos", "0", dialogosDe(""), {346, 347, 348},
         {QStringLiteral("Quadro 46A  - Ações"), QStringLiteral("Quadro 47A - Titulos Públicos"),
          QStringLiteral("Quadro 48A  - Outras Aplicações")},
         349},
        {MembroAtivos::FIE, "TFrmAtivosFundosFIE", "Ativos", "0",
         {QStringLiteral("TFrmAcoesDetFIE"), QStringLiteral("TFrmTitulosdetFIE"), QStringLiteral("TFrmOutrasDetFIE")}, {350, 351, 352},
         {QStringLiteral("Quadro 46B  - Ações"), QStringLiteral("Quadro 47B - Titulos Públicos"),
          QStringLiteral("Quadro 48B  - Outras Aplicações")},
         353, "BensAtivosFIE"},
    };
    // Class of each page in page order, so index i gives the class expected on page i.
    const QList<ativos::Classe> classes{ativos::Classe::Acoes, ativos::Classe::Titulos, ativos::Classe::Outras};
    for (const CasoRegistro &c : casos) {
        SCOPED_TRACE(c.classe);
        // Every register is built with the same fund kA and fund of quotas kCotas1, so each page's
        // slice and dialog must carry both unchanged.
        const ativos::MembroRegistro m = RegistroAtivosFundos(c.membro, fundostest::kA, fundostest::kCotas1);
        EXPECT_EQ(m.classe, QLatin1String(c.classe));
        EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m.quadroBase, c.quadroBase);
        // Stops the case before at(i) below can read past the end of a shorter page list.
        ASSERT_EQ(m.paginas.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ativos::PaginaRegistro &p = m.paginas.at(i);
            EXPECT_EQ(p.linha, c.linhas.at(i));
            EXPECT_EQ(p.quadro, c.quadros.at(i));
            EXPECT_EQ(p.fatia.classe, classes.at(i));
            EXPECT_EQ(p.fatia.operacao, QLatin1String(c.operacao));
            EXPECT_EQ(p.fatia.tabela, QLatin1String(c.tabela));
            // New-plan rows, also those written without a situation.
            EXPECT_EQ(p.fatia.situacao, QStringLiteral("N"));
            // Shares and bonds (i = 0, 1) always accept an empty situation. For other applications
            // (i = 2) this follows the case flag, so VGBL gives false and every other register
            // gives true.
            EXPECT_EQ(p.fatia.aceitaSituacaoVazia, i < 2 || c.outrasSemSituacao);
            EXPECT_EQ(p.fatia.funCGC, fundostest::kA);
            EXPECT_EQ(p.fatia.cnpjfiqe, fundostest::kCotas1);
            EXPECT_EQ(p.dialogo.classe, c.dialogos.at(i));
            EXPECT_EQ(p.dialogo.quadro, c.quadros.at(i));
            EXPECT_EQ(p.dialogo.operacao, QLatin1String(c.operacao));
            EXPECT_EQ(p.dialogo.tabela, QLatin1String(c.tabela));
            EXPECT_EQ(p.dialogo.funCGC, fundostest::kA);
            EXPECT_EQ(p.dialogo.cnpjfiqe, fundostest::kCotas1);
            EXPECT_EQ(p.dialogo.grupos, ativos::EscolhaGrupo::SemGrupo);
            EXPECT_TRUE(p.dialogo.registroDeFundo);
            // Only the share dialog starts an empty month at 0.
            EXPECT_EQ(p.dialogo.numeraComoAcoes, i == 0);
            // Only the FIE funds' bonds and other applications have no purchase date.
            EXPECT_EQ(p.dialogo.semDataCompra, c.membro == MembroAtivos::FIE && i > 0);
        }
    }
    // The registers of all plans and of the FIE funds keep "- " after the quadro in their titles.
    EXPECT_EQ(RegistroAtivosFundos(MembroAtivos::Todos).paginas.at(0).tituloProprio, QStringLiteral("Quadro 46A- Ativos - Ações"));
    // The expected title carries the row's "Quadro 47B" directly followed by "- Ativos - ", the
    // caption of the FIE register.
    EXPECT_EQ(RegistroAtivosFundos(MembroAtivos::FIE).paginas.at(1).tituloProprio,
              QStringLiteral("Quadro 47B- Ativos - Titulos Públicos"));
    // TituloPagina puts the caption between the quadro and the class name. Here the row "Quadro 46
    // - Ações" and "VRSA - Ativos" are expected to give a single space before each dash.
    EXPECT_EQ(ativos::TituloPagina(RegistroAtivosFundos(MembroAtivos::VRSA).paginas.at(0).linha, QStringLiteral("VRSA - Ativos")),
              QStringLiteral("Quadro 46 - VRSA - Ativos - Ações"));
}

TEST(RegistroAtivosFundos, TheFIERegisterListsRowsWithoutFundOfQuotasWhenNoneIsChosenFromAList)
{
    using fundostest::kA;
    // cotas is the fund of quotas passed to the register, listaCarregada its fifth argument, and
    // soSemCotas the flag expected on the bonds page's slice.
    struct Caso {
        MembroAtivos membro;
        QString cotas;
        bool listaCarregada;
        bool soSemCotas;
    };
    // The flag is expected only for FIE with no fund of quotas and a loaded list. A chosen fund of
    // quotas, an unloaded list or another plan type (VRSA) each leave it off.
    const QList<Caso> casos{
        {MembroAtivos::FIE, QString(), true, true},
        {MembroAtivos::FIE, fundostest::kCotas1, true, false},
        {MembroAtivos::FIE, QString(), false, false},
        {MembroAtivos::VRSA, QString(), true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(Descricao(c.membro).classe.toStdString() + " " + c.cotas.toStdString());
        // Built for January 2024 and read from page 1, the bonds page.
        const ativos::Fatia f = RegistroAtivosFundos(c.membro, kA, c.cotas, QDate(2024, 1, 1), c.listaCarregada).paginas.at(1).fatia;
        EXPECT_EQ(f.semCotasSoSemFiqe, c.soSemCotas);
        // The SQL made from the slice holds the "BV.cnpjfiqe IS NULL" condition exactly when the
        // flag is set, so the flag and the query agree.
        EXPECT_EQ(ativos::SqlFatia(f).contains(QLatin1String("BV.cnpjfiqe IS NULL")), c.soSemCotas);
    }
}

TEST(RegistroAtivosFundos, TheOtherApplicationKindsLeftOutFollowTheEras)
{
    struct Caso {
        MembroAtivos membro;
        QDate mes;
        QStringList fora;
    };
    // PGBL leaves nothing out before March 2009 and leaves out 4600 from then. FIE leaves out 5326
    // before March 2009, then 4600 until January 2025, and both from February 2025, in that order.
    const QList<Caso> casos{
        {MembroAtivos::PGBL, QDate(2009, 2, 1), {}},
        {MembroAtivos::PGBL, QDate(2009, 3, 1), {QStringLiteral("4600")}},
        {MembroAtivos::Todos, QDate(2025, 2, 1), {QStringLiteral("4600")}},
        {MembroAtivos::VRSA, QDate(2009, 3, 1), {QStringLiteral("4600")}},
        {MembroAtivos::FIE, QDate(2009, 2, 1), {QStringLiteral("5326")}},
        {MembroAtivos::FIE, QDate(2009, 3, 1), {QStringLiteral("4600")}},
        // January 2025 still offers 5326.
        {MembroAtivos::FIE, QDate(2025, 1, 1), {QStringLiteral("4600")}},
        {MembroAtivos::FIE, QDate(2025, 2, 1), {QStringLiteral("4600"), QStringLiteral("5326")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(Descricao(c.membro).classe.toStdString() + " " + c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(TiposOutrasFora(c.membro, c.mes), c.fora);
        // Only the other-application dialog leaves kinds out.
        const ativos::MembroRegistro m = RegistroAtivosFundos(c.membro, QString(), QString(), c.mes);
        EXPECT_EQ(m.paginas.at(2).dialogo.tiposFora, c.fora);
        EXPECT_TRUE(m.paginas.at(0).dialogo.tiposFora.isEmpty());
        EXPECT_TRUE(m.paginas.at(1).dialogo.tiposFora.isEmpty());
    }
}

// Fixture with the database of fundostest::Base, reached through base.con.
class Fundos : public fundostest::Base {};

TEST_F(Fundos, EachRegisterOffersItsPlanTypesFundsByMonth)
{
    using namespace fundostest;
    struct Caso {
        MembroAtivos membro;
        QDate mes;
        QStringList fundos;
    };
    // The two months on either side of the April 2009 switch.
    const QDate antes(2009, 3, 1), depois(2009, 4, 1);
    // Lists are compared in order, so each case also fixes the order in which the funds come back.
    const QList<Caso> casos{
        // Before April 2009 the plans' funds, whatever the special funds hold.
        {MembroAtivos::VRSA, antes, {kA, kB}},
        {MembroAtivos::PRIVida, antes, {kE}},
        // From then on only special funds: ordinary ones, or with funds of quotas.
        {MembroAtivos::VRSA, depois, {kA, kB}},
        {MembroAtivos::PRSA, depois, {kC}},
        {MembroAtivos::PRIPrev, depois, {kD}},
        {MembroAtivos::PRIVida, depois, {}},
        // Each of the older plan types reaches the one fund of its plan.
        {MembroAtivos::PGBL, antes, {kP}},
        {MembroAtivos::VRGP, depois, {kP}},
        // The register of all plans, whatever the month.
        {MembroAtivos::Todos, antes, {kA, kB, kC, kD, kP}},
        {MembroAtivos::Todos, depois, {kA, kB, kC, kD, kP}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(Descricao(c.membro).classe.toStdString() + " " + c.mes.toString(Qt::ISODate).toStdString());
        // Every case queries company "11001"; only the plan type and the month change.
        EXPECT_EQ(FundosDoRegistro(*base.con, c.membro, QStringLiteral("11001"), c.mes), c.fundos);
        // For these plan types the register opens exactly when it has at least one fund to offer.
        EXPECT_EQ(VerificaPlanosComFundos(*base.con, c.membro, QStringLiteral("11001"), c.mes), !c.fundos.isEmpty());
    }
    // Another company's plans count for nobody else.
    EXPECT_FALSE(VerificaPlanosComFundos(*base.con, MembroAtivos::Todos, QStringLiteral("99999"), depois));
    // kB has two funds of quotas and kA none.
    EXPECT_EQ(FundosDeCotas(*base.con, kB), (QStringList{kCotas1, kCotas2}));
    EXPECT_TRUE(FundosDeCotas(*base.con, kA).isEmpty());
}

TEST_F(Fundos, TheFIERegisterOffersTheFundsInForceAndLaterThoseOperatedInTheMonth)
{
    using namespace fundostest;
    // Four CNPJ strings used only by this test.
    const QString f1 = QStringLiteral("12121212000112"), f2 = QStringLiteral("13131313000113"), f3 = QStringLiteral("14141414000114"),
                  cotas = QStringLiteral("15151515000115");
    // f1 ordinary, in force until 2019; f2 with funds of quotas, in force
    // from 2019; f3 ordinary, ended in 2018.
    sql(QStringLiteral("DELETE FROM CNPJFIE;\n"
                       "INSERT INTO CNPJFIE (Entcodigo, cnpjFundo, cnfFundoCotas, cnfInicioVigencia, cnfFimVigencia) VALUES "
                       "('11001', '%1', 'N', '2010-01-01', '2019-12-01'), ('11001', '%2', 'S', '2019-01-01', '2999-12-01'), "
                       "('11001', '%3', 'N', '2010-01-01', '2018-12-01');\n"
                       "INSERT INTO CNPJFIQE (cnpjfiqe, cnpjfundo) VALUES ('%2', '%4');\n"
                       "INSERT INTO OperacaoFundos (entcodigo, mrfmesano, funcgc) VALUES ('11001', '2019-09-01', '%3'), "
                       "('11001', '2019-09-01', '%2');\n")
            .arg(f1, f2, f3, cotas));
    struct Caso {
        QDate mes;
        QStringList fundos;
        bool abre;
    };
    // June 2018 gives f1 and f3, both in force. August 2019 gives f1 and f2, because f3 ended in
    // December 2018. From September 2019 the operated funds take over, and January 2009, before
    // any period, neither lists nor opens.
    const QList<Caso> casos{
        {QDate(2018, 6, 1), {f1, f3}, true},
        {QDate(2019, 8, 1), {f1, f2}, true},
        // From September 2019 those it operates with, whatever their period.
        {QDate(2019, 9, 1), {f2, f3}, true},
        // Funds in force but none operated: it opens on an empty list.
        {QDate(2019, 10, 1), {}, true},
        {QDate(2009, 1, 1), {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FundosDoRegistro(*base.con, MembroAtivos::FIE, QStringLiteral("11001"), c.mes), c.fundos);
        // For FIE, opening does not follow the list: October 2019 opens with an empty list.
        EXPECT_EQ(VerificaPlanosComFundos(*base.con, MembroAtivos::FIE, QStringLiteral("11001"), c.mes), c.abre);
    }
}

} // namespace
