#pragma once
// Mathematical provisions by process (quadros 43, 60, 64 and 74, table
// ValoresProvMat) and by process and fund (64A and 74A, ValoresProvMatFundo):
// one value and one number of participants or beneficiaries per provision
// field of the catalogue, per plan (and fund) of the month. The plan is
// chosen as in the movements by process (BasePlanBen.h), except that the
// situation is tested for every plan type and a process is listed once per
// type code of its plans.
//
// Nothing is ever stored under plan code 0: without a plan the grid is read
// only and a save writes nothing.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"
#include "quadros/pension/BasePlanBen.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace qor::previdencia {

struct QuadroProvMat {
    int tipo = kTipoTradicional;
    QString situacao = QStringLiteral("N");
    int quaID = 0;
    QString titulo;
    QString chave;
    bool porFundo = false;
};
// The window of a plan type (and situation); nothing for a type it does not
// serve (by fund: only the PGBL and VGBL families).
std::optional<QuadroProvMat> QuadroDaProvMat(int tipo, const QString &situacao, bool planosNovos, bool porFundo);

// The provision grid: value and number per field of the quadro in force
// that is kept one row per field, keyed by plan or by fund and plan. By process, the fields PlanosCriticas lists for the plan's kind and
// regime (regime 0 for the PGBL family) are shown read-only.
DescritorQuadro DescritorProvMat(int quaID, bool porFundo);
// The fields that do not apply to the plan (empty without a plan).
QSet<int> CamposCriticados(db::Connection &c, const QString &empresa, int plnCodigo);

// The funds linked to the plan, by CNPJ.
QStringList FundosDoPlanoProcesso(db::Connection &c, const QString &empresa, int plnCodigo, const QString &numProc);

} // namespace qor::previdencia
