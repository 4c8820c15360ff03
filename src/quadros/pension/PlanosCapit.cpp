/*
 * Loads, checks and rewrites the three lists that hang off a capitalisation plan: its sale periods
 * (Periodo), its quota and index rows (PlanoIndices) and its promotions (PlanosPromocao), all
 * keyed by company and plan code. CarregaListasPlanoCapit reads the three in display order.
 * GravaListasPlanoCapit first runs the three Confere checks and throws EQorError with the first
 * message found. Only then does it delete the plan's rows in all three tables and insert the lists
 * again, inside the caller's transaction or one of its own. The index lookups feed the chooser and
 * an abbreviation map.
 */
#include "quadros/pension/PlanosCapit.h"

#include "framework/Global.h"

#include <QSet>

#include <optional>

namespace qor::previdencia {

namespace {

// The bound key that every statement here filters or inserts by: entCodigo as text and plnCodigo
// as integer.
db::ParamList chavePlanoCapit(const QString &empresa, int plnCodigo)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa),
            db::Param(QStringLiteral("plnCodigo"), db::FieldType::Integer, plnCodigo)};
}

// A stored date may come back as a date-time or as a plain date, so the date-time reading is tried
// first and its time is dropped. A null value gives an invalid QDate, which the checks treat as no
// date.
QDate dataDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.date() : v.toDate();
}

// An invalid date is bound as NULL, so an open end of a period or promotion is stored as no end
// rather than as a bogus date.
QVariant dataOuNulo(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

} // namespace

ListasPlanoCapit CarregaListasPlanoCapit(db::Connection &c, const QString &empresa, int plnCodigo)
{
    ListasPlanoCapit l;
    const db::ParamList p = chavePlanoCapit(empresa, plnCodigo);
    // Periods come ordered by their start, so the list shows them in time order.
    const db::Rows per = c.select(QStringLiteral("SELECT PERINICIOCOMERCIALIZACAO, PERCANCELAMENTO FROM Periodo "
                                                 "WHERE ENTCODIGO = :entCodigo AND PLNCODIGO = :plnCodigo "
                                                 "ORDER BY PERINICIOCOMERCIALIZACAO"),
                                  p);
    for (const auto &r : per.rows)
        l.periodos << PeriodoComercializacao{dataDe(r[0]), dataDe(r[1])};
    const db::Rows ind = c.select(QStringLiteral("SELECT TPLICODIGOINDICE, PLITAXA, PLICOTA, TPLICODINDREAJ_PSR, PLITAXAMENSAL_PSR, "
                                                 "PLICOTASORTEIO, PLIMESINI, PLIMESFIM, PLITAXABONUS, PLIPERCINDICE FROM PlanoIndices "
                                                 "WHERE ENTCODIGO = :entCodigo AND PLNCODIGO = :plnCodigo ORDER BY PLIMESINI"),
                                  p);
    // Each row's ten values go into LinhaIndices in the order of the select and stay as variants,
    // so a null month or rate stays null.
    for (const auto &r : ind.rows)
        l.indices << LinhaIndices{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]};
    const db::Rows pro = c.select(QStringLiteral("SELECT ppmId, ppmPromocao, ppmDataInicio, ppmDataFim FROM PlanosPromocao "
                                                 "WHERE ENTCODIGO = :entCodigo AND PLNCODIGO = :plnCodigo ORDER BY ppmId"),
                                  p);
    for (const auto &r : pro.rows)
        l.promocoes << Promocao{r[0].toInt(), r[1].toString(), dataDe(r[2]), dataDe(r[3])};
    return l;
}

// Returns the first problem in list order, or empty when all periods pass. A start is required, an
// open end is allowed and an end equal to the start passes because only a strictly earlier end is
// refused. Two periods both starting 01/03/2010 fail on the second with the duplicate message.
QString ConferePeriodos(const QList<PeriodoComercializacao> &periodos)
{
    QSet<QDate> inicios;
    for (const PeriodoComercializacao &p : periodos) {
        if (!p.inicio.isValid())
            return QStringLiteral("Digite o início do período de comercialização.");
        if (p.fim.isValid() && p.fim < p.inicio)
            return QStringLiteral("O fim do período de comercialização (%1) não pode ser anterior ao seu início (%2).")
                .arg(p.fim.toString(QStringLiteral("dd/MM/yyyy")), p.inicio.toString(QStringLiteral("dd/MM/yyyy")));
        if (inicios.contains(p.inicio))
            return QStringLiteral("Já existe um período de comercialização que começa em %1.")
                .arg(p.inicio.toString(QStringLiteral("dd/MM/yyyy")));
        inicios.insert(p.inicio);
    }
    return {};
}

// Months are compared as integers, and an end equal to the start is allowed. `exceto` is skipped
// so that a row already in the list does not clash with itself. Other rows with no start month
// never count as clashes.
QString ConfereLinhaIndices(const QList<LinhaIndices> &linhas, const LinhaIndices &linha, int exceto)
{
    if (linha.mesIni.isNull())
        return QStringLiteral("Digite o mês de início da cota.");
    if (!linha.mesFim.isNull() && linha.mesFim.toInt() < linha.mesIni.toInt())
        return QStringLiteral("O mês de término da cota não pode ser anterior ao mês de início da cota.");
    for (int i = 0; i < linhas.size(); ++i)
        if (i != exceto && !linhas[i].mesIni.isNull() && linhas[i].mesIni.toInt() == linha.mesIni.toInt())
            return QString::fromUtf8(kMsgMesInicioCota);
    return {};
}

// A name made only of spaces counts as missing. The end may stay open, but a set end may not come
// before the start.
QString ConferePromocao(const Promocao &p)
{
    if (p.nome.trimmed().isEmpty())
        return QStringLiteral("Digite o nome da promoção.");
    if (!p.inicio.isValid())
        return QStringLiteral("Digite o inicio da promoção.");
    if (p.fim.isValid() && p.fim < p.inicio)
        return QStringLiteral("O fim da promoção não pode ser anterior ao seu início.");
    return {};
}

void GravaListasPlanoCapit(db::Connection &c, const QString &empresa, int plnCodigo, const ListasPlanoCapit &l)
{
    // Every list is checked before anything is written, so a refused list leaves all three tables
    // as they were.
    QString erro = ConferePeriodos(l.periodos);
    for (int i = 0; erro.isEmpty() && i < l.indices.size(); ++i)
        erro = ConfereLinhaIndices(l.indices, l.indices[i], i);
    for (int i = 0; erro.isEmpty() && i < l.promocoes.size(); ++i)
        erro = ConferePromocao(l.promocoes[i]);
    if (!erro.isEmpty())
        throw EQorError(erro);

    std::optional<db::Transaction> t;
    // Opens an immediate transaction only when the caller has none. Otherwise the deletes and
    // inserts join the caller's transaction and its outcome.
    if (!c.inTransaction())
        t.emplace(c, db::TransactionMode::Immediate);
    const db::ParamList p = chavePlanoCapit(empresa, plnCodigo);
    // Clearing each table wholesale and reinserting means rows dropped from a list disappear. The
    // table names come from this fixed list and never from input.
    for (const char *tabela : {"Periodo", "PlanoIndices", "PlanosPromocao"})
        c.execute(QStringLiteral("DELETE FROM %1 WHERE ENTCODIGO = :entCodigo AND PLNCODIGO = :plnCodigo").arg(QLatin1String(tabela)), p);
    for (const PeriodoComercializacao &per : l.periodos)
        c.execute(QStringLiteral("INSERT INTO Periodo (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO, PERCANCELAMENTO) "
                                 "VALUES (:entCodigo, :plnCodigo, :inicio, :fim)"),
                  p + db::ParamList{db::Param(QStringLiteral("inicio"), ftDateTime, per.inicio),
                                    db::Param(QStringLiteral("fim"), ftDateTime, dataOuNulo(per.fim))});
    for (const LinhaIndices &li : l.indices)
        c.execute(QStringLiteral("INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, TPLICODIGOINDICE, PLITAXA, PLICOTA, "
                                 "TPLICODINDREAJ_PSR, PLITAXAMENSAL_PSR, PLICOTASORTEIO, PLIMESINI, PLIMESFIM, PLITAXABONUS, "
                                 "PLIPERCINDICE) VALUES (:entCodigo, :plnCodigo, :ipm, :taxa, :cota, :ipsr, :taxapsr, :cotasorteio, "
                                 ":mesini, :mesfim, :bonus, :perc)"),
                  p + db::ParamList{db::Param(QStringLiteral("ipm"), ftString, li.indicePM),
                                    db::Param(QStringLiteral("taxa"), ftFloat, li.taxaPM),
                                    db::Param(QStringLiteral("cota"), ftFloat, li.cota),
                                    db::Param(QStringLiteral("ipsr"), ftString, li.indicePSR),
                                    db::Param(QStringLiteral("taxapsr"), ftFloat, li.taxaPSR),
                                    db::Param(QStringLiteral("cotasorteio"), ftFloat, li.cotaSorteio),
                                    db::Param(QStringLiteral("mesini"), db::FieldType::Integer, li.mesIni),
                                    db::Param(QStringLiteral("mesfim"), db::FieldType::Integer, li.mesFim),
                                    db::Param(QStringLiteral("bonus"), ftFloat, li.taxaBonus),
                                    db::Param(QStringLiteral("perc"), ftFloat, li.percIndice)});
    // Ids are unique over the whole table: new promotions are numbered above
    // every company's, read under the write lock.
    int proximo = c.scalar(QStringLiteral("SELECT MAX(ppmId) FROM PlanosPromocao")).toInt() + 1;
    for (const Promocao &pr : l.promocoes) {
        // Promotions read from the database keep their id, and new ones (id 0 or below) take
        // consecutive numbers from `proximo`. With an empty table MAX is NULL, which becomes 0, so
        // the first new promotion gets 1.
        const int id = pr.id > 0 ? pr.id : proximo++;
        c.execute(QStringLiteral("INSERT INTO PlanosPromocao (ppmId, ENTCODIGO, PLNCODIGO, ppmPromocao, ppmDataInicio, ppmDataFim) "
                                 "VALUES (:id, :entCodigo, :plnCodigo, :nome, :inicio, :fim)"),
                  p + db::ParamList{db::Param(QStringLiteral("id"), db::FieldType::Integer, id),
                                    db::Param(QStringLiteral("nome"), ftString, pr.nome),
                                    db::Param(QStringLiteral("inicio"), ftDate, pr.inicio),
                                    db::Param(QStringLiteral("fim"), ftDate, dataOuNulo(pr.fim))});
    }
    // Commits only a transaction opened here, never the caller's.
    if (t)
        t->commit();
}

QList<Opcao> IndicesPlanoCapit(db::Connection &c)
{
    QList<Opcao> l;
    // Each entry shows "abbreviation - description", sorted by description, and keeps the index
    // code as its key.
    const db::Rows r = c.select(QStringLiteral("SELECT TPLICODIGOINDICE, TPLISIGLA, TPLIDESCRICAO FROM TiposPlanoIndices "
                                               "ORDER BY TPLIDESCRICAO"));
    for (const auto &row : r.rows)
        l << Opcao{row[0], row[1].toString() + QStringLiteral(" - ") + row[2].toString()};
    return l;
}

QMap<QString, QString> SiglasIndicesPlanoCapit(db::Connection &c)
{
    QMap<QString, QString> m;
    const db::Rows r = c.select(QStringLiteral("SELECT TPLICODIGOINDICE, TPLISIGLA FROM TiposPlanoIndices"));
    // Codes are stored upper-cased, so a lookup only matches when the caller upper-cases too. If
    // two codes differ only in case, the later row read replaces the earlier.
    for (const auto &row : r.rows)
        m.insert(row[0].toString().toUpper(), row[1].toString());
    return m;
}

} // namespace qor::previdencia
