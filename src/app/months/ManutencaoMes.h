#pragma once
// Maintenance jobs of one company's month: zero values for the fields in
// force, purge of values out of validity, deletion of a month, and the
// reorganisation (compaction) of the database file.
//
// Each job that changes rows runs in one transaction: a failure or a cancel
// leaves the database exactly as it was.

#include "app/months/Progresso.h"
#include "app/months/TrocaBase.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::meses {

// The company and month a job works on, with what the selection knows.
struct SelecaoMes {
    QString entidade;
    QDate mes;                  // first day of the month
    int mercado = 0;            // MercadoEmpresa
    quint16 operacoes = 0;      // OperacoesEmpresa flags
    // "field=table" for every field in force in the month; empty: read from
    // the field catalogue and its validity periods.
    QStringList camposEditaveis;
};

// "field=table" of every field whose validity covers the month.
QStringList CamposEditaveis(db::Connection &c, const QDate &mes);

// Gives every field in force without a stored value a zero row (the value
// tables with one row per field, the reinsurance movements of market 3 and
// the cessions); never changes a stored value; running it twice gives the
// same rows. One transaction; any write error rolls back and raises
// qor::Exception "Não foi possível preencher os campos com zero." with the
// cause on a second line.
void ZeroFillMonth(db::Connection &c, const SelecaoMes &s, const Progresso &p = {});

// The value tables the purge examines: every catalogue table named
// "Valores%" except ValoresAreaGeografica and ValoresAtividadeCorretagem,
// then MapasVigencia.
QStringList TabelasPurga(db::Connection &c);

// Deletes the company's month values of fields out of validity, positions of
// asset kinds whose validity ended, and line values of excluded line and
// field pairs. One transaction; a failure rolls back and raises
// qor::Exception "Não é possível deletar os campos !!" with the cause.
void PurgeOutOfValidityValues(db::Connection &c, const QString &entidade, const QDate &mes,
                              const QStringList &tabelas, const Progresso &p = {});

// Deletes the company's rows of the month from one table that has the month
// column (whatever its key); a table without it keeps its rows. False when
// the statement failed.
bool DeleteMonthRows(db::Connection &c, const QString &tabela, const QString &entidade, const QDate &mes);

// Deletes a month of the company from every company table, in one
// transaction. EQorError "Não é possível apagar o único mês de referência
// cadastrado." when it is the company's only month; a failing table rolls
// everything back and raises qor::Exception "Não foi possível apagar a
// tabela X. Processo interrompido.". Returns the message of success.
QString DeleteMonth(db::Connection &c, const QString &entidade, const QDate &mes, const Progresso &p = {});

// The company's latest month (invalid when none).
QDate MesMaisRecente(db::Connection &c, const QString &entidade);
// How many months the company has.
int ContaMeses(db::Connection &c, const QString &entidade);
// The company's months, ascending; a month that does not read as a date is
// left out.
QList<QDate> MesesDaEntidade(db::Connection &c, const QString &entidade);

// The refusal of the jobs that need the database alone.
inline constexpr const char *kMsgBancoEmUso =
    "Banco de dados em uso. Para a realização desta operação é necessário que nenhum outro usuário esteja "
    "conectado na base.";

// Before a job that needs the database file alone (the caller's own
// connection closed): raises EQorError with `emUso` when another connection
// or process holds it, and with the damage message when it is no readable
// database. Returns what it found (Free or Missing when it passed; Damaged
// too when `aceitaDanificada`, for the restore that replaces such a file).
db::FileState ConfereUsoExclusivo(const QString &arquivo, const QString &emUso = QString::fromUtf8(kMsgBancoEmUso),
                                  bool aceitaDanificada = false);

// Compacts the database of the (open) main connection: the previous file is
// kept as the next "QORBackup_n.mdb" beside it. The compacted file is checked
// and takes the database's name in one rename, so the folder always holds
// the database. EQorError with the message to show when the database is in
// use, damaged, or the compaction failed; the main connection is open again
// afterwards in every case. Returns the name of the kept copy.
QString ReorganizeDatabase(db::Connection &principal, db::FileOps &fs = db::realFileOps());

// The quarter code of a month for the month deletion: year x 10 + quarter
// for January-April and July-October, 0 otherwise.
int TrimestreExclusao(const QDate &mes);

// The text of a month as the messages show it.
inline QString MesTexto(const QDate &d) { return d.toString(QStringLiteral("MM/yyyy")); }

} // namespace qor::meses
