#pragma once
// The statistical run in progress: the files picked for each statistical
// quadro and how they go out. Filled by the statistical window when a run
// starts and read by the sending windows; it is not part of the selection
// (framework/Selecao.h), whose company and month the run copies at its start.

#include <QDate>
#include <QList>
#include <QString>

namespace qor {

// One statistical quadro offered to the statistical run and its upload.
struct TQuadrosEst {
    int quaID = 0;          // quadro id
    QString Nome;           // short name (quaSubNome)
    QString Arquivo;        // statistical file chosen, empty when none
    QString ArquivoErro;    // error file written for it
};

struct TEnvioEstatistico {
    // The picked files (ascending quadro id), the list kind, the run's
    // company and month, the run mode (1 statistical window, 2 main menu),
    // and the sending flags.
    QList<TQuadrosEst> QuadrosEst;
    QString TipoListaEst;
    QString EmpresaEst;
    QDate MesReferenciaEst;
    int ModoValidacaoEst = 0;
    bool EnviarEst = false;
    bool ModoEnvioEst = false;
};

// The run of the program (one at a time).
TEnvioEstatistico &EnvioEstatistico();

} // namespace qor
