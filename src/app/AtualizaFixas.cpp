/*
 * Merges the fixed tables of a distribution SQLite file into the working database.
 * AtualizaTabelasFixas compares the CONSTS versions of both databases to decide whether to go on.
 * It then reads the distribution's ComandosSQL, its fixed-table list and its column names, and
 * reaches the distribution's rows either by attaching the file (SQLite) or by keeping its
 * connection open for copying (server). Inside one transaction it runs the version-172 fix, the
 * "A" commands, mergeTabela for each table, and the "D" commands, then stamps CONSTS. mergeTabela
 * updates and inserts rows by primary key, or replaces a table with no key whole.
 */
#include "app/AtualizaFixas.h"

#include "app/InicioBase.h"
#include "framework/Global.h"
#include "platform/Database.h"
#include "platform/PostgresProvider.h"
#include "platform/Savepoint.h"
#include "platform/ServerDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>

namespace qor::app {

namespace {

// The alias under which the distribution is attached to the working
// connection for the length of the merge.
const QString kAlias = QStringLiteral("qor_distribuicao");

// Quotes an identifier by doubling its inner double quotes, so ab"c becomes "ab""c".
QString nomeSql(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A statement of the engine itself (attached names, UPDATE ... FROM), run
// beside the layer on the same connection and therefore inside its
// transaction.
void executaNativo(db::Connection &base, const QString &sql, const QVariantList &valores = {})
{
    base.executeNative(sql, valores);
}

// versao starts at -1 so that, when the distribution's CONSTS has no row, any working version of 0
// or more counts as not newer; esquema stays 0 in that case.
struct Distribuicao {
    int esquema = 0;
    int versao = -1;
    QString servidor;
    int porta = 0;
    QStringList antes;   // ComandosSQL "A", in order
    QStringList depois;  // ComandosSQL "D", in order
    QStringList tabelas; // ListaTabelasFixasChaves
    // Filled by AtualizaTabelasFixas from the distribution's own columns; mergeTabela looks tables
    // up here by their upper-case name.
    QHash<QString, QStringList> colunas; // table (upper) -> column names
};

// Returns qryComando of every ComandosSQL row for the given moment ("A" or "D"), sorted by
// qryOrdem; with no rows the list is empty.
QStringList comandos(db::Connection &dist, const QString &momento)
{
    QStringList r;
    db::Query q(&dist);
    q.setSql(QStringLiteral("SELECT qryComando FROM ComandosSQL\nWHERE qryMomento = :Momento\n"
                            "ORDER BY qryOrdem"));
    q.setParam(QStringLiteral("Momento"), momento, ftString);
    q.open();
    for (q.first(); !q.eof(); q.next())
        r << q.value(QStringLiteral("qryComando")).toString();
    return r;
}

// Blank commands are skipped, and each other command runs under its own savepoint, in the list's
// order.
void executaComandos(db::Connection &base, const QStringList &lista)
{
    for (const QString &c : lista) {
        if (c.trimmed().isEmpty())
            continue;
        // A command the database refuses is skipped: the distribution's
        // scripts are written to be run again on databases in any state. The
        // refusal must not spoil the merge's transaction.
        db::Savepoint passo(base);
        try {
            base.execute(c);
            passo.release();
        } catch (const std::exception &) {
            // A lost connection is no refusal: nothing after it can run,
            // and its own message is the one to show.
            if (!base.isOpen())
                throw;
        }
    }
}

// `dist`: on a server, which cannot attach the distribution file, its rows
// come through the scratch table Temporaria, one table at a time.
void mergeTabela(db::Connection &base, const Distribuicao &d, const QString &entrada, db::Connection *dist)
{
    // entrada comes from ListaTabelasFixasChaves: for "Moedas=ID;Ano;" the table is Moedas and the
    // keys are ID and ANO; "Moedas=" gives no keys.
    const QString tabela = entrada.section(QLatin1Char('='), 0, 0);
    QStringList chaves;
    for (const QString &k : entrada.section(QLatin1Char('='), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        chaves << k.toUpper();

    // The working table's columns drive the merge: each one must exist in the distribution
    // (compared case-insensitively), and distribution columns the working table lacks are ignored.
    const QList<db::ColumnInfo> cols = base.columns(tabela);
    if (cols.isEmpty())
        throw Exception(QStringLiteral("A tabela %1 não existe na base de dados.").arg(tabela));
    const QStringList colsDist = d.colunas.value(tabela.toUpper());
    QSet<QString> naDistribuicao;
    for (const QString &c : colsDist)
        naDistribuicao.insert(c.toUpper());

    QStringList todas, dados;
    QSet<QString> naBase;
    for (const db::ColumnInfo &c : cols) {
        if (!naDistribuicao.contains(c.name.toUpper()))
            throw Exception(QStringLiteral("A tabela %1 do arquivo de distribuição não tem a coluna %2.")
                                .arg(tabela, c.name));
        todas << c.name;
        naBase.insert(c.name.toUpper());
        // dados holds the non-key columns, which are the only ones the UPDATE sets.
        if (!chaves.contains(c.name.toUpper()))
            dados << c.name;
    }
    // A key column taken from the distribution must also exist in the working table, or the merge
    // stops with this error.
    for (const QString &k : chaves)
        if (!naBase.contains(k))
            throw Exception(QStringLiteral("A tabela %1 da base de dados não tem a coluna %2.")
                                .arg(tabela, k));

    // The server folds names to lower case.
    const auto nome = [dist](const QString &n) { return nomeSql(dist ? n.toLower() : n); };
    QStringList lista, listaT2;
    for (const QString &c : todas) {
        lista << nome(c);
        listaT2 << QStringLiteral("t2.") + nome(c);
    }
    QString alvo, origem;
    // On the server a session-temporary table shaped like the target, but with no rows, receives
    // the distribution table's rows through copyRows, which selects them by bracket-quoted names.
    if (dist) {
        alvo = nome(tabela);
        origem = QStringLiteral("temporaria");
        executaNativo(base, QStringLiteral("DROP TABLE IF EXISTS pg_temp.temporaria"));
        executaNativo(base, QStringLiteral("CREATE TEMPORARY TABLE temporaria AS SELECT %1 FROM %2 WITH NO DATA")
                                .arg(lista.join(QStringLiteral(", ")), alvo));
        QStringList colunas;
        for (const QString &c : todas)
            colunas << QLatin1Char('[') + c + QLatin1Char(']');
        db::copyRows(*dist, QStringLiteral("SELECT %1 FROM [%2]").arg(colunas.join(QStringLiteral(", ")), tabela), {}, base,
                     origem, todas);
    } else {
        // On SQLite the target is qualified with main so that it cannot resolve to the attached
        // distribution's table of the same name.
        alvo = QStringLiteral("main.") + nomeSql(tabela);
        origem = kAlias + QLatin1Char('.') + nomeSql(tabela);
    }
    // Drops the scratch table on every way out of this function, exceptions included, but only on
    // the server path.
    struct Descarta {
        db::Connection &base;
        bool ativa;
        ~Descarta()
        {
            if (!ativa)
                return;
            try {
                executaNativo(base, QStringLiteral("DROP TABLE IF EXISTS pg_temp.temporaria"));
            } catch (const std::exception &) {
                // Gone with the session, or with the transaction's rollback.
            }
        }
    } descarta{base, dist != nullptr};

    // Without a key no row can be matched: the table is taken whole from the
    // distribution, inside the merge's transaction like every other table.
    if (chaves.isEmpty()) {
        // With no key, all working rows are deleted and every distribution row is inserted.
        executaNativo(base, QStringLiteral("DELETE FROM ") + alvo);
        executaNativo(base, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS t2")
                                .arg(alvo, lista.join(QStringLiteral(", ")), listaT2.join(QStringLiteral(", ")), origem));
        return;
    }

    // With keys A and B the condition reads t1."A" = t2."A" AND t1."B" = t2."B" (lower-cased names
    // on the server).
    QStringList condicao;
    for (const QString &k : chaves)
        condicao << QStringLiteral("t1.%1 = t2.%1").arg(nome(k));
    const QString onde = condicao.join(QStringLiteral(" AND "));

    // When every column is a key there is nothing to SET, so the UPDATE is skipped and only
    // missing rows are added.
    if (!dados.isEmpty()) {
        QStringList sets;
        for (const QString &c : dados)
            sets << QStringLiteral("%1 = t2.%1").arg(nome(c));
        executaNativo(base, QStringLiteral("UPDATE %1 AS t1 SET %2 FROM %3 AS t2 WHERE %4")
                                .arg(alvo, sets.join(QStringLiteral(", ")), origem, onde));
    }
    // Adds the distribution rows whose key has no match in the target; working rows absent from
    // the distribution are never deleted.
    executaNativo(base, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS t2 WHERE NOT EXISTS "
                                       "(SELECT 1 FROM %1 AS t1 WHERE %5)")
                            .arg(alvo, lista.join(QStringLiteral(", ")),
                                 listaT2.join(QStringLiteral(", ")), origem, onde));
}

} // namespace

// Builds one "Table=Key1;Key2;" entry per fixed table, in tabInsertOrder; a table without a
// primary key yields "Table=".
QStringList ListaTabelasFixasChaves(db::Connection &conexao)
{
    QStringList r;
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabFixa = Yes ORDER BY tabInsertOrder"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString nome = q.value(QStringLiteral("tabNome")).toString();
        QString e = nome + QLatin1Char('=');
        for (const QString &k : conexao.primaryKey(nome))
            e += k + QLatin1Char(';');
        r << e;
    }
    return r;
}

void CorrigeValoresResOutrosFIF(db::Connection &base)
{
    const QVariant v = base.scalar(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS"));
    // A NULL version or an empty CONSTS leaves the table untouched.
    if (!v.isNull() && v.toInt() == 172)
        base.execute(QStringLiteral("delete from ValoresResOutrosFIF where mrfmesano = #09/01/2009#"));
}

// Returns the outcome; the distribution file is deleted only on a schema mismatch, on no newer
// version, and after a successful merge.
SituacaoFixas AtualizaTabelasFixas(db::Connection &base, const QString &arquivo, IInicioUi &ui)
{
    if (!QFileInfo::exists(arquivo))
        return SituacaoFixas::SemArquivo;

    // The working versions are read first; an empty CONSTS ends the run with the file kept.
    int esquema = 0, versao = 0;
    {
        db::Query q(&base);
        q.setSql(QStringLiteral("SELECT cntVersaoEsquema, cntVersaoTabelasFixas FROM CONSTS"));
        q.open();
        if (q.isEmpty()) {
            ui.mostraErro(QString::fromUtf8(kMsgConstsVazia));
            return SituacaoFixas::ConstsVazia;
        }
        esquema = q.value(QStringLiteral("cntVersaoEsquema")).toInt();
        versao = q.value(QStringLiteral("cntVersaoTabelasFixas")).toInt();
    }

    Distribuicao d;
    // Any failure while opening or reading the distribution's CONSTS closes it and keeps the file.
    db::Connection dist(TextoConexao(arquivo));
    try {
        dist.open();
        db::Query q(&dist);
        q.setSql(QStringLiteral("SELECT cntVersaoEsquema, cntVersaoTabelasFixas, cntServidorZORPA, "
                                "cntPortaZORPA FROM CONSTS"));
        q.open();
        if (!q.isEmpty()) {
            d.versao = q.value(QStringLiteral("cntVersaoTabelasFixas")).toInt();
            d.esquema = q.value(QStringLiteral("cntVersaoEsquema")).toInt();
            d.servidor = q.value(QStringLiteral("cntServidorZORPA")).toString();
            d.porta = q.value(QStringLiteral("cntPortaZORPA")).toInt();
        }
    } catch (const std::exception &) {
        dist.close();
        ui.mostraErro(QString::fromUtf8(kMsgErroAbrirDistribuicao));
        return SituacaoFixas::ErroAbertura;
    }

    // Closes the distribution and deletes its file, for the two outcomes that make it useless.
    auto descarta = [&](SituacaoFixas s) {
        dist.close();
        QFile::remove(arquivo);
        return s;
    };
    if (esquema != d.esquema) {
        ui.mostraErro(QString::fromUtf8(kMsgEsquemaDistribuicao));
        return descarta(SituacaoFixas::EsquemaDiferente);
    }
    // For example, working version 180 against distribution 180 returns SemNovidade, while 181
    // goes on to the merge.
    if (versao >= d.versao)
        return descarta(SituacaoFixas::SemNovidade);

    ui.mostraInformacao(QString::fromUtf8(kMsgAtualizandoFixas));

    bool anexada = false;
    // Server databases copy rows over the distribution's connection; SQLite attaches the file
    // instead.
    const bool servidor = db::isPostgres(base);
    try {
        d.antes = comandos(dist, QStringLiteral("A"));
        d.depois = comandos(dist, QStringLiteral("D"));
        d.tabelas = ListaTabelasFixasChaves(dist);
        for (const QString &e : d.tabelas) {
            const QString t = e.section(QLatin1Char('='), 0, 0);
            QStringList nomes;
            for (const db::ColumnInfo &c : dist.columns(t))
                nomes << c.name;
            d.colunas.insert(t.toUpper(), nomes);
        }
        // Every read from the distribution's own connection is finished by now, so it is closed
        // before the file is attached to the working connection.
        if (!servidor) {
            dist.close();
            // The file name is bound, never pasted into the statement.
            executaNativo(base, QStringLiteral("ATTACH DATABASE ? AS ") + kAlias, {arquivo});
            anexada = true;
        }

        // CorrigeValoresResOutrosFIF runs inside the transaction, before any command, so it reads
        // the version from before the merge.
        db::Transaction tr(base);
        CorrigeValoresResOutrosFIF(base);
        executaComandos(base, d.antes);
        for (const QString &e : d.tabelas)
            mergeTabela(base, d, e, servidor ? &dist : nullptr);
        executaComandos(base, d.depois);
        // The transmission server and port come only from the distribution
        // and are stored as bound values.
        base.execute(QStringLiteral("update consts set cntVersaoTabelasFixas = :Versao, "
                                    "cntServidorZORPA = :Servidor, cntPortaZORPA = :Porta, "
                                    "cntVersaoCompilacao = :Compilacao"),
                     {db::Param(QStringLiteral("Versao"), ftInteger, d.versao),
                      db::Param(QStringLiteral("Servidor"), ftString, d.servidor),
                      db::Param(QStringLiteral("Porta"), ftInteger, d.porta),
                      db::Param(QStringLiteral("Compilacao"), ftInteger, kVersaoCompilacao)});
        tr.commit();
        dist.close();
    } catch (const std::exception &e) {
        // With the connection lost the server has undone the transaction
        // already; the undoing here must not hide the message.
        try {
            // Rollback is tried only on an open connection that is still in a transaction, and its
            // own failure is swallowed so the original error reaches the user.
            if (base.isOpen() && base.inTransaction())
                base.rollbackTrans();
        } catch (const std::exception &) {
        }
        // The alias is detached after the rollback so that it does not stay on the working
        // connection.
        if (anexada) {
            try {
                executaNativo(base, QStringLiteral("DETACH DATABASE ") + kAlias);
            } catch (const std::exception &) {
            }
        }
        dist.close();
        ui.mostraErro(QString::fromUtf8(kMsgFalhaAtualizacao).arg(qor::TextoErro(e)));
        return SituacaoFixas::Falha;
    }
    // After a commit the detach is best effort; only then is the file removed.
    if (anexada) {
        try {
            executaNativo(base, QStringLiteral("DETACH DATABASE ") + kAlias);
        } catch (const std::exception &) {
        }
    }
    QFile::remove(arquivo);
    return SituacaoFixas::Atualizada;
}

} // namespace qor::app
