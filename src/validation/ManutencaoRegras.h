#pragma once
// The rule catalogue's maintenance: what the maintenance window and its
// tools change and read besides the compiler (dmValidaRegras.h).
//
// Owns no state; every function takes the connection. Writes of more than
// one statement run in one transaction each (constructing the sum rules of
// a field, cloning, creating): on failure nothing of the operation remains
// and the error passes to the caller. New rule numbers come from the higher
// of MAX(REGID) and CONSTS.cntMaxRegID, which is then raised to the last
// number given out, so a number is never handed out twice. Nothing is
// notified.

#include "validation/ListaPeriodos.h"
#include "platform/DbTypes.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::db {
class Connection;
}

namespace qor::validation {

class TParametros;

// ---- Automatic sum rules ---------------------------------------------

struct RegraAutomatica {
    int RegId = 0;
    QDate Inicio, Fim;
    bool Nova = false;
    QString Expressao2;   // the signed sum of the parcels
};

// Builds the kind A rules of the total field `cmpId`: one per stretch of
// months in which its parcels stay the same (TListaPeriodos). The field's
// earlier rules become kind X; a stretch whose start matches one of them
// takes that rule back (same number). The rules' SQL is not built here.
QList<RegraAutomatica> ConstroiRegrasAutomaticas(db::Connection &c, int cmpId);

// The automatic page's lists: quadros whose fields have parcels (QUAID,
// QUANUM, QUANOME, QUASUBNOME); the total fields of a quadro (CMPTITULO,
// TABNOME, CMPNOME, CMPID, QUAID, INICIOVIGENCIA, FIMVIGENCIA); a field's
// rules (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGWARNING); its
// parcels (CMPID, CMPTITULO, TABNOME, CMPNOME, VGCINICIOVIGENCIA,
// VGCFIMVIGENCIA, CMPNUMERO, VGCOPERADOR); a rule's fields (CMPID, RGCPOSEXP).
db::Rows QuadrosComParcelas(db::Connection &c);
db::Rows CamposAutomaticos(db::Connection &c, int quaId);
db::Rows RegrasDoCampo(db::Connection &c, int cmpId);
db::Rows ParcelasDoCampo(db::Connection &c, int cmpId);
db::Rows CamposDaRegra(db::Connection &c, int regId);
// The expression editor's fields of a quadro in force in the month (CMPNOME,
// TABNOME, CMPID), by id.
db::Rows CamposVigentesDoQuadro(db::Connection &c, int quaId, const QDate &mes);

// ---- Numbers, clone and create ---------------------------------------

// The next rule number: the higher of MAX(REGID) and cntMaxRegID, plus one.
int ProximoRegId(db::Connection &c);

// Copies the rules numbered inicio..fim (every kind, in number order) to new
// numbers, column by column by name; quadros, details and exception months
// are not copied. Returns the new numbers.
QList<int> ClonaRegras(db::Connection &c, int inicio, int fim);

struct RegrasCriadas {
    QList<int> Numeros;
    QList<int> Pulados;  // numbers already in use that were skipped
    QString Mensagem;    // what the tool tells the user
};
// Creates `quantidade` empty rules (kind V, validated by both programs):
// from the next number when `inicio` is 0, else from `inicio` on, skipping
// numbers in use. Raises EQorError("RegId existente !") when `inicio`
// itself is in use.
RegrasCriadas CriaRegrasVazias(db::Connection &c, int quantidade, int inicio);

// ---- The maintenance window's reads and edits -------------------------

// Numbers of the rules of the given kinds, in order.
QList<int> NumerosRegras(db::Connection &c, const QStringList &tipos);
// Numbers of the rules numbered a..b, every kind, in order.
QList<int> NumerosEntre(db::Connection &c, int a, int b);
// The rule's row (every column by upper-cased name); empty when none.
QHash<QString, QVariant> LeRegra(db::Connection &c, int regId);
// The operators a rule may use (OPCODIGO, OPTEXTO): comparisons for value
// rules, "N"/"NN" for conditional rules.
db::Rows Operadores(db::Connection &c, bool condicionais);
// TABSUPERNORMAL of the table.
bool TabelaSuperNormal(db::Connection &c, const QString &tabela);
// Writes the given columns of a rule. Only the columns a user edits in the
// window are accepted (EQorError otherwise).
void GravaRegra(db::Connection &c, int regId, const QHash<QString, QVariant> &valores);

struct QuadroRegra {
    int QuaId = 0;
    QString Texto; // "QUANUM-QUANOME: QUASUBNOME(MERDESCRICAO)"
};
QList<QuadroRegra> QuadrosDaRegra(db::Connection &c, int regId);
QList<QuadroRegra> QuadrosDisponiveis(db::Connection &c, int regId);
void IncluiQuadros(db::Connection &c, int regId, const QList<int> &quadros);
void ExcluiQuadros(db::Connection &c, int regId, const QList<int> &quadros);

// The fields a rule uses: "pos", field id, name, quadro number, quadro id,
// title.
db::Rows ExpressoesDaRegra(db::Connection &c, int regId);

// Runs a rule's statement (expanded with the parameters) to show its rows.
// Only a SELECT is accepted, and it runs in a transaction that is always
// rolled back, so whatever it is it leaves the database as it was.
db::Rows ExecutaConsultaRegra(db::Connection &c, TParametros &parametros, const QString &sql);

// ---- The trace report -------------------------------------------------

struct LinhaDepuracao {
    int RegId = 0;
    QString Regra;        // texts and expressions of the rule
    QString Posicao;      // "Esquerda" / "Direita"
    QString CmpNome;
    QVariant QuaId;
    QString QuaNum, QuaNome, QuaSubNome;
    QString ItbNumero, ItbNumeroNovo;
    QString Linha;        // position among the quadro's fields, super-normalised only
};
// The value rules (V, A) in force in the month, numbered nreg1..nreg2, with
// one line per field they use.
QList<LinhaDepuracao> DadosDepuracao(db::Connection &c, const QDate &mes, int nreg1, int nreg2);

} // namespace qor::validation
