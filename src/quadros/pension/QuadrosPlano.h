#pragma once
// The field-row quadros of pension and capitalisation that the quadro window
// engine (framework/QuadroCampos.h) shows: their descriptors, captions and
// the checks their openers make. This unit writes nothing itself.
//
//   quadro 16 (id 33)   ValoresProvTec, per plan situation N / B
//   quadro 55 (id 204)  ValoresProvTit, per capitalisation plan
//   quadro 75E (id 426) ValoresPrazosConsolidadosFIES

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qor::previdencia {

inline constexpr int kQuadro16 = 33;
inline constexpr int kQuadro55 = 204;
inline constexpr int kQuadro75E = 426;

// Quadro 16: rows numbered, the fields of the version of the quadro in force.
DescritorQuadro DescritorProvTec();
// The caption of a quadro 16 window: situation "B" blocked plans; otherwise
// new plans, with the " - Planos Novos" suffix when asked.
QString TituloProvTec(const QString &situacao, bool planosNovos);
inline constexpr const char *kMsgSemItensProvTec =
    "Não há itens de provisões técnicas configurados para o mês de competência selecionado";
// Whether the month is one of the database's reference months.
bool HaMesReferencia(db::Connection &c, const QDate &mes);

DescritorQuadro DescritorProvTitulos();
inline constexpr const char *kMsgSemPlanosCapitalizacao =
    "É necessário cadastrar um plano de capitalização antes de informar seus movimentos";
inline constexpr const char *kMsgPlanosCapitalizacaoExcluidos =
    "Não existe nenhum plano de capitalização cadastrado no momento.";

// The company's capitalisation plans by process number, then plan name,
// trade name and period.
struct PlanoCapitalizacao {
    int plnCodigo = 0;
    QString numProc, nome, fantasia;
    QVariant periodo;
    // The plan combo's text: the name, " / " and the trade name when filled.
    QString combo() const;
};
QList<PlanoCapitalizacao> PlanosCapitalizacao(db::Connection &c, const QString &empresa);

DescritorQuadro DescritorPrazosFIES();
inline constexpr const char *kMsgSemFundosFIE = "Não há Planos com Fundos de Investimentos cadastrados";
// Funds of the company's fund register (matched on the first five
// characters of its code) that are not funds of quotas, in force in the month.
bool HaFundosFIE(db::Connection &c, const QString &empresa, const QDate &mes);

// Quadros 14D (id 59, PGBL family, one grid) and 50A (id 233, VGBL family,
// premiums cmpGrupamento 0 and claims 1) in ValoresPGBLUF per state and plan
// type.
inline constexpr int kQuadro14D = 59;
inline constexpr int kQuadro50A = 233;
// `grupamento` invalid: every field of the quadro.
DescritorQuadro DescritorPGBLUF(int quaID, const QVariant &grupamento = QVariant());
QString TituloPGBLUF(int quaID);
struct TipoPlanoNome {
    int tpCodigo = 0;
    QString nome;
};
// The plan types of the quadro in the month: the family from 03/2002; before,
// PGBL alone for 14D and none for 50A.
QList<TipoPlanoNome> TiposDistReg(db::Connection &c, int quaID, const QDate &mes);
// The states in force in the month, by abbreviation.
QStringList UFsDoMes(db::Connection &c, const QDate &mes);

// Quadro 45, the PGBL plan movement in the deferral period: three pages
// (provisions 52, redemptions 53, contributions 54) over ValoresPGBLMov per
// plan of kind 4.
inline constexpr int kQuadro45Provisoes = 52;
inline constexpr int kQuadro45Resgates = 53;
inline constexpr int kQuadro45Contribuicoes = 54;
DescritorQuadro DescritorPGBLMov(int quaID);
inline constexpr const char *kMsgSemPlanos = "Não há planos cadastrados.";

// Quadros 102 to 117: movements and provisions per plan, chosen by plan code,
// for five product families (traditional pension new or blocked plans,
// individual life, PGBL and VGBL families).
enum class MovimentoPlano { Contribuicoes, Beneficios, Resgates, Provisoes };
struct QuadroPorPlano {
    MovimentoPlano movimento = MovimentoPlano::Contribuicoes;
    int tipo = 0;          // 1, 2, 4 or 7
    QString situacao;      // "N" or "B"
    QString sufixo;        // PN, PB, VI, PGBL, VGBL
    int quaID = 0;
    QString titulo;
};
// The quadro of a movement for a plan type and situation; nothing for a
// combination no window serves (type 1 needs "N" or "B").
std::optional<QuadroPorPlano> QuadroDoPlano(MovimentoPlano m, int tipo, const QString &situacao, bool planosNovos);
// The value table of a movement.
QString TabelaPorPlano(MovimentoPlano m);
// Values (grupamento 0) or quantities (1) of the movements; every field of
// the provisions (grupamento invalid).
DescritorQuadro DescritorPorPlano(MovimentoPlano m, int quaID, const QVariant &grupamento);
// The company's plan codes of the family and situation, ascending.
QList<int> CodigosPlanos(db::Connection &c, const QString &empresa, int tipo, const QString &situacao);

} // namespace qor::previdencia
