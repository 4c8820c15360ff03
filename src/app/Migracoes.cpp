/*
 * Runs the start-up data migrations declared in the header against one open connection. Each
 * routine first checks whether its work is still pending: a column only the old layout has, an
 * empty table, a missing index or an old group code. It returns true when there is nothing to do.
 * The changes themselves run inside a db::Transaction that is committed only after the last
 * statement. Any std::exception is passed to reporta, shown through the IInicioUi, and the routine
 * returns false. The routines share no state.
 */
#include "app/Migracoes.h"

#include "app/InicioBase.h"
#include "framework/Global.h"
#include "platform/PostgresProvider.h"
#include "platform/Database.h"

#include <QSet>

namespace qor::app {

namespace {

// Shows one message: the migration's fixed prefix, a carriage return, then the exception text from
// qor::TextoErro.
void reporta(IInicioUi &ui, const char *prefixo, const std::exception &e)
{
    ui.mostraErro(QString::fromUtf8(prefixo) + QStringLiteral("\r") + qor::TextoErro(e));
}

} // namespace

bool UpgradeProcessosTable(db::Connection &base, IInicioUi &ui)
{
    try {
        db::Query forma(&base);
        // The where 0=1 probe returns no rows but still exposes the column list; only the old
        // layout has PRCTIPO, so its absence means the table was already rebuilt.
        forma.setSql(QStringLiteral("select * from processosZorpa where 0=1"));
        forma.open();
        if (forma.fieldIndex(QStringLiteral("PRCTIPO")) < 0)
            return true;
    } catch (const std::exception &e) {
        reporta(ui, kMsgErroProcessos, e);
        return false;
    }

    try {
        db::Query antigos(&base);
        // The old rows are opened before the drop, and both loops below walk this result after the
        // table is gone. Descending month order makes the first row seen for a process its latest
        // one.
        antigos.setSql(QStringLiteral("select * from processosZorpa order by mrfmesano desc"));
        antigos.open();

        // Drop, create and every insert share this transaction; an exception skips tr.commit() and
        // reaches the catch with nothing committed.
        db::Transaction tr(base);
        base.execute(QStringLiteral("drop table ProcessosZorpa"));
        // The engine takes the key with the table; the foreign keys of the
        // old layout are not enforced by it and are left out.
        base.execute(QStringLiteral(
            "create table ProcessosZorpa(prcID integer not null,entCodigo varchar(5) not null,"
            "tprID integer not null,prcNumProcesso varchar(20), prcDataProcesso dateTime null, "
            "prcCartaGabinete varchar(20), constraint PK_ProcessosZorpa primary key (prcID,entCodigo))"));

        // Builds one row per (prcID, entCodigo). Rows come newest month first, so a later row with
        // the same pair finds a count above zero and is skipped; an older month never replaces the
        // latest. Each rebuilt row gets tprID 1.
        for (antigos.first(); !antigos.eof(); antigos.next()) {
            const QVariant prc = antigos.value(QStringLiteral("PRCID"));
            const QVariant ent = antigos.value(QStringLiteral("ENTCODIGO"));
            const QVariant existe = base.scalar(
                QStringLiteral("select count(*) from ProcessosZorpa where prcID = :prcID and entCodigo = :entCodigo"),
                {db::Param(QStringLiteral("prcID"), ftInteger, prc),
                 db::Param(QStringLiteral("entCodigo"), ftString, ent)});
            if (existe.toInt() > 0)
                continue;
            base.execute(QStringLiteral(
                             "insert into ProcessosZorpa (prcID, entCodigo, tprID, prcNumProcesso, "
                             "prcDataProcesso, prcCartaGabinete) values (:prcID, :entCodigo, 1, "
                             ":prcNumProcesso, :prcDataProcesso, :prcCartaGabinete)"),
                         {db::Param(QStringLiteral("prcID"), ftInteger, prc),
                          db::Param(QStringLiteral("entCodigo"), ftString, ent),
                          db::Param(QStringLiteral("prcNumProcesso"), ftString,
                                    antigos.value(QStringLiteral("prcNumProcesso"))),
                          db::Param(QStringLiteral("prcDataProcesso"), ftDateTime,
                                    antigos.value(QStringLiteral("prcDataProcesso"))),
                          db::Param(QStringLiteral("prcCartaGabinete"), ftString,
                                    antigos.value(QStringLiteral("prcCartaGabinete")))});
        }

        // Every old row, of any month, becomes one ombudsman row of its company and month, flagged
        // current and carrying the old PRCTIPO and the second and third phone fields.
        for (antigos.first(); !antigos.eof(); antigos.next()) {
            const QVariant ent = antigos.value(QStringLiteral("ENTCODIGO"));
            const QVariant mes = antigos.value(QStringLiteral("MRFMESANO"));
            const QVariant max = base.scalar(
                QStringLiteral("select max(ouvid) as MAX_OUV from ouvidorias\n"
                               "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                {db::Param(QStringLiteral("entCodigo"), ftString, ent),
                 db::Param(QStringLiteral("mrfMesAno"), ftDate, mes)});
            // Next ouvid within that company and month: no rows gives a null max and so 1, and an
            // existing max of 3 gives 4. Rows inserted earlier in this loop count, so two old rows
            // of the same company and month get 1 and 2.
            const int ouvId = max.isNull() ? 1 : max.toInt() + 1;
            base.execute(QStringLiteral(
                             "insert into Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, "
                             "OUVTIPO, OUVDDD2, OUVDDD3, OUVTEL2, OUVTEL3) values (:ENTCODIGO, :MRFMESANO, "
                             ":OUVID, :PRCID, :PESID, :OUVATUAL, :OUVTIPO, :OUVDDD2, :OUVDDD3, :OUVTEL2, :OUVTEL3)"),
                         {db::Param(QStringLiteral("ENTCODIGO"), ftString, ent),
                          db::Param(QStringLiteral("MRFMESANO"), ftDate, mes),
                          db::Param(QStringLiteral("OUVID"), ftInteger, ouvId),
                          db::Param(QStringLiteral("PRCID"), ftInteger, antigos.value(QStringLiteral("PRCID"))),
                          db::Param(QStringLiteral("PESID"), ftInteger, antigos.value(QStringLiteral("PESID"))),
                          db::Param(QStringLiteral("OUVATUAL"), ftBoolean, true),
                          db::Param(QStringLiteral("OUVTIPO"), ftString, antigos.value(QStringLiteral("PRCTIPO"))),
                          db::Param(QStringLiteral("OUVDDD2"), ftString, antigos.value(QStringLiteral("PRCDDD2"))),
                          db::Param(QStringLiteral("OUVDDD3"), ftString, antigos.value(QStringLiteral("PRCDDD3"))),
                          db::Param(QStringLiteral("OUVTEL2"), ftString, antigos.value(QStringLiteral("PRCTEL2"))),
                          db::Param(QStringLiteral("OUVTEL3"), ftString, antigos.value(QStringLiteral("PRCTEL3")))});
        }
        tr.commit();
    } catch (const std::exception &e) {
        reporta(ui, kMsgErroProcessos, e);
        return false;
    }
    return true;
}

bool FillPlanosCNPJ(db::Connection &base, IInicioUi &ui)
{
    try {
        db::Query q(&base);
        q.setSql(QStringLiteral("Select * from bib_tabelas where tabNome = 'PlanosCNPJ'"));
        q.open();
        // Without the catalogue row the table is not known to this database and nothing is done.
        if (q.isEmpty())
            return true;
        q.close();
        q.setSql(QStringLiteral("select * from PlanosCNPJ"));
        q.open();
        // A table with any row counts as already filled, so the copy runs at most once.
        if (!q.isEmpty())
            return true;
        q.close();

        db::Transaction tr(base);
        // A plan holds one fund per row; DISTINCT keeps a plan listed twice
        // with the same fund from breaking the key.
        base.execute(QStringLiteral("insert into PlanosCNPJ (entcodigo, PlnCodigo, FunCGC) "
                                    "select distinct entcodigo, plncodigo, funcgc from Planos "
                                    "where funcgc is not null"));
        tr.commit();
    } catch (const std::exception &e) {
        reporta(ui, kMsgErroPlanosCNPJ, e);
        return false;
    }
    return true;
}

QString IndiceCampoValores(const QString &tabela, const QStringList &chave, const QStringList &colunas)
{
    auto e = [](const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    // Needs at least four key columns, starting with company and month, compared ignoring case.
    // When cmpID is already third, no index is built. Example: key (entCodigo, mrfMesAno,
    // ramCodigo, cmpID) on ValoresX with a vdrValor column gives "CREATE INDEX ValoresX_campo ON
    // ValoresX (entCodigo, mrfMesAno, cmpID, ramCodigo, vdrValor)".
    if (chave.size() < 4 || !e(chave.at(0), "entCodigo") || !e(chave.at(1), "mrfMesAno") || e(chave.at(2), "cmpID"))
        return QString();
    QString campo, valor;
    QStringList resto;
    // From the third key column on, cmpID is lifted out and the others keep their key order and
    // their case.
    for (int i = 2; i < chave.size(); ++i) {
        if (e(chave.at(i), "cmpID"))
            campo = chave.at(i);
        else
            resto << chave.at(i);
    }
    for (const QString &c : colunas)
        if (e(c, "vdrValor"))
            valor = c;
    // A key without cmpID yields no index.
    if (campo.isEmpty())
        return QString();
    QStringList lista = QStringList{chave.at(0), chave.at(1), campo} + resto;
    if (!valor.isEmpty())
        lista << valor;
    return QStringLiteral("CREATE INDEX %1_campo ON %1 (%2)").arg(tabela, lista.join(QStringLiteral(", ")));
}

bool CreateValueIndexes(db::Connection &base, IInicioUi &ui)
{
    try {
        QSet<QString> existentes;
        // Existing index names come from the engine's catalogue, pg_indexes for Postgres and
        // sqlite_master otherwise. They are lower-cased so the check below ignores case.
        const QString indices = db::isPostgres(base)
            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
        for (const auto &l : base.selectNative(indices).rows)
            existentes.insert(l.value(0).toString().toLower());
        QStringList faltam;
        for (const QString &tabela : base.tables()) {
            // Only tables whose name starts with Valores are considered, and one that already has
            // "<table>_campo" is skipped, so a later start finds nothing to build.
            if (!tabela.startsWith(QLatin1String("Valores"), Qt::CaseInsensitive)
                || existentes.contains(tabela.toLower() + QStringLiteral("_campo")))
                continue;
            QStringList colunas;
            for (const db::ColumnInfo &ci : base.columns(tabela))
                colunas << ci.name;
            const QString sql = IndiceCampoValores(tabela, base.primaryKey(tabela), colunas);
            if (!sql.isEmpty())
                faltam << sql;
        }
        if (faltam.isEmpty())
            return true;
        // Done once on a database with years of values: it can take a while.
        ui.ativaEspera(true);
        // Fim's destructor turns the wait indicator off on every way out of the try block,
        // including an exception from a CREATE INDEX.
        struct Fim {
            IInicioUi &ui;
            ~Fim() { ui.ativaEspera(false); }
        } fim{ui};
        // All missing indexes are built in one transaction with native SQL, so a failure on one
        // leaves none committed.
        db::Transaction tr(base);
        for (const QString &sql : faltam)
            base.executeNative(sql);
        tr.commit();
    } catch (const std::exception &e) {
        reporta(ui, kMsgErroIndicesValores, e);
        return false;
    }
    return true;
}

bool FixLine49Group(db::Connection &base, const QString &empresa, IInicioUi &ui)
{
    static const char *const tabelas[] = {"ValoresSinPremProjetados", "SinPremProjetadosDataInicio",
                                          "Cessoes", "Aceites", "ContrRsgResseguradRamosSeguros",
                                          "ContratosResseguroRamosSeguros", "ValoresMovRamos",
                                          "ValoresDistRegRamo"};
    const db::ParamList ent{db::Param(QStringLiteral("ENTCODIGO"), ftString, empresa)};
    try {
        const QVariant n = base.scalar(
            QStringLiteral("SELECT COUNT(*) FROM  RAMOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO AND "
                           "MRFMESANO = #01/01/2011# AND RAMCODIGO = '49' AND GRACODIGO = '09'"),
            ent);
        if (n.toInt() == 0)
            return true;

        db::Transaction tr(base);
        const QVariant ja = base.scalar(
            QStringLiteral("SELECT COUNT(*) FROM RAMOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO AND "
                           "MRFMESANO = #01/01/2011# AND RAMCODIGO = '49' AND GRACODIGO = '07'"),
            ent);
        // The group 07 row is added only when missing, so it is never duplicated.
        if (ja.toInt() == 0)
            base.execute(QStringLiteral("INSERT INTO RAMOSOPERACAO(ENTCODIGO, MRFMESANO, RAMCODIGO, GRACODIGO) "
                                        "VALUES(:ENTCODIGO, #01/01/2011#, '49', '07')"),
                         ent);
        for (const char *t : tabelas)
            base.execute(QStringLiteral("UPDATE %1 SET GRACODIGO = '07' WHERE (RAMCODIGO = '49' AND GRACODIGO = '09')")
                             .arg(QLatin1String(t)));
        base.execute(QStringLiteral("DELETE FROM RAMOSOPERACAO WHERE ENTCODIGO =:ENTCODIGO AND "
                                    "RAMCODIGO = '49' AND GRACODIGO = '09'"),
                     ent);
        tr.commit();
    } catch (const std::exception &e) {
        reporta(ui, kMsgErroRamo49, e);
        return false;
    }
    return true;
}

} // namespace qor::app
