#pragma once
// The windows that pick one plan through its process, plan kind, regime and
// indexer (movements by process, mathematical provisions by process and by
// fund): the plan families they serve, the check their openers make, the
// lists of the four boxes, the plan the choice resolves to, and the value
// rows of the movements (one row per company, month and plan).
//
// Families: a window serves one plan type; its plans are those of up to five
// type codes (unused slots are 0, a code no plan has). Only traditional
// pension (type 1) splits plans by situation, new "N" or blocked "B".
//
// Every value is bound; table and column names come from this unit.
// Nothing is signalled: the window that writes re-reads what it shows.

#include "platform/Database.h"
#include "quadros/pension/Planos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace qor::previdencia {

struct FamiliaPlanos {
    QList<int> tipos; // always five codes
    QString texto;    // as the opener's message names the family
};
// The family of a window's plan type. `corteMarco2002`: the PGBL family is
// PGBL alone before 03/2002 (the provision windows ignore the cut).
FamiliaPlanos FamiliaDoPlano(int tipoPlano, const QDate &mes, bool corteMarco2002 = true);

// Refuses (EQorError "É necessário cadastrar … antes de informar seus
// movimentos") when the company has no plan of the family; the situation is
// not tested. A type of 0 or less counts every plan of the company.
void VerificaPlanos(db::Connection &c, const QString &empresa, int tipoPlano, const QDate &mes);

// What the four lists of a window are filtered by.
struct FiltroPlanos {
    QString empresa;
    QList<int> tipos;  // five codes
    QString situacao;  // empty: the situation is not tested
};

// One entry of the process box: the process, and the plans' type code when
// the window lists a process once per type code (else 0).
struct ProcessoPlano {
    QString numProc;
    int tpCodigo = 0;
};
QList<ProcessoPlano> Processos(db::Connection &c, const FiltroPlanos &f, bool porTipo = false);
// The plan kinds of the process (tpbSeq, tpbDescricao), by description.
QList<Opcao> TiposDoProcesso(db::Connection &c, const FiltroPlanos &f, const QString &numProc);

struct RegimePlano {
    int trgCodigo = 0;
    QString descricao;
    QString plnAtivo;
    QString tpRenId;
    // The box's text: code and description.
    QString texto() const;
};
// The regimes of the plans of the process and kind, by code. Without
// `distintos` a regime shows once per plan.
QList<RegimePlano> Regimes(db::Connection &c, const FiltroPlanos &f, const QString &numProc, const QVariant &tpbSeq,
                           bool distintos);

struct IndexadorPlano {
    int plnCodigo = 0;
    QVariant indid;
    QString indnome;
    QString plnAtivo;
    QString situacao;
    // "Ativo" when the plan is active, else "Inativo".
    QString ativo() const;
};
// The plans of the process, kind and regime with their indexers, by plan
// code; no situation test (the first entry may be a plan of the other
// situation). Without `tpbSeq`/`trgCodigo` (capitalisation) the process alone.
QList<IndexadorPlano> Indexadores(db::Connection &c, const FiltroPlanos &f, const QString &numProc,
                                  const QVariant &tpbSeq, const QVariant &trgCodigo);

// The choice of the four boxes.
struct EscolhaPlano {
    QString numProc;
    QVariant tpbSeq, trgCodigo, tpRenId, indid;
};
// The plan of the choice: process, the indexer when one is chosen, the
// situation (type 1), kind and regime (every type but 3) and the income type
// when `comRenda` and the regime row has one. 0 when no plan matches; of
// several, the lowest code.
int CodigoPlano(db::Connection &c, const FiltroPlanos &f, int tipoPlano, const EscolhaPlano &e, bool comRenda = true);

// Movements by process: one row per company, month and plan.
enum class MovimentoProcesso { Contribuicoes, Beneficios, Resgates };

// The window of a movement for a plan type and situation.
struct QuadroProcesso {
    MovimentoProcesso movimento = MovimentoProcesso::Contribuicoes;
    int tipo = 1;
    QString situacao = QStringLiteral("N");
    int quaID = 0;
    QString titulo;
    // The window's key among the windows of its class.
    QString chave;
};
// Nothing for a type no window serves (only 1, 2, 4 and 7).
std::optional<QuadroProcesso> QuadroDoProcesso(MovimentoProcesso m, int tipo, const QString &situacao, bool planosNovos);
// The instance key of a plan type and situation.
QString ChaveDoTipo(int tipo, const QString &situacao);

// The value table and its value columns (everything but the keys).
QString TabelaMovimento(MovimentoProcesso m);
QStringList ColunasMovimento(MovimentoProcesso m);
// The statement of one plan's row (parameters entCodigo, mrfMesAno,
// plnCodigo), every column of the table.
QString SqlLinhaMovimento(MovimentoProcesso m);
inline constexpr const char *kMsgSemPlanoSelecao =
    "Não é possível preencher para Processo sem informação de plano e/ou regime.";
inline constexpr const char *kMsgSemPlanoContribuicoes =
    "Não é possível preencher para Processo sem informação de plano, regime e/ou indexador";
inline constexpr const char *kMsgSomenteVida = "Este formulário está vigente somente para Seguradoras que operam com Vida.";

} // namespace qor::previdencia
