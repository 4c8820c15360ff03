/*
 * Registers the submission menu commands: disk generation, web upload and its query, direct
 * transmission, connection test, protocol lookup and the modules window. Commands that lead to a
 * monthly submission first call contextoEnvio, which resets the shared submission state. The two
 * transmissions also run inside comRastro, which opens a trace file before the work and closes it
 * after. The destination number comes from the first menu argument and defaults to 1.
 */
#include "app/ui/JanelasEnvio.h"

#include "app/ui/MenuPrinc.h"
#include "framework/EnvioEstatistico.h"
#include "framework/Global.h"
#include "framework/ui/GlobalUi.h"
#include "framework/Trace.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"
#include "submission/EstadoEnvio.h"
#include "submission/ui/EnviaDados.h"
#include "submission/ui/EnviaDadosWeb.h"
#include "submission/ui/GeraDisco.h"
#include "submission/ui/Modulos.h"
#include "validation/ui/Validacao.h"

#include <utility>

namespace qor::app {

namespace {

// What every command that leads to a submission of the month sets first.
void contextoEnvio()
{
    // ConfirmaAlertasPendente returns a reference, so this assignment sets the shared flag that
    // validation reads later.
    validation::ConfirmaAlertasPendente() = true;
    EnvioEstatistico().ModoEnvioEst = false;
    envio::Envio().reinicia();
}

// The trace of a transmission is rewritten at each one and closed however
// it ends.
template <class F>
void comRastro(F &&f)
{
    // Opening the trace is protected on its own, so a failure to open it is reported and the
    // transmission still runs.
    ExecutaProtegido([] { OpenTraceFile(); });
    struct Fecha {
        ~Fecha() { CloseTraceFile(); }
    } fecha;
    ExecutaProtegido(std::forward<F>(f));
}

// Example: no arguments gives 1, {"2"} gives 2, and a non-numeric first argument gives 0 through
// toInt.
int destino(const QStringList &args) { return args.isEmpty() ? 1 : args.first().toInt(); }

} // namespace

void RegistraJanelasEnvio()
{
    RegistraAbridor(QStringLiteral("TfrmGeraDisco.AbreMensal"), [](const QStringList &) {
        contextoEnvio();
        ExecutaProtegido([] {
            CloseAllForms();
            envio::TfrmGeraDisco::AbreMensal();
        });
    });
    RegistraAbridor(QStringLiteral("TfrmEnviaDadosWeb.Abre"), [](const QStringList &args) {
        contextoEnvio();
        comRastro([&] { envio::TfrmEnviaDadosWeb::Abre(destino(args)); });
    });
    RegistraAbridor(QStringLiteral("TfrmConsultaEnvioWebQor.Executa"),
                    [](const QStringList &) { ExecutaProtegido([] { envio::TfrmConsultaEnvioWebQor::Executa(); }); });
    RegistraAbridor(QStringLiteral("TfrmEnviaDados.Abre"), [](const QStringList &args) {
        contextoEnvio();
        comRastro([&] { envio::TfrmEnviaDados::Abre(destino(args)); });
    });
    RegistraAbridor(QStringLiteral("TfrmEnviaDados.TestaConexao"),
                    [](const QStringList &args) { ExecutaProtegido([&] { envio::TfrmEnviaDados::TestaConexao(destino(args)); }); });
    RegistraAbridor(QStringLiteral("TfrmEnviaDados.BuscaProtocolos"),
                    [](const QStringList &args) { ExecutaProtegido([&] { envio::TfrmEnviaDados::MostraProtocolos(destino(args)); }); });
    RegistraAbridor(QStringLiteral("TfrmModulos.Abre"), [](const QStringList &args) {
        using envio::TfrmModulos;
        // Only the exact lowercase "disco" selects the disk channel. Any other value, including no
        // argument, selects transmission.
        const auto canal = args.value(0) == QLatin1String("disco") ? TfrmModulos::Canal::Disco : TfrmModulos::Canal::Transmissao;
        ExecutaProtegido([&] { TfrmModulos::Abre(canal); });
    });
    RegistraAbridor(QStringLiteral("frmPrinc.TransmitirFenaprevi"), [](const QStringList &) {
        contextoEnvio();
        // The question comes after contextoEnvio, so the submission context is reset even when the
        // user answers no.
        if (!askYesNo(QStringLiteral("AVISO: A transmissão para a FENAPREVI não é obrigatória. Só deve ser usada se sua empresa "
                                     "deseja, voluntariamente, repassar as informações do QORZORPA para esta Federação. Tem certeza "
                                     "de que deseja transmiti-la?")))
            return;
        // Destination 3 is fixed here rather than read from the menu arguments.
        ExecutaProtegido([] { envio::TfrmEnviaDados::Abre(3); });
    });
}

} // namespace qor::app
