#include "app/ui/JanelasMeses.h"

#include "app/InicioBase.h"
#include "app/months/ui/Backup.h"
#include "app/months/ui/ManutencaoBase.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"

namespace qor::app {

namespace {

// A restored file may hold other companies, months and reference tables: the
// main window reads it as it does a database opened from the File menu, and
// keeps the selection when the restored file still has it.
void ReleBaseRecuperada()
{
    TfrmPrinc *p = TfrmPrinc::instancia();
    if (!p)
        return;
    InicioUiPadrao ui;
    try {
        db::Connection &c = p->dbQOR();
        if (OpenDatabase(c, c.databasePath(), ui) != Abertura::Ok)
            return;
        p->servicos().LeConsts(ui);
        p->servicos().LoadRuleFields();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return;
    }
    const QString empresa = selecao().EmpresaSelecionada();
    const QDate mes = selecao().MesReferenciaSelecionado();
    bool selecionou = false;
    if (!empresa.isEmpty() && mes.isValid()) {
        try {
            p->SelectCompanyMonth(empresa, mes);
            selecionou = true;
        } catch (const std::exception &e) {
            showError(TextoErro(e));
        }
    }
    if (!selecionou)
        p->AbreEscolhaEmpresaMes(true);
    p->servicos().UpdateMonthLiteral();
}

} // namespace

void RegistraJanelasBackup()
{
    RegistraAbridor(QStringLiteral("TfrmBackup.Gerar"), [](const QStringList &) { meses::TfrmBackup::AbreGeracaoBackup(); });
    RegistraAbridor(QStringLiteral("TfrmBackup.Recuperar"), [](const QStringList &) {
        if (meses::TfrmBackup::AbreRecuperacaoBackup())
            ReleBaseRecuperada();
    });
    RegistraAbridor(QStringLiteral("TFrmManutencaoBase.Executa"),
                    [](const QStringList &) { meses::TFrmManutencaoBase::Executa(); });
    // The reorganisation forces a backup first; the window sets the flag it
    // reads afterwards.
    DefineAbreGeracaoBackup([] { meses::TfrmBackup::AbreGeracaoBackup(); });
    meses::TFrmManutencaoBase::DefineSelecaoEmpresaMes([](const QString &empresa, const QDate &mes) {
        SelectCompanyMonth(empresa, mes);
        if (Princ())
            Princ()->UpdateMonthLiteral();
    });
}

} // namespace qor::app
