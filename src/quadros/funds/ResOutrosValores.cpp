/*
 * Describes the four members of the results quadro: form class, quadro id, value table, and
 * whether plan type and paired fund are keys. From that it builds the quadro engine's descriptor
 * and the extra key values. It also gives captions, lists the funds each member offers, and
 * decides whether the member opens. CompletaComZeros and ApagaValores use ondeChave, which binds
 * the extra keys by position as :x0, :x1 and so on. Because of that, the order of chavesExtras in
 * DescritorResOutros and the order of values in ExtrasResOutros must stay the same.
 */
#include "quadros/funds/ResOutrosValores.h"

#include "platform/Database.h"
#include "quadros/funds/AtivosFundos.h"

namespace qor::fundos {

// An enum value that no case matches gives an empty description: quadro 0, no table, no key flags.
DescricaoResOutros Descricao(MembroResOutros m)
{
    switch (m) {
    case MembroResOutros::Q75A: return {QStringLiteral("TFrmResOutrosValores"), 247, QStringLiteral("ValoresResOutros"), true, false};
    case MembroResOutros::Q75B:
        return {QStringLiteral("TFrmResOutrosValoresFIFE"), 340, QStringLiteral("ValoresResOutrosFIFE"), true, true};
    case MembroResOutros::Q75C:
        return {QStringLiteral("TFrmResOutrosValoresFIE"), 344, QStringLiteral("ValoresResOutrosFIE"), false, false};
    case MembroResOutros::Q75D:
        return {QStringLiteral("TFrmResOutrosValoresFIF"), 345, QStringLiteral("ValoresResOutrosFIF"), false, true};
    }
    return {};
}

DescritorQuadro DescritorResOutros(MembroResOutros m)
{
    const DescricaoResOutros r = Descricao(m);
    DescritorQuadro d;
    d.quaID = r.quadro;
    d.tabela = r.tabela;
    // Keys are appended as tpcodigo, then entcodigofun and funcgc, then cnpjFiqe. Q75B ends with
    // all four keys; Q75C with only the middle two.
    if (r.porTipo)
        d.chavesExtras << QStringLiteral("tpcodigo");
    d.chavesExtras << QStringLiteral("entcodigofun") << QStringLiteral("funcgc");
    if (r.porPar)
        d.chavesExtras << QStringLiteral("cnpjFiqe");
    return d;
}

// Values are built in the key order of DescritorResOutros. Q75A with type 4, company E and fund F
// gives [4, E, F]; par is ignored for 75A and 75C.
QVariantList ExtrasResOutros(MembroResOutros m, const QString &empresa, int tpCodigo, const QString &fundo, const QString &par)
{
    const DescricaoResOutros r = Descricao(m);
    QVariantList l;
    if (r.porTipo)
        l << tpCodigo;
    // The fund's holder is the company itself.
    l << empresa << fundo;
    if (r.porPar)
        l << par;
    return l;
}

namespace {

// Each prefix includes its separator so that CaptionResOutros can concatenate it directly. An
// unknown code gives an empty prefix, which yields "Quadro 75A - Resultados e Outros Valores -
// FIE".
QString nomeTipo(int tp)
{
    switch (tp) {
    case 4: return QStringLiteral("PGBL - ");
    case 5: return QStringLiteral("PAGP - ");
    case 6: return QStringLiteral("PRGP - ");
    case 7: return QStringLiteral("VGBL - ");
    case 8: return QStringLiteral("VAGP - ");
    case 9: return QStringLiteral("VRGP - ");
    case 15: return QStringLiteral("PRSA - ");
    // The pension-side PRI has always been captioned without the blank.
    case 16: return QStringLiteral("PRI- ");
    case 17: return QStringLiteral("VRSA - ");
    case 18: return QStringLiteral("PRI - ");
    }
    return QString();
}

// The base select of plan fund CNPJs. Callers append joins and the WHERE clause, so this fragment
// must end without one.
const QString kPlanosDoTipo = QStringLiteral(
    "SELECT DISTINCT Pl.funcgc FROM Planos AS P INNER JOIN PlanosCNPJ AS Pl ON Pl.Entcodigo = P.entCodigo "
    "AND Pl.plncodigo = P.plnCodigo");
// Keeps only registry funds of plan type :tp, with the company compared on five characters.
const QString kCnpjFie = QStringLiteral(
    " INNER JOIN CNPJFIE AS CF ON Left(CF.Entcodigo, 5) = Left(Pl.Entcodigo, 5) AND CF.cnpjFundo = Pl.funcgc AND CF.tpCodigo = :tp");

// The company's own registered funds with the given quota flag. The flag is written into the text
// as S or N. The month splits between the validity interval and OperacaoFundos, as for the
// patrimony funds.
QString sqlProprios(bool cotas, const QDate &mes)
{
    QString s = QStringLiteral("SELECT DISTINCT CF.cnpjFundo FROM CNPJFIE AS CF WHERE Left(CF.Entcodigo, 5) = Left(:e, 5) "
                               "AND CF.cnfFundoCotas = '%1'")
                    .arg(cotas ? QLatin1Char('S') : QLatin1Char('N'));
    if (mes < InicioOperacaoFundos())
        s += QStringLiteral(" AND CF.cnfInicioVigencia <= :m AND CF.cnfFimVigencia >= :m");
    else
        s += QStringLiteral(" AND CF.cnpjFundo IN (SELECT O.funcgc FROM OperacaoFundos AS O WHERE O.entcodigo = :e "
                            "AND O.mrfmesano = :m)");
    return s;
}

// Skips empty CNPJs, removes duplicates and sorts ascending, so the list is in text order whatever
// the statement's order.
QStringList lista(db::Connection &c, const QString &sql, const db::ParamList &p)
{
    QStringList l;
    for (const auto &row : c.select(sql, p).rows)
        if (!row.value(0).toString().isEmpty())
            l << row.value(0).toString();
    l.removeDuplicates();
    l.sort();
    return l;
}

} // namespace

QString CaptionResOutros(MembroResOutros m, int tpCodigo)
{
    switch (m) {
    case MembroResOutros::Q75A: return QStringLiteral("Quadro 75A - ") + nomeTipo(tpCodigo) + QStringLiteral("Resultados e Outros Valores - FIE");
    case MembroResOutros::Q75B:
        return QStringLiteral("Quadro 75B - ") + nomeTipo(tpCodigo) + QStringLiteral("Resultados e Outros Valores - FIFE");
    case MembroResOutros::Q75C: return QStringLiteral("Quadro 75C - Resultados e Outros Valores - FIE");
    case MembroResOutros::Q75D: return QStringLiteral("Quadro 75D - Resultados e Outros Valores - FIFE");
    }
    return QString();
}

QStringList FundosResOutros(db::Connection &c, MembroResOutros m, const QString &empresa, const QDate &mes, int tpCodigo)
{
    const db::ParamList pt{db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("tp"), ftInteger, tpCodigo)};
    const db::ParamList pm{db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)};
    const QString doTipo = QStringLiteral(" WHERE Pl.Entcodigo = :e AND P.tpCodigo = :tp");
    // Q75A takes every plan fund of the type before InicioFundosCotas, and only registry funds
    // that are not funds of quotas from then on. Q75B takes funds of quotas of the type that are
    // present in CNPJFIQE. Q75C and Q75D ignore tpCodigo.
    switch (m) {
    case MembroResOutros::Q75A:
        if (mes < InicioFundosCotas())
            return lista(c, kPlanosDoTipo + doTipo, pt);
        return lista(c, kPlanosDoTipo + kCnpjFie + doTipo + QStringLiteral(" AND CF.cnfFundoCotas = 'N'"), pt);
    case MembroResOutros::Q75B:
        return lista(c,
                     kPlanosDoTipo + kCnpjFie + QStringLiteral(" INNER JOIN CNPJFIQE AS CFQ ON CFQ.cnpjfiqe = CF.cnpjFundo") + doTipo
                         + QStringLiteral(" AND CF.cnfFundoCotas = 'S' AND CFQ.cnpjfiqe IS NOT NULL"),
                     pt);
    case MembroResOutros::Q75C: return lista(c, sqlProprios(false, mes), pm);
    case MembroResOutros::Q75D: return lista(c, sqlProprios(true, mes), pm);
    }
    return {};
}

bool PossuiFundosResOutros(db::Connection &c, MembroResOutros m, const QString &empresa, const QDate &mes, int tpCodigo)
{
    // In every other case the member opens exactly when FundosResOutros offers at least one fund.
    if (m == MembroResOutros::Q75A && mes < InicioFundosCotas())
        return !lista(c,
                      kPlanosDoTipo
                          + QStringLiteral(" INNER JOIN Fundos AS F ON F.entCodigo = P.entCodigo AND F.funCGC = Pl.funcgc "
                                           "WHERE Pl.Entcodigo = :e AND P.tpCodigo = :tp"),
                      {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("tp"), ftInteger, tpCodigo)})
                    .isEmpty();
    return !FundosResOutros(c, m, empresa, mes, tpCodigo).isEmpty();
}

namespace {

// The keys of the value rows: company, month and the extra keys.
QString ondeChave(const DescritorQuadro &d, const QString &alias, db::ParamList *p, const ChaveQuadro &k)
{
    // An empty alias gives bare column names; alias "V" gives "V.entCodigo = :e AND V.mrfMesAno =
    // :m".
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString s = a + QStringLiteral("entCodigo = :e AND ") + a + QStringLiteral("mrfMesAno = :m");
    *p << db::Param(QStringLiteral("e"), ftString, k.empresa) << db::Param(QStringLiteral("m"), ftDateTime, k.mes);
    for (int i = 0; i < d.chavesExtras.size(); ++i) {
        // Each extra key i adds " AND key = :xi". It is bound as an integer when the value holds
        // an int, and as a string otherwise. For Q75C with extras [E, F] the clause ends " AND
        // entcodigofun = :x0 AND funcgc = :x1".
        s += QStringLiteral(" AND %1%2 = :x%3").arg(a, d.chavesExtras.at(i)).arg(i);
        *p << db::Param(QStringLiteral("x%1").arg(i), k.extras.value(i).typeId() == QMetaType::Int ? ftInteger : ftString,
                        k.extras.value(i));
    }
    return s;
}

} // namespace

int CompletaComZeros(db::Connection &c, const DescritorQuadro &d, const ChaveQuadro &chave)
{
    db::ParamList p;
    const QString onde = ondeChave(d, QString(), &p, chave);
    // Counting first lets keys that have no values return before the field list is read.
    const int comValor = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + d.tabela + QStringLiteral(" WHERE ") + onde, p).toInt();
    if (comValor == 0)
        return 0;
    db::ParamList pf = p;
    // The field list comes from the quaID of the month's era. It holds the fields whose validity
    // covers the month, minus those that already have a row for the keys.
    pf << db::Param(QStringLiteral("q"), ftInteger, d.eraDoMes(chave.mes).quaID);
    const db::Rows faltam = c.select(
        QStringLiteral("SELECT B.cmpID FROM bib_DefCampos AS B INNER JOIN VigenciaCampos AS VC ON B.cmpID = VC.cmpID "
                       "WHERE B.quaID = :q AND VC.vgcInicioVigencia <= :m AND VC.vgcFimVigencia >= :m AND B.cmpID NOT IN "
                       "(SELECT cmpID FROM ")
            + d.tabela + QStringLiteral(" WHERE ") + onde + QStringLiteral(")"),
        pf);
    if (faltam.count() == 0)
        return 0;
    // The columns follow the same order as the parameters of ondeChave (:e, :m, :x0…), then cmpID
    // and the value column, which is given the literal 0. Only :cmp changes from one insert to the
    // next.
    QStringList colunas{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
    QStringList valores{QStringLiteral(":e"), QStringLiteral(":m")};
    for (int i = 0; i < d.chavesExtras.size(); ++i) {
        colunas << d.chavesExtras.at(i);
        valores << QStringLiteral(":x%1").arg(i);
    }
    colunas << QStringLiteral("cmpID") << d.colunaValor;
    valores << QStringLiteral(":cmp") << QStringLiteral("0");
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.tabela, colunas.join(QStringLiteral(", ")),
                                                                                   valores.join(QStringLiteral(", ")));
    // Every insert runs in one transaction, committed after the loop. The count returned equals
    // the number of missing fields found.
    db::Transaction t(c);
    for (int i = 0; i < faltam.count(); ++i) {
        db::ParamList pi = p;
        pi << db::Param(QStringLiteral("cmp"), ftInteger, faltam.value(i, 0).toInt());
        c.execute(insere, pi);
    }
    t.commit();
    return faltam.count();
}

void ApagaValores(db::Connection &c, const DescritorQuadro &d, const ChaveQuadro &chave)
{
    db::ParamList p;
    const QString onde = ondeChave(d, QString(), &p, chave);
    // Uses the same key condition as the count in CompletaComZeros.
    c.execute(QStringLiteral("DELETE FROM ") + d.tabela + QStringLiteral(" WHERE ") + onde, p);
}

} // namespace qor::fundos
