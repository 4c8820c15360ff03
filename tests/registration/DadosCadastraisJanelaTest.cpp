// The registration window of the months before 05/2014 on the fixture
// insurer: its outline and pages, the DPVAT dates checked on closing, the
// reinsurers of 2008 with what unchecking one deletes, the shareholdings
// list of 2006, the ombudsman process shared with other months, and the
// window giving way to the newer one from 05/2014.

#include "CadastroFixture.h"

#include "common/Janelas.h"
#include "components/ui/ZORPADBCtrlGridQOR.h"
#include "framework/PerfilEmpresa.h"
#include "registration/DMCad2.h"
#include "registration/ParticipacoesLista.h"
#include "registration/Regioes.h"
#include "registration/ui/Cadastrais.h"
#include "registration/ui/IncluiPessoa.h"
#include "registration/ui/OperacaoCompanhias.h"
#include "registration/ui/PaginaAcionistasLista.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "registration/ui/RegistroPagina.h"
#include "common/CamposExigidos.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

// Months with their own window behaviour: the default selection, the 2008 reinsurers page and the
// 2006 shareholders list.
const QDate kMaio2013(2013, 5, 1);
const QDate kMaio2008(2008, 5, 1);
const QDate kAbril2006(2006, 4, 1);

// Old-generation registration window, opened with 05/2013 selected and with the data of two
// earlier months added.
class JanelaAntiga : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // Replaces Base's quadros with this list, not adds to it.
        ctx.setQuadrosVigentes({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("13"),
                                QStringLiteral("14"), QStringLiteral("63"), QStringLiteral("64"), QStringLiteral("65"),
                                QStringLiteral("132"), QStringLiteral("139"), QStringLiteral("260"), QStringLiteral("304"),
                                QStringLiteral("305"), QStringLiteral("308"), QStringLiteral("335"), QStringLiteral("368")});
        QString sql;
        // For 05/2008 and 04/2006, adds the month, the 01001 entity and three persons: the company
        // itself (0) and the holdings 1 and 2. arg fills every %1 with the month.
        for (const char *mes : {"2008-05-01", "2006-04-01"})
            sql += QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('%1');\n"
                                  "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entCGC, entFinsLucrativos, ufSigla, entpais, "
                                  "pdeOperSeguros) VALUES ('01001', '%1', 'Seguradora Teste S.A.', '11222333000181', 'C', 'RJ', 29, -1);\n"
                                  "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC, pesNatureza) VALUES "
                                  "('01001', '%1', 0, 'Seguradora Teste S.A.', '11222333000181', 'J'), "
                                  "('01001', '%1', 1, 'Holding Um S.A.', '11444777000161', 'J'), "
                                  "('01001', '%1', 2, 'Holding Dois S.A.', '22444777000161', 'J');\n")
                       .arg(QLatin1String(mes));
        cadastrotest::rodaSql(*con, sql);
        // From here on the window opens in 05/2013.
        seleciona(cadastrotest::kEmp, 2, opSeguros | opVidaIndividual, kMaio2013);
    }
    // Opens the window through Abre. EXPECT_NE records a null but still returns it, because
    // ASSERT_* can only be used in functions that return void.
    TfrmDadosCadastrais *abre()
    {
        auto *f = TfrmDadosCadastrais::Abre();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Reads a column of 01001's entity row in a month straight from the database, so it shows only
    // what the window has written.
    QVariant campo(const QString &c, const QDate &mes)
    {
        return con->scalar(QStringLiteral("SELECT %1 FROM Entidades WHERE entCodigo = '01001' AND mrfMesAno = :m").arg(c),
                           {db::Param(QStringLiteral("m"), ftDateTime, mes)});
    }
};

} // namespace

TEST_F(JanelaAntiga, AbreNoMesDe2013EMostraCadaPaginaComSeuTitulo)
{
    auto *f = abre();
    // The entity record is open as soon as the window appears.
    ASSERT_TRUE(f->dm()->tblEntidades->isActive());
    EXPECT_EQ(f->dm()->geracao(), TdmCadastrais2::Geracao::Antiga);
    EXPECT_EQ(f->paginaAtual(), QStringLiteral("Cadastro"));
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 1 - Dados Cadastrais - Cadastro"));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();

    struct Caso {
        int item;
        int mostrado;
        const char *pagina;
        const char *titulo;
        bool validar;
    };
    // Each case is the item asked for, the item the window shows, the page, the title and whether
    // Validar is enabled. The test expects item 5 to show 6, 8 to show 9 and 13 to show 14. Rating
    // and "Grupos em que Opera" share the "NaoMercadoAtual" page.
    const Caso casos[] = {
        {5, 6, "Administradores", "Pessoal - Administradores", true},
        {7, 7, "Contatos", "Pessoal - Contatos", true},
        {8, 9, "Acionistas", "Participações - Acionistas", true},
        {12, 12, "Resseguradoras", "Operação com Companhias", true},
        {13, 14, "Empresa", "Organogramas - Empresa", false},
        {16, 16, "Apólice/Endosso", "Apólice/Endosso", true},
        {17, 17, "OuvidoriaDPVAT", "Ouvidoria DPVAT", true},
        {18, 18, "Regiões", "Regiões em que opera", true},
        {19, 19, "NaoMercadoAtual", "Rating", false},
        {23, 23, "NaoMercadoAtual", "Grupos em que Opera", true},
        {24, 24, "EmpresasColigadas", "Empresas Coligadas", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        f->SelecionaItem(c.item);
        EXPECT_EQ(f->itemAtual(), c.mostrado);
        // The outline item's UserRole data holds the item number.
        EXPECT_EQ(f->outPaginas->currentItem()->data(0, Qt::UserRole).toInt(), c.mostrado);
        EXPECT_EQ(f->paginaAtual(), QString::fromUtf8(c.pagina));
        EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 1 - Dados Cadastrais - ") + QString::fromUtf8(c.titulo));
        EXPECT_EQ(f->btnValidar->isEnabled(), c.validar);
    }
    // From 09/2008 the reinsurers' page holds the companies' lists.
    f->SelecionaItem(12);
    EXPECT_TRUE(f->PaginaEmpresasOperadas->isVisibleTo(f));
    EXPECT_FALSE(f->grpResseguradoras->isVisibleTo(f));
    EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    // Close returns true once the window has closed.
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, DatasDoDPVATForaDeOrdemMantemAJanelaAberta)
{
    auto *f = abre();
    db::Query *t = f->dm()->tblEntidades;
    // The entity record is put into edit before its fields are set.
    f->dm()->EditaEntidade();
    t->setValue(QStringLiteral("entDataEntradaDPVAT"), QDate(2013, 3, 1));
    t->setValue(QStringLiteral("entDataInicioDPVAT"), QDate(2013, 2, 1));
    // An entry date of 03/2013 after a start of 02/2013 is refused, and the window stays open.
    EXPECT_FALSE(f->Close());
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n'))
                    .contains(QStringLiteral("A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Início do Processo Zorpa")));
    // The refused close wrote nothing.
    EXPECT_TRUE(campo(QStringLiteral("entDataInicioDPVAT"), kMaio2013).isNull());
    // Equal dates close it and are written.
    t->setValue(QStringLiteral("entDataInicioDPVAT"), QDate(2013, 3, 1));
    EXPECT_TRUE(f->Close());
    EXPECT_EQ(campo(QStringLiteral("entDataInicioDPVAT"), kMaio2013).toDate(), QDate(2013, 3, 1));
}

TEST_F(JanelaAntiga, DPVATDesmarcadoLimpaDatasProcessoECarta)
{
    auto *f = abre();
    f->CbDPVAT->click();
    ASSERT_TRUE(f->CbDPVAT->isChecked());
    // The term box can be used only while the DPVAT box is ticked.
    EXPECT_TRUE(f->cbTermo->isEnabled());
    f->cbTermo->click();
    // Ticking the term box relabels the process field and fills the process with the fixed
    // adhesion text.
    EXPECT_EQ(f->LblNumProc->text(), QStringLiteral("Termo:"));
    EXPECT_EQ(f->dm()->tblEntidades->value(QStringLiteral("entProcessoDPVAT")).toString(),
              QStringLiteral("TERMO DE ADESÃO AO CONVÊNIO"));
    f->dm()->tblEntidades->setValue(QStringLiteral("entDataEntradaDPVAT"), QDate(2013, 1, 1));
    // Unticking DPVAT clears the term box and the entry date, process and letter fields. On close,
    // entDPVAT is saved as 0.
    f->CbDPVAT->click();
    EXPECT_FALSE(f->cbTermo->isChecked());
    EXPECT_FALSE(f->cbTermo->isEnabled());
    for (const char *c : {"entDataEntradaDPVAT", "entProcessoDPVAT", "entCarta"})
        EXPECT_TRUE(f->dm()->tblEntidades->value(QLatin1String(c)).isNull()) << c;
    EXPECT_TRUE(f->Close());
    EXPECT_EQ(campo(QStringLiteral("entDPVAT"), kMaio2013).toInt(), 0);
}

TEST_F(JanelaAntiga, OuvidoriaDPVATDeOutrosMesesPerguntaAntesDeApagar)
{
    // 01/2024 keeps the process ticked; 05/2013 had ticked it too.
    GravaProcessoDPVAT(*con, cadastrotest::kEmp, cadastrotest::kMes, true, QStringLiteral("12345.123456/2013-12"),
                       QStringLiteral("01/02/2013"), QStringLiteral("12345/67"));
    // Ticks the ombudsman office in every month of 01001, including 05/2013.
    con->execute(QStringLiteral("UPDATE Entidades SET entOuvDPVAT = -1 WHERE entCodigo = '01001'"));
    auto *f = abre();
    f->SelecionaItem(17);
    // The 05/2013 window shows the process saved for 01/2024, because the process is stored per
    // company rather than per month.
    ASSERT_TRUE(f->CbOuvDPVAT->isChecked());
    EXPECT_EQ(f->edtNumProcesso->text(), QStringLiteral("12345.123456/2013-12"));
    // The answer is queued before the click that asks the question.
    mensagens.queueAnswer(MsgResult::No);
    f->CbOuvDPVAT->click();
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QString::fromUtf8(kPerguntaProcessoCompartilhado)));
    EXPECT_TRUE(f->Close());
    // "No": this month gives the office up, the other month keeps its process.
    EXPECT_EQ(campo(QStringLiteral("entOuvDPVAT"), kMaio2013).toInt(), 0);
    // LeProcessoDPVAT takes no month: the shared process survives even though 05/2013 gave up the
    // office.
    EXPECT_TRUE(LeProcessoDPVAT(*con, cadastrotest::kEmp).existe);
}

TEST_F(JanelaAntiga, ResseguradoraDesmarcadaComMovimentoPerguntaEApagaTudoDeUmaVez)
{
    // Two local reinsurers. In 05/2008 the company operates with 9001 and has a cession that
    // points at it.
    cadastrotest::rodaSql(*con, QStringLiteral(
        "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (9001, '40001', 'Resseguradora Local', 'L'), "
        "(9004, '40004', 'Outra Local', 'L');\n"
        "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('01001', '2008-05-01', 9001, 9001);\n"
        "INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, cmpID) VALUES "
        "('01001', '2008-05-01', '14', '01', 1, 9001, 1);\n"));
    seleciona(cadastrotest::kEmp, 2, opSeguros, kMaio2008);
    auto *f = abre();
    f->SelecionaItem(12);
    // In 05/2008 item 12 carries the reinsurers' title and shows the reinsurer boxes, not the
    // companies' lists.
    EXPECT_EQ(f->pnlNomePagina->text(), QStringLiteral(" Quadro 1 - Dados Cadastrais - Operação com Resseguradoras"));
    ASSERT_TRUE(f->grpResseguradoras->isVisibleTo(f));
    // The list is built again after a removal: its boxes are looked up each time.
    auto caixa = [f](const QString &nome) -> QCheckBox * {
        // Returns the first box whose text contains nome, or null if none does.
        for (QCheckBox *c : f->grpResseguradoras->findChildren<QCheckBox *>())
            if (c->text().contains(nome))
                return c;
        return nullptr;
    };
    QCheckBox *local = caixa(QStringLiteral("Resseguradora Local"));
    ASSERT_NE(local, nullptr);
    ASSERT_NE(caixa(QStringLiteral("Outra Local")), nullptr);
    EXPECT_TRUE(local->isChecked());
    // "No" keeps the reinsurer and its movements.
    mensagens.queueAnswer(MsgResult::No);
    local->click();
    // Answering No leaves the box ticked and keeps the cession.
    EXPECT_TRUE(local->isChecked());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE rsgID = 9001")), 1);
    // "Yes" takes the movements and the operation together.
    mensagens.queueAnswer(MsgResult::Yes);
    // Answering Yes deletes the cession and the operation row in one step.
    local->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE rsgID = 9001")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OperacaoResseguradoras WHERE RSGID = 9001")), 0);
    // A new one is written when the page is left, pointing at the regulator's list.
    ASSERT_NE(caixa(QStringLiteral("Outra Local")), nullptr);
    caixa(QStringLiteral("Outra Local"))->click();
    // Moving to another item leaves the page, which writes the new operation. Its RSSID is the
    // regulator list's id 9004.
    f->SelecionaItem(1);
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT RSSID FROM OperacaoResseguradoras WHERE RSGID = 9004")).toInt(), 9004);
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, ListaDeAcionistasDe2006IncluiEExcluiVinculos)
{
    seleciona(cadastrotest::kEmp, 2, opSeguros, kAbril2006);
    // Person 1 holds the company (0) in 04/2006. The arguments are the holder, then the held
    // company.
    InsereVinculo(*con, cadastrotest::kEmp, kAbril2006, 1, 0);
    auto *f = abre();
    // Item 9 shows the shareholders side of the shared list page.
    f->SelecionaItem(9);
    ASSERT_EQ(f->pgcAcionistas->currentWidget(), f->PaginaAcionistas);
    PaginaAcionistasLista *p = f->PaginaAcionistas;
    ASSERT_EQ(p->grdAcionistas->rowCount(), 1);
    // Column 1 of the grid holds the holder's name.
    EXPECT_EQ(p->grdAcionistas->item(0, 1)->text(), QStringLiteral("Holding Um S.A."));

    // Shares typed for the link are written when the window saves.
    p->txtTotalAcoesON->setText(QStringLiteral("1.000"));
    // setText does not emit textEdited, so the test emits it to run the page's recalculation.
    emit p->txtTotalAcoesON->textEdited(p->txtTotalAcoesON->text());
    p->txtQtdAcoesON->setText(QStringLiteral("250"));
    emit p->txtQtdAcoesON->textEdited(p->txtQtdAcoesON->text());
    // 250 of 1.000 shares gives "25,000": three decimals with a comma separator.
    EXPECT_EQ(p->txtPercAcoesON->text(), QStringLiteral("25,000"));

    // A second shareholder, picked in the person dialog (cancelling adds nothing).
    qortest::ModaisDeTeste modais;
    // The registered handler answers the next person dialog, here with Cancel.
    modais.quando<TfrmIncluiPessoa>([](TfrmIncluiPessoa *) { return int(mrCancel); });
    p->btnIncluiAcionistaClick();
    EXPECT_EQ(p->grdAcionistas->rowCount(), 1);
    // The 250 typed for the 1 → 0 link is already in the database after the cancelled include.
    EXPECT_EQ(QuantidadesVinculo(*con, cadastrotest::kEmp, kAbril2006, 1, 0).on, 250.0);
    modais.quando<TfrmIncluiPessoa>([](TfrmIncluiPessoa *d) {
        // Moving the dialog's list to person 2 before OK makes 2 the added holder.
        d->qryLista->locate(QStringLiteral("pesID"), 2);
        return int(mrOk);
    });
    p->btnIncluiAcionistaClick();
    ASSERT_EQ(p->grdAcionistas->rowCount(), 2);
    // The second one also holds the first.
    InsereVinculo(*con, cadastrotest::kEmp, kAbril2006, 2, 1);
    // Selecting the item again reloads the page, so the new 2 → 1 link is seen.
    f->SelecionaItem(9);
    EXPECT_EQ(p->cmbAcionistas->count(), 3);

    // Removing the first holder cuts its own holder's link off: asked, then both go.
    p->selecionaLinha(p->vinculos.at(0).acionista == 1 ? 0 : 1);
    mensagens.queueAnswer(MsgResult::Yes);
    // Removing holder 1 asks kPerguntaRemoveVinculo. Answering Yes deletes 1 → 0 and 2 → 1,
    // leaving only 2 → 0.
    p->btnExcluiAcionistaClick();
    EXPECT_TRUE(mensagens.texts().join(QLatin1Char('\n')).contains(QString::fromUtf8(kPerguntaRemoveVinculo)));
    const db::Rows ficam = con->select(QStringLiteral("SELECT pesIDAcionista, pesIDParticipada FROM ParticipacoesAcionarias "
                                                      "WHERE mrfMesAno = '2006-04-01'"));
    ASSERT_EQ(ficam.rows.size(), 1);
    EXPECT_EQ(ficam.value(0, 0).toInt(), 2);
    EXPECT_EQ(ficam.value(0, 1).toInt(), 0);
    ASSERT_EQ(p->grdAcionistas->rowCount(), 1);
    EXPECT_EQ(p->grdAcionistas->item(0, 1)->text(), QStringLiteral("Holding Dois S.A."));
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, PulverizadoESemParticipacaoMostramSeuAvisoEGravamAOpcaoDaPessoa)
{
    seleciona(cadastrotest::kEmp, 2, opSeguros, kAbril2006);
    auto *f = abre();
    PaginaAcionistasLista *p = f->PaginaAcionistas;
    // Reads the option from the database, so each assertion shows what a click has already
    // written.
    auto opcao = [&](const char *coluna) { return cadastrotest::opcaoDaEmpresa(*con, kAbril2006, coluna); };
    auto conteudo = [&] { return p->pgcConteudo->currentWidget()->objectName(); };
    // Each side's two options: ticking one shows its notice and clears the
    // other; unticking brings the list back.
    struct Caso {
        int item;
        // Pointers to members choose the two boxes of each side, and p->*c.primeira picks the
        // actual widget of the page.
        QCheckBox *PaginaAcionistasLista::*primeira, *PaginaAcionistasLista::*segunda;
        const char *paginaPrimeira, *colunaPrimeira, *paginaSegunda, *colunaSegunda;
    };
    // On item 9 the first box is "Pulverizado", and on item 10 the first is NA.
    const Caso casos[] = {
        {9, &PaginaAcionistasLista::chkPulverizadoAcionistas, &PaginaAcionistasLista::chkNAAcionistas, "AcionistasPulverizado",
         "pesAcionistaPulverizada", "AcionistasNA", "pesAcionistaNaoPreenchida"},
        {10, &PaginaAcionistasLista::chkNAParticipadas, &PaginaAcionistasLista::chkPulverizadoParticipadas, "ParticipadasNA",
         "pesParticipNaoPreenchida", "ParticipadasPulverizado", "pesParticipPulverizada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        f->SelecionaItem(c.item);
        ASSERT_EQ(f->pgcAcionistas->currentWidget(), p);
        ASSERT_EQ(conteudo(), QStringLiteral("GridAcionista"));
        QCheckBox *primeira = p->*c.primeira, *segunda = p->*c.segunda;
        primeira->click();
        EXPECT_EQ(conteudo(), QLatin1String(c.paginaPrimeira));
        EXPECT_TRUE(opcao(c.colunaPrimeira));
        segunda->click();
        EXPECT_EQ(conteudo(), QLatin1String(c.paginaSegunda));
        EXPECT_FALSE(primeira->isChecked());
        EXPECT_FALSE(opcao(c.colunaPrimeira));
        EXPECT_TRUE(opcao(c.colunaSegunda));
        segunda->click();
        EXPECT_EQ(conteudo(), QStringLiteral("GridAcionista"));
        EXPECT_FALSE(opcao(c.colunaSegunda));
    }
    // A listed shareholder: "Pulverizado" is refused and the list stays.
    InsereVinculo(*con, cadastrotest::kEmp, kAbril2006, 1, 0);
    f->SelecionaItem(9);
    ASSERT_EQ(p->grdAcionistas->rowCount(), 1);
    p->chkPulverizadoAcionistas->click();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Não é possível definir \"Pulverizado\" enquanto existirem acionistas")))
        << mensagens.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(p->chkPulverizadoAcionistas->isChecked());
    EXPECT_EQ(conteudo(), QStringLiteral("GridAcionista"));
    EXPECT_FALSE(opcao("pesAcionistaPulverizada"));
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, CaixasDeAcoesEResponsaveisTemSeuCampoParaAsDicas)
{
    seleciona(cadastrotest::kEmp, 2, opSeguros, kAbril2006);
    auto *f = abre();
    PaginaAcionistasLista *p = f->PaginaAcionistas;
    // The responsible persons' look-ups take the hints of the person's name.
    const struct {
        QWidget *controle;
        const char *tabela, *campo;
        int flag;
    } responsaveis[] = {{f->cmbAtivEcon, "AtividadesEconomicas", "aecNome", 0},
                        {f->cmbContador, "Pessoas", "pesRazaoSocial", 2},
                        {f->cmbAtuario, "Pessoas", "pesRazaoSocial", 3},
                        {f->cmbAuditor, "Pessoas", "pesRazaoSocial", 4}};
    for (const auto &r : responsaveis) {
        const TInfo i = TFormQOR::GetControlInfo(f, r.controle);
        EXPECT_EQ(i.tabela, QLatin1String(r.tabela)) << r.controle->objectName().toStdString();
        EXPECT_EQ(i.campo, QLatin1String(r.campo));
        EXPECT_EQ(i.flag, r.flag);
    }
    // The share boxes: totals of the held company, quantities of the link,
    // under the side shown.
    for (int item : {9, 10}) {
        SCOPED_TRACE(item);
        // hintsApplied must grow on each page change, which shows the hints are applied again for
        // the side shown.
        const int antes = ctx.hintsApplied();
        f->SelecionaItem(item);
        EXPECT_GT(ctx.hintsApplied(), antes);
        const struct {
            QLineEdit *caixa;
            const char *tabela, *campo;
        } caixas[] = {{p->txtTotalAcoesON, "Pessoas", "pesQtdTotalOrdinaria"},
                      {p->txtTotalAcoesPNCV, "Pessoas", "pesQtdTotalPreferencialCDV"},
                      {p->txtQtdAcoesON, "ParticipacoesAcionarias", "prtQtdAcaoON"},
                      {p->txtQtdAcoesPNSV, "ParticipacoesAcionarias", "prtQtdAcaoPreferencialSDV"}};
        for (const auto &c : caixas) {
            const TInfo i = TFormQOR::GetControlInfo(f, c.caixa);
            EXPECT_EQ(i.tabela, QLatin1String(c.tabela)) << c.caixa->objectName().toStdString();
            EXPECT_EQ(i.campo, QLatin1String(c.campo));
            // The same share boxes carry flag 0 under item 9 and flag 1 under item 10.
            EXPECT_EQ(i.flag, item == 9 ? 0 : 1);
        }
    }
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, AdministradoresTemOsCamposQueOQuadro10Exige)
{
    // A Diretores field of quadro 10 that the catalogue marks as not mandatory.
    con->execute(QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome, cmpObrigatorio, cmpReqVg) "
                                "VALUES (950901, 'dirFimMandato', 'Fim do Mandato', 10, 'Diretores', 0, 0)"));
    // Built with that field id, company and month. The test then expects the field to be required
    // on the Administradores page.
    qortest::CamposExigidos exigido(*con, {950901}, cadastrotest::kEmp, kMaio2013);
    auto *f = abre();
    f->SelecionaItem(6);
    RegistroPagina *r = f->registro(QStringLiteral("Administradores"));
    ASSERT_NE(r, nullptr);
    const db::Field *fim = r->dataset->findField(QStringLiteral("dirFimMandato"));
    ASSERT_NE(fim, nullptr);
    EXPECT_TRUE(fim->required());
    // The field's label is its cmpTitulo.
    EXPECT_EQ(fim->displayLabel(), QStringLiteral("Fim do Mandato"));
    EXPECT_FALSE(r->dataset->findField(QStringLiteral("dirInicioMandato"))->required());
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, TabDoIndiceEntraNaPaginaEOsBotoesVemPorUltimo)
{
    auto *f = abre();
    // Keyboard focus works only on a shown, active window, so the test waits for activation before
    // pressing Tab.
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->SelecionaItem(3);
    f->outPaginas->setFocus();
    QTest::keyClick(f->outPaginas, Qt::Key_Tab);
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // Tab from the outline lands on a widget inside the current page of bokDados.
    EXPECT_TRUE(f->bokDados->currentWidget()->isAncestorOf(foco)) << foco->objectName().toStdString();
    // The Validar button is followed by Sair in the focus chain, so the buttons come last.
    EXPECT_EQ(f->btnValidar->nextInFocusChain(), f->btnSair);
    EXPECT_TRUE(f->Close());
}

TEST_F(JanelaAntiga, MesDe2014EmDianteFechaAJanela)
{
    auto *f = abre();
    // The QPointer becomes null once the window is deleted.
    QPointer<TfrmDadosCadastrais> janela(f);
    seleciona(cadastrotest::kEmp, 2, opSeguros, QDate(2014, 5, 1));
    // DoChangeFilter reacts to the new 05/2014 selection.
    f->DoChangeFilter();
    QCoreApplication::processEvents();
    // Deletes requested with deleteLater happen only when posted DeferredDelete events are
    // processed, so they are flushed before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

#include "registration/ui/CadOuvidoria.h"
#include "registration/ui/CadastrosMenores.h"

TEST_F(JanelaAntiga, JanelasDosCadastrosAbremNoMesDe2013)
{
    QStringList quadros = ctx.quadrosVigentes();
    // Adds the quadros these other windows need to the list already in force.
    quadros << QStringLiteral("312") << QStringLiteral("383") << QStringLiteral("413") << QStringLiteral("418")
            << QStringLiteral("429");
    ctx.setQuadrosVigentes(quadros);
    const QList<std::function<TFormQOR *()>> abridores = {
        [] { return TfrmCadOuvidoria::Abre(); },        [] { return TfrmCadAtoSocietario::Abre(); },
        [] { return TfrmCadContratosMicrosseguro::Abre(); }, [] { return TfrmCadContratosRepSeguros::Abre(); },
        [] { return TFrmCadControleRecarga::Abre(); },  [] { return TFrmOperacaoCompanhias::Abre(); },
    };
    for (const auto &abre : abridores) {
        TFormQOR *f = abre();
        ASSERT_NE(f, nullptr);
        // The trace is set after the null check, so a missing window is never dereferenced.
        SCOPED_TRACE(f->metaObject()->className());
        EXPECT_TRUE(f->isVisible());
        // Opening each window must not show any message.
        EXPECT_TRUE(mensagens.texts().isEmpty()) << mensagens.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(f->Close());
    }
}
