/*
 * Implements the main window's maintenance commands and registers them as menu openers: deleting a
 * reference month, reorganising the database after a required backup, zero-filling fields, purging
 * values out of validity, and switching to another database folder. The commands read the company,
 * month and connection from the shared selecao(). Long steps run under an Espera wait indicator,
 * and AtivaEspera(false) switches it off before any message is shown from inside that scope. The
 * zero fill and the purge build their input with parametrosJob and pass it to the gauge dialog
 * with a job number.
 */
#include "app/ui/JanelasManutencao.h"

#include "app/InicioBase.h"
#include "app/months/ManutencaoMes.h"
#include "app/months/ui/DlgApagaMes.h"
#include "app/months/ui/DlgGauge.h"
#include "app/months/ui/SelecionaDir.h"
#include "app/ui/JanelasMeses.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"

#include <QCoreApplication>

namespace qor::app {

namespace {

const QString kCaption = QStringLiteral("QORZORPA");

void exigeSelecao()
{
    // An empty company code or an invalid month both count as no selection. The thrown EQorError
    // carries the message for the user.
    if (selecao().EmpresaSelecionada().isEmpty() || !selecao().MesReferenciaSelecionado().isValid())
        throw EQorError(QStringLiteral("Selecione uma empresa e um mês de referência."));
}

meses::ParametrosJob parametrosJob(db::Connection &c)
{
    meses::ParametrosJob p;
    p.conexao = &c;
    p.selecao.entidade = selecao().EmpresaSelecionada();
    p.selecao.mes = selecao().MesReferenciaSelecionado();
    p.selecao.mercado = selecao().mercado();
    p.selecao.operacoes = selecao().OperacoesEmpresa().toInt();
    // The editable-field list is copied only when the main window exists. Otherwise the job keeps
    // the default-constructed list.
    if (Princ())
        p.selecao.camposEditaveis = Princ()->ListaCamposEditaveis;
    return p;
}

QWidget *janelaPrincipal() { return TfrmPrinc::instancia(); }

} // namespace

void ApagaMesReferencia(const EscolhaMesFn &escolha)
{
    db::Connection &c = selecao().conexao();
    exigeSelecao();
    const QString empresa = selecao().EmpresaSelecionada();
    const int meses = qor::meses::ContaMeses(c, empresa);
    // Example: with one month stored, meses is 1 and the command stops with a message. Deletion
    // needs at least two months, so the company keeps at least one.
    if (meses < 2) {
        showInformation(QStringLiteral("Não é possível apagar o único mês de referência cadastrado."));
        return;
    }

    // A chooser passed in by the caller replaces the dialog. An invalid date from either one means
    // nothing was chosen.
    const QDate mes = escolha ? escolha(c, empresa) : meses::TfrmDlgApagaMes::Executa(c, empresa, janelaPrincipal());
    if (!mes.isValid())
        return;

    // Open forms are closed and pending non-input events processed before the month's data is
    // deleted.
    CloseAllForms();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString mensagem;
    {
        Espera espera;
        try {
            mensagem = meses::DeleteMonth(c, empresa, mes);
        } catch (const EQorError &) {
            throw;
        } catch (const Exception &e) {
            AtivaEspera(false);
            showInformation(e.message());
            return;
        }
    }
    showInformation(mensagem);
    // When the deleted month was the selected one, the selection moves to the most recent month
    // left and the main window's month label is refreshed.
    if (mes == selecao().MesReferenciaSelecionado()) {
        const QDate ultimo = meses::MesMaisRecente(c, empresa);
        if (TfrmPrinc::instancia())
            SelectCompanyMonth(empresa, ultimo);
        if (Princ())
            Princ()->UpdateMonthLiteral();
    }
}

void ReorganizaBase()
{
    db::Connection &c = selecao().conexao();
    // The flag is cleared first, so only a backup made during this call lets the reorganisation go
    // on.
    BackupGerado() = false;
    if (messages().show(MsgKind::Confirmation,
                        QStringLiteral("O sistema irá solicitar a geração de backup antes de iniciar a "
                                       "reorganização.\r\n\r\nConfirmar a reorganização da base de dados?"),
                        MsgButtons::YesNo, QStringLiteral("Reorganização da base de dados"))
        != MsgResult::Yes)
        return;
    ChamaGeracaoBackup();
    if (!BackupGerado()) {
        showInformation(QStringLiteral(
            "A reorganização da base de dados não pode ser feita, devido o backup não ter sido gerado."));
        return;
    }
    {
        Espera espera;
        // The main window is raised before the work, so the wait state and later messages appear
        // over it.
        if (QWidget *p = janelaPrincipal()) {
            p->raise();
            p->activateWindow();
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        CloseAllForms();
        try {
            meses::ReorganizeDatabase(c);
        } catch (const std::exception &e) {
            AtivaEspera(false);
            showError(qor::TextoErro(e));
            return;
        }
    }
    showInformation(QStringLiteral("Reorganização realizada com sucesso."));
}

void PreencheCamposZero()
{
    db::Connection &c = selecao().conexao();
    exigeSelecao();
    if (messages().show(MsgKind::Information, QStringLiteral("Deseja inicializar campos com zero ?"),
                        MsgButtons::OkCancel, QStringLiteral("aviso"))
        != MsgResult::Ok)
        return;
    // The job number is 2 and the gauge title is the one given. The parameters carry the selected
    // company, month, market and operations.
    meses::TfrmDlgGauge::RunGaugeJob(QStringLiteral("Aguarde. Zerando Campos"), 2, kCaption, parametrosJob(c));
    // Only a job that ran to its end says so; a failure or cancel has told its own.
    messages().show(MsgKind::Information, QStringLiteral("Processo de Inicialização Encerrado."), MsgButtons::Ok,
                    QStringLiteral("Aviso"));
}

void ExcluiForaVigencia()
{
    db::Connection &c = selecao().conexao();
    exigeSelecao();
    const QString pergunta = QStringLiteral("Deseja excluir valores em Campos fora de vigência do mês de: ")
                             + FormataData(selecao().MesReferenciaSelecionado()) + QStringLiteral(" ?");
    if (messages().show(MsgKind::Information, pergunta, MsgButtons::OkCancel, QStringLiteral("aviso"))
        != MsgResult::Ok)
        return;
    meses::ParametrosJob p = parametrosJob(c);
    // Unlike the zero fill, the purge job also receives the table list from TabelasPurga.
    p.tabelas = meses::TabelasPurga(c);
    meses::TfrmDlgGauge::RunGaugeJob(QStringLiteral("Pesquisando Campos..."), 4, kCaption, p);
}

void SelecionaDiretorio()
{
    // An empty result means no folder was chosen, and nothing changes.
    if (meses::SelecionaDiretorioRede(0, janelaPrincipal()).isEmpty())
        return;
    TfrmPrinc *princ = TfrmPrinc::instancia();
    if (!princ)
        return;
    InicioUiPadrao ui;
    db::Connection &c = princ->dbQOR();
    Abertura r = Abertura::FalhaConexao;
    {
        Espera espera;
        try {
            r = OpenDatabase(c, JuntaCaminho(selecao().CaminhoBase(), QString::fromLatin1(kNomeBase)), ui);
        } catch (const std::exception &e) {
            // A schema the program does not know: the window stays on the
            // connection, as the start-up would have refused it.
            AtivaEspera(false);
            showError(qor::TextoErro(e));
            return;
        }
    }
    // Any outcome other than Ok closes the main window instead of going on with a database that
    // did not open.
    if (r != Abertura::Ok) {
        princ->close();
        return;
    }
    // The statistical connection follows the main one while nothing uses it.
    if (!princ->servicos().dbEst().isOpen())
        princ->servicos().dbEst().setConnectionString(c.connectionString());
    // The rule marks of the field hints belong to the database now open.
    try {
        princ->servicos().LoadRuleFields();
    } catch (const std::exception &e) {
        // A failure to load the rule fields is reported, and the company and month choice still
        // opens.
        showError(qor::TextoErro(e));
    }
    princ->AbreEscolhaEmpresaMes(false);
}

void RegistraJanelasManutencao()
{
    RegistraAbridor(QStringLiteral("frmPrinc.ApagarMes"),
                    [](const QStringList &) { ExecutaProtegido([] { ApagaMesReferencia(); }); });
    RegistraAbridor(QStringLiteral("frmPrinc.ReorganizarBase"),
                    [](const QStringList &) { ExecutaProtegido([] { ReorganizaBase(); }); });
    RegistraAbridor(QStringLiteral("frmPrinc.ExcluiForaVigencia"),
                    [](const QStringList &) { ExecutaProtegido([] { ExcluiForaVigencia(); }); });
    RegistraAbridor(QStringLiteral("frmPrinc.PreencheZeros"),
                    [](const QStringList &) { ExecutaProtegido([] { PreencheCamposZero(); }); });
    RegistraAbridor(QStringLiteral("frmPrinc.SelecionaDiretorio"),
                    [](const QStringList &) { ExecutaProtegido([] { SelecionaDiretorio(); }); });
}

} // namespace qor::app
