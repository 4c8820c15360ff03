/*
 * Maintains which reinsurance companies and investment funds a company operates with in a month.
 * Companhias and Fundos list either the candidates (modo 0, not yet chosen) or the chosen ones
 * (any other modo). The insert functions add rows to OperacaoResseguradoras or OperacaoFundos. The
 * remove functions first look for data tied to each item across fixed tables and ask the caller to
 * confirm every item that has some; then, in one transaction, they delete that data and the
 * operation row. Table names and conditions come only from the constant arrays here, and every
 * value is bound.
 */
#include "registration/OperacaoCompanhias.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"

namespace qor::cadastro {

namespace {

// The tables that hang from a company of the month, in the order they are
// looked at, with the column that names the company.
struct Dependente {
    const char *tabela;
    const char *coluna;
};
// Tables are looked at in this order, stopping at the first one with rows. The MovRessegCedente
// tables name the company in rssID and the others in rsgID.
const Dependente kConsultaCompanhia[] = {
    {"Cessoes", "rsgID"}, {"CessoesR", "rsgID"}, {"Aceites", "rsgID"}, {"AceitesR", "rsgID"},
    {"MovRessegCedente", "rssID"}, {"MovRessegCedenteM", "rssID"}, {"ContratosResseguroResseguradoras", "rsgID"},
    {"ContratosResseguroResseguradorasR", "rsgID"}, {"ContrRsgResseguradRamosSeguros", "rsgID"},
    {"ContrRsgResseguradGruposR", "rsgID"}, {"ProvisoesGarantidas", "rsgID"}, {"ResseguradorasAgenciasRating", "rsgID"},
    {"ValoresMovResAceite", "rsgID"}, {"ValoresMovResRepasse", "rsgID"},
};
// These are the same fourteen tables as above, in the order the deletes run, with the contract
// tables first.
const Dependente kExclusaoCompanhia[] = {
    {"ContratosResseguroResseguradoras", "rsgID"}, {"ContratosResseguroResseguradorasR", "rsgID"},
    {"ContrRsgResseguradRamosSeguros", "rsgID"}, {"ContrRsgResseguradGruposR", "rsgID"}, {"Cessoes", "rsgID"},
    {"CessoesR", "rsgID"}, {"Aceites", "rsgID"}, {"AceitesR", "rsgID"}, {"MovRessegCedente", "rssID"},
    {"MovRessegCedenteM", "rssID"}, {"ProvisoesGarantidas", "rsgID"}, {"ResseguradorasAgenciasRating", "rsgID"},
    {"ValoresMovResAceite", "rsgID"}, {"ValoresMovResRepasse", "rsgID"},
};

// The seven sets of fund data, as conditions on their tables.
struct DadoFundo {
    const char *tabela;
    const char *condicao;
};
// Each entry is a table plus a condition that picks one set of rows. RemoveFundos deletes with
// these same conditions, so fund rows outside these sets stay in place.
const DadoFundo kDadosFundo[] = {
    {"RentabilidadeFundos", "quaid = 341"},
    {"RentabilidadeFundos", "quaid = 342"},
    {"ValoresResOutrosFIE", "cmpid IN (SELECT cmpID FROM bib_DefCampos WHERE quaID = 344)"},
    {"ValoresResOutrosFIF", "cmpid IN (SELECT cmpID FROM bib_DefCampos WHERE quaID = 345)"},
    {"BensAtivosFIE", "bmvOperacaoVinculada = '0' AND bemCodigo IN (SELECT bemCodigo FROM TiposBens WHERE bemIndicador = 'A')"},
    {"BensAtivosFIE", "bmvOperacaoVinculada = '0' AND bemCodigo IN (SELECT bemCodigo FROM TiposBens WHERE bemIndicador = 'T')"},
    {"BensAtivosFIE",
     "bmvOperacaoVinculada = '0' AND bemCodigo IN (SELECT bemCodigo FROM TiposBens WHERE bemIndicador IN ('O', 'M'))"},
};


db::ParamList comId(const QString &empresa, const QDate &mes, int id)
{
    // The id is always bound as :rsgID, even for tables whose column is rssID; callers pass a
    // company's rssID here.
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("rsgID"), db::FieldType::Integer, id);
    return p;
}

db::ParamList comFundo(const QString &empresa, const QDate &mes, const QString &cnpj)
{
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    p << db::Param(QStringLiteral("funcgc"), ftString, cnpj);
    return p;
}

} // namespace

QList<Companhia> Companhias(db::Connection &c, const QString &empresa, const QDate &mes, int mercado, LocalCompanhias local,
                            int modo)
{
    const bool janela = local == LocalCompanhias::Janela;
    QString filtros;
    // Market 2 drops rows whose trsCodigo is C or S, with a missing code counting as S. In the
    // window, an insurer with a nonzero rssSSPE is kept anyway. Other markets drop only C, so a
    // row with a missing code passes.
    if (mercado == 2)
        filtros += janela ? QStringLiteral("AND ((IIf(R.trsCodigo IS NULL, 'S', R.trsCodigo) NOT IN ('C', 'S')) "
                                           "OR (rs.TipoCompanhia = 'S' AND rs.rssSSPE <> 0)) ")
                          : QStringLiteral("AND IIf(R.trsCodigo IS NULL, 'S', R.trsCodigo) NOT IN ('C', 'S') ");
    else
        filtros += QStringLiteral("AND IIf(R.trsCodigo IS NULL, 'S', R.trsCodigo) <> 'C' ");
    if (janela) {
        // In the window, market 1 also drops P, and here a missing code counts as P, so such rows
        // are dropped too. Window rows exclude rsgCodigo values starting with 2 and one rssCodigo;
        // page rows exclude codes starting with 1 or 2.
        filtros += mercado == 1 ? QStringLiteral("AND IIf(R.trsCodigo IS NULL, 'P', R.trsCodigo) NOT IN ('C', 'P') ")
                                : QStringLiteral("AND IIf(R.trsCodigo IS NULL, 'P', R.trsCodigo) <> 'C' ");
        filtros += QStringLiteral("AND (LEFT(R.rsgCodigo, 1) NOT IN ('2')) AND (rs.rssCodigo <> '03093') ");
    } else {
        filtros += QStringLiteral("AND (LEFT(R.rsgCodigo, 1) NOT IN ('1', '2')) ");
    }
    // modo 0 gives the companies not yet chosen for the month (NOT IN) and any other modo gives
    // the chosen ones. Shared rows (ENTCODIGO null) and the company's own rows are listed, ordered
    // by type and then name.
    const QString sql = QStringLiteral("SELECT R.rsgID, R.rsgNome, R.rsgCodigo, rs.TipoCompanhia FROM V_RESSEGURADORAS R "
                                       "INNER JOIN RessegZorpa rs ON rs.rssID = R.rsgID WHERE R.rsgID %1 "
                                       "(SELECT O.rsgID FROM V_OPERACAORESSEGURADORAS O WHERE O.entCodigo = :entCodigo "
                                       "AND O.mrfMesAno = :mrfMesAno) AND ((R.ENTCODIGO IS NULL) OR (R.ENTCODIGO = :entCodigo)) "
                                       "%2ORDER BY rs.TipoCompanhia, R.rsgNome")
                            .arg(modo == 0 ? QStringLiteral("NOT IN") : QStringLiteral("IN"), filtros);
    return LeCompanhias(c, sql, empresa, mes);
}

QChar CorCompanhia(const Companhia &co, int mercado, LocalCompanhias local)
{
    const bool seguradora = co.tipoCompanhia == QLatin1String("S");
    // On the registration page, market 2 gets no letter and other markets get S or R. In the
    // window, a type P company shows as P only for markets 3, 4 and 8; for example, market 1 with
    // type P gives R.
    if (local == LocalCompanhias::PaginaCadastro)
        return mercado == 2 ? QChar() : seguradora ? QLatin1Char('S') : QLatin1Char('R');
    if (seguradora)
        return QLatin1Char('S');
    if ((mercado == 3 || mercado == 4 || mercado == 8) && co.tipoCompanhia == QLatin1String("P"))
        return QLatin1Char('P');
    return QLatin1Char('R');
}

bool ExistemDadosCompanhia(db::Connection &c, const QString &empresa, const QDate &mes, int rsgID)
{
    for (const Dependente &d : kConsultaCompanhia) {
        // Table and column come from the constant array, while the company, month and id are
        // bound.
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) AS Codigo FROM %1 WHERE entCodigo = :entCodigo "
                                              "AND mrfMesAno = :mrfMesAno AND %2 = :rsgID")
                                   .arg(QLatin1String(d.tabela), QLatin1String(d.coluna)),
                               comId(empresa, mes, rsgID))
                          .toInt();
        if (n > 0)
            return true;
    }
    return false;
}

QString PerguntaRemocaoCompanhia(const Companhia &co)
{
    return QStringLiteral("As informações de Movimentação financeira, de Contratos de resseguro, de Rating de Resseguradora "
                          "Eventual e de Provisão de Sinistros a Liquidar relacionadas com essa Companhia serão removidas! "
                          "\r\nConfirma remoção da resseguradora ")
        + co.texto() + QLatin1Char('?');
}

void InsereCompanhias(db::Connection &c, const QString &empresa, const QDate &mes, const QList<int> &ids)
{
    EmTransacao(c, [&] {
        for (int id : ids) {
            db::ParamList p = comId(empresa, mes, id);
            p << db::Param(QStringLiteral("RSSID"), db::FieldType::Integer, id);
            // RSSID receives the same id as rsgID, and the two event columns stay NULL. All ids
            // are inserted in one transaction.
            c.execute(QStringLiteral("INSERT INTO OPERACAORESSEGURADORAS (ENTCODIGO, MRFMESANO, RSGID, RSSID, ENTCODIGORSGEVENT, RSEID) "
                                     "VALUES (:entCodigo, :mrfMesAno, :rsgID, :RSSID, NULL, NULL)"),
                      p);
        }
    });
}

QList<int> RemoveCompanhias(db::Connection &c, const QString &empresa, const QDate &mes, const QList<Companhia> &companhias,
                            const ConfirmaRemocao &confirma)
{
    // Every question is asked before anything is written, so no answer is
    // awaited with the batch half done.
    QList<int> mantidas, removidas, comDados;
    for (const Companhia &co : companhias) {
        // For example, with A having no data, B having data and confirmed, and C having data and
        // declined: A and B are removed, only B's data is deleted first, and [C] is returned.
        if (ExistemDadosCompanhia(c, empresa, mes, co.rssID)) {
            if (!confirma(PerguntaRemocaoCompanhia(co))) {
                mantidas << co.rssID;
                continue;
            }
            comDados << co.rssID;
        }
        removidas << co.rssID;
    }
    EmTransacao(c, [&] {
        for (int id : std::as_const(removidas)) {
            // Dependent data is deleted first, then the operation row; a company without data only
            // loses its operation row.
            if (comDados.contains(id))
                for (const Dependente &d : kExclusaoCompanhia)
                    c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND %2 = :rsgID")
                                  .arg(QLatin1String(d.tabela), QLatin1String(d.coluna)),
                              comId(empresa, mes, id));
            c.execute(QStringLiteral("DELETE FROM OperacaoResseguradoras WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                     "AND rsgID = :rsgID"),
                      comId(empresa, mes, id));
        }
    });
    return mantidas;
}

QStringList Fundos(db::Connection &c, const QString &empresa, const QDate &mes, int modo)
{
    const QString sql = QStringLiteral("SELECT DISTINCT R.cnpjfundo AS funcgc FROM cnpjfie R WHERE R.cnpjfundo %1 "
                                       "(SELECT O.funcgc FROM operacaofundos O WHERE O.entcodigo = :entCodigo "
                                       "AND O.mrfmesano = :mrfMesAno) AND R.entcodigo = :entcodigo2 "
                                       "AND R.cnfInicioVigencia <= :mrfMesAno AND R.cnfFimVigencia >= :mrfMesAno ORDER BY R.cnpjfundo")
                            .arg(modo == 0 ? QStringLiteral("NOT IN") : QStringLiteral("IN"));
    db::ParamList p = chaveEmpresaMes(empresa, mes);
    // entcodigo2 holds the first five characters of the company code, and the CNPJ's validity
    // period must cover the month.
    p << db::Param(QStringLiteral("entcodigo2"), ftString, empresa.left(5));
    QStringList l;
    for (const auto &r : c.select(sql, p).rows)
        l << r.value(0).toString();
    return l;
}

int ContaFundosEmVigor(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // Compares the first five characters on both sides, whereas Fundos compares the whole stored
    // code with the first five characters of the company. Counts the CNPJs in force in the month.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM CNPJFie C WHERE LEFT(C.ENTCODIGO, 5) = :e AND C.cnfInicioVigencia <= :m "
                                   "AND C.cnfFimVigencia >= :m"),
                    {db::Param(QStringLiteral("e"), ftString, empresa.left(5)), db::Param(QStringLiteral("m"), ftDateTime, mes)})
        .toInt();
}

bool ExistemDadosFundo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &cnpj)
{
    // Stops at the first set with rows; each set's condition narrows the rows of its table.
    for (const DadoFundo &d : kDadosFundo) {
        const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                              "AND funcgc = :funcgc AND %2")
                                   .arg(QLatin1String(d.tabela), QLatin1String(d.condicao)),
                               comFundo(empresa, mes, cnpj))
                          .toInt();
        if (n > 0)
            return true;
    }
    return false;
}

QString PerguntaRemocaoFundo(const QString &cnpj)
{
    return QStringLiteral("As informações de Fundos de Investimentos com essa CNPJ serão removidas! \r\nConfirma remoção do CNPJ ")
        + cnpj + QLatin1Char('?');
}

void InsereFundos(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &cnpjs)
{
    EmTransacao(c, [&] {
        // All CNPJs are inserted in one transaction.
        for (const QString &f : cnpjs)
            c.execute(QStringLiteral("INSERT INTO OPERACAOFUNDOS (ENTCODIGO, MRFMESANO, FUNCGC) VALUES (:entCodigo, :mrfMesAno, :funcgc)"),
                      comFundo(empresa, mes, f));
    });
}

QStringList RemoveFundos(db::Connection &c, const QString &empresa, const QDate &mes, const QStringList &cnpjs,
                         const ConfirmaRemocao &confirma)
{
    QStringList mantidos, removidos, comDados;
    // As in RemoveCompanhias, the question is asked for every CNPJ with data before any write, and
    // the declined CNPJs are returned.
    for (const QString &f : cnpjs) {
        if (ExistemDadosFundo(c, empresa, mes, f)) {
            if (!confirma(PerguntaRemocaoFundo(f))) {
                mantidos << f;
                continue;
            }
            comDados << f;
        }
        removidos << f;
    }
    EmTransacao(c, [&] {
        for (const QString &f : std::as_const(removidos)) {
            // For a confirmed CNPJ, only the seven sets are deleted before its operation row.
            if (comDados.contains(f))
                for (const DadoFundo &d : kDadosFundo)
                    c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                             "AND funcgc = :funcgc AND %2")
                                  .arg(QLatin1String(d.tabela), QLatin1String(d.condicao)),
                              comFundo(empresa, mes, f));
            c.execute(QStringLiteral("DELETE FROM Operacaofundos WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                     "AND funcgc = :funcgc"),
                      comFundo(empresa, mes, f));
        }
    });
    return mantidos;
}

} // namespace qor::cadastro
