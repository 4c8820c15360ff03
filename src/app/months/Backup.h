#pragma once
// Backup and restore of the whole database file, and the export and import
// of whole years of a company to and from a separate file.

#include "app/months/Progresso.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::meses {

// The default backup name: folder + "/Qor" + yyyymmdd + ".fbk".
QString NomeBackupPadrao(const QString &pasta, const QDate &hoje);

// True when the file is a database of this program's current schema
// (CONSTS with the schema version 7).
bool BaseCompativel(const QString &arquivo, QString *motivo = nullptr);

// Copies the database file of the main connection to `destino` (".fbk"
// appended when the name has no extension), replacing a file of that name.
// EQorError "Erro na geração de backup." when the copy fails. The main
// connection is open again afterwards. Returns the file written.
QString GeraBackup(db::Connection &principal, const QString &destino);

// Puts a backup in place of the database of the main connection, keeping
// the previous file as "qorOld.mdb" until the restored one has opened and
// passed the schema check; the previous file comes back on any failure.
// EQorError with the message to show; the main connection is open again
// afterwards in every case.
void RecuperaBackup(db::Connection &principal, const QString &arquivoBackup);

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

// The copy the year export keeps of the database as it was: folder + "QOR" +
// yyyymmdd + "_" + n + ".fbk" with the smallest n from 1 whose file does not
// exist yet.
QString NomeCopiaManutencao(const QString &pasta, const QDate &hoje);

// Refuses a choice of years to export before anything is touched: the
// company must have more than one year and at least one must stay unchosen.
// EQorError with the message to show.
void ConfereEscolhaExportacao(db::Connection &c, const QString &entidade, const QList<int> &anos);

// The month the selection must move to after an export: invalid when the
// selected month is still in the database, else the company's latest month
// left (invalid too when none is left).
QDate MesAposExportacao(db::Connection &c, const QString &entidade, const QDate &mesSelecionado);

struct ResultadoAnos {
    QString arquivo;       // export file written / import file used
    QStringList avisos;    // notices to show (backup copy not made...)
};

// Moves the chosen years of the company into the export file (folder of the
// database + code + "@DadosExp_" + yyyymmdd + ".fbk", made from the
// template); the months are deleted from the database only after the file
// was verified to hold every one of their rows.
ResultadoAnos ExportaAnos(db::Connection &principal, const QString &entidade, const QList<int> &anos,
                          const QString &modelo, const QDate &hoje, const Progresso &p = {});

// Brings the chosen years of the company back from an export file. Months of
// those years already in the database are replaced only when `confirma`
// answers true (nothing changes otherwise). The database is changed only
// after every row was copied and verified; the imported months then leave
// the file, and a file left without years is deleted.
ResultadoAnos ImportaAnos(db::Connection &principal, const QString &entidade, const QString &arquivo,
                          const QList<int> &anos, const std::function<bool()> &confirma,
                          const QDate &hoje, const Progresso &p = {});

} // namespace qor::meses
