/*
 * Reads and writes title movements for one company, reference month and plan, further keyed by the
 * month the titles' validity started. In quadro 101 a start exists only through rows of
 * ValoresMovimentoTitulos. IncluiInicioQ101 creates a start with one Null row of field
 * kCampoInicioQ101, the grid engine described by DescritorMovTitulosQ101 fills in the values, and
 * ExcluiInicioQ101 drops every row of the start. Quadro 56 keeps one MovimentoTitulos row per
 * start, and ColunasMovTitulo drives its select, insert and update alike. Every statement binds
 * entCodigo, mrfMesAno and plnCodigo through paramsMovTit.
 */
#include "quadros/pension/MovimentoTitulos.h"

#include "framework/Global.h"

namespace qor::previdencia {

namespace {

// The three key parameters shared by every statement here; the reference month is bound as a date.
db::ParamList paramsMovTit(const QString &empresa, const QDate &mes, int plnCodigo)
{
    return {db::Param(QStringLiteral("entCodigo"), ftString, empresa), db::Param(QStringLiteral("mrfMesAno"), ftDate, mes),
            db::Param(QStringLiteral("plnCodigo"), ftInteger, plnCodigo)};
}

QDate primeiroDia(const QVariant &v)
{
    // Any day moves to the first of its month, so the 17th and the 1st of the same month give the
    // same start. An invalid or Null value stays invalid, so callers can reject it.
    const QDate d = v.toDate();
    return d.isValid() ? QDate(d.year(), d.month(), 1) : d;
}

} // namespace

QDate InicioVigenciaDigitado(const QString &texto)
{
    // Slashes and underscores are stripped only to detect an untouched input mask; the parsing
    // below works on the original text.
    QString t = texto;
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (t.trimmed().isEmpty())
        throw EQorError(QString::fromUtf8(kMsgInicioVazio));
    // The text must split into exactly a month part and a year part on "/".
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    bool okMes = false, okAno = false;
    const int m = partes.value(0).trimmed().toInt(&okMes);
    const int a = partes.value(1).trimmed().toInt(&okAno);
    // QDate with an out-of-range month or year is simply invalid, so building it before the checks
    // is harmless.
    const QDate d(a, m, 1);
    // The year part must be exactly four characters, so a two-digit year is rejected even though
    // it would make a valid QDate. A month outside 1 to 12 fails through d.isValid().
    if (partes.size() != 2 || !okMes || !okAno || partes.value(1).trimmed().size() != 4 || !d.isValid())
        throw EQorError(QString::fromUtf8(kMsgInicioInvalido));
    return d;
}

DescritorQuadro DescritorMovTitulosQ101(int grupamento)
{
    // Describes one of the two quadro 101 grids, chosen by cmpGrupamento; the extra keys make the
    // engine scope its rows to one plan and one start.
    DescritorQuadro d;
    d.quaID = kQuadro101;
    d.tabela = QStringLiteral("ValoresMovimentoTitulos");
    d.chavesExtras = {QStringLiteral("plnCodigo"), QStringLiteral("vmtInicioVigTitulo")};
    d.grupamento = grupamento;
    return d;
}

QList<QDate> IniciosQ101(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo)
{
    // DISTINCT is needed because a start holds one row per field; the starts come back ascending.
    const db::Rows r = c.select(QStringLiteral("SELECT Distinct VMT.vmtInicioVigTitulo FROM ValoresMovimentoTitulos VMT "
                                               "WHERE VMT.entCodigo = :entCodigo AND VMT.mrfMesAno = :mrfMesAno "
                                               "AND VMT.plnCodigo = :plnCodigo ORDER BY VMT.vmtInicioVigTitulo"),
                                paramsMovTit(empresa, mes, plnCodigo));
    QList<QDate> l;
    for (const auto &row : r.rows)
        l << row[0].toDate();
    return l;
}

bool IncluiInicioQ101(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo, const QDate &inicio)
{
    db::ParamList p = paramsMovTit(empresa, mes, plnCodigo);
    // The start is moved to the first of its month before both the existence test and the insert,
    // so two dates in one month count as one start.
    p << db::Param(QStringLiteral("MesVigencia"), ftDate, primeiroDia(inicio));
    // The existence test and the insert run in one transaction; a false return leaves that
    // transaction uncommitted with nothing written.
    db::Transaction t(c);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ValoresMovimentoTitulos VMT WHERE VMT.entCodigo = :entCodigo "
                                "AND VMT.mrfMesAno = :mrfMesAno AND VMT.plnCodigo = :plnCodigo "
                                "AND VMT.vmtInicioVigTitulo = :MesVigencia"),
                 p)
            .toInt() > 0)
        return false;
    // The new start exists through this single row of field kCampoInicioQ101 with a Null value;
    // from then on IniciosQ101 lists it.
    p << db::Param(QStringLiteral("cmpID"), ftInteger, kCampoInicioQ101);
    c.execute(QStringLiteral("Insert into ValoresMovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, cmpID, vmtInicioVigTitulo, vdrValor) "
                             "values (:entCodigo, :mrfMesAno, :plnCodigo, :cmpID, :MesVigencia, NULL)"),
              p);
    t.commit();
    return true;
}

void ExcluiInicioQ101(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo, const QDate &inicio)
{
    db::ParamList p = paramsMovTit(empresa, mes, plnCodigo);
    // Unlike the insert, the start is bound as given, without moving it to the first of its month,
    // so it must match a stored start exactly, as a date from IniciosQ101 does. Both grids' rows
    // go, since the delete is not scoped by field.
    p << db::Param(QStringLiteral("MesVigencia"), ftDate, inicio);
    c.execute(QStringLiteral("DELETE FROM ValoresMovimentoTitulos WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                             "AND plnCodigo = :plnCodigo AND vmtInicioVigTitulo = :MesVigencia"),
              p);
}

const QList<ColunaMovTitulo> &ColunasMovTitulo()
{
    // This order is the window's order and also the column order of the select and the insert.
    // inteiro chooses integer or float binding in GravaMovimentoQ56.
    static const QList<ColunaMovTitulo> l = {
        {"mvtQtdEmDia", "Em Dia - Quantidade:", true},
        {"mvtValEmDia", "Em Dia - Valor:", false},
        {"mvtQtdSuspensos", "Suspensos - Quantidade:", true},
        {"mvtValSuspensos", "Suspensos - Valor:", false},
        {"mvtQtdCancelados", "Cancelados - Quantidade:", true},
        {"mvtValCancelados", "Cancelados - Valor:", false},
        {"mvtQtdResgatados", "Resgatados - Quantidade:", true},
        {"mvtValResgatados", "Resgatados - Valor:", false},
        {"mvtValEmDiaCap", "Arrecadação à capitalização:", false},
        {"mvtValEmDiaNaoCap", "Arrecadação não capitalizada:", false},
        {"mvtValorResgatadoTotal", "Valor resgatado total:", false},
        {"mvtValorResgatadoParcial", "Valor resgatado parcial:", false},
        {"mvtValTransfer", "Valor Transferidos:", false},
        {"mvtQtdTransfer", "Quantidade Transferidos:", false},
        {"mvtValResgtCompr", "Valor resgatado (Compr.):", false},
        {"mvtQtdResgtCompr", "Qtde. resgatado (Compr.):", false},
        {"mvtValProvResgtCompr", "Valor Prov. Resgate Títulos:", false},
        {"mvtQtdProvResgtCompr", "Qtde. Prov. Resgate Títulos:", false},
        {"mvtProvisaoCalculada", "Valor Prov. Matemática:", false},
        {"mvtQtdProvMat", "Qtde. Prov. Matemática:", false},
        {"mvtValAjustePR", "Ajustes Prov. Resgt. Títulos:", false},
        {"mvtValAjustePM", "Ajustes Prov. Matem.:", false},
        {"mvtValPenalidadePM", "Penalid. Resgt. Antec.:", false},
    };
    return l;
}

QList<MovimentoTitulo> MovimentosQ56(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo)
{
    QStringList cols;
    for (const ColunaMovTitulo &col : ColunasMovTitulo())
        cols << QLatin1String(col.coluna);
    // Column 0 is the start and the catalogue follows in order, so row[i+1] belongs to cols[i].
    const db::Rows r = c.select(QStringLiteral("SELECT mvtInicioVigTitulo, %1 FROM MovimentoTitulos WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno AND plnCodigo = :plnCodigo ORDER BY mvtInicioVigTitulo")
                                    .arg(cols.join(QStringLiteral(", "))),
                                paramsMovTit(empresa, mes, plnCodigo));
    QList<MovimentoTitulo> l;
    for (const auto &row : r.rows) {
        MovimentoTitulo m;
        m.inicio = row[0].toDate();
        for (int i = 0; i < cols.size(); ++i)
            m.valores.insert(cols[i], row[i + 1].isNull() ? QVariant() : row[i + 1]);
        l << m;
    }
    return l;
}

void GravaMovimentoQ56(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo,
                       const QDate &inicioOriginal, const MovimentoTitulo &m)
{
    // The start is moved to the first of its month; an invalid start throws kMsgInicioVazio before
    // any transaction or query.
    const QDate inicio = primeiroDia(m.inicio);
    if (!inicio.isValid())
        throw EQorError(QString::fromUtf8(kMsgInicioVazio));
    db::ParamList p = paramsMovTit(empresa, mes, plnCodigo);
    p << db::Param(QStringLiteral("Inicio"), ftDate, inicio);
    db::Transaction t(c);
    // An invalid inicioOriginal never equals a valid start, so a new row is always tested. An
    // update that keeps its start skips the test, because it would count the row itself.
    if (inicio != inicioOriginal
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM MovimentoTitulos WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND plnCodigo = :plnCodigo AND mvtInicioVigTitulo = :Inicio"),
                    p)
                   .toInt() > 0)
        throw EQorError(QString::fromUtf8(kMsgInicioRepetidoQ56));
    QStringList cols, marcas, sets;
    for (const ColunaMovTitulo &col : ColunasMovTitulo()) {
        const QString nome = QLatin1String(col.coluna);
        cols << nome;
        marcas << QLatin1Char(':') + nome;
        sets << nome + QStringLiteral(" = :") + nome;
        // A column missing from m.valores binds an invalid QVariant, which writes Null.
        p << db::Param(nome, col.inteiro ? ftInteger : ftFloat, m.valores.value(nome));
    }
    // An invalid inicioOriginal means insert. Otherwise the row of the old start is updated,
    // including its move to the new start.
    if (!inicioOriginal.isValid()) {
        c.execute(QStringLiteral("INSERT INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo, %1) "
                                 "VALUES (:entCodigo, :mrfMesAno, :plnCodigo, :Inicio, %2)")
                      .arg(cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  p);
    } else {
        // The old start is bound as given, not moved to the first of its month, so it must equal
        // the stored value.
        p << db::Param(QStringLiteral("InicioOriginal"), ftDate, inicioOriginal);
        c.execute(QStringLiteral("UPDATE MovimentoTitulos SET mvtInicioVigTitulo = :Inicio, %1 WHERE entCodigo = :entCodigo "
                                 "AND mrfMesAno = :mrfMesAno AND plnCodigo = :plnCodigo AND mvtInicioVigTitulo = :InicioOriginal")
                      .arg(sets.join(QStringLiteral(", "))),
                  p);
    }
    // Reached only after the write; a throw from the duplicate test leaves the transaction
    // uncommitted.
    t.commit();
}

void ExcluiMovimentoQ56(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo, const QDate &inicio)
{
    db::ParamList p = paramsMovTit(empresa, mes, plnCodigo);
    p << db::Param(QStringLiteral("Inicio"), ftDate, inicio);
    // Removes the one row of that start for the plan; a start that matches nothing deletes
    // nothing.
    c.execute(QStringLiteral("DELETE FROM MovimentoTitulos WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                             "AND plnCodigo = :plnCodigo AND mvtInicioVigTitulo = :Inicio"),
              p);
}

} // namespace qor::previdencia
