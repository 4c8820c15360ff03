/*
 * Reads, numbers, deletes and checks the asset rows (public bonds, shares, real estate, other
 * applications) kept in the two position tables BensVinculados and BensAtivosFIE. SqlFatia builds
 * the SELECT for one slice (class, operation, plan situation, fund) and AbreFatia binds it to a
 * Query together with update table, key fields and a formatted CNPJ field. The lookup functions
 * list the groups, asset types, shares and negotiation or marking types valid in a month. LeNumero
 * and VerificaBem parse and check typed values before a row is written, returning the first error
 * with the field to focus. A table name reaches SQL text only after tabelaValida accepts it.
 */
#include "quadros/assets/Bens.h"

#include "framework/Global.h"
#include "platform/Database.h"

#include <cmath>

namespace qor::ativos {

// Maps a class to its bemIndicador letters; only Outras has two, which fill Indicador1 and
// Indicador2 in AbreFatia.
QStringList Indicadores(Classe c)
{
    switch (c) {
    case Classe::Titulos: return {QStringLiteral("T")};
    case Classe::Acoes: return {QStringLiteral("A")};
    case Classe::Imoveis: return {QStringLiteral("I")};
    case Classe::Outras: return {QStringLiteral("O"), QStringLiteral("M")};
    }
    return {};
}

// Ignores case and surrounding spaces; "M" and any unknown letter give an empty name.
QString NomePagina(const QString &bemIndicador)
{
    const QString i = bemIndicador.trimmed().toUpper();
    if (i == QLatin1String("A"))
        return QStringLiteral("Ações");
    if (i == QLatin1String("T"))
        return QStringLiteral("Títulos públicos");
    if (i == QLatin1String("O"))
        return QStringLiteral("Outras aplicações");
    if (i == QLatin1String("I"))
        return QStringLiteral("Imóveis");
    return QString();
}

// Exact name match ignoring case; any other table is refused by tabelaValida.
bool TabelaDePosicoes(const QString &tabela)
{
    return tabela.compare(QLatin1String("BensVinculados"), Qt::CaseInsensitive) == 0
           || tabela.compare(QLatin1String("BensAtivosFIE"), Qt::CaseInsensitive) == 0;
}

namespace {

QString tabelaValida(const QString &tabela)
{
    // The name goes into the statement's text: only the two known tables.
    if (!TabelaDePosicoes(tabela))
        throw EQorError(QStringLiteral("Tabela de posições desconhecida: %1").arg(tabela));
    return tabela;
}

} // namespace

QString SqlFatia(const Fatia &f)
{
    const QString tabela = tabelaValida(f.tabela);
    const bool fie = tabela.compare(QLatin1String("BensAtivosFIE"), Qt::CaseInsensitive) == 0;
    // The FIE table has no real-estate, valuation-date, coverage, VaR or
    // purchase-value columns; the pages still read them, empty.
    auto col = [fie](const char *c) {
        const QString n = QLatin1String(c);
        static const QStringList ausentes{QStringLiteral("entCodigoImovel"), QStringLiteral("imoCodigo"),
                                          QStringLiteral("bmvDataAvaliacao"), QStringLiteral("bmvValorCobertura"),
                                          QStringLiteral("bmvVAR"), QStringLiteral("bmvValorCompra")};
        return fie && ausentes.contains(n) ? QStringLiteral("NULL AS ") + n : QStringLiteral("BV.") + n;
    };
    QString s = QStringLiteral(
        "SELECT BV.entCodigo, BV.mrfMesAno, BV.bmvID, BV.bmvOperacaoVinculada, BV.entCodigoFundo, BV.funCGC, "
        "BV.grpCodigo, BV.bmvSituPlano, BV.bemCodigo, TB.bemNome, TB.bemIndicador, BV.acCodigo, %1, "
        "%2, BV.bmvValorAvaliacao, BV.bmvValorUnitario, BV.bmvQuantidade, BV.bmvCGCEmitente, "
        "BV.bmvNomeEmitente, BV.bmvDataEmissao, BV.bmvDataVencimento, BV.bmvDataAquisicao, BV.bmvCGCFundo, "
        "BV.bmvTaxaJuros, BV.bmvTipoFixado, BV.bmvCodSelicCetip, %3, %4, "
        "BV.Tpmid, BV.Tpnid, %5, %6, BV.cnpjfiqe")
                    .arg(col("entCodigoImovel"), col("imoCodigo"), col("bmvDataAvaliacao"), col("bmvValorCobertura"), col("bmvVAR"),
                         col("bmvValorCompra"));
    // Shares add the trading name and real estate the registry and address, each through a LEFT
    // JOIN so rows without a match still appear.
    if (f.classe == Classe::Acoes)
        s += QStringLiteral(", Acoes.acNomeFantasia");
    if (f.classe == Classe::Imoveis)
        s += QStringLiteral(", IM.imoRGI, IM.imoEndereco");
    // Only asset types in force in the month join, so rows of expired types are left out.
    s += QStringLiteral(" FROM (") + tabela
         + QStringLiteral(" AS BV INNER JOIN (SELECT * FROM TiposBens WHERE bemInicioVigencia <= "
                          ":mrfMesAno AND (bemFimVigencia >= :mrfMesAno OR bemFimVigencia IS NULL)) AS TB "
                          "ON BV.bemCodigo = TB.bemCodigo)");
    if (f.classe == Classe::Acoes)
        s += QStringLiteral(" LEFT JOIN Acoes ON BV.acCodigo = Acoes.acCodigo");
    if (f.classe == Classe::Imoveis)
        s += QStringLiteral(" LEFT JOIN Imoveis AS IM ON (BV.imoCodigo = IM.imoCodigo) AND (BV.entCodigoImovel = IM.entCodigo)");
    s += QStringLiteral(" WHERE BV.entCodigo = :entCodigo AND BV.mrfMesAno = :mrfMesAno"
                        " AND (TB.bemIndicador = :Indicador1 OR TB.bemIndicador = :Indicador2)"
                        " AND BV.bmvOperacaoVinculada = :Operacao");
    // With aceitaSituacaoVazia, rows whose situation is NULL or empty also match the requested
    // situation.
    if (f.aceitaSituacaoVazia)
        s += QStringLiteral(" AND (BV.bmvSituPlano = :Situacao OR BV.bmvSituPlano IS NULL OR BV.bmvSituPlano = '')");
    else
        s += QStringLiteral(" AND BV.bmvSituPlano = :Situacao");
    // Fund filters apply only with a fund CNPJ: an exact cnpjfiqe when one is given, else, with
    // semCotasSoSemFiqe, only rows without cnpjfiqe.
    if (!f.funCGC.isEmpty())
        s += QStringLiteral(" AND BV.funCGC = :funCGC");
    if (!f.funCGC.isEmpty() && !f.cnpjfiqe.isEmpty())
        s += QStringLiteral(" AND BV.cnpjfiqe = :cnpjfiqe");
    else if (!f.funCGC.isEmpty() && f.semCotasSoSemFiqe)
        s += QStringLiteral(" AND (BV.cnpjfiqe IS NULL OR BV.cnpjfiqe = '')");
    s += QStringLiteral(" ORDER BY BV.bemCodigo, BV.bmvID");
    return s;
}

void AbreFatia(db::Query &q, const Fatia &f, const QString &empresa, const QDate &mes)
{
    const QString sql = SqlFatia(f);
    // Closed before the text or parameters change; the text is replaced only when it differs.
    if (q.isActive())
        q.close();
    if (q.sql() != sql)
        q.setSql(sql);
    const QStringList ind = Indicadores(f.classe);
    q.setParam(QStringLiteral("entCodigo"), empresa, ftString);
    q.setParam(QStringLiteral("mrfMesAno"), mes, ftDateTime);
    q.setParam(QStringLiteral("Indicador1"), ind.value(0), ftString);
    // For single-letter classes Indicador2 is NULL, and since SQL comparison with NULL never
    // holds, only Indicador1 selects rows.
    q.setParam(QStringLiteral("Indicador2"), ind.size() > 1 ? QVariant(ind.value(1)) : QVariant(), ftString);
    q.setParam(QStringLiteral("Operacao"), f.operacao, ftString);
    q.setParam(QStringLiteral("Situacao"), f.situacao, ftString);
    // Bound under the same conditions SqlFatia used to put these parameters into the text.
    if (!f.funCGC.isEmpty())
        q.setParam(QStringLiteral("funCGC"), f.funCGC, ftString);
    if (!f.funCGC.isEmpty() && !f.cnpjfiqe.isEmpty())
        q.setParam(QStringLiteral("cnpjfiqe"), f.cnpjfiqe, ftString);
    q.setUpdateTable(f.tabela);
    // Rows are written back to the slice's table keyed by company, month and bmvID.
    q.setKeyFields({QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("bmvID")});
    // The query may be reopened for other slices, so the calculated field is added only once.
    if (q.fieldIndex(QStringLiteral("bmvCGCEmitenteFmt")) < 0)
        q.addCalculatedField(QStringLiteral("bmvCGCEmitenteFmt"), ftString, [](const db::Query &d) {
            return QVariant(FormataCPFCNPJ(d.value(QStringLiteral("bmvCGCEmitente")).toString()));
        });
    q.open();
}

namespace {

// MAX over the company and month; NULL from an empty month sets vazio and yields 0.
int maiorBmvID(db::Connection &c, const QString &empresa, const QDate &mes, const QString &tabela, bool *vazio)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(bmvID) FROM ") + tabelaValida(tabela)
                                    + QStringLiteral(" WHERE entCodigo = :e AND mrfMesAno = :m"),
                                {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)});
    *vazio = !v.isValid() || v.isNull();
    return *vazio ? 0 : v.toInt();
}

} // namespace

// Empty month gives 1; highest bmvID 7 gives 8.
int ProximoBmvID(db::Connection &c, const QString &empresa, const QDate &mes, const QString &tabela)
{
    bool vazio = false;
    return maiorBmvID(c, empresa, mes, tabela, &vazio) + 1;
}

// Unlike ProximoBmvID an empty month gives 0; highest 7 still gives 8.
int ProximoBmvIDAcoes(db::Connection &c, const QString &empresa, const QDate &mes, const QString &tabela)
{
    bool vazio = false;
    const int m = maiorBmvID(c, empresa, mes, tabela, &vazio);
    return vazio ? 0 : m + 1;
}

// For example 1 × 0.125 gives 12.5 cents, rounded to 12, so 0.12; 3 × 0.125 gives 37.5, rounded to
// 38, so 0.38.
double Avaliacao(double quantidade, double unitario)
{
    // nearbyint in the default rounding mode sends halves to the even cent.
    return std::nearbyint(quantidade * unitario * 100.0) / 100.0;
}

// Deletes one row by its full key: month, company and bmvID.
void ExcluiBem(db::Connection &c, const QString &empresa, const QDate &mes, int bmvID, const QString &tabela)
{
    c.execute(QStringLiteral("DELETE FROM ") + tabelaValida(tabela)
                  + QStringLiteral(" WHERE mrfMesAno = :m AND entCodigo = :e AND bmvID = :id"),
              {db::Param(QStringLiteral("m"), ftDateTime, mes), db::Param(QStringLiteral("e"), ftString, empresa),
               db::Param(QStringLiteral("id"), ftInteger, bmvID)});
}

// ---------------------------------------------------------------------------
QDate InicioGrupoUnico() { return QDate(2002, 6, 1); }

namespace {

// The source of asset types for each class, used by TiposDoGrupo and TipoVigente.
QString vista(Classe c)
{
    switch (c) {
    case Classe::Titulos: return QStringLiteral("V_BemPublicos");
    case Classe::Acoes: return QStringLiteral("V_BemAcoes");
    case Classe::Imoveis: return QStringLiteral("V_BemImoveis");
    case Classe::Outras: return QStringLiteral("V_BemOutros");
    }
    return QString();
}

// The groups' own indicator letter: other applications look for 'O' only.
QString indicadorGrupo(Classe c) { return Indicadores(c).value(0); }

} // namespace

QList<Grupo> Grupos(db::Connection &c, Classe classe, const QDate &mes, bool porEra)
{
    // Before InicioGrupoUnico, with porEra, groups are the codes compared as text between '1' and
    // '4' exclusive; otherwise only group '0'.
    const bool antigos = porEra && mes.isValid() && mes < InicioGrupoUnico();
    const QString faixa = antigos ? QStringLiteral("G.grpCodigo > '1' AND G.grpCodigo < '4'")
                                  : QStringLiteral("G.grpCodigo = '0'");
    // Only groups holding at least one asset type with the class's first indicator, each listed
    // once, by code.
    const db::Rows r = c.select(
        QStringLiteral("SELECT DISTINCT G.grpCodigo, G.grpNome FROM Grupos G, GruposBens GB, TiposBens B "
                       "WHERE G.grpCodigo = GB.grpCodigo AND GB.bemCodigo = B.bemCodigo AND B.bemIndicador = :ind AND ")
            + faixa + QStringLiteral(" ORDER BY G.grpCodigo"),
        {db::Param(QStringLiteral("ind"), ftString, indicadorGrupo(classe))});
    QList<Grupo> out;
    for (int i = 0; i < r.count(); ++i)
        out.append({r.value(i, 0).toString(), r.value(i, 1).toString()});
    return out;
}

QList<TipoBem> TiposDoGrupo(db::Connection &c, Classe classe, const QString &grupo, const QDate &mes)
{
    const QString vigentes = QStringLiteral("B.bemInicioVigencia <= :m AND (B.bemFimVigencia >= :m OR B.bemFimVigencia IS NULL) "
                                            "ORDER BY B.bemCodigo");
    // An empty group lists every type of the class in force in the month; otherwise only those
    // linked to the group in GruposBens.
    const db::Rows r = grupo.isEmpty()
                           ? c.select(QStringLiteral("SELECT B.bemCodigo, B.bemNome, B.bemFundo FROM ") + vista(classe)
                                          + QStringLiteral(" B WHERE ") + vigentes,
                                      {db::Param(QStringLiteral("m"), ftDateTime, mes)})
                           : c.select(QStringLiteral("SELECT B.bemCodigo, B.bemNome, B.bemFundo FROM ") + vista(classe)
                                          + QStringLiteral(" B INNER JOIN GruposBens GB ON B.bemCodigo = GB.bemCodigo "
                                                           "WHERE GB.grpCodigo = :g AND ")
                                          + vigentes,
                                      {db::Param(QStringLiteral("g"), ftString, grupo), db::Param(QStringLiteral("m"), ftDateTime, mes)});
    QList<TipoBem> out;
    for (int i = 0; i < r.count(); ++i)
        out.append({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toInt() != 0});
    return out;
}

QList<Acao> AcoesVigentes(db::Connection &c, const QDate &mes)
{
    // A share counts while its end date is after the month (a share ending in that very month is
    // out) or absent; ordered by name, then code.
    const db::Rows r = c.select(
        QStringLiteral("SELECT acCodigo, acNomeFantasia, acEspPapel FROM Acoes WHERE acDataInicio <= :m "
                       "AND (acDataFim IS NULL OR acDataFim > :m) ORDER BY acNomeFantasia, acCodigo"),
        {db::Param(QStringLiteral("m"), ftDateTime, mes)});
    QList<Acao> out;
    for (int i = 0; i < r.count(); ++i)
        out.append({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return out;
}

QList<TipoCodigo> TiposNegociacao(db::Connection &c, const QList<int> &fora)
{
    const db::Rows r = c.select(QStringLiteral("SELECT TpnID, TpnDescricao FROM tiponegociacao ORDER BY TpnID"));
    QList<TipoCodigo> out;
    for (int i = 0; i < r.count(); ++i) {
        const int id = r.value(i, 0).toInt();
        // IDs listed in fora are left out; the rest keep ID order.
        if (!fora.contains(id))
            out.append({id, r.value(i, 1).toString()});
    }
    return out;
}

QList<TipoCodigo> TiposMarcacao(db::Connection &c)
{
    // Every marking type except kSemMarcacao.
    const db::Rows r = c.select(QStringLiteral("SELECT TpmID, TpmDescricao FROM tipomarcacao WHERE TpmID <> :sem ORDER BY TpmID"),
                                {db::Param(QStringLiteral("sem"), ftInteger, kSemMarcacao)});
    QList<TipoCodigo> out;
    for (int i = 0; i < r.count(); ++i)
        out.append({r.value(i, 0).toInt(), r.value(i, 1).toString()});
    return out;
}

bool EhFundo(db::Connection &c, const QString &bemCodigo)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT bemFundo FROM TiposBens WHERE bemCodigo = :b"),
                                {db::Param(QStringLiteral("b"), ftString, bemCodigo)});
    // An unknown code or a NULL flag gives false.
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

bool TipoVigente(db::Connection &c, Classe classe, const QString &bemCodigo, const QDate &mes)
{
    // A blank code is false without querying.
    if (bemCodigo.trimmed().isEmpty())
        return false;
    const QVariant v = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + vista(classe)
                                    + QStringLiteral(" WHERE bemCodigo = :b AND bemInicioVigencia <= :m "
                                                     "AND (bemFimVigencia >= :m OR bemFimVigencia IS NULL)"),
                                {db::Param(QStringLiteral("b"), ftString, bemCodigo), db::Param(QStringLiteral("m"), ftDateTime, mes)});
    return v.toInt() > 0;
}

// ---------------------------------------------------------------------------
bool LeNumero(const QString &texto, double *valor)
{
    // Reads numbers written with dot thousands and comma decimals: "1.234,56" loses its dots, the
    // comma becomes a point, giving 1234.56; a typed "1.5" thus reads as 15.
    QString t = texto.trimmed();
    // Blank text counts as zero and succeeds.
    if (t.isEmpty()) {
        *valor = 0;
        return true;
    }
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Unreadable, infinite or NaN text fails and leaves valor untouched.
    if (!ok || !std::isfinite(v))
        return false;
    *valor = v;
    return true;
}

namespace {

ErroCampo erro(const QString &m, const char *campo) { return {m, QLatin1String(campo)}; }

// An empty date is no date: only two dates given are compared.
bool antes(const QDate &depois, const QDate &primeiro) { return depois.isValid() && primeiro.isValid() && depois < primeiro; }

// Returns the quoted-text error when unreadable, the given message when negative, and an empty
// (ok) result otherwise; blank text passes as zero.
ErroCampo numero(const QString &texto, const QString &titulo, const QString &negativo, const char *campo)
{
    double v = 0;
    if (!LeNumero(texto, &v))
        return erro(QStringLiteral("\"%1\" não é um valor válido para %2.").arg(texto.trimmed(), titulo), campo);
    if (v < 0)
        return erro(negativo, campo);
    return {};
}

} // namespace

// Checks run in a fixed order and the first failure is returned with the field to focus; an empty
// result means the row may be written.
ErroCampo VerificaBem(Classe classe, const EntradaBem &e)
{
    if (!e.tipoConhecido)
        return erro(e.bemCodigo.trimmed().isEmpty()
                        ? QStringLiteral("Selecione o tipo de bem.")
                        : QStringLiteral("O tipo de bem \"%1\" não existe ou não está em vigor no mês de referência.").arg(e.bemCodigo.trimmed()),
                    "bemCodigo");
    // Only bonds and other applications carry the pre/post-fixed field and the emission,
    // acquisition and maturity dates.
    const bool comDatas = classe == Classe::Titulos || classe == Classe::Outras;
    if (comDatas && e.tipoFixado.trimmed().isEmpty())
        return erro(QStringLiteral("O campo \"Pré/Pós Fixado\" não foi preenchido."), "bmvTipoFixado");
    if (classe == Classe::Acoes && !e.fundo && e.acCodigo.trimmed().isEmpty())
        return erro(QStringLiteral("Selecione um Código de ação"), "acCodigo");
    if (classe == Classe::Outras && e.fundo && e.cnpjFundo.trimmed().isEmpty())
        return erro(QStringLiteral("Entre com o CNPJ do fundo"), "bmvCGCFundo");
    if (comDatas) {
        if (antes(e.aquisicao, e.emissao))
            return erro(QStringLiteral("A data de aquisição do título não pode ser anterior à data de emissão"), "bmvDataAquisicao");
        if (antes(e.vencimento, e.emissao))
            return erro(QStringLiteral("A data de vencimento do título não pode ser anterior à data de emissão"), "bmvDataVencimento");
    }
    // Quantity is required for every class, with wording for quotas, shares or bonds.
    if (e.quantidade.trimmed().isEmpty()) {
        if (classe == Classe::Acoes)
            return erro(e.fundo ? QStringLiteral("Entre com a Quantidade de Quotas") : QStringLiteral("Entre com a Quantidade de Ações"),
                        "bmvQuantidade");
        return erro(e.fundo ? QStringLiteral("Entre com a quantidade de quotas") : QStringLiteral("Entre com a quantidade de títulos"),
                    "bmvQuantidade");
    }
    if (ErroCampo q = numero(e.quantidade, QStringLiteral("a quantidade"),
                                QStringLiteral("A quantidade não pode ser negativa."), "bmvQuantidade"); !q.ok())
        return q;
    // The unit value is required only for other applications; for the other classes a blank one
    // passes as zero.
    if (classe == Classe::Outras && e.unitario.trimmed().isEmpty())
        return erro(QStringLiteral("Entre com o valor unitário"), "bmvValorUnitario");
    if (ErroCampo u = numero(e.unitario, QStringLiteral("o valor unitário"),
                                QStringLiteral("O valor unitário não pode ser negativo."), "bmvValorUnitario"); !u.ok())
        return u;
    return {};
}

} // namespace qor::ativos
