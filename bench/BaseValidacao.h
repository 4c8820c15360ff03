#pragma once
// The database of the validation benchmarks: a copy of the installation
// template with a value table of 50,000 rows and a catalogue of 2,000 value
// rules, one in ten of which fails.

#include "validation/ProcessaValidacao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>

namespace qorbench {

inline constexpr int kRegras = 2000;
inline constexpr int kCampos = 500;
inline constexpr int kRamos = 100; // kCampos * kRamos = 50,000 value rows

inline bool ExecSqlite(sqlite3 *db, const QString &sql)
{
    char *erro = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro);
    if (rc != SQLITE_OK)
        fprintf(stderr, "%s\n", erro ? erro : "?");
    sqlite3_free(erro);
    return rc == SQLITE_OK;
}

// Fills the copy of the template at `banco`; false when a statement failed.
inline bool MontaBaseValidacao(const QString &banco)
{
    sqlite3 *db = nullptr;
    sqlite3_open(banco.toUtf8().constData(), &db);
    const QString sql = QStringLiteral(
        "BEGIN;"
        "DELETE FROM MERCADOS; INSERT INTO MERCADOS (MERCODIGO, MERPREFIXO) VALUES (2, '2');"
        "DELETE FROM ENTIDADES; DELETE FROM REGRAS; INSERT INTO ENTIDADES (entCodigo, mrfMesAno, entFinsLucrativos, pdeOperSeguros) VALUES ('20001', '2024-03-01', 'S', -1);"
        "DELETE FROM OPERADORES; INSERT INTO OPERADORES (opCodigo, OPTEXTO) VALUES ('=', 'deveria ser igual a');"
        "CREATE TABLE VALBENCH (ENTCODIGO TEXT(5) COLLATE NOCASE NOT NULL, MRFMESANO DATE NOT NULL, "
        "CMPID INTEGER NOT NULL, RAMCODIGO TEXT(4) COLLATE NOCASE NOT NULL, VDRVALOR DOUBLE, "
        "PRIMARY KEY (ENTCODIGO, MRFMESANO, CMPID, RAMCODIGO));");
    bool ok = ExecSqlite(db, sql);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO VALBENCH VALUES ('20001', '2024-03-01', ?, ?, ?)", -1, &st, nullptr);
    for (int c = 1; c <= kCampos; ++c)
        for (int r = 1; r <= kRamos; ++r) {
            sqlite3_bind_int(st, 1, c);
            const QByteArray ramo = QByteArray::number(r);
            sqlite3_bind_text(st, 2, ramo.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, c * 10.0 + r);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    // Rule k compares the total of one field with the total of the next;
    // one rule in ten compares a field with itself plus one and fails.
    sqlite3_prepare_v2(db,
                       "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGSQLEXP, "
                       "REGNUMCHAVESPIVOT, REGNUMCAMPOSPIVOT, REGTOLERANCIA, REGTOLERANCIAESP, REGPERIODICIDADE, "
                       "REGWARNING, REGVALIDAQOR, REGVALIDAPROG, REGTRATADOPELOPROG, REGINICIOVIGENCIA, "
                       "REGFIMVIGENCIA) VALUES (?, 'V', '=', 'Campo A', 'Campo B', ?, 0, 0, ?, 0, 1, 'N', 'S', "
                       "'N', 0, '2000-01-01', '2099-12-01')",
                       -1, &st, nullptr);
    for (int k = 1; k <= kRegras; ++k) {
        const int a = (k % kCampos) + 1;
        const int b = k % 10 == 0 ? a : (a % kCampos) + 1;
        const QByteArray regra =
            QStringLiteral("SELECT (SELECT SUM(VDRVALOR) FROM VALBENCH WHERE ENTCODIGO = :ENTCODIGO AND "
                           "MRFMESANO = :MRFMESANO AND CMPID = %1) AS C0, (SELECT SUM(VDRVALOR) %3 FROM VALBENCH "
                           "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND CMPID = %2) AS C1 FROM CONSTS")
                .arg(a)
                .arg(b)
                .arg(k % 10 == 0 ? QStringLiteral("+ 1") : QString())
                .toUtf8();
        sqlite3_bind_int(st, 1, k);
        sqlite3_bind_text(st, 2, regra.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 0.5);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok = ok && ExecSqlite(db, QStringLiteral("COMMIT;"));
    sqlite3_close(db);
    return ok;
}

// One validation run of the benchmark's company and month; `instrucoes`,
// when given, receives the run's final statements in place of what it held.
inline int RodaValidacao(qor::validation::TdmProcessaValidacao &dm, QStringList *instrucoes = nullptr)
{
    qor::validation::ContextoValidacao ctx;
    ctx.Empresa = QStringLiteral("20001");
    ctx.MesReferencia = QDate(2024, 3, 1);
    if (instrucoes) {
        instrucoes->clear();
        ctx.InstrucaoExecutada = [instrucoes](const QString &s) { *instrucoes << s; };
    }
    qor::validation::ResultadosValidacao r;
    return dm.ExecutaValidacao(ctx, r);
}

} // namespace qorbench
