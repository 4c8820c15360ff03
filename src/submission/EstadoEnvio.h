#pragma once
// What the commands that lead to a submission decide before the submission
// windows run: the kind of file sent, a reload restricted to modules, and
// the modules chosen. The main menu, the module window and the statistical
// window set it; the submission windows read it and hand it to the engines
// as arguments.

#include <QString>

namespace qor::envio {

// The build number the program sends and stamps on every load file.
inline constexpr int kVersaoCompilacao = 422;
inline constexpr double kVersaoExecutavel = 2.2;

struct EstadoEnvio {
    // "0" load file, "5" partial reload by modules, "6" total reload, or the
    // TpaID of a statistical file type.
    QString TipoArquivoEnvio = QStringLiteral("0");
    // 0 complete file, 1 restricted to the chosen modules.
    int TipoRecarga = 0;
    // Module ids, each as two characters followed by ",".
    QString ModulosSelecionados;

    // Back to a plain monthly submission.
    void reinicia() { *this = EstadoEnvio(); }
};

// The one holder of the process.
EstadoEnvio &Envio();

} // namespace qor::envio
