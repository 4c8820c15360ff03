/*
 * Supplies the SQL and lookups behind two editable lists of a company's month: linked companies in
 * EntidadesLigadas and the share portfolio in CarteirasAcoes. Each list's four statements and the
 * relationship list are built once, as function-local statics, and returned by reference. Every
 * select and check is filtered by the same entCodigo/mrfMesAno pair from one helper, while update
 * and delete find the row through :OLD_ parameters holding its key as read. Before a share row is
 * written, VerificaAcaoRepetida can refuse a duplicate code and ProximaSequenciaAcao gives its
 * carSeq; linked companies are checked by pesID through VerificaLigadaRepetida.
 */
#include "quadros/accounting/BalancoListas.h"

#include "framework/Global.h"

namespace qor::contabil {

namespace {

// Builds the company and month parameters that every month-scoped query here binds; the names must
// match the :entCodigo and :mrfMesAno placeholders written in the statements.
db::ParamList empresaMesLista(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)};
}

} // namespace

// The list is built on the first call, and the returned reference stays valid for the rest of the
// program.
const QStringList &GrausRelacionamento()
{
    static const QStringList g{QStringLiteral("Controladora"), QStringLiteral("Controlada"), QStringLiteral("Coligada"),
                               QStringLiteral("Ligada")};
    return g;
}

const SqlLista &SqlEmpresasLigadas()
{
    // The select joins Pessoas on company and month as well as pesID, so a person is matched only
    // inside the same company's month. As an inner join, it hides a linked row whose person is
    // absent from that month. Update and delete locate a row by company, month and pesID alone.
    // The update can move a row to another pesID, because SET binds :pesID while WHERE binds
    // :OLD_pesID.
    static const SqlLista s{
        QStringLiteral("SELECT LI.entCodigo, LI.mrfMesAno, LI.pesID, LI.entlGrauRel, LI.entlDireitos, LI.entlObrigacoes, "
                       "LI.entlReceitas, LI.entlDespesas, LI.entlTotal, P.pesCPFCGC, P.pesRazaoSocial "
                       "FROM EntidadesLigadas LI INNER JOIN Pessoas P ON P.pesID = LI.pesID AND P.mrfMesAno = LI.mrfMesAno "
                       "AND P.entCodigo = LI.entCodigo WHERE LI.entCodigo = :entCodigo AND LI.mrfMesAno = :mrfMesAno "
                       "ORDER BY P.pesCPFCGC, P.pesRazaoSocial, LI.entlGrauRel"),
        QStringLiteral("INSERT INTO EntidadesLigadas (entCodigo, mrfMesAno, pesID, entlGrauRel, entlDireitos, entlObrigacoes, "
                       "entlReceitas, entlDespesas, entlTotal) VALUES (:entCodigo, :mrfMesAno, :pesID, :entlGrauRel, "
                       ":entlDireitos, :entlObrigacoes, :entlReceitas, :entlDespesas, :entlTotal)"),
        QStringLiteral("UPDATE EntidadesLigadas SET pesID = :pesID, entlGrauRel = :entlGrauRel, entlDireitos = :entlDireitos, "
                       "entlObrigacoes = :entlObrigacoes, entlReceitas = :entlReceitas, entlDespesas = :entlDespesas, "
                       "entlTotal = :entlTotal WHERE entCodigo = :OLD_entCodigo AND mrfMesAno = :OLD_mrfMesAno "
                       "AND pesID = :OLD_pesID"),
        QStringLiteral("DELETE FROM EntidadesLigadas WHERE entCodigo = :OLD_entCodigo AND mrfMesAno = :OLD_mrfMesAno "
                       "AND pesID = :OLD_pesID"),
    };
    // Returned by reference to the single static instance, so callers must not expect a fresh copy
    // per call.
    return s;
}

const SqlLista &SqlCarteiraAcoes()
{
    // The LEFT JOIN keeps a portfolio row whose code is missing from Acoes, with acBolsa and
    // acNomeFantasia null. A row is identified by acCodigo together with carSeq, which lets a
    // repeatable code appear more than once in a month as rows that differ by sequence.
    static const SqlLista s{
        QStringLiteral("SELECT CA.entCodigo, CA.mrfMesAno, CA.acCodigo, CA.carSeq, CA.carEstadoDireito, CA.carQtdAcPossuidas, "
                       "CA.carCustoContabil, CA.carCustoMedio, CA.carValorCotMedia, CA.carDataCotMedia, CA.carValorMercado, "
                       "CA.carValorLucroPerda, A.acBolsa, A.acNomeFantasia "
                       "FROM CarteirasAcoes CA LEFT JOIN Acoes A ON A.acCodigo = CA.acCodigo "
                       "WHERE CA.entCodigo = :entCodigo AND CA.mrfMesAno = :mrfMesAno "
                       "ORDER BY CA.acCodigo, A.acBolsa, A.acNomeFantasia, CA.carQtdAcPossuidas, CA.carCustoContabil"),
        QStringLiteral("INSERT INTO CarteirasAcoes (entCodigo, mrfMesAno, acCodigo, carSeq, carEstadoDireito, carQtdAcPossuidas, "
                       "carCustoContabil, carCustoMedio, carValorCotMedia, carDataCotMedia, carValorMercado, "
                       "carValorLucroPerda) VALUES (:entCodigo, :mrfMesAno, :acCodigo, :carSeq, :carEstadoDireito, "
                       ":carQtdAcPossuidas, :carCustoContabil, :carCustoMedio, :carValorCotMedia, :carDataCotMedia, "
                       ":carValorMercado, :carValorLucroPerda)"),
        QStringLiteral("UPDATE CarteirasAcoes SET acCodigo = :acCodigo, carSeq = :carSeq, carEstadoDireito = :carEstadoDireito, "
                       "carQtdAcPossuidas = :carQtdAcPossuidas, carCustoContabil = :carCustoContabil, "
                       "carCustoMedio = :carCustoMedio, carValorCotMedia = :carValorCotMedia, "
                       "carDataCotMedia = :carDataCotMedia, carValorMercado = :carValorMercado, "
                       "carValorLucroPerda = :carValorLucroPerda WHERE entCodigo = :OLD_entCodigo "
                       "AND mrfMesAno = :OLD_mrfMesAno AND acCodigo = :OLD_acCodigo AND carSeq = :OLD_carSeq"),
        QStringLiteral("DELETE FROM CarteirasAcoes WHERE entCodigo = :OLD_entCodigo AND mrfMesAno = :OLD_mrfMesAno "
                       "AND acCodigo = :OLD_acCodigo AND carSeq = :OLD_carSeq"),
    };
    return s;
}

// Not scoped by company: the catalogue is shared, and only the month decides which shares are
// offered.
QList<AcaoCatalogo> AcoesDoMes(db::Connection &c, const QDate &mes)
{
    // A share is valid when it started on or before the month and either has no end or ends after
    // it, so the end is exclusive. For example, acDataFim equal to mes drops the share. The code
    // is trimmed so that stored padding does not reach the picker.
    const db::Rows r = c.select(QStringLiteral("SELECT trim(acCodigo) AS acCodigo, acBolsa, acNomeFantasia, acEspPapel FROM Acoes "
                                               "WHERE (acDataInicio <= :MesRef) AND ((acDataFim IS NULL) OR (acDataFim > :MesRef)) "
                                               "ORDER BY acBolsa, acCodigo"),
                                {db::Param(QStringLiteral("MesRef"), db::FieldType::Date, mes)});
    QList<AcaoCatalogo> l;
    // Columns are read by position in select order (code, exchange, name, species), so reordering
    // the SELECT reorders the struct fields.
    for (int i = 0; i < r.count(); ++i)
        l.append(AcaoCatalogo{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                              r.value(i, 3).toString()});
    return l;
}

QList<PessoaJuridica> PessoasJuridicas(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Keeps only legal persons (pesNatureza 'J') and leaves out pesID 0.
    const db::Rows r = c.select(QStringLiteral("SELECT pesID, pesCPFCGC, pesRazaoSocial FROM Pessoas WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno AND pesNatureza = 'J' AND pesID <> 0 "
                                               "ORDER BY pesCPFCGC, pesID"),
                                empresaMesLista(empresa, mes));
    QList<PessoaJuridica> l;
    for (int i = 0; i < r.count(); ++i)
        l.append(PessoaJuridica{r.value(i, 0).toInt(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return l;
}

// trimmed() strips both ends, so leading blanks are ignored too; " zorpa" matches as well.
bool AcaoPodeRepetir(const QString &codigo) { return codigo.trimmed().toUpper() == QLatin1String("ZORPA"); }

void VerificaAcaoRepetida(db::Connection &c, const QString &empresa, const QDate &mes, const QString &codigo)
{
    // A repeatable code returns before any query is made.
    if (AcaoPodeRepetir(codigo))
        return;
    db::ParamList p = empresaMesLista(empresa, mes);
    p.append(db::Param(QStringLiteral("acCodigo"), db::FieldType::String, codigo));
    // The count compares acCodigo exactly as it was passed, without trimming, across every
    // portfolio row of the company's month.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM CarteirasAcoes WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                "AND acCodigo = :acCodigo"),
                 p)
            .toInt()
        > 0)
        throw EQorError(QString::fromUtf8(kMsgAcaoRepetida));
}

// The sequence runs across the whole month rather than per share code.
int ProximaSequenciaAcao(db::Connection &c, const QString &empresa, const QDate &mes)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(carSeq) FROM CarteirasAcoes WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno"),
                                empresaMesLista(empresa, mes));
    // MAX over no rows yields NULL, which gives 1. With existing sequences 1, 2 and 5 the result
    // is 6, so gaps are never refilled.
    return v.isNull() ? 1 : v.toInt() + 1;
}

void VerificaLigadaRepetida(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    // Here the duplicate key is pesID alone, matching the WHERE clause that the update and delete
    // statements use for this table.
    db::ParamList p = empresaMesLista(empresa, mes);
    p.append(db::Param(QStringLiteral("pesID"), db::FieldType::Integer, pesID));
    // The message constant is UTF-8 text with accents, hence fromUtf8 before it is thrown.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM EntidadesLigadas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                "AND pesID = :pesID"),
                 p)
            .toInt()
        > 0)
        throw EQorError(QString::fromUtf8(kMsgLigadaRepetida));
}

} // namespace qor::contabil
