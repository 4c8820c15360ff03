// The registers of the registration window on the fixture, offscreen: each
// page opens, and a row is added, edited and deleted through its detail
// dialog the way a user does it, from inside the dialog's modal loop.

#include "CadastroFixture.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "registration/Administradores.h"
#include "registration/ui/CadastraisAdminDet.h"
#include "registration/ui/Cadastrais2.h"
#include "registration/ui/RegistroPagina.h"
#include "registration/ui/CadAcionistaParticipada.h"
#include "registration/ui/PaginaParticipacoes.h"
#include "registration/ui/PaginaColegiado.h"
#include "registration/ui/RegistrosCadastroDet.h"
#include "registration/Pessoas.h"
#include "framework/Global.h"
#include "registration/Organogramas.h"
#include "registration/RelOrganograma.h"
#include "common/TextoPdf.h"
#include "common/Janelas.h"
#include "common/CamposExigidos.h"

#include <QStackedWidget>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using qortest::dialogoAberto;
using qortest::noDialogo;

// Picks the item whose data equals chave, then emits activated by hand: setCurrentIndex alone
// emits only currentIndexChanged, while activated is the signal Qt raises for a user's choice, so
// slots tied to it run as they would for a user. Because this is a void helper, a failed ASSERT_GE
// returns from escolhe only, and the calling test goes on after recording the failure with the
// combo's name and the key.
void escolhe(QComboBox *c, const QVariant &chave)
{
    // findData gives -1 when no item carries that data, which the assertion turns into a reported
    // failure instead of selecting nothing.
    const int i = c->findData(chave);
    ASSERT_GE(i, 0) << c->objectName().toStdString() << " " << chave.toString().toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Fixture for every test here: Base plus two organs, three positions and one function, and a wider
// list of frames in force. Each test opens the window through abre and closes it with Close,
// except those that build a page by hand.
class RegistrosJanela : public Base {
protected:
    void SetUp() override
    {
        // Runs before the inserts below, which go through Base's con.
        Base::SetUp();
        // kQuadros is a member initializer, so it is already built when SetUp runs after
        // construction.
        ctx.setQuadrosVigentes(kQuadros);
        // Organ 'A' gets positions 1 and 2 and function 7, organ 'C' gets position 3; all run from
        // 2000 to 2999, so they are valid in both months the tests select, 2016-06 and 2024-01.
        cadastrotest::rodaSql(*con, QStringLiteral(
            "INSERT INTO Orgaos (orgCodigo, orgNome) VALUES ('A', 'Administração'), ('C', 'Conselho Fiscal');\n"
            "INSERT INTO Cargos (cgsID, orgCodigo, cgsInicioVigencia, cgsFimVigencia, cgsDescricao) VALUES "
            "(1, 'A', '2000-01-01', '2999-12-01', 'Diretor Presidente'), (2, 'A', '2000-01-01', '2999-12-01', 'Diretor'),"
            "(3, 'C', '2000-01-01', '2999-12-01', 'Conselheiro');\n"
            "INSERT INTO funcoes (funcid, funcnome, orgCodigo, funciniciovigencia, funcfimvigencia) VALUES "
            "(7, 'Diretor Técnico', 'A', '2000-01-01', '2999-12-01');\n"));
    }
    // Opens the registration window through its static Abre and moves to page item. The tests
    // confirm 5 as "Administradores", 19 as "AuditorAtuarial" and 21 as "GestorRiscos", while 7
    // and 8 reach the shareholder page.
    TfrmDadosCadastrais2 *abre(int item)
    {
        auto *f = TfrmDadosCadastrais2::Abre();
        f->SelecionaItem(item);
        return f;
    }
    // The fixture's frames plus six more, handed to ctx in SetUp.
    QStringList kQuadros = cadastrotest::kQuadrosCadastro + QStringList{QStringLiteral("424"), QStringLiteral("425"),
                                                                        QStringLiteral("427"), QStringLiteral("434"),
                                                                        QStringLiteral("435"), QStringLiteral("368")};
};

} // namespace

// Full life of one administrator row through the detail dialog. Each noDialogo is set up before
// the button click because the click blocks inside the dialog's modal loop, where the lambda then
// runs.
TEST_F(RegistrosJanela, AdministradorIncluidoAlteradoEExcluidoPeloDialogo)
{
    // The page starts empty, so the first insert gets dirSeq 0.
    auto *f = abre(5);
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Administradores"));
    RegistroPagina *r = f->registro(QStringLiteral("Administradores"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dataset->recordCount(), 0);

    // Carla lives abroad: organ A asks for an attorney living in the country.
    noDialogo<TfrmCadastraisAdminDet>([](TfrmCadastraisAdminDet *d) {
        // Month 2024-01 gives the fourth dialog generation; the 2016 test below gets the third.
        EXPECT_EQ(d->geracao(), 4);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Membros de Órgãos Estatutários e Contratuais"));
        // The position combo stays disabled until an organ is chosen; choosing 'A' below fills
        // position and function by itself.
        EXPECT_FALSE(d->txtAdmCargo->isEnabled());
        escolhe(d->cmbAdmNome, 3);
        escolhe(d->txtAdmOrgao, QStringLiteral("A"));
        EXPECT_TRUE(d->cmbProcurador->isEnabled());
        EXPECT_EQ(d->DataSource1()->value(QStringLiteral("PesIDProcurador")).toInt(), 1);   // Ana, first by name
        EXPECT_EQ(d->DataSource1()->value(QStringLiteral("cgsID")).toInt(), 2);             // "Diretor" before "Diretor Presidente"
        EXPECT_EQ(d->DataSource1()->value(QStringLiteral("funcid")).toInt(), 7);
        // Only digits are typed; the row must hold the formatted form, so 12345123456202412 is
        // stored as '12345.123456/2024-12', as the query after the insert checks.
        d->edtNumProcesso->setText(QStringLiteral("12345123456202412"));
    });
    f->registro(QStringLiteral("Administradores"))->frame->btnInsere->click();
    ASSERT_EQ(r->dataset->recordCount(), 1);
    // Besides what the lambda chose, this checks defaults the dialog fills alone: dirEmpossado
    // 'Sim' and dircomite 'Não'.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores WHERE entCodigo = '01001' AND dirSeq = 0 AND pesID = 3 "
                                   "AND orgCodigo = 'A' AND cgsID = 2 AND PesIDProcurador = 1 AND dirEmpossado = 'Sim' "
                                   "AND dircomite = 'Não' AND dirprocesso = '12345.123456/2024-12'")),
              1);
    EXPECT_TRUE(TfrmCadastraisAdminDet::AdministradorConfirmado);
    // The page's dataset shows the chosen person's name in RazaoSocial, not only the id.
    EXPECT_EQ(r->dataset->value(QStringLiteral("RazaoSocial")).toString(), QStringLiteral("Carla Dias"));

    // A second one without a process number is refused with its message; nothing stored.
    mensagens.clear();
    // Organ 'C' leaves the attorney combo disabled; no process number is typed, which is what gets
    // this insert refused.
    noDialogo<TfrmCadastraisAdminDet>([](TfrmCadastraisAdminDet *d) {
        escolhe(d->cmbAdmNome, 1);
        escolhe(d->txtAdmOrgao, QStringLiteral("C"));
        EXPECT_FALSE(d->cmbProcurador->isEnabled());
    });
    r->frame->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Número do Processo deve ser preenchido.")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores")), 1);

    // Edit: the stored position stays, the end of the mandate is typed; a
    // date before the start is refused.
    con->execute(QStringLiteral("UPDATE Diretores SET dirInicioMandato = '2023-01-01'"));
    // Reloads the rows so the dialog sees the start date written straight into the table;
    // 2022-12-31 is one day before 2023-01-01 and is refused.
    r->recarrega();
    mensagens.clear();
    noDialogo<TfrmCadastraisAdminDet>([](TfrmCadastraisAdminDet *d) {
        // In edit mode the person of a stored row cannot be changed.
        EXPECT_FALSE(d->cmbAdmNome->isEnabled());
        EXPECT_EQ(d->DataSource1()->value(QStringLiteral("cgsID")).toInt(), 2);
        d->dteFim->setDate(QDate(2022, 12, 31));
    });
    r->frame->btnEdita->click();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("A data de fim do mandato deve ser maior que a data de início do mandato.")));
    noDialogo<TfrmCadastraisAdminDet>([](TfrmCadastraisAdminDet *d) { d->dteFim->setDate(QDate(2026, 12, 31)); });
    // Second edit on the same row with 2026-12-31, after the start, so it is stored.
    r->frame->btnEdita->click();
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT dirFimMandato FROM Diretores")).toDate(), QDate(2026, 12, 31));

    // Delete: refused while the questionnaire names the person, then done.
    con->execute(QStringLiteral("INSERT INTO Respostas (entCodigo, mrfMesAno, resid, qstid, tqtid, resvalor) "
                                "VALUES ('01001', '2024-01-01', 9, 234, 321, '3')"));
    // While the Respostas row for this company and month exists, deleting is refused with
    // kMsgAdministradorQuestionario and the row stays; after it is removed the same click deletes.
    mensagens.clear();
    r->frame->btnDeleta->click();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgAdministradorQuestionario)));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores")), 1);
    con->execute(QStringLiteral("DELETE FROM Respostas"));
    r->frame->btnDeleta->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores")), 0);
    EXPECT_EQ(r->dataset->recordCount(), 0);
    // Close returns true here, with nothing left pending in the window.
    EXPECT_TRUE(f->Close());
}

// A required field set up for this company and month makes an otherwise complete administrator
// fail until the mandate end is typed.
TEST_F(RegistrosJanela, AdministradorSemCampoQueOQuadro412ExigeNaoEGravado)
{
    qortest::CamposExigidos exigido(*con, {950096}, QStringLiteral("01001"), QDate(2024, 1, 1));   // "Fim do Mandato"
    auto *f = abre(5);
    RegistroPagina *r = f->registro(QStringLiteral("Administradores"));
    ASSERT_NE(r, nullptr);
    // Fills what organ 'C' needs, the same as the first test, so the mandate end is the only thing
    // lacking.
    auto preenche = [](TfrmCadastraisAdminDet *d) {
        escolhe(d->cmbAdmNome, 1);
        escolhe(d->txtAdmOrgao, QStringLiteral("C"));
        d->edtNumProcesso->setText(QStringLiteral("12345123456202412"));
    };
    noDialogo<TfrmCadastraisAdminDet>(preenche);
    r->frame->btnInsere->click();
    // The expected text may be only part of one message, so all messages are joined and searched;
    // on failure they are printed.
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QStringLiteral("\"Fim do Mandato\" precisa ser preenchido")))
        << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores")), 0);
    // Captures by reference to reuse preenche, then adds the end date so the second insert is
    // stored.
    noDialogo<TfrmCadastraisAdminDet>([&](TfrmCadastraisAdminDet *d) {
        preenche(d);
        d->dteFim->setDate(QDate(2026, 12, 31));
    });
    r->frame->btnInsere->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores WHERE dirFimMandato = '2026-12-31'")), 1);
    EXPECT_TRUE(f->Close());
}

// The two exclusive flags of the participations page and how each switches the stacked page and
// the company options.
TEST_F(RegistrosJanela, PulverizadoESemParticipacaoNoOrganogramaDaJanela)
{
    // Reads the company's option column for cadastrotest::kMes, so each flag is checked where it
    // is stored, not only on screen.
    auto opcao = [&](const char *coluna) { return cadastrotest::opcaoDaEmpresa(*con, cadastrotest::kMes, coluna); };
    auto *f = abre(8);
    PaginaParticipacoes *p = f->PaginaAcionistas;
    ASSERT_NE(p, nullptr);
    // The object name of the stacked widget's current page tells which notice or tree is shown.
    auto pagina = [&] { return p->paginas->currentWidget()->objectName(); };
    ASSERT_EQ(pagina(), QStringLiteral("OrgParticipada"));
    EXPECT_EQ(p->chkNA->text(), QStringLiteral("Sem participação"));
    // "Sem participação": its notice, and the tree's print is off.
    p->chkNA->click();
    EXPECT_EQ(pagina(), QStringLiteral("ParticipadasNA"));
    EXPECT_TRUE(opcao("pesParticipNaoPreenchida"));
    EXPECT_FALSE(p->bbtnImprime->isEnabled());
    // "Pulverizado" takes its place.
    p->chkPulverizado->click();
    EXPECT_EQ(pagina(), QStringLiteral("ParticipadasPulverizado"));
    EXPECT_FALSE(p->chkNA->isChecked());
    EXPECT_FALSE(opcao("pesParticipNaoPreenchida"));
    EXPECT_TRUE(opcao("pesParticipPulverizada"));
    // Unchecking it returns to the tree page and enables printing again.
    p->chkPulverizado->click();
    EXPECT_EQ(pagina(), QStringLiteral("OrgParticipada"));
    EXPECT_TRUE(p->bbtnImprime->isEnabled());

    // A company held in the tree: "Sem participação" is refused.
    con->execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, "
                                "tpoid, unoid) VALUES ('01001', '2024-01-01', 0, 4, 4, 1)"));
    // With a ParticipacoesAcionarias row present, the click is undone: the box ends unchecked, the
    // tree page stays and the option stays false.
    p->chkNA->click();
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Não é possível definir \"Sem Participação\" enquanto existirem empresas participadas")))
        << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(p->chkNA->isChecked());
    EXPECT_EQ(pagina(), QStringLiteral("OrgParticipada"));
    EXPECT_FALSE(opcao("pesParticipNaoPreenchida"));
    EXPECT_TRUE(f->Close());
}

// A month before 2017 leads the same insert button to the third dialog generation.
TEST_F(RegistrosJanela, MesAntesDe2017UsaOTerceiroDialogo)
{
    con->execute(QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos) "
                                "VALUES ('01001', '2016-06-01', 'Seguradora Teste S.A.', 'C')"));
    // Switches the selection to 2016-06, for which the Entidades row was just added.
    seleciona(QStringLiteral("01001"), 2, opSeguros, QDate(2016, 6, 1));
    auto *f = abre(5);
    RegistroPagina *r = f->registro(QStringLiteral("Administradores"));
    // Captured by reference and set inside the dialog, then read after the click returns.
    int geracao = 0;
    // false is the flag the loop below labels "cancela", so the dialog is only inspected and
    // nothing is stored.
    noDialogo<TfrmCadastraisAdminDet>([&geracao](TfrmCadastraisAdminDet *d) { geracao = d->geracao(); }, false);
    r->frame->btnInsere->click();
    EXPECT_EQ(geracao, 3);
    EXPECT_TRUE(f->Close());
}

// IncluiAdministrador runs an insert through the window and must close the window whether the row
// was saved or not. Cases share the database in order: the first saves dirSeq 0 in 2024-01, the
// cancelled one stores nothing, 2016-06 starts its own sequence at 0, and the last case gets 1
// because the first case's row already holds 0 in 2024-01.
TEST_F(RegistrosJanela, IncluiAdministradorDeOutraJanelaFechaAJanelaEmTodoCaso)
{
    struct Caso {
        QDate mes;
        bool grava;
        bool esperado;
        int seq;
    } casos[] = {
        {QDate(2024, 1, 1), true, true, 0},
        {QDate(2024, 1, 1), false, false, -1},
        // The third generation also tells whether the row was saved.
        {QDate(2016, 6, 1), true, true, 0},
        {QDate(2024, 1, 1), true, true, 1},
    };
    // The 2016 month needs its own company row so seleciona can pick it.
    con->execute(QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entFinsLucrativos) "
                                "VALUES ('01001', '2016-06-01', 'Seguradora Teste S.A.', 'C')"));
    // Person 1 must exist in 2016-06 too, or escolhe would fail there.
    con->execute(QStringLiteral("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza, paisID) "
                                "VALUES ('01001', '2016-06-01', 1, 'Ana Souza', '52998224725', 'F', 29)"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes.toString().toStdString() + (c.grava ? " grava" : " cancela"));
        seleciona(QStringLiteral("01001"), 2, opSeguros, c.mes);
        // The second argument is the case's grava flag.
        noDialogo<TfrmCadastraisAdminDet>(
            [](TfrmCadastraisAdminDet *d) {
                escolhe(d->cmbAdmNome, 1);
                escolhe(d->txtAdmOrgao, QStringLiteral("C"));
                d->edtNumProcesso->setText(QStringLiteral("12345123456202412"));
            },
            c.grava);
        // Sentinels: on success empresa and mes receive the selected company and month; on cancel
        // empresa must stay "x" and seq stays -1.
        QString empresa = QStringLiteral("x");
        QDate mes;
        int seq = -1;
        EXPECT_EQ(TfrmDadosCadastrais2::IncluiAdministrador(empresa, mes, QString(), seq), c.esperado);
        EXPECT_EQ(seq, c.seq);
        if (c.esperado) {
            EXPECT_EQ(empresa, QStringLiteral("01001"));
            EXPECT_EQ(mes, c.mes);
        } else {
            EXPECT_EQ(empresa, QStringLiteral("x"));
        }
        // Handles pending events so the visibility scan below sees the window's current state.
        QApplication::processEvents();
        bool aberta = false;
        // Looks at every widget for a visible registration window; any one found means it stayed
        // open.
        for (QWidget *w : QApplication::allWidgets())
            aberta = aberta || (qobject_cast<TfrmDadosCadastrais2 *>(w) && w->isVisible());
        EXPECT_FALSE(aberta);
    }
}

// The older window's dialogs on their own list: the first generation with
// the homologation type and letter, the second with "Homologado?" and the
// attorney, both without organ 'U'.
TEST_F(RegistrosJanela, DialogosDasDuasPrimeirasGeracoes)
{
    // Organ 'U' is added only so both older dialogs can be shown to leave it out of the organ
    // combo.
    con->execute(QStringLiteral("INSERT INTO Orgaos (orgCodigo, orgNome) VALUES ('U', 'Unidade')"));
    QWidget host;
    // Builds the page by hand on a host widget with the older registry and the first-generation
    // detail class, then loads the rows of one company and month.
    RegistroPagina r(&host, RegistroAdministradoresAntigo(), formClassInfo<TfrmCadastraisAdminDet1>(),
                     {{"RazaoSocial", "Nome", 200}}, QStringLiteral("FrameFiltroCadastro1"));
    r.carrega(QStringLiteral("01001"), QDate(2024, 1, 1));

    // First generation: the letter is asked for with "Carta de Aprovação".
    for (const char *carta : {"", "12345/07"}) {
        SCOPED_TRACE(carta);
        mensagens.clear();
        noDialogo<TfrmCadastraisAdminDet>([carta](TfrmCadastraisAdminDet *d) {
            EXPECT_EQ(d->geracao(), 1);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Administradores"));
            EXPECT_EQ(d->rghomo, nullptr);
            EXPECT_EQ(d->cmbProcurador, nullptr);
            EXPECT_EQ(d->txtAdmOrgao->findData(QStringLiteral("U")), -1);
            // Tacit homologation is the default and keeps the letter read-only; choosing index 1
            // makes it editable and is stored as 'Carta de Aprovação'.
            EXPECT_EQ(d->CmbTipoHomo->currentText(), QStringLiteral("Homologação Tácita"));
            EXPECT_TRUE(d->edtCartaGab->isReadOnly());
            escolhe(d->cmbAdmNome, 3);
            escolhe(d->txtAdmOrgao, QStringLiteral("A"));
            d->CmbTipoHomo->setCurrentIndex(1);
            EXPECT_FALSE(d->edtCartaGab->isReadOnly());
            d->edtCartaGab->setText(QString::fromUtf8(carta));
            d->edtNumProcesso->setText(QStringLiteral("12345123456200712"));
            // The protocol date is stored in dirdataprotozorpa, and no attorney is kept for this
            // generation.
            d->dteProtocolo->setDate(QDate(2007, 5, 2));
        });
        r.frame->btnInsere->click();
    }
    EXPECT_TRUE(mensagens.texts().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores WHERE dirtipohomologacao = 'Carta de Aprovação' "
                                   "AND dircarta = '12345/07' AND dirdataprotozorpa = '2007-05-02' AND PesIDProcurador IS NULL")),
              1);
    // Viewed again: the type and letter come back from the row.
    noDialogo<TfrmCadastraisAdminDet>(
        [](TfrmCadastraisAdminDet *d) {
            EXPECT_EQ(d->CmbTipoHomo->currentIndex(), 1);
            EXPECT_EQ(d->edtCartaGab->text(), QStringLiteral("12345/07"));
        },
        false);
    // Viewing the stored row reopens the dialog with false, so the type and letter are only read
    // back.
    r.frame->btnVisualiza->click();

    // Second generation: Carla abroad in organ A gets Ana as attorney; "Não" clears the date.
    r.frame->ClasseDetalhe = formClassInfo<TfrmCadastraisAdminDet2>();
    noDialogo<TfrmCadastraisAdminDet>([](TfrmCadastraisAdminDet *d) {
        EXPECT_EQ(d->geracao(), 2);
        EXPECT_EQ(d->txtFuncao, nullptr);
        EXPECT_EQ(d->RGComite, nullptr);
        EXPECT_EQ(d->txtAdmOrgao->findData(QStringLiteral("U")), -1);
        escolhe(d->cmbAdmNome, 3);
        escolhe(d->txtAdmOrgao, QStringLiteral("A"));
        EXPECT_TRUE(d->cmbProcurador->isEnabled());
        d->dtePosse->setDate(QDate(2008, 1, 1));
        // Answering "Não" disables the posse date and stores it as NULL even though a date was set
        // just before; this row is the second, with dirSeq 1.
        d->rbHomoNao->click();
        EXPECT_FALSE(d->dtePosse->isEnabled());
        d->edtNumProcesso->setText(QStringLiteral("12345123456200812"));
    });
    r.frame->btnInsere->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diretores WHERE dirSeq = 1 AND dirHomologado = 'Não' "
                                   "AND dirInicioPosse IS NULL AND PesIDProcurador = 1")),
              1);
}

TEST_F(RegistrosJanela, AcionistasIncluidosAlteradosExcluidosEImpressos)
{
    // The tree starts empty, so only "include" is offered.
    auto *f = abre(7);
    PaginaParticipacoes *p = f->PaginaAcionistas;
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->ItensOrganograma.isEmpty());
    EXPECT_TRUE(p->acIncluir->isVisible());
    EXPECT_FALSE(p->acExcluir->isVisible());

    // Each handler answers the next dialog of that class and returns mrOk as its result.
    qortest::ModaisDeTeste modais;
    // The company under the root, then Ana under it.
    modais.quando<TfrmCadAcionistaParticipada>([](TfrmCadAcionistaParticipada *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Cadastro de Acionista"));
        EXPECT_FALSE(d->edtQuantidade[0]->isEnabled());
        // Pressing OK before choosing a person is refused with kMsgEscolhaPessoa, checked once
        // IncluirClick returns.
        d->ok->click();   // nobody chosen yet: refused
        d->EscolhePessoa(4);
        d->edtTotal[0]->setText(QStringLiteral("3"));
        d->edtQuantidade[0]->setText(QStringLiteral("1"));
        d->AcoesChange();
        // One share of three gives 33,3333: a comma as decimal mark and four places.
        EXPECT_EQ(d->edtPercentual[0]->text(), QStringLiteral("33,3333"));
        d->ok->click();
        return int(mrOk);
    });
    mensagens.clear();
    p->IncluirClick();
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgEscolhaPessoa)));
    // The root company plus the one just added.
    ASSERT_EQ(p->ItensOrganograma.size(), 2);
    p->seleciona(1);
    EXPECT_TRUE(p->acIncluir->isVisible());   // a legal person may have shareholders
    modais.quando<TfrmCadAcionistaParticipada>([](TfrmCadAcionistaParticipada *d) {
        d->EscolhePessoa(1);
        d->edtQuantidade[0]->setText(QStringLiteral("doze"));
        // A non-numeric quantity is refused; after both clicks exactly one message exists, so the
        // second OK raised none.
        d->ok->click();   // not a number: refused, nothing stored
        d->edtQuantidade[0]->setText(QStringLiteral("5"));
        d->ok->click();
        return int(mrOk);
    });
    mensagens.clear();
    p->IncluirClick();
    EXPECT_EQ(mensagens.count(), 1);
    // Each depth of the tree adds one tab in front of the name.
    EXPECT_EQ(p->textoArvore(), (QStringList{"Seguradora Teste S.A.", "\tParticipada Ltda.", "\t\tAna Souza"}));
    p->seleciona(2);
    // Selecting the natural person hides "include", since it cannot hold shareholders.
    EXPECT_FALSE(p->acIncluir->isVisible());  // a natural person has none

    // Alter the first unit: its quantity changes, the tree stays.
    p->seleciona(1);
    modais.quando<TfrmCadAcionistaParticipada>([](TfrmCadAcionistaParticipada *d) {
        // When altering, another shareholder cannot be added from the dialog, and the name is
        // fixed.
        EXPECT_FALSE(d->btnIncluiAcionista->isEnabled());
        EXPECT_EQ(d->txtNome->text(), QStringLiteral("Participada Ltda."));
        d->edtQuantidade[0]->setText(QStringLiteral("2"));
        d->ok->click();
        return int(mrOk);
    });
    p->EditarClick();
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT prtQtdAcaoON FROM ParticipacoesAcionarias WHERE tpoid = 3 AND unoid = 1")).toDouble(), 2);

    // Printed: the organogram as text of a PDF, indented lines in order.
    QString texto;
    {
        // The report lives in its own block so it is gone before its text is checked; textoPdf
        // writes the PDF under dir and returns its text.
        TfrmRelOrgAcionista rel(QStringLiteral("01001"), QDate(2024, 1, 1),
                                QStringLiteral(" Quadro 1 - Dados Cadastrais - Participações - Acionistas"), p->ItensOrganograma);
        texto = qortest::textoPdf(rel.Monta(), dir.file(QStringLiteral("organograma.pdf")));
        EXPECT_FALSE(rel.fonteMenor());
    }
    for (const char *esperado : {"Participações - Acionistas", "Seguradora Teste S.A.", "Participada Ltda.", "Ana Souza"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The child must print after its parent.
    EXPECT_LT(texto.indexOf(QStringLiteral("Participada Ltda.")), texto.indexOf(QStringLiteral("Ana Souza")));

    // Delete the company's shareholder: Ana below goes with it.
    p->seleciona(1);
    // Deleting node 1 takes its subtree, so the tree and both tables end empty.
    p->ExcluirClick();
    EXPECT_TRUE(p->ItensOrganograma.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RelacionamentoAcionista")), 0);

    // "Pulverizado" with no shareholder left: the notice page.
    p->chkPulverizado->setChecked(true);
    p->flagClick(true);
    EXPECT_EQ(p->paginas->currentWidget()->objectName(), QStringLiteral("AcionistasPulverizado"));
    EXPECT_TRUE(f->Close());
}

TEST_F(RegistrosJanela, AuditorGravadoNaSaidaDaPaginaEMembrosPeloDialogo)
{
    auto *f = abre(19);
    ASSERT_EQ(f->paginaAtual(), QStringLiteral("AuditorAtuarial"));
    PaginaColegiado *p = f->colegiado(19);
    ASSERT_NE(p, nullptr);
    // Choosing company 4 fills its document in CNPJ format.
    escolhe(p->cmbPessoa, 4);
    EXPECT_EQ(p->txtDocumento->text(), FormataCPFCNPJ(QStringLiteral("11444777000161")));
    p->textos.at(1)->setText(QStringLiteral("www.exemplo.com.br/'a'"));
    // setText does not emit textEdited, which Qt raises only for user edits, so it is emitted by
    // hand for the page to notice the change.
    emit p->textos.at(1)->textEdited(p->textos.at(1)->text());
    // Leaving the page writes the body row.
    f->SelecionaItem(1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AuditorAtuarial WHERE Auaid = 1 AND pesID = 4 "
                                   "AND auasite = 'www.exemplo.com.br/''a''' AND PesidResp IS NULL")),
              1);
    // A member through the dialog: the first person is proposed, a second time the same person is refused.
    f->SelecionaItem(19);
    // Person 2 is chosen and its CPF is shown formatted.
    noDialogo<TfrmMembrosColegiadoDet>([](TfrmMembrosColegiadoDet *d) {
        escolhe(d->cmbMembroNome, 2);
        EXPECT_EQ(d->txtMembroCPFCNPJ->text(), FormataCPFCNPJ(QStringLiteral("11144477735")));
    });
    p->membros->frame->btnInsere->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MembrosAuditorAtuarial WHERE maaid = 1 AND Auaid = 1 AND pesid = 2")), 1);
    mensagens.clear();
    // The same person again is refused and the page keeps one row.
    noDialogo<TfrmMembrosColegiadoDet>([](TfrmMembrosColegiadoDet *d) { escolhe(d->cmbMembroNome, 2); });
    p->membros->frame->btnInsere->click();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Esta pessoa já é membro responsável neste mês.")));
    EXPECT_EQ(p->membros->dataset->recordCount(), 1);
    noDialogo<TfrmMembrosColegiadoDet>([](TfrmMembrosColegiadoDet *d) { escolhe(d->cmbMembroNome, 3); });
    // Edit and delete act on the only row, so person 3 replaces person 2, then the row goes.
    p->membros->frame->btnEdita->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MembrosAuditorAtuarial WHERE pesid = 3")), 1);
    p->membros->frame->btnDeleta->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MembrosAuditorAtuarial")), 0);
    // Undo goes back to the stored site.
    p->textos.at(1)->setText(QStringLiteral("outro"));
    emit p->textos.at(1)->textEdited(QStringLiteral("outro"));
    // Undo brings back the stored site, not the last typed text.
    p->btnDesfazer->click();
    EXPECT_EQ(p->textos.at(1)->text(), QStringLiteral("www.exemplo.com.br/'a'"));
    EXPECT_TRUE(f->Close());
}

TEST_F(RegistrosJanela, GestorDeRiscosNaoTrocaQuandoOQuestionarioONomeia)
{
    // Manager 1 of company 4 is stored together with a Respostas row for the same company and
    // month, which blocks changing the manager.
    con->execute(QStringLiteral("INSERT INTO GestorRiscos (entCodigo, mrfMesAno, gerId, pesIdEmpresa, pesIdGestor) "
                                "VALUES ('01001', '2024-01-01', 1, 4, 1)"));
    con->execute(QStringLiteral("INSERT INTO Respostas (entCodigo, mrfMesAno, resid, qstid, ctaid, ltaid, resvalor) "
                                "VALUES ('01001', '2024-01-01', 9, 242, 755, 1175, '1')"));
    auto *f = abre(21);
    ASSERT_EQ(f->paginaAtual(), QStringLiteral("GestorRiscos"));
    PaginaColegiado *p = f->colegiado(21);
    mensagens.clear();
    escolhe(p->cmbResp, 2);
    // Choosing person 2 shows the refusal, and the combo goes back to person 1.
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Esta pessoa não pode ser alterada pois está cadastrada na Questão 12 - Questionário de Riscos.")));
    EXPECT_EQ(p->cmbResp->currentData().toInt(), 1);
    // Only natural persons are offered as manager, only legal ones as company.
    EXPECT_LT(p->cmbResp->findData(4), 0);
    EXPECT_LT(p->cmbPessoa->findData(1), 0);
    EXPECT_TRUE(f->Close());
}

TEST_F(RegistrosJanela, ContatoIncluidoPeloDialogoDaPaginaComplementares)
{
    // Page 3 has its own filter frame, whose insert opens the contacts dialog.
    auto *f = abre(3);
    TFrameFiltroCadastro *fc = f->FrameFiltroCadastro3;
    EXPECT_TRUE(fc->btnInsere->isEnabled());
    // This dialog is driven by its navigator: post saves, and if the dialog is still visible the
    // post was refused, so cancel leaves the modal loop instead of blocking the test.
    cadastrotest::quandoModal([] {
        auto *d = dialogoAberto<TfrmContatosDet>();
        ASSERT_NE(d, nullptr);
        escolhe(d->txtPessoa, 2);
        escolhe(d->txtTipoContato, 1);
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        if (d->isVisible())
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
    fc->btnInsere->click();
    // UFSigla 'RJ' is stored though the handler never sets it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contatos WHERE pesID = 2 AND tpcID = 1 AND UFSigla = 'RJ'")), 1);
    EXPECT_EQ(fc->dataset()->recordCount(), 1);
    fc->btnDeleta->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Contatos")), 0);
    EXPECT_TRUE(f->Close());
}

TEST_F(RegistrosJanela, OrganogramaDeUnidadesImpresso)
{
    using T = TipoOrganogramaUnidades;
    // Three units in a chain, each the parent of the next: PRES, then DIRTEC, then GERSIN.
    InsereUnidadeOrganograma(*con, QStringLiteral("01001"), QDate(2024, 1, 1), T::Empresa, QString(), QStringLiteral("PRES"),
                             QStringLiteral("Presidência"));
    InsereUnidadeOrganograma(*con, QStringLiteral("01001"), QDate(2024, 1, 1), T::Empresa, QStringLiteral("PRES"),
                             QStringLiteral("DIRTEC"), QStringLiteral("Diretoria Técnica"));
    InsereUnidadeOrganograma(*con, QStringLiteral("01001"), QDate(2024, 1, 1), T::Empresa, QStringLiteral("DIRTEC"),
                             QStringLiteral("GERSIN"), QStringLiteral("Sinistros"));
    QString texto;
    {
        TfrmRelRelacionamentosOrg rel(QStringLiteral("01001"), QDate(2024, 1, 1),
                                      QStringLiteral(" Quadro 1 - Dados Cadastrais - Organogramas - Empresa"),
                                      MontaOrganogramaUnidades(*con, QStringLiteral("01001"), QDate(2024, 1, 1), T::Empresa));
        texto = qortest::textoPdf(rel.Monta(), dir.file(QStringLiteral("unidades.pdf")));
    }
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Returns the column where a unit's code starts on a line holding only that code, or -1 if no
    // such line exists; a deeper unit must start further right.
    auto recuo = [&](const QString &sigla) {
        for (const QString &l : linhas)
            if (l.trimmed() == sigla)
                return int(l.indexOf(sigla));
        return -1;
    };
    EXPECT_TRUE(texto.contains(QStringLiteral("Organogramas - Empresa"))) << texto.toStdString();
    ASSERT_GE(recuo(QStringLiteral("PRES")), 0) << texto.toStdString();
    EXPECT_GT(recuo(QStringLiteral("DIRTEC")), recuo(QStringLiteral("PRES")));
    EXPECT_GT(recuo(QStringLiteral("GERSIN")), recuo(QStringLiteral("DIRTEC")));
}
