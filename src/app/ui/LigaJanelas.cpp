#include "app/ui/LigaJanelas.h"

#include "app/ui/Atualizacoes.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/JanelasCadastro.h"
#include "app/ui/JanelasEnvio.h"
#include "app/ui/JanelasMeses.h"
#include "app/ui/MenuPrinc.h"
#include "app/ui/Princ.h"
#include "app/ui/Referencia.h"
#include "framework/Global.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace qor::app {

void LigaJanelasPrograma()
{
    auto &g = ganchosPrinc();
    g.montaMenuPrincipal = [](QMainWindow *princ) { ConstroiMenuPrinc(princ->menuBar()); };
    g.buildMarketMenu = [](QMenuBar *bar, const FlagsEmpresa &flags) {
        menu::MenuInput in;
        in.mercado = Global().MercadoEmpresa;
        in.flags = flags;
        in.mes = Global().MesReferenciaSelecionado;
        in.empresa = Global().EmpresaSelecionada;
        in.empresaEspecial = Global().EmpresaEspecial;
        if (Princ())
            in.quadrosVigentes = Princ()->ListaQuadrosVigentes;
        in.temPlanoFiscalizacao = [](const QString &empresa, const QDate &mes) {
            if (!Princ())
                return false;
            return Princ()
                       ->dbQOR()
                       .scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFiscalizacao PF WHERE "
                                              "(PF.EntCodigo = :EntCod) AND (PF.MrfMesAno = :MesAno)"),
                               {db::Param(QStringLiteral("EntCod"), ftString, empresa),
                                db::Param(QStringLiteral("MesAno"), ftDateTime, mes)})
                       .toInt()
                   > 0;
        };
        qor::BuildMarketMenu(bar, in);
    };
    g.abreReferencia = [](QMainWindow *, bool forcado) { return TfrmReferencia::Executa(forcado); };
    g.mostraAtualizacoes = [](QMainWindow *) { MostraAtualizacoesInicio(); };
    DefineSelecionaEmpresaMes([](const QString &empresa, const QDate &mes) { SelectCompanyMonth(empresa, mes); });
    RegistraJanelasMeses();
    RegistraJanelasEnvio();
    RegistraJanelasCadastro();
    DefineFinalizaSistema([] {
        if (auto *p = TfrmPrinc::instancia())
            p->Finaliza();
        QCoreApplication::exit(0);
    });
}

} // namespace qor::app
