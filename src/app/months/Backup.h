#pragma once
// Backup and restore of the whole database file, and the export and import
// of whole years of a company to and from a separate file.

#include "app/months/Progresso.h"
#include "app/months/TrocaBase.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::meses {

// Copies the database file of the main connection to `destino` (".fbk"
// appended when the name has no extension), replacing a file of that name
// only once the copy is whole. EQorError "Erro na geração de backup." when
// the copy fails, and a message that says so when the database is damaged or
// being written by someone else (nothing is copied then). The main connection
// is open again afterwards. Returns the file written.
QString GeraBackup(db::Connection &principal, const QString &destino, db::FileOps &fs = db::realFileOps());

// Puts a backup in place of the database of the main connection: the backup
// is copied beside the database, must pass the integrity check and the
// schema check, and then replaces the database in one rename; until then the
// database is untouched. A damaged database can be replaced; one that
// another user holds cannot. EQorError with the message to show; the main
// connection is open again afterwards in every case.
void RecuperaBackup(db::Connection &principal, const QString &arquivoBackup, db::FileOps &fs = db::realFileOps());

// Refuses a company code that could not be part of a file name.
void ConfereCodigoEmpresa(const QString &entidade);

// ---------------------------------------------------------------------------
// Years

// Years of the company in a database, as the query returns them.
QList<int> AnosDaEmpresa(db::Connection &c, const QString &entidade);
// Months of one year of the company.
QList<QDate> MesesDoAno(db::Connection &c, const QString &entidade, int ano);

// The quarter code the year copy uses for a month (March-April: year x 10 +
// 1, July-August + 2, September-October + 3, January-February year x 10 -
// 6); 0 for May, June, November and December.
int TrimestreCopia(const QDate &mes);

// The monthly and quarterly tables of the catalogue that the year copy
// moves, in insert order ("imp") or catalogue order ("exp").
QStringList TabelasCopia(db::Connection &catalogo, const QString &modo);

// Copies the company's rows of one month, table by table, from the database
// file `origem` into the database of `destino`. Rows whose key is already in
// the target are left as they are. Returns the error text ("Erro na geração
// da(s) tabela(s) A, B. "), empty when every table was copied.
QString CopiaTabelas(db::Connection &destino, const QString &origem, const QStringList &tabelas,
                     const QString &entidade, const QDate &mes, const Progresso &p = {});

// Deletes one month of the company from every monthly and quarterly table of
// the catalogue (no transaction of its own).
void Delecao(db::Connection &c, const QString &entidade, const QDate &mes);

// Refuses a choice of years to export before anything is touched: the
// company must have more than one year, at least one must be chosen
// (kMsgNenhumAnoExportacao) and at least one must stay unchosen. EQorError
// with the message to show.
inline constexpr const char *kMsgNenhumAnoExportacao = "Marque ao menos um ano para a exportação.";
void ConfereEscolhaExportacao(db::Connection &c, const QString &entidade, const QList<int> &anos);

// The month the selection must move to after an export: invalid when the
// selected month is still in the database, else the company's latest month
// left (invalid too when none is left).
QDate MesAposExportacao(db::Connection &c, const QString &entidade, const QDate &mesSelecionado);

struct ResultadoAnos {
    QString arquivo;       // export file written / import file used
    QStringList avisos;    // notices to show (backup copy not made...)
};

// The folder the export file goes to when the database is on a server,
// which keeps no files of ours: the user's documents folder (made when
// missing).
QString PastaExportacaoServidor();

// Moves the chosen years of the company into the export file (folder of the
// database + code + "@DadosExp_" + yyyymmdd + ".fbk", made from the template,
// or today's file filled further). The file is written under a temporary
// name, checked and read back, and takes its name in one rename; the months
// are deleted from the database only after every one of their rows was found
// in it as it is in the database. On a server database the file goes to
// PastaExportacaoServidor(), the exclusive use is asked of the server, and
// the months leave the database in one transaction (no copy of the database
// is kept: that is the server's business).
ResultadoAnos ExportaAnos(db::Connection &principal, const QString &entidade, const QList<int> &anos,
                          const QString &modelo, const QDate &hoje, const Progresso &p = {},
                          db::FileOps &fs = db::realFileOps());

// Brings the chosen years of the company back from an export file (refused
// when it is no export file of this schema). Months of those years already
// in the database are replaced only when `confirma` answers true (nothing
// changes otherwise). The work is done on a copy of the database that
// replaces it in one rename after every row was copied and compared; the
// imported months then leave the file, and a file left without years is
// deleted. On a server database the months are replaced and copied in one
// transaction of the server, committed only once every row compares.
ResultadoAnos ImportaAnos(db::Connection &principal, const QString &entidade, const QString &arquivo,
                          const QList<int> &anos, const std::function<bool()> &confirma,
                          const QDate &hoje, const Progresso &p = {}, db::FileOps &fs = db::realFileOps());

} // namespace qor::meses
