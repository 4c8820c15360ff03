#pragma once
// What the submission windows take from the program: the selection, the
// working database and its folders, the pre-submission validation, and the
// settings of the services. Tests replace the pieces through the hooks.

#include "submission/ClienteHttp.h"
#include "submission/GeraArquivo.h"
#include "submission/TransmissaoDireta.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace qor {
struct TQuadrosEst;
}

namespace qor::envio {

// The generation of the selected company's month, to be completed by the
// caller (kind, destination, modules).
ParametrosGeracao ParametrosDaSelecao();
// The template "Expt.dat": beside the executable unless a test says where.
QString &ganchoModelo();

// The pre-submission validation of the selected month (all quadros); true
// when the load file may be built. `transmissao`: wording of a transmission,
// else of a disk.
bool ValidaParaEnvio(bool transmissao);
std::function<bool(bool)> &ganchoValidaEnvio();

// The HTTP client the windows use (tests give it their trust).
std::function<void(ClienteHttp &)> &ganchoClienteHttp();
void PreparaClienteHttp(ClienteHttp &c);

// Timings of the direct transmission (tests shorten them).
TemposTransmissao &TemposEmUso();
// The fixed pauses of the federations' flows, in milliseconds (tests: 0).
int &EscalaPausas();

// The error file that travels with a statistical file: "ERROS" + quadro id
// + ".txt" beside the program, created empty when the quadro has a file and
// none was written. Returns the entry's error-file path (empty: none).
QString ArquivoErrosEstatistico(TQuadrosEst &q);

// A label or button named as the window's design names it.
QLabel *NovoRotulo(QWidget *pai, const QString &nome, const QString &texto = QString());
QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto);

// The load-file progress as a window sees it.
ProgressoGeracao ProgressoPara(QProgressBar *barra, QLabel *rotulo, const bool *cancelado);

} // namespace qor::envio
