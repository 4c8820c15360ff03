/*
 * Serves the property register and the quadro 21 page. It numbers and checks properties, lists the
 * properties a real-estate position may pick, and tests and performs property deletes; it also
 * reads, tests and deletes AtivosLivres rows. Single statements go straight through db::Connection
 * with parameters built by the three local helpers, while the two list functions prepare a
 * caller's db::Query that the window then reads and edits. MotivoNaoExcluirImovel serves as a
 * standalone test for the dialogs and as the guard ExcluiImovel repeats inside its transaction.
 * imovelDe is the one mapping from the shared column list to an Imovel, used by both property
 * readers.
 */
#include "quadros/assets/Imoveis.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::ativos {

namespace {

// Typed parameter builders: the name is given without the colon and matches the ":name" marker in
// the statement, and the type tag sets how the value is bound.
db::Param texto(const char *n, const QString &v) { return db::Param(QLatin1String(n), ftString, v); }
db::Param inteiro(const char *n, int v) { return db::Param(QLatin1String(n), ftInteger, v); }
db::Param mesP(const char *n, const QDate &v) { return db::Param(QLatin1String(n), ftDateTime, v); }

} // namespace

int ProximoImoCodigo(db::Connection &c, const QString &empresa)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(imoCodigo) FROM Imoveis WHERE entCodigo = :e"), {texto("e", empresa)});
    // MAX over no rows gives one NULL, which counts as 0, so a company's first property is 1. With
    // codes 3 and 7 stored the next is 8; codes freed by deletes below the highest are not reused.
    return (v.isValid() && !v.isNull() ? v.toInt() : 0) + 1;
}

int ContaRGI(db::Connection &c, const QString &empresa, const QString &rgi, int imoCodigoProprio)
{
    // The `<>` leaves the edited property out so an unchanged RGI does not count itself; a new
    // property passes -1, which no code from ProximoImoCodigo (starting at 1) can equal.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Imoveis WHERE entCodigo = :e AND imoRGI = :r AND imoCodigo <> :p"),
                    {texto("e", empresa), texto("r", rgi), inteiro("p", imoCodigoProprio)})
        .toInt();
}

QString PerguntaRGIDuplicado(int quantidade)
{
    // Singular or plural wording: 1 gives "Há 1 imóvel cadastrado com este RGI...", 2 gives "Há 2
    // imóveis cadastrados com este RGI...".
    return QStringLiteral("Há ") + QString::number(quantidade)
        + (quantidade == 1 ? QStringLiteral(" imóvel cadastrado ") : QStringLiteral(" imóveis cadastrados "))
        + QStringLiteral("com este RGI. Deseja continuar?");
}

ErroCampo VerificaImovel(const QString &ufSigla, const QString &rgi)
{
    // Whitespace alone counts as empty. The UF is tested first, so when both are missing the
    // message and focus go to ufSigla.
    if (ufSigla.trimmed().isEmpty())
        return {QStringLiteral("Selecione uma Unidade da Federação"), QStringLiteral("ufSigla")};
    if (rgi.trimmed().isEmpty())
        return {QStringLiteral("RGI deve ser informado."), QStringLiteral("imoRGI")};
    return {};
}

QStringList UFsVigentes(db::Connection &c, const QDate &mes)
{
    // :m is bound once and used twice. A null end date means still in force, and a unit whose end
    // date falls on the month itself still counts (>=).
    const db::Rows r = c.select(QStringLiteral("SELECT ufSigla FROM UFs WHERE ufInicioVigencia <= :m AND "
                                               "(ufFimVigencia >= :m OR ufFimVigencia IS NULL) ORDER BY ufSigla"),
                                {mesP("m", mes)});
    QStringList out;
    for (int i = 0; i < r.count(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

QString MotivoNaoExcluirImovel(db::Connection &c, const QString &empresa, int imoCodigo)
{
    const db::ParamList p{texto("e", empresa), inteiro("i", imoCodigo)};
    // A position names the property through entCodigoImovel, or through its own entCodigo when
    // that column is null. No mrfMesAno filter, so a row in any month blocks the delete.
    const int bens = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BensVinculados WHERE imoCodigo = :i AND "
                                             "(entCodigoImovel = :e OR (entCodigoImovel IS NULL AND entCodigo = :e))"),
                              p)
                         .toInt();
    if (bens > 0)
        return QStringLiteral("Este imóvel não pode ser excluído pois é um imóvel vinculado.");
    // Both quarterly tables are summed, so a row in either refuses; the BensVinculados test runs
    // first, so its message wins when both apply.
    const int trim = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TrimNegociacaoImoveis WHERE entCodigo = :e AND imoCodigo = :i"), p).toInt()
        + c.scalar(QStringLiteral("SELECT COUNT(*) FROM TrimSituacaoImoveis WHERE entCodigo = :e AND imoCodigo = :i"), p).toInt();
    if (trim > 0)
        return QStringLiteral("Este imóvel não pode ser excluído pois aparece no questionário trimestral.");
    return QString();
}

void ExcluiImovel(db::Connection &c, const QString &empresa, int imoCodigo)
{
    db::Transaction t(c);
    // The test runs inside the transaction; on refusal the throw leaves before commit(), so
    // nothing is deleted.
    const QString motivo = MotivoNaoExcluirImovel(c, empresa, imoCodigo);
    if (!motivo.isEmpty())
        throw EQorError(motivo);
    c.execute(QStringLiteral("DELETE FROM Imoveis WHERE entCodigo = :e AND imoCodigo = :i"), {texto("e", empresa), inteiro("i", imoCodigo)});
    t.commit();
}

void AbreListaImoveis(db::Query &q, const QString &empresa)
{
    // An open dataset is closed first so its parameters can be rebound; the statement text is
    // replaced only when it differs, so a reopen for another company only rebinds entCodigo.
    if (q.isActive())
        q.close();
    const QString sql = QStringLiteral("SELECT * FROM Imoveis WHERE entCodigo = :entCodigo ORDER BY imoRGI, imoCodigo");
    if (q.sql() != sql)
        q.setSql(sql);
    q.setParam(QStringLiteral("entCodigo"), empresa, ftString);
    q.setUpdateTable(QStringLiteral("Imoveis"));
    // entCodigo plus imoCodigo identify the row that edits through this dataset write back to
    // Imoveis.
    q.setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("imoCodigo")});
    q.open();
}

namespace {

// imovelDe reads the columns by name, so their order here does not matter; imoDataVenda is
// selected but not copied into Imovel.
const char *kColunasImovel = "imoCodigo, entCodigo, imoRGI, imoEndereco, imoCidade, imoBairro, ufSigla, imoDataAquisicao, "
                             "imoDataVenda, imoCartorio, imoValorM2, imoCEP";

Imovel imovelDe(const db::Rows &r, int i)
{
    Imovel m;
    m.codigo = r.value(i, QStringLiteral("imoCodigo")).toInt();
    m.entCodigo = r.value(i, QStringLiteral("entCodigo")).toString();
    m.rgi = r.value(i, QStringLiteral("imoRGI")).toString();
    m.endereco = r.value(i, QStringLiteral("imoEndereco")).toString();
    m.bairro = r.value(i, QStringLiteral("imoBairro")).toString();
    m.cidade = r.value(i, QStringLiteral("imoCidade")).toString();
    m.uf = r.value(i, QStringLiteral("ufSigla")).toString();
    m.cep = r.value(i, QStringLiteral("imoCEP")).toString();
    m.cartorio = r.value(i, QStringLiteral("imoCartorio")).toString();
    // Kept as a QVariant, so a null imoValorM2 stays distinguishable from 0.
    m.metragem = r.value(i, QStringLiteral("imoValorM2"));
    m.aquisicao = r.value(i, QStringLiteral("imoDataAquisicao")).toDate();
    return m;
}

} // namespace

// The sub-query collects properties already used by this company's rows of the month with
// operation 'L' or 'S'. It drops nulls because NOT IN against a list holding a NULL yields no
// rows. `imoCodigo = :atual` keeps the edited row's own property listed although that row marks it
// used; -1 matches no property.
QList<Imovel> ImoveisDisponiveis(db::Connection &c, const QString &empresa, const QDate &mes, int imoCodigoAtual)
{
    // The used properties as a sub-query: no list of codes is pasted.
    const db::Rows r = c.select(
        QStringLiteral("SELECT ") + QLatin1String(kColunasImovel)
            + QStringLiteral(" FROM Imoveis WHERE entCodigo = :e AND (imoCodigo = :atual OR imoCodigo NOT IN "
                             "(SELECT BV.imoCodigo FROM BensVinculados BV WHERE BV.entCodigo = :e AND BV.mrfMesAno = :m "
                             "AND BV.bmvOperacaoVinculada IN ('L', 'S') AND BV.imoCodigo IS NOT NULL)) "
                             "ORDER BY imoRGI, imoEndereco"),
        {texto("e", empresa), mesP("m", mes), inteiro("atual", imoCodigoAtual)});
    QList<Imovel> out;
    for (int i = 0; i < r.count(); ++i)
        out << imovelDe(r, i);
    return out;
}

Imovel LeImovel(db::Connection &c, const QString &empresa, int imoCodigo)
{
    const db::Rows r = c.select(QStringLiteral("SELECT ") + QLatin1String(kColunasImovel)
                                    + QStringLiteral(" FROM Imoveis WHERE entCodigo = :e AND imoCodigo = :i"),
                                {texto("e", empresa), inteiro("i", imoCodigo)});
    // A missing property gives a default Imovel with codigo 0 and empty texts.
    return r.isEmpty() ? Imovel{} : imovelDe(r, 0);
}

// ---------------------------------------------------------------------------
QList<TipoQ21> TiposQ21(db::Connection &c, const QDate &mes)
{
    // `IS NULL` is needed because `<> 'S'` is unknown for a null indicator and would drop kinds
    // that have none.
    const db::Rows r = c.select(QStringLiteral("SELECT bemCodigo, bemNome, bemIndicador FROM TiposBens WHERE "
                                               "(bemIndicador <> 'S' OR bemIndicador IS NULL) AND bemInicioVigencia <= :m AND "
                                               "(bemFimVigencia >= :m OR bemFimVigencia IS NULL) ORDER BY bemCodigo"),
                                {mesP("m", mes)});
    QList<TipoQ21> out;
    for (int i = 0; i < r.count(); ++i)
        out.append({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return out;
}

bool Q21JaInformado(db::Connection &c, const QString &empresa, const QDate &mes, const QString &bemCodigo, const QString &situacao)
{
    // Tests the same four columns that AbreListaQ21 uses as key and ExcluiQ21 deletes by, so a
    // true result means an insert would repeat a key.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM AtivosLivres WHERE entCodigo = :e AND mrfMesAno = :m AND "
                                   "bemCodigo = :b AND atlSituPlano = :s"),
                    {texto("e", empresa), mesP("m", mes), texto("b", bemCodigo), texto("s", situacao)})
               .toInt()
        > 0;
}

void AbreListaQ21(db::Query &q, const QString &empresa, const QDate &mes, const QString &situacao)
{
    if (q.isActive())
        q.close();
    // The kinds are LEFT JOINed after filtering by validity, so a row whose kind is no longer in
    // force still lists, with null bemNome and bemIndicador and an empty TipoNome.
    const QString sql = QStringLiteral(
        "SELECT AL.entCodigo, AL.mrfMesAno, AL.bemCodigo, TB.bemNome, TB.bemIndicador, AL.atlSituPlano, AL.atlCobertura, "
        "AL.atlLivreCobertura, AL.atlTotal FROM AtivosLivres AS AL LEFT JOIN (SELECT * FROM TiposBens WHERE "
        "bemInicioVigencia <= :mrfMesAno AND (bemFimVigencia >= :mrfMesAno OR bemFimVigencia IS NULL)) AS TB "
        "ON AL.bemCodigo = TB.bemCodigo WHERE AL.entCodigo = :entCodigo AND AL.mrfMesAno = :mrfMesAno "
        "AND AL.atlSituPlano = :situacao ORDER BY AL.bemCodigo");
    if (q.sql() != sql)
        q.setSql(sql);
    q.setParam(QStringLiteral("entCodigo"), empresa, ftString);
    q.setParam(QStringLiteral("mrfMesAno"), mes, ftDateTime);
    q.setParam(QStringLiteral("situacao"), situacao, ftString);
    q.setUpdateTable(QStringLiteral("AtivosLivres"));
    q.setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("bemCodigo"), QStringLiteral("atlSituPlano")});
    // The calculated field is added only once; a reopen of the same dataset would otherwise try to
    // add it again. It maps bemIndicador to a page name through NomePagina.
    if (q.fieldIndex(QStringLiteral("TipoNome")) < 0)
        q.addCalculatedField(QStringLiteral("TipoNome"), ftString,
                             [](const db::Query &d) { return QVariant(NomePagina(d.value(QStringLiteral("bemIndicador")).toString())); });
    q.open();
}

void ExcluiQ21(db::Connection &c, const QString &empresa, const QDate &mes, const QString &bemCodigo, const QString &situacao)
{
    // One statement with no existence check; deleting an absent row changes nothing.
    c.execute(QStringLiteral("DELETE FROM AtivosLivres WHERE entCodigo = :e AND mrfMesAno = :m AND bemCodigo = :b AND atlSituPlano = :s"),
              {texto("e", empresa), mesP("m", mes), texto("b", bemCodigo), texto("s", situacao)});
}

} // namespace qor::ativos
