#pragma once
// The plan register of a company (table Planos, no month) as the pension and
// capitalisation windows use it: the plan kinds and families, the next plan
// code, the duplicate tests, the delete guard with its cascade, the fund links
// of the fund-based plans and the copy of a plan's characteristics by process
// number.
//
// Ids: a new plan's code is the company's highest plnCodigo over every plan
// kind plus one (1 for the first plan); other companies' plans do not count.
//
// Transactions: ExcluiPlano runs the guard, every dependent delete (in every
// month) and the plan row's delete in one transaction: all or nothing.
// GravaVinculosFundos rewrites a plan's fund links and drops the fund
// provisions of the funds it unlinks in one transaction, inside the caller's
// when one is open.
//
// Every value is bound; a typed process number never becomes statement text.
// Nothing is signalled: the windows that write re-read what they show.

#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>

namespace qor::previdencia {

// Plan kinds (Planos.tpCodigo).
inline constexpr int kTipoTradicional = 1;
inline constexpr int kTipoVidaIndividual = 2;
inline constexpr int kTipoCapitalizacao = 3;
inline constexpr int kTipoPGBL = 4;
inline constexpr int kTipoVGBL = 7;

// The two fund-based families: the kinds in the order of the dialog's type
// group, their names and the texts that differ between the two registers.
struct FamiliaFundos {
    QList<int> tipos;       // item 0 is the family's first type
    QStringList nomes;      // per type, as the list shows it
    QString mensagemDuplicado;
    QString tituloLista;
    QString tituloDetalhe;
};
const FamiliaFundos &FamiliaPGBL();
const FamiliaFundos &FamiliaVGBL();
// The family of a plan kind, nullptr for the other kinds.
const FamiliaFundos *FamiliaDoTipo(int tpCodigo);

// The kinds the PGBL register lists in a month: before 03/2002 only PGBL.
QList<int> TiposListadosPGBL(const QDate &mes);

// The name of a kind in its family ("PAGP"), empty for other codes.
QString NomeTipoFundo(int tpCodigo);
// "Soberano", "Renda Fixa" or "Composto" for a family's first type (an
// empty plan type is "Soberano"); "N/A" for the other kinds.
QString DescricaoTipoPlano(int tpCodigo, const QString &plnTipo);

// The company's highest plan code over all kinds plus one.
int NovoCodigoPlano(db::Connection &c, const QString &empresa);

// Which dependent rows go with a deleted plan.
enum class CascataPlano {
    Fundos,        // PGBL and VGBL families
    Tradicional,   // traditional pension and individual life
    Capitalizacao,
};

// The message refusing the delete (the first dependent table holding a
// positive value or, for capitalisation, any row), empty when it may go.
QString MotivoNaoExcluirPlano(db::Connection &c, const QString &empresa, int plnCodigo, CascataPlano cascata);
// Deletes the plan and its dependent rows of every month in one transaction.
// EQorError with the guard's message when refused; a database failure rolls
// everything back and passes on.
void ExcluiPlano(db::Connection &c, const QString &empresa, int plnCodigo, CascataPlano cascata);
// The tables the cascade clears, in order (for the tests and the notes).
QStringList TabelasCascata(CascataPlano cascata);

// Another plan of the family with the same process number and payment, and
// also the same income type and index where the plan has them.
// `excetoPlano` < 0 when inserting.
bool PlanoFundoDuplicado(db::Connection &c, const QString &empresa, const QList<int> &tipos, const QString &numProc,
                         const QVariant &tppgid, const QVariant &tprenid, const QVariant &indID, int excetoPlano);

// The characteristics a traditional or individual-life plan is compared by.
struct ChavePlanoTradicional {
    int tpCodigo = kTipoTradicional;
    QString numProc;
    QVariant trgCodigo, plnSituPlano, tpevid, tppgid, tprenid, indID;
};
bool PlanoTradicionalDuplicado(db::Connection &c, const QString &empresa, const ChavePlanoTradicional &k,
                               int excetoPlano);

// The first plan of the family with that process number (by plan code),
// every column of Planos; nothing when none.
std::optional<QVariantMap> PlanoDoProcesso(db::Connection &c, const QString &empresa, const QList<int> &tipos,
                                           const QString &numProc);
// The values a new or edited fund-family plan takes from the plan of its
// process number (or from nothing): column -> value, as the dialog applies
// them. `primeiroTipo`: the row is of its family's first type.
QVariantMap CopiaDoProcesso(const std::optional<QVariantMap> &origem, bool primeiroTipo);

// Funds of the company (unmasked CNPJ, ascending).
QStringList FundosDaEmpresa(db::Connection &c, const QString &empresa);
// Links of a plan (PlanosCNPJ, or PlanosCNPJEFBEN for the benefit-phase
// surplus), ascending.
QStringList FundosDoPlano(db::Connection &c, const QString &empresa, int plnCodigo, bool excedenteBeneficio);
// Rewrites both link lists of a plan; the fund provisions of the month for
// the funds offered but not kept (in either list) are deleted.
void GravaVinculosFundos(db::Connection &c, const QString &empresa, int plnCodigo, const QDate &mes,
                         const QStringList &oferecidos, const QStringList &fundos, const QStringList &fundosEfBen);

// The list statement of a fund family's register (parameters entCodigo and
// the five kinds tipo0 .. tipo4) and the statements that write its row.
QString SqlListaPlanosFundos();
// The INSERT of a plan row with the columns given, each bound by its name,
// and the UPDATE of those columns found by the row's old key (the plan kind
// is part of the key for some registers and may not change there).
QString SqlInserePlano(std::span<const char *const> colunas);
QString SqlAlteraPlano(std::span<const char *const> colunas, bool tipoNaChave);
QString SqlInserePlanoFundos();
QString SqlAlteraPlanoFundos();

// Plans of one kind for a plan chooser: plnCodigo, plnNumProc ordered by
// process number (then code).
struct PlanoResumo {
    int plnCodigo = 0;
    QString numProc;
    QString nome;
};
QList<PlanoResumo> PlanosDoTipo(db::Connection &c, const QString &empresa, const QList<int> &tipos,
                                const QVariant &situacao = QVariant());

// One entry of a lookup list.
struct Opcao {
    QVariant chave;
    QString texto;
};
// The plan/benefit types offered for a kind in the month.
QList<Opcao> TiposBeneficio(db::Connection &c, int tpCodigo, const QDate &mes);
// A whole reference table (key, text) in key order; the names come from the
// program.
QList<Opcao> Referencia(db::Connection &c, const QString &tabela, const QString &chave, const QString &texto,
                        const QString &filtro = QString());

} // namespace qor::previdencia

namespace qor::previdencia {

// Capitalisation plans (kind 3): the list and the statements that write a
// plan row, and the duplicate test (process number, plan name, trade name
// and modality, the plan itself left out when edited; bound values).
QString SqlListaPlanosCapitalizacao();
QString SqlInserePlanoCapitalizacao();
QString SqlAlteraPlanoCapitalizacao();
bool PlanoCapitalizacaoDuplicado(db::Connection &c, const QString &empresa, const QString &numProc, const QString &nome,
                                 const QString &fantasia, const QVariant &tpmdID, int excetoPlano);
inline constexpr const char *kMsgExcluiPlanoCapitalizacao =
    "Serão excluídos todos os registros associados a este plano em movimentos de planos de capitalização e em "
    "provisão(ões) de título(s) de capitalização, em todos os meses em que este plano foi utilizado.  Deseja mesmo "
    "excluir esta plano?";

} // namespace qor::previdencia

namespace qor::previdencia {

// A fund-family plan cannot go on sale before it was approved: the message
// refusing the two dates, empty when they agree. The date zero (30/12/1899)
// that a copy by process number gives stands for no date.
QString ConfereDatasPlano(const QDate &aprovacao, const QDate &comercializacao);

} // namespace qor::previdencia
