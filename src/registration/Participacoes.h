#pragma once
// Shareholdings of Quadro 1: the two organograms (3 shareholders of the
// company, 4 companies the company holds), each a tree of units
// (ParticipacoesAcionarias, one row per shareholding relation) joined by
// edges (RelacionamentoAcionista, one incoming edge per unit; unit 0 is the
// company). The engine builds a tree from its edges, inserts, alters and
// deletes units, sets the dispersed / not-applicable flags of a person and
// computes the percentages the shareholding dialog shows.
//
// Every write of more than one statement runs in one transaction: an insert
// (edge, unit, totals), a delete (the unit, its reverse holding and every
// unit below them) and an alteration. A database error rolls the whole write
// back and reaches the caller; refusals raise EQorError with their message.

#include "registration/Registro.h"

#include <QList>
#include <optional>

namespace qor::cadastro {

struct ItemLista;

enum class Organograma { Acionistas = 3, Participadas = 4 };

struct NoOrganograma {
    int unidade = 0;     // 0 for the root
    int pessoa = 0;      // the node's person
    int pessoaPai = 0;   // the parent-side person
    QString texto;       // caption
    int nivel = 0;       // 0 for the root
    int pai = -1;        // index of the parent node, -1 for the root
};

// The tree shown: the root (the first 35 characters of the company's name)
// and its units depth first, in the order of the edges' ids. Empty when the
// tree has no edge. A unit reached a second time (edges that loop back) is
// not expanded again, so damaged data never hangs the window.
QList<NoOrganograma> MontaOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo);
// One line per node, one tab per level.
QStringList TextoOrganograma(const QList<NoOrganograma> &nos);

// Shares by class: common, preferred without and with voting right.
struct Acoes {
    std::optional<double> on, pnSemVoto, pnComVoto;
};

// quantity × 100 ÷ total rounded to four places, ties to even; 0 when the
// total is not above 0.
double Percentual(double quantidade, double total);
// Reads a typed quantity ("1.234,5"; empty = none); EQorError naming the
// caption for a text that is no number or is negative.
std::optional<double> LeQuantidade(const QString &texto, const QString &titulo);
// A quantity must not exceed its total (above 100%); the message, empty
// when none does. Without a total the percentage is 0 and nothing is refused.
QString VerificaAcoes(const Acoes &quantidades, const Acoes &totais);

// The unit being inserted or altered.
struct Unidade {
    Organograma tipo = Organograma::Acionistas;
    int unidadePai = 0;     // insert: the parent's unit (0 = root)
    int pessoaPai = 0;      // the parent-side person
    int pessoa = -1;        // the node's person
    int unidade = 0;        // alter: the unit
    Acoes quantidades;      // of the relation
    Acoes totais;           // of the company whose shares are held
    QVariant atsid;         // corporate-act process (shareholders only)
};

// Inserts a unit under its parent; returns the new unit id. Refuses no
// person, the parent itself and a person the parent already has in this tree.
int InsereUnidade(db::Connection &c, const QString &empresa, const QDate &mes, const Unidade &u);
// Writes quantities, process and totals of an existing unit (found by its
// tree and unit id).
void AlteraUnidade(db::Connection &c, const QString &empresa, const QDate &mes, const Unidade &u);
// The unit row and the held company's totals as stored.
Unidade LeUnidade(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo, int unidade);

// The person's name and share totals as stored.
QString NomePessoa(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);
Acoes TotaisPessoa(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);

// Deletes the node's unit, the units of the reverse holding of the same pair
// and every unit below them. The shareholders tree refuses a person that the
// risk questionnaire names in question 2.
void ExcluiUnidade(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo, int unidade,
                   int pessoa, int pessoaPai);

// The two flags of a side of a person.
enum class FlagParticipacao { Pulverizado, NaoAplicavel };
struct FlagsPessoa {
    bool acionistaPulverizada = false, acionistaNaoPreenchida = false;
    bool participPulverizada = false, participNaoPreenchida = false;
};
FlagsPessoa LeFlags(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);
// Sets or clears a flag (setting one clears its pair); a flag may not be set
// while the person has units on that side: EQorError with the window's
// (`dialogo` false) or the dialog's message.
void DefineFlag(db::Connection &c, const QString &empresa, const QDate &mes, int pesID, Organograma lado,
                FlagParticipacao flag, bool valor, bool dialogo = false);

// Natural person?
bool PessoaFisica(db::Connection &c, const QString &empresa, const QDate &mes, int pesID);
// The company's corporate-act processes (key atsid, text the act's description).
QList<ItemLista> ProcessosAtoSocietario(db::Connection &c, const QString &empresa);
// The persons the picker offers for a new unit under `pessoaPai`.
QList<ItemLista> PessoasParaUnidade(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo,
                                    int pessoaPai);

inline constexpr const char *kMsgAcionistaQuestionario =
    "Este acionista não pode ser excluído pois é utilizado na Questão 2 do Questionário de Riscos.";
inline constexpr const char *kMsgEscolhaPessoa = "Escolha uma Pessoa para inserir!";

} // namespace qor::cadastro
