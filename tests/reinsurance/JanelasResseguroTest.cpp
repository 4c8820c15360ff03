// The reinsurance windows offscreen on the fixture insurer: each opens from
// its menu command, the contract dialog adds a contract with its lines and
// reinsurers, and removals confirmed inside the dialog are dropped with it.

#include "ResseguroFixture.h"

#include "app/ui/JanelasResseguro.h"
#include "app/ui/MenuPrinc.h"
#include "common/Janelas.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Selecao.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/ui/CadContratosRsg.h"
#include "quadros/reinsurance/ui/CadPremSinRet.h"
#include "quadros/reinsurance/ui/ListaMarcavel.h"
#include "quadros/reinsurance/ui/ProvisoesResseguradoras.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QRadioButton>
#include <QTableWidget>

using namespace qor;
using resstest::kEmp;
using resstest::kFev;
using resstest::kJan;

namespace {

// Opens the reinsurance windows on the fixture insurer with two reinsurers and one currency,
// starting in January.
class JanelasResseguro : public resstest::BaseJanelas {
protected:
    void SetUp() override
    {
        resstest::BaseJanelas::SetUp();
        // Of the two reinsurers, only 502 gets an OperacaoResseguradoras row for the month; ZZR is
        // the only currency, so index 0 of the currency combos is ZZR.
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo, rssSSPE) VALUES (501, 'R0501', 'Resseg Alfa', 'L', 0), "
            "(502, '00002', 'Seguradora Beta', NULL, 0);\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES ('11001', '2024-01-01', 502, 502);\n"
            "INSERT INTO Moedas (moeCodigo, moeDescricao, moeSimbolo, moeContrEstr, moeOrdem) VALUES ('ZZR', 'Real', 'R$', 1, 1);\n");
        seleciona(kJan);
    }
    // Market 2 is the default; the quadros list is passed with every selection, including the ones
    // made inside tests.
    void seleciona(const QDate &mes, int mercado = 2) { BaseJanelas::seleciona(mes, mercado, quadros); }
    // Runs a menu command as the main menu does.
    void abreMenu(const char *comando)
    {
        // Registered again on every call, before the lookup, so the opener exists whatever test
        // runs first.
        app::RegistraJanelasResseguro();
        ASSERT_TRUE(TemAbridor(QLatin1String(comando))) << comando;
        // The opener is called with an empty argument, as the main menu does.
        Abridor(QLatin1String(comando))({});
    }
    // Returns the first open form that casts to T, or nullptr when there is none.
    template <class T>
    T *aberta()
    {
        for (TFormQOR *f : FormsAbertos())
            if (auto *t = qobject_cast<T *>(f))
                return t;
        return nullptr;
    }

    QStringList quadros = {QStringLiteral("125"), QStringLiteral("126"), QStringLiteral("137"), QStringLiteral("325"),
                          QStringLiteral("336"), QStringLiteral("367"), QStringLiteral("334"), QStringLiteral("134"),
                          QStringLiteral("151"), QStringLiteral("152")};
};

// In both markets 2 and 3, each menu command must leave exactly one visible form, of the expected
// class; on failure the queued messages are printed to show why an opener refused.
TEST_F(JanelasResseguro, CadaJanelaAbrePeloMenuNaSeguradoraENaResseguradora)
{
    const QList<QPair<const char *, const char *>> janelas = {
        {"TfrmCadContratosRsg.Abre", "qor::TfrmCadContratosRsg"},
        {"TfrmCadResseguradora.Abre", "qor::TfrmCadResseguradora"},
        {"TFrmManutencaoContrRess.Abre", "qor::TFrmManutencaoContrRess"},
        {"TfrmCadMovResseg.Abre", "qor::TfrmCadMovResseg"},
        {"TfrmCadMovRessegM.Abre", "qor::TfrmCadMovRessegM"},
        {"TfrmAgRating.Abre", "qor::TfrmAgRating"},
    };
    for (int mercado : {2, 3}) {
        seleciona(kJan, mercado);
        for (const auto &[comando, classe] : janelas) {
            SCOPED_TRACE(QStringLiteral("%1 no mercado %2").arg(QLatin1String(comando)).arg(mercado).toStdString());
            abreMenu(comando);
            QStringList abertas;
            for (TFormQOR *f : FormsAbertos())
                if (f->isVisible())
                    abertas << QLatin1String(f->metaObject()->className());
            EXPECT_EQ(abertas, QStringList{QLatin1String(classe)}) << mensagens.texts().join(QLatin1Char('|')).toStdString();
            // Closing alone is not enough: flushing DeferredDelete destroys the forms, so
            // FormsAbertos lists only the next command's window.
            CloseAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(JanelasResseguro, ContratoNovoComRamosEResseguradorasPeloDialogo)
{
    // Opening on an empty month must give a list with no records.
    auto *f = TfrmCadContratosRsg::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    // Registered before the insert click; the lambda fills the detail dialog that the click opens.
    qortest::noDialogo<TfrmCadContratosRsgDet>([](TfrmCadContratosRsgDet *d) {
        // The participation tab stays hidden until reinsurers are ticked, and it shows once they
        // are.
        EXPECT_FALSE(d->bokResseguros->isTabVisible(d->bokResseguros->indexOf(d->pagParticipacao)));
        d->txtNumero->setText(QStringLiteral("CT-9"));
        d->cmbTipContrato->setCurrentIndex(0);
        d->rbFacultativo->click();
        d->cmbMoeda->setCurrentIndex(0);
        d->txtNotaCobertura->setDate(QDate(2023, 12, 1));
        // Line 01/09 with its maximum retention, then both companies.
        d->grpRamosSelecionados->item(0, 0)->setCheckState(Qt::Checked);
        // The text is in Brazilian format; it is saved as 1500.
        d->grpRamosSelecionados->item(0, 2)->setText(QStringLiteral("1.500,00"));
        for (int i = 0; i < d->grpResseguradoras->rowCount(); ++i)
            d->grpResseguradoras->item(i, 0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(d->bokResseguros->isTabVisible(d->bokResseguros->indexOf(d->pagParticipacao)));
        d->bokResseguros->setCurrentWidget(d->pagParticipacao);
        // There is one row per ticked reinsurer, since both were ticked above.
        ASSERT_EQ(d->grdParticipacao->rowCount(), 2);
        d->grdParticipacao->item(0, 0)->setText(QStringLiteral("25"));
        d->grdParticipacao->item(1, 0)->setText(QStringLiteral("75"));
        // A share typed as 25 is shown back formatted as 25,00.
        EXPECT_EQ(d->grdParticipacao->item(0, 0)->text(), QStringLiteral("25,00"));
    });
    f->fraFiltroCadastro->btnInsere->click();
    // -1 is the first contract id of an empty month, and F comes from the Facultativo radio
    // button.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsID, crsNumero, crsCessaoAceite, crsOperacao, moeCodigo, crsPartFixa FROM ContratosResseguro")),
              QStringList{QStringLiteral("-1|CT-9|0|F|ZZR|-1")})
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT ramCodigo, crrsRetencaoMaxima FROM ContratosResseguroRamosSeguros")),
              QStringList{QStringLiteral("01|1500")});
    // Row 0 of the grid, typed 25, lands on 502 and row 1 on 501, so the grid lists 502 before
    // 501.
    EXPECT_EQ(linhas(QStringLiteral("SELECT rsgID, rrsParticipacao FROM ContrRsgResseguradRamosSeguros ORDER BY rsgID")),
              (QStringList{QStringLiteral("501|75"), QStringLiteral("502|25")}));
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    // The list's computed columns name the line of the maximum retention and the contract type.
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("RamoRetMax")).toString(), QStringLiteral("Incêndio"));
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("TipoCont")).toString(), QStringLiteral("Repasse"));
}

TEST_F(JanelasResseguro, RemocaoConfirmadaNoDialogoCanceladoNaoApagaNada)
{
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    auto *f = TfrmCadContratosRsg::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    // Passing false leaves the dialog without saving; the counts after the click expect every row
    // of contract -1 intact despite the confirmed removal.
    qortest::noDialogo<TfrmCadContratosRsgDet>(
        [this](TfrmCadContratosRsgDet *d) {
            int linha = -1;
            // The row is found by the participant key, because grid order is not rsgID order.
            for (int i = 0; i < d->contrato().participantes.size(); ++i)
                if (d->contrato().participantes[i].chave.toInt() == 501)
                    linha = i;
            ASSERT_GE(linha, 0);
            // Queued before unticking, because the uncheck asks for confirmation and consumes this
            // answer.
            mensagens.queueAnswer(MsgResult::Yes);
            d->grpResseguradoras->item(linha, 0)->setCheckState(Qt::Unchecked);
            EXPECT_TRUE(mensagens.texts().join(QLatin1Char('|')).contains(QStringLiteral("Confirma remoção da resseguradora?")));
            EXPECT_FALSE(d->grpResseguradoras->marcado(linha));
        },
        false);
    f->fraFiltroCadastro->btnEdita->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Aceites WHERE CrsId = -1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE crsID = -1")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1")), 1);

    // A participant answered "No" stays ticked.
    qortest::noDialogo<TfrmCadContratosRsgDet>(
        [this](TfrmCadContratosRsgDet *d) {
            // Answering No keeps the box ticked and records nothing in exclusoes.
            mensagens.queueAnswer(MsgResult::No);
            for (int i = 0; i < d->grpResseguradoras->rowCount(); ++i)
                if (d->contrato().participantes[i].chave.toInt() == 501) {
                    d->grpResseguradoras->item(i, 0)->setCheckState(Qt::Unchecked);
                    EXPECT_TRUE(d->grpResseguradoras->marcado(i));
                }
            EXPECT_TRUE(d->contrato().exclusoes.isEmpty());
        },
        false);
    f->fraFiltroCadastro->btnEdita->click();
}

TEST_F(JanelasResseguro, ListaReleAoMudarDeMesEFechaSemRamos)
{
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    contratoCompleto(QStringLiteral("2024-02-01"), -1);
    contratoCompleto(QStringLiteral("2024-02-01"), -2);
    abreMenu("TfrmCadContratosRsg.Abre");
    auto *f = aberta<TfrmCadContratosRsg>();
    ASSERT_NE(f, nullptr);
    // Only the January contract is listed at first.
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
    // The search text is set before the month changes, to check that it does not filter the
    // refreshed list.
    f->edtLocaliza->setText(QStringLiteral("C-"));
    seleciona(kFev);
    RefreshOpenForms();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 2);
    f->edtLocaliza->setText(QStringLiteral("C-1"));
    // Called directly, because setText alone does not run the locate here.
    f->edtLocalizaChange();
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("crsNumero")).toString(), QStringLiteral("C-1"));

    // A month without lines: the open list closes, the menu opens nothing.
    sql("DELETE FROM RamosOperacao WHERE mrfMesAno = '2024-02-01';\n");
    // QPointer, because the refresh may delete the form and a raw pointer would dangle.
    QPointer<TfrmCadContratosRsg> guarda(f);
    RefreshOpenForms();
    // Runs any deferred deletion now, so guarda reflects whether the form was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull() || !guarda->isVisible());
    // With no lines in February, opening again refuses and posts the message checked below.
    EXPECT_EQ(TfrmCadContratosRsg::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Não foram selecionados ramos de operação no quadro de dados cadastrais.")));
}

TEST_F(JanelasResseguro, Quadro91SemAberturaPorRegiaoSoRegiao2)
{
    // Each seed uses WHERE NOT EXISTS so it adds rows only when the fixture lacks them, keeping
    // the inserts from duplicating keys.
    sql("UPDATE Entidades SET entAbRamo = 'S', entAbRegiao = 'N' WHERE entCodigo = '11001';\n"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome, entAbRamo, entAbRegiao) SELECT '11001', '2024-01-01', 'X', 'S', 'N' "
        "WHERE NOT EXISTS (SELECT * FROM Entidades WHERE entCodigo = '11001' AND mrfMesAno = '2024-01-01');\n"
        "INSERT INTO GruposRamos (graCodigo, graNome) SELECT '09', '09 - Patrimonial' WHERE NOT EXISTS (SELECT * FROM GruposRamos WHERE graCodigo = '09');\n"
        "INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('11001', '2024-01-01', '09');\n");
    auto *f = TfrmCadPremSinRet::Abre();
    ASSERT_NE(f, nullptr) << mensagens.texts().join(QLatin1Char('|')).toStdString();
    qortest::noDialogo<TfrmCadPremSinRetDet>([](TfrmCadPremSinRetDet *d) {
        // With entAbRegiao 'N', the first region field is disabled and the value goes into the
        // second.
        EXPECT_FALSE(d->EdtReg1->isEnabled());
        EXPECT_TRUE(d->cmbRamos->isEnabled());
        EXPECT_EQ(d->cmbRamos->currentData().toString(), QStringLiteral("01")); // 02 ended in 2023
        d->EdtReg2->setText(QStringLiteral("1.234,56"));
        d->EdtSinistro->setText(QStringLiteral("10,00"));
    });
    f->fraFiltroCadastro->btnInsere->click();
    // PSRREG2 holds 1234.56 parsed from 1.234,56, PSRREG1 stays 0, and the first record gets psrId
    // 1.
    EXPECT_EQ(linhas(QStringLiteral("SELECT psrId, GRACODIGO, RAMCODIGO, PSRREG1, PSRREG2, PSRSINRET FROM PremiosSinistrosRetidos")),
              QStringList{QStringLiteral("1|09|01|0|1234.56|10")})
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
}

TEST_F(JanelasResseguro, ExcluirContratoLevaOsCompanheiros)
{
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    auto *f = TfrmCadContratosRsg::Abre();
    ASSERT_NE(f, nullptr);
    // Queued before the delete click, which asks for confirmation.
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    // Deleting from the list removes the companion acceptance and premium rows along with the
    // contract.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Aceites")) + conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguroPremios")),
              0);
}

// The group register: refused in 2009 without the month's groups, open in
// December 2008; a contract added through its dialog lands in the group
// tables with its group, retentions and shares.
TEST_F(JanelasResseguro, ContratoPorGrupoNovoPeloDialogo)
{
    // Two groups exist, but only 02 is operated in January 2024.
    sql("INSERT INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Patrimonial'), ('02', 'Pessoas');\n"
        "INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('11001', '2024-01-01', '02');\n");
    // In January 2009 the register refuses to open with this message, while in December 2008 it
    // opens; the forms are then closed and flushed so the menu test starts clean.
    seleciona(QDate(2009, 1, 1));
    EXPECT_EQ(TfrmCadContratosRsgR::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Não existem Grupos de Resseguros cadastrados.")));
    seleciona(QDate(2008, 12, 1));
    EXPECT_NE(TfrmCadContratosRsgR::Abre(), nullptr);
    CloseAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Market 3 is chosen, so the new contract defaults to an acceptance.
    seleciona(kJan, 3);
    abreMenu("TfrmCadContratosRsgR.Abre");
    auto *f = aberta<TfrmCadContratosRsgR>();
    ASSERT_NE(f, nullptr);
    qortest::noDialogo<TfrmCadContratosRsgRDet>([](TfrmCadContratosRsgRDet *d) {
        // A reinsurer's new group contract starts as an acceptance.
        EXPECT_EQ(d->cmbTipContrato->currentText(), QStringLiteral("Aceite"));
        EXPECT_EQ(d->pagPremios, nullptr);
        EXPECT_EQ(d->bokResseguros->tabText(d->bokResseguros->indexOf(d->pagRamos)), QStringLiteral("Grupos"));
        // Three columns: this register has no percentage column.
        EXPECT_EQ(d->grpRamosSelecionados->columnCount(), 3); // no percentage
        d->txtNumero->setText(QStringLiteral("GR-1"));
        d->rbContrato->click();
        d->cmbMoeda->setCurrentIndex(0);
        d->txtNotaCobertura->setDate(QDate(2023, 12, 1));
        // Only group 02 is offered, matching GruposOperacao for the month.
        ASSERT_EQ(d->grpRamosSelecionados->rowCount(), 1); // only the month's group
        d->grpRamosSelecionados->item(0, 0)->setCheckState(Qt::Checked);
        d->grpRamosSelecionados->item(0, 2)->setText(QStringLiteral("2.000,00"));
        for (int i = 0; i < d->grpResseguradoras->rowCount(); ++i)
            d->grpResseguradoras->item(i, 0)->setCheckState(Qt::Checked);
        d->bokResseguros->setCurrentWidget(d->pagParticipacao);
        ASSERT_EQ(d->grdParticipacao->rowCount(), 2);
        EXPECT_EQ(d->grdParticipacao->horizontalHeaderItem(0)->text(), QStringLiteral("Pessoas"));
        d->grdParticipacao->item(0, 0)->setText(QStringLiteral("30"));
        d->grdParticipacao->item(1, 0)->setText(QStringLiteral("70"));
    });
    f->fraFiltroCadastro->btnInsere->click();
    // crsCessaoAceite is 1 for the acceptance, and C comes from the Contrato radio button.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsID, crsNumero, crsCessaoAceite, crsOperacao FROM ContratosResseguroR")),
              QStringList{QStringLiteral("-1|GR-1|1|C")})
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, crrsRetencaoMaxima FROM ContratosResseguroGruposR")),
              QStringList{QStringLiteral("02|2000")});
    // As in the ramo dialog, grid row 0, typed 30, belongs to 502 and row 1, typed 70, to 501.
    EXPECT_EQ(linhas(QStringLiteral("SELECT rsgID, grrCodigo, rrsParticipacao FROM ContrRsgResseguradGruposR ORDER BY rsgID")),
              (QStringList{QStringLiteral("501|02|70"), QStringLiteral("502|02|30")}));
    // A group contract writes nothing to the ramo-generation table.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguro")), 0);
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("RamoRetMax")).toString(), QStringLiteral("Pessoas"));
    EXPECT_EQ(f->sqlCadastro->value(QStringLiteral("CoberturaRamos")).toString(), QStringLiteral("cobertura por Grupos"));

    // The list follows the month: February has no group contract.
    sql("INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('11001', '2024-02-01', '02');\n");
    seleciona(kFev, 3);
    RefreshOpenForms();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
}

// Quadro 65: the foreign reinsurers of the month with their guarantees; a
// deposit added through the dialog is summed above and the lower area shows
// the credit letters again.
TEST_F(JanelasResseguro, Quadro65DepositoPeloDialogo)
{
    // With only reinsurers of type 'L' and NULL, the window refuses to open.
    EXPECT_EQ(TfrmProvisoesResseguradoras::Abre(), nullptr);
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Não existem resseguradoras estrangeiras com contratos no período de vigência.")));
    // An admitted reinsurer, type 'A', with an operation row for the month and one bank, so the
    // bank combo's index 0 is bank 7.
    sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo) VALUES (601, 'A0601', 'Admitida Um', 'A');\n"
        "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES ('11001', '2024-01-01', 601, 601);\n"
        "INSERT INTO Bancos (bncID, bncNome, bncNumero) VALUES (7, 'Banco Sete', 7);\n");
    auto *f = TfrmProvisoesResseguradoras::Abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->sqlProvisoes->recordCount(), 1);
    EXPECT_EQ(f->txtResseguradora->text(), QStringLiteral("Admitida Um"));
    // Switches the lower area to deposits, which sets the title the dialog reuses.
    f->MostraGarantias(resseguro::kDeposito);
    EXPECT_EQ(f->grpGarantias->title(), QStringLiteral("Garantias - Depósitos"));
    qortest::noDialogo<TfrmProvisoesResseguradorasCredDet>([](TfrmProvisoesResseguradorasCredDet *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Garantias - Depósitos"));
        // The issue date is hidden for deposits.
        EXPECT_FALSE(d->txtEmissao->isVisible());
        d->cmbBanco->setCurrentIndex(0);
        d->cmbMoeda->setCurrentIndex(0);
        d->txtValor->setText(QStringLiteral("30,00"));
    });
    f->fraGarantias->btnInsere->click();
    // The deposit is stored with type D, bank 7 and value 30, under PRCID 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRCID, RSGID, PRCTIPO, BNCID, PRCVALOR FROM ProvisoesGarantidas")),
              QStringList{QStringLiteral("0|601|D|7|30")})
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->TipoGarantia, resseguro::kCartaCredito);
    EXPECT_EQ(f->pgcGarantias->currentWidget(), f->pagGarantias);
    // The upper list's Depositos column sums the new deposit.
    EXPECT_DOUBLE_EQ(f->sqlProvisoes->value(QStringLiteral("Depositos")).toDouble(), 30);

    // A bucket typed on the "Sem Garantia" page is saved when it is left.
    f->MostraSemGarantia();
    f->edtSemGarantia[1]->setText(QStringLiteral("10,00"));
    // setText does not emit editingFinished, so it is emitted by hand to trigger the save.
    emit f->edtSemGarantia[1]->editingFinished();
    // Box index 1 of the Sem Garantia page saves to PRESEMGARANTIA31.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRESEMGARANTIA31 FROM OperacaoResseguradoras WHERE RSGID = 601")),
              QStringList{QStringLiteral("10")});
    // Total reads 10 rather than 40, so the deposit of 30 does not enter it.
    EXPECT_DOUBLE_EQ(f->sqlProvisoes->value(QStringLiteral("Total")).toDouble(), 10);
}

} // namespace
