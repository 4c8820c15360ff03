#pragma once
// The printed field-row quadro: one line per field in force, its number and
// title in the style of the field's formatting flags and its value, or a dash
// mark when it has none; a quadro of two numbers prints both. The lines are
// those of a load of the quadro engine, so the paper shows what the window
// shows.

#include "framework/QuadroCampos.h"
#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"

#include <QStringList>

namespace qor {

class TRptQuadroCampos : public TfrmRelat {
    Q_OBJECT
public:
    // `titulo` prints in the page header.
    explicit TRptQuadroCampos(const QString &titulo, db::Connection *conexao = nullptr);

    // The lines of a loaded quadro under the column headings (title column
    // first, then one per value column). False when the quadro is not loaded.
    bool Prepara(const QuadroCampos &quadro, const QStringList &colunas = {});

    // The headings of a quadro of the given grid when the caller gives none.
    static QStringList ColunasPadrao(TipoGradeCampos grade);

    report::MemoryDataSource Linhas;
    report::Band *banTitulos = nullptr;
    report::Band *banDados = nullptr;
};

} // namespace qor
