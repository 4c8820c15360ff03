/*
 * Maintains the rule catalogue through the connection each function is given, keeping no state
 * between calls. Writes of several statements open an Escrita, which starts a transaction only
 * when none is open, so a call made inside a caller's transaction joins it and leaves the commit
 * to that caller. ConstroiRegrasAutomaticas is the longest path: parcel periods go through
 * TListaPeriodos, and each stretch either reuses a rule with the same start or inserts one. That
 * rule is then rewritten with the signed sum of the parcels in force. Each operation that inserts
 * rules then raises CONSTS through guardaMaxRegId.
 */
#include "validation/ManutencaoRegras.h"

#include "framework/Global.h"
#include "platform/Connection.h"
#include "platform/jet/JetSql.h"
#include "validation/Consulta.h"
#include "validation/validaregras.h"

#include <QSet>
#include <memory>

namespace qor::validation {

using detail::data;
using detail::inteiro;
using detail::logico;
using detail::texto;

namespace {

// A transaction of our own unless the caller already holds one.
class Escrita {
public:
    // Owns a transaction only when the connection had none open; otherwise m_tr stays empty and
    // the caller's transaction covers these writes.
    explicit Escrita(db::Connection &c)
    {
        if (!c.inTransaction())
            m_tr = std::make_unique<db::Transaction>(c);
    }
    // Commits only a transaction this object opened. Under a caller's transaction it does nothing,
    // so the outer owner decides when the work is kept.
    void commit()
    {
        if (m_tr)
            m_tr->commit();
    }

private:
    std::unique_ptr<db::Transaction> m_tr;
};

void guardaMaxRegId(db::Connection &c, int regId)
{
    // Only ever raises the stored maximum, because the WHERE skips any row already at or above
    // regId. For example, a stored 150 stays 150 when regId is 120.
    c.execute(QStringLiteral("UPDATE CONSTS SET cntMaxRegID = :N WHERE cntMaxRegID IS NULL OR cntMaxRegID < :N"),
              {{QStringLiteral("N"), regId}});
}

bool existeRegra(db::Connection &c, int regId)
{
    return inteiro(c.scalar(QStringLiteral("SELECT COUNT(*) FROM REGRAS WHERE REGID = :R"), {{QStringLiteral("R"), regId}})) > 0;
}

} // namespace

int ProximoRegId(db::Connection &c)
{
    const int maior = inteiro(c.scalar(QStringLiteral("SELECT MAX(REGID) FROM REGRAS")));
    const int guardado = inteiro(c.scalar(QStringLiteral("SELECT MAX(cntMaxRegID) FROM CONSTS")));
    // Takes the higher of the used numbers and the stored one, so a number given out and later
    // deleted is not reused. With MAX(REGID) 120 and cntMaxRegID 150, the next number is 151.
    return qMax(maior, guardado) + 1;
}

// ---------------------------------------------------------------------------

QList<RegraAutomatica> ConstroiRegrasAutomaticas(db::Connection &c, int cmpId)
{
    const db::ParamList pCampo{{QStringLiteral("CMPID"), cmpId}};
    const db::Rows campo = c.select(QStringLiteral("SELECT CMPID, TABNOME, CMPNOME, CMPTITULO FROM BIB_DEFCAMPOS WHERE CMPID = :CMPID"),
                                    pCampo);
    // Fails before any write when the field is missing or has no parcel rows, so no rule is marked
    // X for a field that cannot be rebuilt.
    if (campo.isEmpty())
        throw EQorError(QStringLiteral("O campo %1 não existe.").arg(cmpId));
    const db::Rows parcelas = ParcelasDoCampo(c, cmpId);
    if (parcelas.isEmpty())
        throw EQorError(QStringLiteral("O campo %1 não tem parcelas.").arg(cmpId));

    TListaPeriodos periodos;
    // Columns 4 and 5 of ParcelasDoCampo are the parcel's start and end of force. A period shared
    // by several parcels enters the list once.
    for (int i = 0; i < parcelas.count(); ++i)
        periodos.Insere(data(parcelas.value(i, 4)), data(parcelas.value(i, 5)));
    periodos.Separa();

    // From here on all writes share one transaction, committed only after the quadro links are
    // added.
    Escrita tr(c);
    // Every rule of the field is marked X first. The final UPDATE of each stretch sets its rule
    // back to A, so only rules that no stretch reuses stay X.
    c.execute(QStringLiteral("UPDATE REGRAS SET REGTIPO = 'X' WHERE CMPID = :CMPID"), pCampo);
    // Read after the marking, so it lists every rule of the field whatever its former kind.
    const db::Rows existentes = c.select(QStringLiteral("SELECT REGID, REGINICIOVIGENCIA FROM REGRAS R WHERE CMPID = :CMPID"), pCampo);
    // Per-field defaults; only the first row is used. With no row, those columns are left as they
    // are, which for a new rule means the inserted 0.01 and 1.
    const db::Rows padrao = c.select(QStringLiteral("SELECT REGTEMPIVOT, REGSQLPIVOT, REGPIVOTLABEL, REGNUMCHAVESPIVOT, REGTOLERANCIA, "
                                                    "REGPERIODICIDADE FROM REGRASAUTOMATICAS WHERE CMPID = :CMPID"),
                                     pCampo);
    const QString tabela = texto(campo.value(0, 1)).trimmed();
    const QString coluna = texto(campo.value(0, 2)).trimmed();
    const QString titulo = texto(campo.value(0, 3)).trimmed();

    QList<RegraAutomatica> feitas;
    for (const TPeriodo &p : periodos.Resultado()) {
        RegraAutomatica ra;
        ra.Inicio = p.Inicio;
        ra.Fim = p.Fim;
        // A rule is reused when its start of force equals the stretch's start, and the loop stops
        // at the first such rule.
        for (int i = 0; i < existentes.count() && ra.RegId == 0; ++i)
            if (data(existentes.value(i, 1)) == p.Inicio)
                ra.RegId = inteiro(existentes.value(i, 0));
        if (ra.RegId == 0) {
            // Runs once per new stretch and sees the rule just inserted in this transaction, so
            // consecutive new stretches get consecutive numbers.
            ra.RegId = ProximoRegId(c);
            ra.Nova = true;
            // A sum rule is a value check of the catalogue, an error unless
            // someone marks it a warning.
            c.execute(QStringLiteral("INSERT INTO REGRAS (REGID, REGINICIOVIGENCIA, OPCODIGO, REGTOLERANCIA, REGPERIODICIDADE, "
                                     "REGVALIDAQOR, REGVALIDATRELVIK, REGVALIDAPROG, REGWARNING, REGTRATADOPELOPROG) VALUES "
                                     "(:REGID, :INICIO, '=', 0.01, 1, 'S', 'S', 'N', 'N', :FALSO)"),
                      {{QStringLiteral("REGID"), ra.RegId},
                       {QStringLiteral("INICIO"), ftDate, p.Inicio},
                       {QStringLiteral("FALSO"), ftBoolean, false}});
            guardaMaxRegId(c, ra.RegId);
        }
        const db::ParamList pRegra{{QStringLiteral("REGID"), ra.RegId}};
        // The defaults overwrite tolerance and periodicity on reused rules as well as on rules
        // just inserted.
        if (!padrao.isEmpty()) {
            c.execute(QStringLiteral("UPDATE REGRAS SET REGTEMPIVOT = :TEM, REGPIVOTLABEL = :ROTULO, REGNUMCHAVESPIVOT = :CHAVES, "
                                     "REGTOLERANCIA = :TOL, REGPERIODICIDADE = :PER WHERE REGID = :REGID"),
                      {{QStringLiteral("TEM"), ftBoolean, logico(padrao.value(0, 0))},
                       {QStringLiteral("ROTULO"), padrao.value(0, 2)},
                       {QStringLiteral("CHAVES"), padrao.value(0, 3)},
                       {QStringLiteral("TOL"), padrao.value(0, 4)},
                       {QStringLiteral("PER"), padrao.value(0, 5)},
                       {QStringLiteral("REGID"), ra.RegId}});
            // A null pivot statement leaves the rule's current one in place rather than clearing
            // it.
            if (!padrao.value(0, 1).isNull())
                c.execute(QStringLiteral("UPDATE REGRAS SET REGSQLPIVOT = :PIVOT WHERE REGID = :REGID"),
                          {{QStringLiteral("PIVOT"), ftMemo, padrao.value(0, 1)}, {QStringLiteral("REGID"), ra.RegId}});
        }
        // The rule's first form is kept once, before it is rewritten.
        c.execute(QStringLiteral("UPDATE REGRAS SET REGEXPOP1ORIG = IIF(REGEXPOP1ORIG IS NULL, REGEXPOP1, REGEXPOP1ORIG), "
                                 "REGEXPOP2ORIG = IIF(REGEXPOP2ORIG IS NULL, REGEXPOP2, REGEXPOP2ORIG), "
                                 "REGTEXTOOP1ORIG = IIF(REGTEXTOOP1ORIG IS NULL, REGTEXTOOP1, REGTEXTOOP1ORIG), "
                                 "REGTEXTOOP2ORIG = IIF(REGTEXTOOP2ORIG IS NULL, REGTEXTOOP2, REGTEXTOOP2ORIG) WHERE REGID = :REGID"),
                  pRegra);

        // The UPDATE below overwrites REGEXPOP1/2 and REGTEXTOOP1/2, so it must come after the
        // backup of the originals above.
        QString exp2, texto2;
        for (int i = 0; i < parcelas.count(); ++i) {
            const QDate ini = data(parcelas.value(i, 4)), fim = data(parcelas.value(i, 5));
            // A parcel counts for the stretch when the stretch's first or last month falls inside
            // the parcel's period, both ends included.
            const bool vigente = (ini <= p.Inicio && p.Inicio <= fim) || (ini <= p.Fim && p.Fim <= fim);
            if (!vigente)
                continue;
            // Column 7 is the operator. Only "+" reads as addition in the text, while the
            // expression uses whatever operator is stored.
            const QString op = texto(parcelas.value(i, 7)).trimmed();
            const bool soma = op == QLatin1String("+");
            // Builds "#TABNOME.CMPNOME" from columns 2 and 3.
            const QString var = QLatin1Char('#') + texto(parcelas.value(i, 2)).trimmed() + QLatin1Char('.')
                + texto(parcelas.value(i, 3)).trimmed();
            const QString tit = texto(parcelas.value(i, 1)).trimmed();
            // Terms follow CMPNUMERO order. For example, +A, -B, +C on table T give "#T.A - #T.B +
            // #T.C".
            if (exp2.isEmpty()) {
                // A first parcel that is subtracted keeps its sign.
                exp2 = soma ? var : op + QLatin1Char(' ') + var;
                texto2 = (soma ? QStringLiteral("Valor de ") : QStringLiteral("Menos o Valor de ")) + tit;
            } else {
                exp2 += QLatin1Char(' ') + op + QLatin1Char(' ') + var;
                texto2 += (soma ? QStringLiteral(" mais o valor de ") : QStringLiteral(" menos o valor de ")) + tit;
            }
        }
        // With no parcel in force, the right side and its text are written empty.
        ra.Expressao2 = exp2;
        // Sets the stretch's end, kind A, and the left side: the total field itself as
        // "#TABNOME.CMPNOME", titled with its CMPTITULO.
        c.execute(QStringLiteral("UPDATE REGRAS SET REGFIMVIGENCIA = :FIM, CMPID = :CMPID, REGTIPO = 'A', REGEXPOP1 = :E1, "
                                 "REGTEXTOOP1 = :T1, REGEXPOP2 = :E2, REGTEXTOOP2 = :T2 WHERE REGID = :REGID"),
                  {{QStringLiteral("FIM"), ftDate, p.Fim},
                   {QStringLiteral("CMPID"), cmpId},
                   {QStringLiteral("E1"), ftMemo, QLatin1Char('#') + tabela + QLatin1Char('.') + coluna},
                   {QStringLiteral("T1"), ftMemo, QStringLiteral("Valor de ") + titulo},
                   {QStringLiteral("E2"), ftMemo, exp2},
                   {QStringLiteral("T2"), ftMemo, texto2},
                   {QStringLiteral("REGID"), ra.RegId}});
        feitas.append(ra);
    }
    // Every rule of a field belongs to the field's quadro.
    c.execute(QStringLiteral("INSERT INTO QUADROSREGRAS (QUAID, REGID) SELECT B.QUAID, R.REGID FROM REGRAS R, BIB_DEFCAMPOS B "
                             "WHERE R.CMPID = B.CMPID AND B.QUAID IS NOT NULL AND NOT EXISTS (SELECT * FROM QUADROSREGRAS QRX "
                             "WHERE QRX.REGID = R.REGID AND QRX.QUAID = B.QUAID)"));
    // The link insert above covers every rule that has a CMPID, not only this field's, and NOT
    // EXISTS keeps each pair once. The commit keeps all of the operation together.
    tr.commit();
    return feitas;
}

db::Rows QuadrosComParcelas(db::Connection &c)
{
    // Quadros having at least one field named as CMPIDPARCELADE in some parcel row, ordered by
    // quadro number.
    return c.select(QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUANUM,Q.QUANOME,Q.QUASUBNOME FROM QUADROS Q WHERE EXISTS (SELECT * "
                                   "FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V WHERE B.CMPID = V.CMPIDPARCELADE AND Q.QUAID = "
                                   "B.QUAID) ORDER BY Q.QUANUM"));
}

db::Rows CamposAutomaticos(db::Connection &c, int quaId)
{
    // The IN subquery filters on the outer B.QUAID, so it yields the quadro's total fields. Start
    // and end are the earliest and latest force of the field's own VIGENCIACAMPOS rows.
    return c.select(QStringLiteral("SELECT B.CMPTITULO, B.TABNOME, B.CMPNOME, B.CMPID, B.QUAID, (SELECT MIN(IV.VGCINICIOVIGENCIA) "
                                   "FROM VIGENCIACAMPOS IV WHERE IV.CMPID = B.CMPID) AS INICIOVIGENCIA, (SELECT "
                                   "MAX(IV.VGCFIMVIGENCIA) FROM VIGENCIACAMPOS IV WHERE IV.CMPID = B.CMPID) AS FIMVIGENCIA FROM "
                                   "BIB_DEFCAMPOS B WHERE B.CMPID IN ( SELECT DISTINCT V.CMPIDPARCELADE FROM VIGENCIACAMPOS V "
                                   "WHERE B.QUAID = :QUAID ) ORDER BY B.CMPID"),
                    {{QStringLiteral("QUAID"), quaId}});
}

db::Rows RegrasDoCampo(db::Connection &c, int cmpId)
{
    return c.select(QStringLiteral("SELECT R.REGID, R.REGTIPO, R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA, REGWARNING FROM REGRAS R "
                                   "WHERE CMPID = :CMPID ORDER BY R.REGINICIOVIGENCIA, R.REGFIMVIGENCIA"),
                    {{QStringLiteral("CMPID"), cmpId}});
}

db::Rows ParcelasDoCampo(db::Connection &c, int cmpId)
{
    // One row per parcel period, so a parcel in force in several periods appears several times.
    // The CMPNUMERO order sets the order of terms in the built sum.
    return c.select(QStringLiteral("SELECT B.CMPID, B.CMPTITULO, B.TABNOME, B.CMPNOME, V.VGCINICIOVIGENCIA, V.VGCFIMVIGENCIA, "
                                   "V.CMPNUMERO, V.VGCOPERADOR FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V WHERE B.CMPID = V.CMPID "
                                   "AND :CMPID = V.CMPIDPARCELADE ORDER BY V.CMPNUMERO"),
                    {{QStringLiteral("CMPID"), cmpId}});
}

db::Rows CamposDaRegra(db::Connection &c, int regId)
{
    return c.select(QStringLiteral("SELECT R.CMPID, R.RGCPOSEXP FROM REGRASDETALHES R WHERE R.REGID = :REGID"),
                    {{QStringLiteral("REGID"), regId}});
}

db::Rows CamposVigentesDoQuadro(db::Connection &c, int quaId, const QDate &mesDado)
{
    // Any day of the month gives the same rows, since the date is moved to the first.
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    // The end is compared strictly: a field counts when it started on or before the month and ends
    // after it.
    return c.select(QStringLiteral("SELECT cmpNome,tabnome,b.Cmpid FROM bib_defcampos  b, quadros  q, vigenciacampos  v WHERE "
                                   "b.cmpid=v.cmpid And b.quaid=q.quaid And v.vgcFimVigencia > :MES And v.vgcInicioVigencia <= "
                                   ":MES And b.quaid=:quaid Order By b.CmpId"),
                    {{QStringLiteral("MES"), ftDate, mes}, {QStringLiteral("quaid"), quaId}});
}

// ---------------------------------------------------------------------------

QList<int> ClonaRegras(db::Connection &c, int inicio, int fim)
{
    // The column list is read from the table's schema, so every column but REGID is copied without
    // naming columns here. The one statement is reused for each source rule.
    QStringList outras;
    for (const db::ColumnInfo &col : c.columns(QStringLiteral("REGRAS")))
        if (col.name.compare(QLatin1String("REGID"), Qt::CaseInsensitive) != 0)
            outras << col.name;
    const QString insere = QStringLiteral("INSERT INTO REGRAS (REGID, ") + outras.join(QStringLiteral(", "))
        + QStringLiteral(") SELECT :NOVO, ") + outras.join(QStringLiteral(", "))
        + QStringLiteral(" FROM REGRAS WHERE REGID = :ORIGEM");
    Escrita tr(c);
    QList<int> novos;
    // The first number is taken once and then counted up. For example, sources 10 and 12 with next
    // number 200 become 200 and 201.
    int proximo = ProximoRegId(c);
    for (int origem : NumerosEntre(c, inicio, fim)) {
        c.execute(insere, {{QStringLiteral("NOVO"), proximo}, {QStringLiteral("ORIGEM"), origem}});
        novos << proximo++;
    }
    // An empty range inserts nothing and leaves CONSTS untouched.
    if (!novos.isEmpty())
        guardaMaxRegId(c, novos.last());
    tr.commit();
    return novos;
}

RegrasCriadas CriaRegrasVazias(db::Connection &c, int quantidade, int inicio)
{
    // Checked before the transaction opens, so a bad count writes nothing.
    if (quantidade <= 0)
        throw EQorError(QStringLiteral("Campo quantidade de regras tem que ser preenchido !"));
    RegrasCriadas out;
    Escrita tr(c);
    auto cria = [&](int n) {
        c.execute(QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO, REGVALIDAQOR, REGVALIDATRELVIK) VALUES (:N, 'V', 'S', 'S')"),
                  {{QStringLiteral("N"), n}});
        out.Numeros << n;
    };
    // With no start given, numbers run consecutively from ProximoRegId. The message quotes base -
    // 1: next 151 and three rules give 151 to 153, and the text says 150.
    if (inicio <= 0) {
        const int base = ProximoRegId(c);
        for (int i = 0; i < quantidade; ++i)
            cria(base + i);
        out.Mensagem = QStringLiteral("Foram criadas regras novas a partir do Regid ") + QString::number(base - 1);
    } else {
        // Only the first number must be free; used numbers after it are skipped.
        if (existeRegra(c, inicio))
            throw EQorError(QStringLiteral("RegId existente !"));
        int n = inicio;
        int faltam = quantidade;
        // Walks upward until enough rules exist. For example, start 50 with three rules and 51 in
        // use gives 50, 52 and 53, with 51 in Pulados.
        while (faltam > 0) {
            if (existeRegra(c, n)) {
                out.Pulados << n;
            } else {
                cria(n);
                --faltam;
            }
            ++n;
        }
        QStringList pulados;
        for (int p : out.Pulados)
            pulados << QString::number(p);
        out.Mensagem = out.Pulados.isEmpty()
            ? QStringLiteral("Foram criados Regid's  novos sequenciais a partir do Regid  ") + QString::number(inicio)
            : QStringLiteral("Foram criados Regid's  novos não sequenciais a partir do Regid  ") + QString::number(inicio)
                + QStringLiteral("  excluindo-se registros :  ") + pulados.join(QLatin1Char(','))
                + QStringLiteral("  que já estão sendo usados !");
    }
    // Numeros is never empty here because quantidade is positive. Its last entry is also the
    // highest, since numbers ascend.
    guardaMaxRegId(c, out.Numeros.last());
    tr.commit();
    return out;
}

// ---------------------------------------------------------------------------

QList<int> NumerosRegras(db::Connection &c, const QStringList &tipos)
{
    db::ParamList p;
    QStringList marcas;
    // One named parameter per kind (:T0, :T1, ...) keeps the kind values out of the statement
    // text.
    for (int i = 0; i < tipos.size(); ++i) {
        marcas << QStringLiteral(":T%1").arg(i);
        p << db::Param(QStringLiteral("T%1").arg(i), tipos.at(i));
    }
    QList<int> l;
    for (const auto &r : c.select(QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO IN (") + marcas.join(QLatin1Char(','))
                                      + QStringLiteral(") ORDER BY REGID"),
                                  p)
                             .rows)
        l << inteiro(r.value(0));
    return l;
}

QList<int> NumerosEntre(db::Connection &c, int a, int b)
{
    QList<int> l;
    // Both ends are inclusive.
    for (const auto &r : c.select(QStringLiteral("SELECT REGID FROM REGRAS WHERE REGID BETWEEN :A AND :B ORDER BY REGID"),
                                  {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}})
                             .rows)
        l << inteiro(r.value(0));
    return l;
}

QHash<QString, QVariant> LeRegra(db::Connection &c, int regId)
{
    QHash<QString, QVariant> out;
    const db::Rows r = c.select(QStringLiteral("SELECT * FROM REGRAS WHERE REGID = :R"), {{QStringLiteral("R"), regId}});
    if (r.isEmpty())
        return out;
    // Names are upper-cased so lookups don't depend on how the driver cases them; only the first
    // row is read.
    for (int i = 0; i < r.columns.size(); ++i)
        out.insert(r.columns.at(i).toUpper(), r.value(0, i));
    return out;
}

db::Rows Operadores(db::Connection &c, bool condicionais)
{
    return c.select(condicionais ? QStringLiteral("SELECT opCodigo, OPTEXTO FROM Operadores WHERE opCodigo = 'N' OR opCodigo = 'NN'")
                                 : QStringLiteral("SELECT opCodigo, OPTEXTO FROM Operadores WHERE opCodigo <> 'N' AND opCodigo <> 'NN'"));
}

bool TabelaSuperNormal(db::Connection &c, const QString &tabela)
{
    return logico(c.scalar(QStringLiteral("SELECT TABSUPERNORMAL FROM BIB_TABELAS WHERE TABNOME = :TABNOME"),
                           {{QStringLiteral("TABNOME"), tabela}}));
}

void GravaRegra(db::Connection &c, int regId, const QHash<QString, QVariant> &valores)
{
    // Maps each column a user may write to its parameter type. Any other key throws inside the
    // loop, before the UPDATE runs, so nothing is written.
    static const QHash<QString, db::FieldType> editaveis = {
        {QStringLiteral("REGTIPO"), ftString},          {QStringLiteral("OPCODIGO"), ftString},
        {QStringLiteral("REGTEXTOOP1"), ftMemo},        {QStringLiteral("REGTEXTOOP2"), ftMemo},
        {QStringLiteral("REGEXPOP1"), ftMemo},          {QStringLiteral("REGEXPOP2"), ftMemo},
        {QStringLiteral("REGTOLERANCIA"), ftFloat},     {QStringLiteral("REGPERIODICIDADE"), ftInteger},
        {QStringLiteral("REGINICIOVIGENCIA"), ftDate},  {QStringLiteral("REGFIMVIGENCIA"), ftDate},
        {QStringLiteral("REGTEMPIVOT"), ftBoolean},     {QStringLiteral("REGSQLPIVOT"), ftMemo},
        {QStringLiteral("REGPIVOTLABEL"), ftString},    {QStringLiteral("REGNUMCHAVESPIVOT"), ftInteger},
        {QStringLiteral("REGNUMCAMPOSPIVOT"), ftInteger}, {QStringLiteral("REGTRATADOPELOPROG"), ftBoolean},
        {QStringLiteral("REGWARNING"), ftString},       {QStringLiteral("REGVALIDAPROG"), ftString},
        {QStringLiteral("REGVALIDATRELVIK"), ftString}, {QStringLiteral("REGVALIDAQOR"), ftString},
        {QStringLiteral("REGSQLEXP"), ftMemo},          {QStringLiteral("TABNOME"), ftString},
        {QStringLiteral("REGLOCALIZACAO"), ftString},
    };
    if (valores.isEmpty())
        return;
    QStringList sets;
    // Every other parameter takes its column's name, so the key's parameter gets a name no
    // editable column uses.
    db::ParamList p{{QStringLiteral("REGID__"), regId}};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // Keys match case-insensitively through upper-casing.
        const QString col = it.key().toUpper();
        if (!editaveis.contains(col))
            throw EQorError(QStringLiteral("A coluna %1 das regras não se edita aqui.").arg(it.key()));
        sets << col + QStringLiteral(" = :") + col;
        p << db::Param(col, editaveis.value(col), it.value());
    }
    c.execute(QStringLiteral("UPDATE REGRAS SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE REGID = :REGID__"), p);
}

namespace {

QList<QuadroRegra> quadros(const db::Rows &r)
{
    QList<QuadroRegra> l;
    for (const auto &x : r.rows)
        l.append({inteiro(x.value(4)), texto(x.value(0)) + QLatin1Char('-') + texto(x.value(1)) + QStringLiteral(": ")
                                           + texto(x.value(2)) + QLatin1Char('(') + texto(x.value(3)) + QLatin1Char(')')});
    return l;
}

} // namespace

QList<QuadroRegra> QuadrosDaRegra(db::Connection &c, int regId)
{
    // The join with QUADROSMERCADO gives one entry per market, and a quadro with no market row is
    // not listed.
    return quadros(c.select(
        QStringLiteral("SELECT QUANUM, QUANOME, QUASUBNOME, (SELECT M.MERDESCRICAO FROM MERCADOS M WHERE M.MERCODIGO = "
                       "QM.MERCODIGO) AS MERDESCRICAO, Q.QUAID FROM QUADROSREGRAS AS QR, QUADROS AS Q, QUADROSMERCADO AS QM "
                       "WHERE REGID = :REGID AND QR.QUAID = Q.QUAID AND Q.QUAID = QM.QUAID ORDER BY QUANOME, QUASUBNOME"),
        {{QStringLiteral("REGID"), regId}}));
}

QList<QuadroRegra> QuadrosDisponiveis(db::Connection &c, int regId)
{
    // Quadros not yet linked to the rule, again one entry per market.
    return quadros(c.select(
        QStringLiteral("SELECT Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, (SELECT M.MERDESCRICAO FROM MERCADOS M WHERE M.MERCODIGO = "
                       "QM.MERCODIGO) AS MERDESCRICAO, Q.QUAID FROM QUADROS Q INNER JOIN QUADROSMERCADO QM ON Q.QUAID = "
                       "QM.QUAID WHERE Q.QUAID NOT IN (SELECT QUAID FROM QUADROSREGRAS WHERE REGID = :REGID) ORDER BY "
                       "Q.QUANOME, Q.QUASUBNOME"),
        {{QStringLiteral("REGID"), regId}}));
}

void IncluiQuadros(db::Connection &c, int regId, const QList<int> &lista)
{
    Escrita tr(c);
    // A quadro offered once per market is linked once.
    for (int q : QSet<int>(lista.begin(), lista.end()))
        c.execute(QStringLiteral("INSERT INTO QUADROSREGRAS (REGID, QUAID) SELECT :REGRAID, :QUADROID FROM CONSTS WHERE NOT EXISTS "
                                 "(SELECT * FROM QUADROSREGRAS WHERE REGID = :REGRAID AND QUAID = :QUADROID)"),
                  {{QStringLiteral("REGRAID"), regId}, {QStringLiteral("QUADROID"), q}});
    tr.commit();
}

void ExcluiQuadros(db::Connection &c, int regId, const QList<int> &lista)
{
    Escrita tr(c);
    // A pair that is not linked deletes nothing.
    for (int q : lista)
        c.execute(QStringLiteral("DELETE FROM QUADROSREGRAS WHERE REGID = :REGRAID AND QUAID = :QUADROID"),
                  {{QStringLiteral("REGRAID"), regId}, {QStringLiteral("QUADROID"), q}});
    tr.commit();
}

db::Rows ExpressoesDaRegra(db::Connection &c, int regId)
{
    // The LEFT JOIN keeps fields without a quadro, with QUANUM null.
    return c.select(QStringLiteral("SELECT R.RGCPOSEXP, V.CMPID, V.CMPNOME, V.QUANUM, V.QUAID, V.CMPTITULO FROM REGRASDETALHES R, "
                                   "(SELECT B.*, Q.QUANUM FROM BIB_DEFCAMPOS B LEFT JOIN QUADROS Q ON B.QUAID = Q.QUAID) AS V "
                                   "WHERE R.CMPID = V.CMPID AND R.REGID = :REGID ORDER BY R.RGCPOSEXP, V.CMPNOME"),
                    {{QStringLiteral("REGID"), regId}});
}

db::Rows ExecutaConsultaRegra(db::Connection &c, TParametros &parametros, const QString &sqlDado)
{
    // Parameters are substituted first. The translation only checks the statement and turns its
    // error into EQorError; the untranslated text is what actually runs.
    const QString sql = parametros.SubstituiParametros(c, sqlDado).trimmed();
    QString jet;
    try {
        jet = jet::translate(sql).sql.trimmed();
    } catch (const jet::JetSqlError &e) {
        throw EQorError(e.message());
    }
    // Both the expanded text and its translation must begin with SELECT.
    if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        || !jet.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        throw EQorError(QStringLiteral("Só uma consulta (SELECT) pode ser executada aqui."));
    // The rollback below would also undo the caller's pending writes, so an open transaction is
    // refused.
    if (c.inTransaction())
        throw EQorError(QStringLiteral("Há uma gravação em andamento; a consulta não foi executada."));
    // Whatever the statement does, none of it stays.
    c.beginTrans();
    try {
        // Rows are returned only after the rollback; an error also rolls back before being
        // rethrown.
        db::Rows r = c.select(sql);
        c.rollbackTrans();
        return r;
    } catch (...) {
        c.rollbackTrans();
        throw;
    }
}

// ---------------------------------------------------------------------------

QList<LinhaDepuracao> DadosDepuracao(db::Connection &c, const QDate &mesDado, int nreg1, int nreg2)
{
    // Moved to the first day so the month comparisons below match whichever day is given.
    const QDate mes(mesDado.year(), mesDado.month(), 1);
    const db::Rows r = c.select(
        QStringLiteral("SELECT RG.REGID, RG.REGEXPOP1, RG.OPCODIGO, RG.REGEXPOP2, R.RGCPOSEXP, BQ.CMPNOME, RG.REGTEXTOOP1, "
                       "RG.REGTEXTOOP2, BQ.QUAID, BQ.QUANUM, BQ.QUANOME, BQ.QUASUBNOME, BQ.TABNOME, BQ.cmpSupernormal FROM "
                       "REGRAS AS RG, REGRASDETALHES R, ( SELECT B.CMPNOME, B.TABNOME, B.CMPID ,B.cmpSupernormal, Q.QUAID, "
                       "Q.QUANUM, Q.QUANOME, Q.QUASUBNOME FROM BIB_DEFCAMPOS B LEFT JOIN QUADROS Q ON (B.QUAID = Q.QUAID)) AS "
                       "BQ WHERE R.CMPID = BQ.CMPID AND R.REGID = RG.REGID AND RG.REGTIPO in ('V', 'A') AND "
                       "RG.REGINICIOVIGENCIA <= :MESREFERENCIA1 AND RG.REGFIMVIGENCIA >= :MESREFERENCIA2 AND RG.REGID >=:nreg1 "
                       "and RG.REGID <=:nreg2 AND RG.REGID = R.REGID ORDER BY R.REGID, R.RGCPOSEXP, R.CMPID"),
        {{QStringLiteral("MESREFERENCIA1"), ftDate, mes},
         {QStringLiteral("MESREFERENCIA2"), ftDate, mes},
         {QStringLiteral("nreg1"), nreg1},
         {QStringLiteral("nreg2"), nreg2}});
    // Two caches: index 0 for version 1 and index 1 for version 2, keyed by upper-cased field
    // name. Each name is queried once per version, and a missing entry is cached as "----".
    QHash<QString, QString> itb[2];
    auto itbDe = [&](int versao, const QString &nome) {
        auto &cache = itb[versao - 1];
        auto it = cache.constFind(nome.toUpper());
        if (it == cache.cend()) {
            const QVariant v = c.scalar(QStringLiteral("SELECT ITBNUMERO FROM MATRIZCONVERSAO WHERE CMPNOME = :CMPNOME AND VTBNUM = :V"),
                                        {{QStringLiteral("CMPNOME"), nome}, {QStringLiteral("V"), QString::number(versao)}});
            it = cache.insert(nome.toUpper(), v.isNull() ? QStringLiteral("----") : texto(v));
        }
        return it.value();
    };
    QHash<int, QStringList> camposDoQuadro;
    QList<LinhaDepuracao> out;
    for (int i = 0; i < r.count(); ++i) {
        LinhaDepuracao l;
        l.RegId = inteiro(r.value(i, 0));
        const QString op = texto(r.value(i, 2)).trimmed();
        // Titles and operator on one line, then expressions and operator, each followed by a line
        // holding ---.
        l.Regra = texto(r.value(i, 6)).trimmed() + QLatin1Char(' ') + op + QLatin1Char(' ') + texto(r.value(i, 7)).trimmed()
            + QStringLiteral("\r\n---\r\n") + texto(r.value(i, 1)).trimmed() + QLatin1Char(' ') + op + QLatin1Char(' ')
            + texto(r.value(i, 3)).trimmed() + QStringLiteral("\r\n---\r\n");
        // Any nonzero RGCPOSEXP means the right side.
        l.Posicao = inteiro(r.value(i, 4)) != 0 ? QStringLiteral("Direita") : QStringLiteral("Esquerda");
        l.CmpNome = texto(r.value(i, 5));
        l.QuaId = r.value(i, 8);
        l.QuaNum = texto(r.value(i, 9));
        l.QuaNome = texto(r.value(i, 10));
        l.QuaSubNome = texto(r.value(i, 11));
        l.ItbNumero = itbDe(1, l.CmpNome);
        l.ItbNumeroNovo = itbDe(2, l.CmpNome);
        // Line numbers are computed only for super-normalised fields that have a quadro.
        if (logico(r.value(i, 13)) && !l.QuaId.isNull()) {
            const int q = inteiro(l.QuaId);
            // The quadro's field names in force in the month, in CMPNUMERO order, are fetched once
            // per quadro. x.last() is the cmpNome column that follows Vg.*.
            if (!camposDoQuadro.contains(q)) {
                QStringList nomes;
                for (const auto &x : c.select(QStringLiteral("select Vg.*, (select cmpNome from bib_defCampos where cmpId = "
                                                             "Vg.cmpId) as cmpNome from VigenciaCampos Vg where Vg.cmpId in "
                                                             "(select cmpId from bib_defCampos where quaId = :quaId) and "
                                                             "Vg.vgcInicioVigencia <= :mrfMesAno and Vg.vgcFimVigencia >= "
                                                             ":mrfMesAno order by Vg.cmpNumero"),
                                              {{QStringLiteral("quaId"), q}, {QStringLiteral("mrfMesAno"), ftDate, mes}})
                                         .rows)
                    nomes << texto(x.last()).toUpper();
                camposDoQuadro.insert(q, nomes);
            }
            // Linha is the 1-based position: names A, B, C and field b give "2". A name not found
            // leaves Linha empty.
            const int pos = int(camposDoQuadro.value(q).indexOf(l.CmpNome.toUpper()));
            if (pos >= 0)
                l.Linha = QString::number(pos + 1);
        }
        out.append(l);
    }
    return out;
}

} // namespace qor::validation
