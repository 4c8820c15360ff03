#pragma once
// What the company operates in the month and what hangs from it: the lines
// of business (RamosOperacao) and reinsurance groups (GRUPOSOPERACAO) with the
// dependent rows other quadros keep per line or group, the breakdown of the
// retained premiums and claims (quadro 91), and the reads the operation
// pages need (direct shareholders, the PGBL answer of the risk questionnaire).
//
// Each removal of dependent rows is one transaction, together with whatever
// the caller hands in to run inside it (the save of the check list): when any
// statement fails every row stays as it was and the caller gets EQorError
// saying that nothing was written.

#include "registration/Cadastro.h"

#include <functional>

namespace qor::db {
class Connection;
}

namespace qor::cadastro {

inline constexpr const char *kPerguntaRemoveRamo =
    "As informações de Retenção por Contrato de Resseguro, de Distribuição Regional, de Sinistros e Prêmios "
    "Projetados e de Mapas Demonstrativos para esse ramo serão removidas! Confirma remoção de operação com esse ramo?";
inline constexpr const char *kPerguntaRemoveGrupo =
    "As informações de Retenção por Contrato de Resseguro, Movimentação de Resseguro e de Mapas Demonstrativos "
    "para esse grupo serão removidas! Confirma remoção de operação com esse grupo?";
inline constexpr const char *kPerguntaRemoveQ91 =
    "Os Registros do Q91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais serão removidas!\n"
    "Confirma remoção desses registros?";

// Whether any quadro holds rows of the line (of the line group) in the month.
bool RamoTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, const QString &ramo,
                        const QString &grupoRamo);
// Deletes the line's dependent rows and its RamosOperacao row, then runs
// `dentro` (may be empty), all in one transaction. Retained premiums and
// claims go for this line only, not for the other lines of its group.
void ExcluiDependentesRamo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &ramo,
                           const QString &grupoRamo, const std::function<void()> &dentro = {});

bool GrupoTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo);
// Deletes the group's dependent rows and its GRUPOSOPERACAO row, then runs
// `dentro`, in one transaction.
void ExcluiDependentesGrupo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo,
                            const std::function<void()> &dentro = {});

// Quadro 91 of the month.
bool TemPremiosSinistrosRetidos(db::Connection &c, const QString &empresa, const QDate &mes);
void ExcluiPremiosSinistrosRetidos(db::Connection &c, const QString &empresa, const QDate &mes,
                                   const std::function<void()> &dentro = {});

// The company has shareholders directly under the root of its shareholders
// tree in the month.
bool ExistemAcionistasDiretos(db::Connection &c, const QString &empresa, const QDate &mes);

// The stored PGBL flag of the row.
bool PgblGravado(db::Connection &c, const QString &empresa, const QDate &mes);
// Question 16 of the risk questionnaire names PGBL plans (answers 4, 8, 12).
bool Questao16UsaPgbl(db::Connection &c, const QString &empresa, const QDate &mes);
inline constexpr const char *kMsgPgblQuestao16 =
    "Esta opção não pode ser desmarcada pois é utilizada na Questão 16 do Questionário de Riscos";

// Reinsurers the company operated with (months before 09/2008): whether the
// month holds movements, contracts, guarantees or ratings of the reinsurer.
bool ResseguradoraTemDependentes(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID);
// Deletes those rows and the reinsurer's OperacaoResseguradoras row, then
// runs `dentro`, in one transaction.
void ExcluiDependentesResseguradora(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID,
                                    const std::function<void()> &dentro = {});
inline constexpr const char *kPerguntaRemoveResseguradora =
    "As informações de Movimentação financeira, de Contratos de resseguro, de Rating de Resseguradora Eventual e de "
    "Provisão de Sinistros a Liquidar relacionadas com essa Resseguradora serão removidas! Confirma remoção da resseguradora?";
// The values of a new OperacaoResseguradoras row besides company, month and
// id: a reinsurer of the regulator's list points at it (RSSID), one the
// company registered itself at its own row (ENTCODIGORSGEVENT, RSEID).
struct InsercaoResseguradora {
    QVariant rssID, entCodigoEventual, rseID;
};
InsercaoResseguradora ValoresInsercaoResseguradora(db::Connection &c, const QString &empresa, int rsgID);

// The statements of the check lists of the operation pages.
struct ListaSelecao {
    QString fonte, insere, exclui;
};
ListaSelecao ListaRamos();
ListaSelecao ListaGrupos();
ListaSelecao ListaResseguradoras();
ListaSelecao ListaTiposCorretagem();
ListaSelecao ListaAreasGeograficas();

} // namespace qor::cadastro
