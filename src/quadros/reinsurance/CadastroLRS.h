#pragma once
// The register of risk notes (LRS) of a special-purpose company, quadro 437:
// the month's notes, one note with its counterparties, other lines of
// business and its two sets of catalogue values, and the reference lists its
// dialogs offer.
//
// The dialog edits a NotaLRS value; nothing reaches the database before
// GravaNotaLRS, which writes the note row, its counterparties, its lines and
// its catalogue values in one transaction. ExcluiNotaLRS removes the note
// and every dependent row in one transaction. A refused check or a database
// error leaves nothing behind.
//
// Numbering: a new note takes the highest InfId of the company's month plus
// one, read inside the transaction that inserts it; a counterparty keeps its
// InfContId across saves, and only a counterparty added in the dialog takes
// a new one, after the highest of the month.

#include "quadros/reinsurance/CadContratosRsg.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qor::resseguro {

inline constexpr int kQuadroLRS = 437;

// The list of the month's notes, by code (params entCodigo, mrfMesAno).
QString SqlListaLRS();

// "<company>-00003": the note's code from its number (five digits with
// leading zeros, the plain number above 99999).
QString CodigoLRS(const QString &empresa, int infId);
// The number the next note of the month takes.
int ProximoInfId(db::Connection &c, const QString &empresa, const QDate &mes);

struct ContraparteLRS {
    int infContId = 0; // 0 until saved
    int tipo = 0;      // TipoContLRSId
    QString tipoNome;
    int rssId = 0;     // 0 for a counterparty outside the regulator's list
    QString nome;      // "<code> - <name>"
    QString cnpj;      // digits only
    double premio = 0;
};

struct NotaLRS {
    int infId = 0;      // 0 for a note not yet saved
    QVariantMap campos; // InformacoesLRS columns by name
    QList<ContraparteLRS> contrapartes;
    QStringList ramos;  // other lines involved, "graCodigo;ramCodigo"
    // Catalogue values by field (cmpid), Null for an empty edit.
    QHash<int, QVariant> informacoes, atualizacoes;

    QVariant campo(const QString &nome) const { return campos.value(nome); }
};

// The columns of InformacoesLRS that the dialog writes.
const QStringList &ColunasLRS();
// The yes/no columns with the columns each one opens.
struct SimNaoLRS {
    QString coluna;
    QStringList dependentes;
};
const QList<SimNaoLRS> &SimNaoDaNota();

// A new note as the list starts it: every yes/no answered "Não".
NotaLRS NovaNotaLRS();
// The stored note with its counterparties and lines; `campos` gives its row.
NotaLRS CarregaNotaLRS(db::Connection &c, const QString &empresa, const QDate &mes, int infId, const QVariantMap &campos);
QList<ContraparteLRS> ContrapartesLRS(db::Connection &c, const QString &empresa, const QDate &mes, int infId);

// The field-row grids' source: the fields of quadro 437 in force in the
// month whose catalogue table is `tabela`, each with the note's value
// (params entCodigo, mrfMesAno, InfId, quaid).
QString SqlCamposLRS(const QString &tabela);
inline const QString kTabelaInformacoesLRS = QStringLiteral("ValoresInformacoesLRS");
inline const QString kTabelaAtualizacoesLRS = QStringLiteral("ValoresAtuaMovLRS");

// The lines in force in the month for the check list: key
// "graCodigo;ramCodigo", text "<group> - <line name>".
QList<ItemMarcado> RamosDoMesLRS(db::Connection &c, const QDate &mes);
// The lines of a group, for the main-line combo.
QList<ItemMarcado> RamosDoGrupoLRS(db::Connection &c, const QString &graCodigo);
enum class ConsultaLRS { Moedas, UFs, Grupos, TiposContrato };
QList<ItemMarcado> OpcoesLRS(db::Connection &c, ConsultaLRS consulta);

// The first check that refuses the note: message and the object name of
// the control to focus.
Recusa VerificaNotaLRS(const NotaLRS &n);

// Saves the note and everything that hangs on it; returns its InfId.
int GravaNotaLRS(db::Connection &c, const QString &empresa, const QDate &mes, NotaLRS &n);
// Deletes the note with its values, lines, counterparties, updates and the
// special-purpose company's balance values of the month.
void ExcluiNotaLRS(db::Connection &c, const QString &empresa, const QDate &mes, int infId);

// ---------------------------------------------------------------------------
// Counterparty dialog
// ---------------------------------------------------------------------------
struct TipoContraparte {
    int id = 0;
    QString nome;
    QVariant mercado; // Null: anyone typed in
};
QList<TipoContraparte> TiposContraparteLRS(db::Connection &c);

struct EmpresaSupervisionada {
    int rssId = 0;
    QString codigo, nome, cnpj;
};
// The regulator's list of companies in force in the month for a market.
QList<EmpresaSupervisionada> EmpresasDoMercadoLRS(db::Connection &c, const QVariant &mercado, const QDate &mes);

// What the counterparty dialog holds when "Grava prêmio" is pressed.
struct ContraparteDigitada {
    int tipo = 0;          // 0: none chosen
    bool listaRegulador = false;
    QString nome, cnpj, premioTexto;
    QString codigo;        // the code stored before the name
};
// The length of a stored counterparty's "<code> - <name>".
inline constexpr int kTamanhoNomeContraparte = 120;
Recusa VerificaContraparte(const ContraparteDigitada &d);

} // namespace qor::resseguro
