// The field-row quadros of pension and capitalisation offscreen: quadro 16
// per plan situation, quadro 55 per capitalisation plan, quadro 75E; their
// eras, their opening refusals, and that typed values land under the keys
// they were typed for.

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "quadros/pension/QuadrosPlano.h"
#include "quadros/pension/ui/PGBLDistReg.h"
#include "quadros/pension/ui/PGBLMovimento.h"
#include "quadros/pension/ui/PorPlano.h"
#include "quadros/pension/ui/PrazosConsolidadosFIES.h"
#include "quadros/pension/ui/ProvTec.h"
#include "quadros/pension/ui/ProvTitulos.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Focus, clear, then insert, so the edit sees a typed change and the new text replaces the old
// value instead of joining it.
void digita(TZORPAFloatEdit *e, const QString &texto)
{
    e->setFocus();
    e->clear();
    e->insert(texto);
}

// The titles come in the motor's row order, so a comparison also checks the order of the rows.
QStringList titulos(PainelQuadroCampos *p)
{
    QStringList l;
    for (const LinhaCampo &c : p->motor().linhas())
        l << c.titulo;
    return l;
}

class Quadros : public Base {
protected:
    // This hides Base::linhas and reads the database file at base.path, so assertions see only
    // what a window actually wrote to disk.
    QStringList linhas(const QString &consulta) { return qortest::linhasDoArquivo(base.path, consulta); }
    // Deferred deletes are flushed after Close so the form is gone before the next lookup or
    // query.
    void fecha(TFormQOR *f)
    {
        ASSERT_TRUE(f->Close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Each descriptor picks the quadro ID and the title numbering from the month, for example quadro
// 55 in 01/2024 gives ID 204 with unnumbered titles.
TEST(QuadrosPlanoEras, QuadroENumeracaoPorMes)
{
    struct Caso {
        const char *nome;
        DescritorQuadro d;
        QDate mes;
        int quaID;
        bool numera;
    };
    const QList<Caso> casos = {
        {"Q16 antigo", DescritorProvTec(), QDate(1999, 12, 1), 33, true},
        {"Q16 hoje", DescritorProvTec(), QDate(2024, 1, 1), 33, true},
        {"Q55", DescritorProvTitulos(), QDate(2024, 1, 1), 204, false},
        {"Q75E", DescritorPrazosFIES(), QDate(2016, 12, 1), 426, true},
    };
    for (const Caso &c : casos) {
        const EraQuadro e = c.d.eraDoMes(c.mes);
        // The case name labels a failure so the failing row can be told apart.
        EXPECT_EQ(e.quaID, c.quaID) << c.nome;
        EXPECT_EQ(e.numeraTitulos, c.numera) << c.nome;
    }
}

TEST_F(Quadros, Quadro16RecusaMesSemReferencia)
{
    // March 2024 must have no provision items configured, so both openers are expected to refuse
    // with the same message.
    seleciona(kPrev, 1, QDate(2024, 3, 1));
    for (bool bloqueados : {false, true}) {
        try {
            if (bloqueados)
                TfrmProvTec::AbreBloqueados();
            else
                TfrmProvTec::Abre(true);
            // ADD_FAILURE rather than FAIL, so the loop still tries the blocked-plans opener after
            // the new-plans opener wrongly opens.
            ADD_FAILURE() << "abriu";
        } catch (const EQorError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não há itens de provisões técnicas configurados para o mês de competência selecionado"));
        }
    }
    // A refused open leaves no new-plans window registered behind it.
    EXPECT_EQ(FindOpenForm(QStringLiteral("qor::TfrmProvTecNovo"), TFormQOR::ChaveInstancia()), nullptr);
}

TEST_F(Quadros, Quadro16PorSituacaoGravaNasChavesDaCarga)
{
    TfrmProvTec *novo = TfrmProvTec::Abre(false);
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->windowTitle(), QStringLiteral("Quadro 16 - Necessidade de Cobertura das Provisões Técnicas"));
    // The field out of force in 2024 is not a row; the rows are numbered.
    EXPECT_EQ(titulos(novo->painel()).size(), 4);
    // The fourth row loads 12 for new plans while the blocked window's same row is empty, so each
    // window loads its own plan situation.
    EXPECT_EQ(novo->painel()->edit(3)->text(), QStringLiteral("12"));
    EXPECT_TRUE(novo->painel()->motor().numeraTitulos());

    // The other menu item brings the same window with the other caption.
    EXPECT_EQ(TfrmProvTec::Abre(true), novo);
    EXPECT_EQ(novo->windowTitle(), QStringLiteral("Quadro 16 - Necessidade de Cobertura das Provisões Técnicas - Planos Novos"));

    TfrmProvTec *bloq = TfrmProvTec::AbreBloqueados();
    ASSERT_NE(bloq, nullptr);
    EXPECT_NE(bloq, novo);
    EXPECT_TRUE(bloq->painel()->edit(3)->text().isEmpty());

    // "1.000,50" is read with a dot for thousands and a comma for decimals, and it is stored as
    // 1000.5.
    digita(novo->painel()->edit(0), QStringLiteral("1.000,50"));
    digita(bloq->painel()->edit(0), QStringLiteral("7"));
    // A change of company saves under the company, month and situation loaded.
    seleciona(kCap, 6);
    RefreshOpenForms();
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, valSituPlano, cmpID, vdrValor FROM ValoresProvTec WHERE cmpID = 9001 "
                                    "AND entCodigo = '11001' ORDER BY valSituPlano")),
              (QStringList{QStringLiteral("11001|B|9001|7"), QStringLiteral("11001|N|9001|1000.5")}));
    EXPECT_TRUE(novo->painel()->edit(0)->text().isEmpty());

    // The close box keeps what was typed.
    digita(bloq->painel()->edit(1), QStringLiteral("3"));
    // bloq was reloaded for 21001, so closing it stores 3 under 21001 situation B.
    fecha(bloq);
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, valSituPlano, vdrValor FROM ValoresProvTec WHERE cmpID = 9002 AND entCodigo = '21001'")),
              QStringList{QStringLiteral("21001|B|3")});
    // Letters are refused with the field's title and nothing is stored.
    digita(novo->painel()->edit(1), QStringLiteral("abc"));
    // Validation reports the field title of the bad entry, and the count below shows that nothing
    // was saved for 21001 N.
    novo->btnValidar->click();
    ASSERT_FALSE(mensagens.texts().isEmpty());
    EXPECT_TRUE(mensagens.texts().last().contains(QStringLiteral("Provisão de Prêmios Não Ganhos")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvTec WHERE entCodigo = '21001' AND valSituPlano = 'N'")), 0);
}

TEST_F(Quadros, Quadro55PorPlanoDeCapitalizacao)
{
    // Both fields of quadro 204 are valid from 2000, so they are rows in 2024.
    sql(QStringLiteral(
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
        "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
        "(9301, 'PTMatematica', 'Provisão Matemática', 1, 204, 'ValoresProvTit', 0, 0, 0, 0, 2),"
        "(9302, 'PTSorteio', 'Provisão para Sorteio', 2, 204, 'ValoresProvTit', 0, 0, 0, 0, 2);"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
        "(9301, '2000-01-01', '2999-12-01', 1), (9302, '2000-01-01', '2999-12-01', 2)"));
    quadros << QStringLiteral("204");
    seleciona(kCap, 6);
    // With no capitalisation plan for 21001, Abre throws instead of returning a window.
    try {
        TfrmProvTitulos::Abre();
        ADD_FAILURE() << "abriu sem planos";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(kMsgSemPlanosCapitalizacao));
    }
    // The plan of 01001 belongs to another company and is not listed. That leaves processes PROC-A
    // and PROC-B, sorted so PROC-A comes first with its only plan, 7.
    sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo) VALUES "
                       "('21001', 5, 3, 'PROC-B', 'Zeta', NULL, 12), ('21001', 6, 3, 'PROC-B', 'Alfa', 'Sorte', 24),"
                       "('21001', 7, 3, 'PROC-A', 'Beta', NULL, 12), ('01001', 8, 3, 'PROC-X', 'Outro', NULL, 1)"));
    TfrmProvTitulos *f = TfrmProvTitulos::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmbNumProc->count(), 2);
    EXPECT_EQ(f->cmbNumProc->currentText(), QStringLiteral("PROC-A"));
    EXPECT_EQ(f->cmbNomePlano->currentData().toInt(), 7);
    EXPECT_EQ(titulos(f->painel()), (QStringList{QStringLiteral("Provisão Matemática"), QStringLiteral("Provisão para Sorteio")}));

    digita(f->painel()->edit(0), QStringLiteral("10"));
    // Another process: its first plan by name, and the first plan's value saved.
    f->cmbNumProc->setCurrentIndex(1);
    f->cmbNumProcClick();
    EXPECT_EQ(f->cmbNomePlano->currentText(), QStringLiteral("Alfa / Sorte"));
    EXPECT_EQ(f->txtPeriodo->text(), QStringLiteral("24"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT plnCodigo, cmpID, vdrValor FROM ValoresProvTit")), QStringList{QStringLiteral("7|9301|10")});
    digita(f->painel()->edit(1), QStringLiteral("2,5"));

    // A company without capitalisation plans: the typed value goes to plan 6
    // of 21001, the window warns and closes, no plan code 0 is ever used.
    seleciona(kPrev, 1);
    RefreshOpenForms();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, plnCodigo, cmpID, vdrValor FROM ValoresProvTit ORDER BY plnCodigo")),
              (QStringList{QStringLiteral("21001|6|9302|2.5"), QStringLiteral("21001|7|9301|10")}));
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgPlanosCapitalizacaoExcluidos)));
    EXPECT_EQ(FindOpenForm(QStringLiteral("qor::TfrmProvTitulos"), TFormQOR::ChaveInstancia()), nullptr);
}

TEST_F(Quadros, Quadro75ESoComFundoQueNaoEDeCotas)
{
    struct Caso {
        const char *nome;
        const char *fundo; // CNPJFie row, empty: none
        bool abre;
    };
    const QList<Caso> casos = {
        {"sem fundos", "", false},
        {"fundo de cotas", "('11001', '11222333000181', '2000-01-01', '2999-12-01', 'S')", false},
        {"fora de vigência", "('11001', '11222333000181', '2000-01-01', '2023-12-01', 'N')", false},
        {"código mais longo", "('11001X', '11222333000181', '2000-01-01', '2999-12-01', 'N')", true},
    };
    // Each case starts from an empty CNPJFie. A quota fund ('S') or a validity ending 12/2023 does
    // not count for 01/2024, while a row with Entcodigo '11001X' still counts for 11001, as the
    // last case expects.
    for (const Caso &c : casos) {
        sql(QStringLiteral("DELETE FROM CNPJFie"));
        if (*c.fundo)
            sql(QStringLiteral("INSERT INTO CNPJFie (Entcodigo, cnpjFundo, cnfInicioVigencia, cnfFimVigencia, cnfFundoCotas) VALUES ")
                + QLatin1String(c.fundo));
        EXPECT_EQ(HaFundosFIE(*base.con, kPrev, kJan), c.abre) << c.nome;
    }
    sql(QStringLiteral("DELETE FROM CNPJFie"));
    // With CNPJFie empty, the window refuses to open with kMsgSemFundosFIE.
    try {
        TfrmPrazosConsolidadosFIES::Abre();
        ADD_FAILURE() << "abriu";
    } catch (const EQorError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(kMsgSemFundosFIE));
    }
    // One valid non-quota fund and one quadro 426 field are enough for the window to open with one
    // row.
    sql(QStringLiteral("INSERT INTO CNPJFie (Entcodigo, cnpjFundo, cnfInicioVigencia, cnfFimVigencia, cnfFundoCotas) VALUES "
                       "('11001', '11222333000181', '2000-01-01', '2999-12-01', 'N');"
                       "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
                       "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES (9401, 'PZAte30', 'Até 30 dias', 1, 426, "
                       "'ValoresPrazosConsolidadosFIES', 0, 0, 0, 0, 2);"
                       "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES (9401, '2000-01-01', '2999-12-01', 1)"));
    quadros << QStringLiteral("426");
    seleciona(kPrev, 1);
    auto *f = TfrmPrazosConsolidadosFIES::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->painel()->linhas(), 1);
    digita(f->painel()->edit(0), QStringLiteral("4"));
    // Closing saves the typed 4 under 11001.
    fecha(f);
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, cmpID, vdrValor FROM ValoresPrazosConsolidadosFIES")),
              QStringList{QStringLiteral("11001|9401|4")});
}

TEST_F(Quadros, DistribuicaoRegional14DPorEstadoETipo)
{
    // UF XX ended in 2000, so only RJ and SP are listed in 2024. The five plan types fill the type
    // combo.
    sql(QStringLiteral(
        "INSERT INTO UFs (ufSigla, ufInicioVigencia, ufFimVigencia) VALUES ('RJ', '1900-01-01', '2999-12-01'),"
        "('SP', '1900-01-01', '2999-12-01'), ('XX', '1900-01-01', '2000-01-01');"
        "INSERT INTO TiposPlanos (tpCodigo, tpNome) VALUES (4, 'PGBL'), (5, 'PAGP'), (6, 'PRGP'), (15, 'PRSA'), (16, 'PRI');"
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
        "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES (9501, 'DRContrib', 'Contribuições', 1, 59, 'ValoresPGBLUF', 0, 0, 0, 0, 2);"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES (9501, '2000-01-01', '2999-12-01', 1)"));
    quadros << QStringLiteral("59");
    seleciona(kPrev, 1);
    auto *f = TfrmPGBLDistReg::AbrePGBL();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quadro 14D - Distribuição Regional - PGBL/PRGP/PAGP/PRSA/PRI"));
    ASSERT_EQ(f->cmbUF->count(), 2);
    ASSERT_EQ(f->cmbTiposPlanos->count(), 5);
    // Index 1 of the types is type 5 (PAGP) and index 0 of the UFs is RJ, as the stored row RJ|5
    // shows.
    f->cmbTiposPlanos->setCurrentIndex(1);
    f->cmbTiposPlanosClick();
    digita(f->grades[0]->edit(0), QStringLiteral("50"));
    // Changing UF saves RJ with type 5 first and then resets the type to index 0, which is type 4.
    f->cmbUF->setCurrentIndex(1);
    f->cmbUFClick();
    EXPECT_EQ(f->cmbTiposPlanos->currentIndex(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT ufSigla, TPCODIGO, cmpID, VDRVALOR FROM ValoresPGBLUF")),
              QStringList{QStringLiteral("RJ|5|9501|50")});
    // The close box keeps the typed value.
    digita(f->grades[0]->edit(0), QStringLiteral("8"));
    // Closing saves the 8 typed for SP with type 4.
    fecha(f);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresPGBLUF WHERE ufSigla = 'SP' AND TPCODIGO = 4")), 1);

    // Before 03/2002: PGBL alone for 14D, no type for 50A.
    EXPECT_EQ(TiposDistReg(*base.con, kQuadro14D, QDate(2002, 2, 1)).size(), 1);
    EXPECT_TRUE(TiposDistReg(*base.con, kQuadro50A, QDate(2002, 2, 1)).isEmpty());
}

TEST_F(Quadros, Quadro45PorPlanoEPagina)
{
    sql(QStringLiteral(
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
        "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
        "(9601, 'MvProv', 'Provisão no início', 1, 52, 'ValoresPGBLMov', 0, 0, 0, 0, 2),"
        "(9602, 'MvResg', 'Resgates do mês', 1, 53, 'ValoresPGBLMov', 0, 0, 0, 0, 2);"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
        "(9601, '2000-01-01', '2999-12-01', 1), (9602, '2000-01-01', '2999-12-01', 1)"));
    quadros << QStringLiteral("52") << QStringLiteral("53");
    seleciona(kPrev, 1);
    // Unlike the other openers, this one returns nullptr and posts kMsgSemPlanos rather than
    // throwing.
    EXPECT_EQ(TfrmPGBLMovimento::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgSemPlanos)));
    // Only the type 4 plans of 11001 are listed. A-PROC sorts before B-PROC, so plan 2 is
    // selected.
    sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc) VALUES "
                       "('11001', 1, 4, 'B-PROC'), ('11001', 2, 4, 'A-PROC'), ('11001', 3, 7, 'V')"));
    auto *f = TfrmPGBLMovimento::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbNumProc->count(), 2);
    EXPECT_EQ(f->cmbNumProc->currentData().toInt(), 2);
    digita(f->grades[0]->edit(0), QStringLiteral("100"));
    // Another page: the provisions are saved under plan 2 first.
    f->pagPGBL->setCurrentIndex(1);
    EXPECT_EQ(f->quadroAtual(), 53);
    digita(f->grades[1]->edit(0), QStringLiteral("5"));
    f->cmbNumProc->setCurrentIndex(1);
    f->cmbNumProcClick();
    EXPECT_EQ(linhas(QStringLiteral("SELECT plnCodigo, cmpID, vdrValor FROM ValoresPGBLMov ORDER BY cmpID")),
              (QStringList{QStringLiteral("2|9601|100"), QStringLiteral("2|9602|5")}));
    // The contributions page is out of force: its notice shows, Validar is off.
    f->pagPGBL->setCurrentIndex(2);
    EXPECT_EQ(f->livros[2]->currentIndex(), 1);
    EXPECT_FALSE(f->btnValidar->isEnabled());
}

// QuadroDoPlano maps movement, plan type, situation and the new-plans flag to a quadro ID and
// title. Situation "X" and type 5 have no window, so no value is returned for them.
TEST(QuadrosPorPlano, QuadroETituloPorFamilia)
{
    struct Caso {
        MovimentoPlano m;
        int tipo;
        const char *situ;
        bool novos;
        int quaID; // 0: no window
        const char *titulo;
    };
    const QList<Caso> casos = {
        {MovimentoPlano::Contribuicoes, 1, "N", false, 386, "Quadro 102 - Movimento por Previdência Tradicional - Contribuições Emitidas"},
        {MovimentoPlano::Beneficios, 1, "N", false, 391, "Quadro 106 - Movimento por Previdência Tradicional - Benefícios Pagos "},
        {MovimentoPlano::Resgates, 1, "B", false, 395, "Quadro 114 - Movimento por Previdência Tradicional - Resgates Pagos (Planos Bloqueados)"},
        {MovimentoPlano::Provisoes, 1, "N", true, 400, "Quadro 110 - Provisões Técnicas por Plano - Previdência Tradicional (Planos Novos)"},
        {MovimentoPlano::Contribuicoes, 2, "N", false, 388,
         "Quadro 103 - Movimentos por Seguros de Pessoas Individual (Vida, Dotais e Universal) e EFPC (Sobrevivência de assistido) - Prêmios Emitidos"},
        {MovimentoPlano::Resgates, 2, "N", false, 396,
         "Quadro 115 - Movimentos por Seguros de Pessoas Individual (Vida, Dotais e Universal) EFPC (Sobrevivência de assistido) - Resgates Pagos"},
        {MovimentoPlano::Provisoes, 4, "N", false, 402, "Quadro 112 - Provisões Técnicas por Plano - PGBL/PAGP/PRGP/PRSA/PRI"},
        {MovimentoPlano::Contribuicoes, 7, "N", false, 390, "Quadro 105 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Contribuições Arrecadadas"},
        {MovimentoPlano::Beneficios, 7, "N", false, 394, "Quadro 109 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Benefícios Pagos"},
        {MovimentoPlano::Contribuicoes, 1, "X", false, 0, ""},
        {MovimentoPlano::Contribuicoes, 5, "N", false, 0, ""},
    };
    for (const Caso &c : casos) {
        const auto q = QuadroDoPlano(c.m, c.tipo, QLatin1String(c.situ), c.novos);
        // The expected ID labels a failure, and 0 marks the cases expected to have no window.
        EXPECT_EQ(q.has_value(), c.quaID != 0) << c.quaID;
        if (q) {
            EXPECT_EQ(q->quaID, c.quaID);
            EXPECT_EQ(q->titulo, QString::fromUtf8(c.titulo));
        }
    }
}

TEST_F(Quadros, PorPlanoValoresEQuantidadesDoPlanoDaEmpresa)
{
    // cmpGrupamento sends a field to a grid: 0 goes to grades[0] and 1 goes to grades[1]. Only
    // 9702 is a count, with 0 decimal places.
    sql(QStringLiteral(
        "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, cmpNumero, quaID, tabNome, cmpFormatacao, cmpObrigatorio, "
        "cmpGrupamento, cmpReqVg, cmpCasasDecimais) VALUES "
        "(9701, 'CtValor', 'Contribuições', 1, 389, 'ValoresContribuicoes', 0, 0, 0, 0, 2),"
        "(9702, 'CtQtd', 'Participantes', 2, 389, 'ValoresContribuicoes', 0, 0, 1, 0, 0),"
        "(9703, 'CtOutro', 'Outro grupo', 3, 389, 'ValoresContribuicoes', 0, 0, 2, 0, 2);"
        "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
        "(9701, '2000-01-01', '2999-12-01', 1), (9702, '2000-01-01', '2999-12-01', 2), (9703, '2000-01-01', '2999-12-01', 3);"
        "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnSituPlano) VALUES "
        "('11001', 3, 4, 'A', 'N'), ('11001', 4, 5, 'B', 'N'), ('11001', 5, 7, 'V', 'N'), ('21001', 9, 4, 'C', 'N')"));
    quadros << QStringLiteral("389");
    seleciona(kPrev, 1);
    // For type 4, Abre builds the PGBL subclass. Plans 3 and 4 (types 4 and 5) are listed, while
    // plan 5 (type 7) and the plan of 21001 are not.
    auto *f = TfrmContribuicoesSuper::Abre(4, QStringLiteral("N"), false);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->metaObject()->className(), "qor::TfrmContribuicoesSuperPGBL");
    ASSERT_EQ(f->cmbPlano->count(), 2);
    EXPECT_EQ(titulos(f->grades[0]), QStringList{QStringLiteral("Contribuições")});
    EXPECT_EQ(titulos(f->grades[1]), QStringList{QStringLiteral("Participantes")});
    // Index 1 is plan 4, the plan whose values are checked after the refresh.
    f->cmbPlano->setCurrentIndex(1);
    f->cmbPlanoClick();
    digita(f->grades[0]->edit(0), QStringLiteral("300"));
    digita(f->grades[1]->edit(0), QStringLiteral("2"));
    // Another company: plan 4 of 11001 keeps its values; 21001 shows its own
    // plan 9, never a code it does not have.
    seleciona(kCap, 6);
    RefreshOpenForms();
    EXPECT_EQ(linhas(QStringLiteral("SELECT entCodigo, PlnCodigo, cmpID, vdrValor FROM ValoresContribuicoes ORDER BY cmpID")),
              (QStringList{QStringLiteral("11001|4|9701|300"), QStringLiteral("11001|4|9702|2")}));
    EXPECT_EQ(f->cmbPlano->count(), 1);
    EXPECT_EQ(f->cmbPlano->currentData().toInt(), 9);
    // A company without plans of the family shows the notice page.
    sql(QStringLiteral("DELETE FROM Planos WHERE entCodigo = '21001'"));
    RefreshOpenForms();
    EXPECT_EQ(f->bokNatureza->currentIndex(), 0);
}
