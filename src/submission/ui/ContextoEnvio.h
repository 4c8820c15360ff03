#pragma once
// What the submission windows take from the program: the selection, the
// working database and its folders, the pre-submission validation, and the
// settings of the services. Tests install an environment of their own.

#include "submission/ClienteHttp.h"
#include "submission/GeraArquivo.h"
#include "submission/TransmissaoDireta.h"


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
// What the sending windows take from the world around them. The program
// installs nothing and gets this class's behaviour; a test derives from it,
// overrides what it replaces and installs it for its life.
class AmbienteEnvio {
public:
    virtual ~AmbienteEnvio() = default;
    // The pre-submission validation of the selected month (all quadros); true
    // when the load file may be built. `transmissao`: wording of a
    // transmission, else of a disk.
    virtual bool validaEnvio(bool transmissao);
    // Makes the HTTP client ready for the services (the system's trust).
    virtual void preparaCliente(ClienteHttp &c) { Q_UNUSED(c) }
    // The template "Expt.dat", beside the executable.
    virtual QString modelo() const;
    // Timings of the direct transmission.
    virtual TemposTransmissao tempos() const { return {}; }
    // Factor of the fixed pauses of the federations' flows (1: as specified).
    virtual int escalaPausas() const { return 1; }
};

// nullptr: the program's own environment (the default).
void DefineAmbienteEnvio(AmbienteEnvio *ambiente);
AmbienteEnvio &Ambiente();

bool ValidaParaEnvio(bool transmissao);
void PreparaClienteHttp(ClienteHttp &c);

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
