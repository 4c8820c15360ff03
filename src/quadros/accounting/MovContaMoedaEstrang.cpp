/*
 * Handles the daily movements of linked foreign-currency accounts, those with a non-zero
 * cmeVinculadoZorpa, kept in MovContMoedaEstrang and keyed by company and month. It lists the
 * accounts and the movement types in force, computes a day's opening and closing balance, and
 * validates, inserts, updates and deletes movements. The SELECT, INSERT and UPDATE statements are
 * returned as text for the caller to bind. A month with no movement is marked by one zero-valued
 * row of kTipoSemMovimento per day, and unmarking deletes exactly those rows. The write helpers
 * check the month is open inside a transaction they open only when the caller has none.
 */
#include "quadros/accounting/MovContaMoedaEstrang.h"

#include "framework/Global.h"
#include "framework/QuadroCampos.h"

#include <optional>

namespace qor::contabil {

namespace {

db::ParamList chave(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
            db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)};
}

// The company and month key plus :cmeSeq, the account sequence.
db::ParamList chaveConta(const QString &empresa, const QDate &mes, int conta)
{
    db::ParamList p = chave(empresa, mes);
    p.append(db::Param(QStringLiteral("cmeSeq"), db::FieldType::Integer, conta));
    return p;
}

} // namespace

QList<ContaVinculada> ContasVinculadas(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // The label is "bank - agency / account". Nz turns a missing bank into an empty name, so an
    // account without a bank still gets a label. Rows are sorted by bank name, then by sequence.
    const db::Rows r = c.select(
        QStringLiteral("SELECT Co.cmeSeq, Nz(B.bncNome, '') & ' - ' & Co.cmeAgencia & ' / ' & Co.cmeNumConta AS BancoAgCC "
                       "FROM ContasMoedaEstrangeira Co "
                       "LEFT JOIN Bancos B ON B.bncID = Co.cmeInstBancaria "
                       "WHERE Co.entCodigo = :entCodigo AND Co.mrfMesAno = :mrfMesAno AND Co.cmeVinculadoZorpa <> 0 "
                       "ORDER BY B.bncNome, Co.cmeSeq"),
        chave(empresa, mes));
    QList<ContaVinculada> l;
    for (int i = 0; i < r.count(); ++i)
        l.append(ContaVinculada{r.value(i, 0).toInt(), r.value(i, 1).toString()});
    return l;
}

bool ExisteContaVinculada(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ContasMoedaEstrangeira WHERE entCodigo = :entCodigo "
                                   "AND mrfMesAno = :mrfMesAno AND cmeVinculadoZorpa <> 0"),
                    chave(empresa, mes))
               .toInt()
        > 0;
}

// Zero-padded day numbers, one per day of the month. For example, February 2023 gives "01" to
// "28".
QStringList DiasDoMes(const QDate &mes)
{
    QStringList d;
    for (int i = 1; i <= mes.daysInMonth(); ++i)
        d << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return d;
}

// The opening balance sums every movement of the account for the company dated before `dia`, with
// no month filter. The closing balance adds that day's movements within `mes`.
SaldosDia CalculaSaldos(db::Connection &c, const QString &empresa, const QDate &mes, int conta, const QDate &dia)
{
    // Credits add, debits subtract, other kinds count nothing.
    const QString soma = QStringLiteral(
        "SELECT Nz(SUM(IIf(T.tmcTipo = 'C', M.mcmeValor, IIf(T.tmcTipo = 'D', -M.mcmeValor, 0))), 0) "
        "FROM MovContMoedaEstrang M INNER JOIN TipoMovContRessegAdmitidos T ON T.tmcID = M.tmcID "
        "WHERE M.entCodigo = :entCodigo AND M.cmeSeq = :cmeSeq AND %1");
    db::ParamList p = chaveConta(empresa, mes, conta);
    p.append(db::Param(QStringLiteral("dia"), db::FieldType::Date, dia));
    SaldosDia s;
    s.abertura = c.scalar(soma.arg(QStringLiteral("M.mcmeDataDia < :dia")), p).toDouble();
    s.fechamento = s.abertura
                   + c.scalar(soma.arg(QStringLiteral("M.mrfMesAno = :mrfMesAno AND M.mcmeDataDia = :dia")), p).toDouble();
    return s;
}

// Maps "C" to "Crédito" and "D" to "Débito". An empty type gives empty text, and any other letter
// gives "-".
QString TextoTipoMovimento(const QString &tipo)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("Crédito");
    if (tipo == QLatin1String("D"))
        return QStringLiteral("Débito");
    return tipo.isEmpty() ? QString() : QStringLiteral("-");
}

QList<TipoMovimento> TiposMovimento(db::Connection &c, const QDate &mes)
{
    // The label appends the type letter, "description - C". Only types whose validity range covers
    // the month are listed.
    const db::Rows r = c.select(QStringLiteral("SELECT tmcID, tmcDesc & ' - ' & tmcTipo AS DescMov FROM TipoMovContRessegAdmitidos "
                                               "WHERE tmcInicioVigencia <= :mes AND tmcFimVigencia >= :mes ORDER BY tmcDesc"),
                                {db::Param(QStringLiteral("mes"), db::FieldType::Date, mes)});
    QList<TipoMovimento> l;
    for (int i = 0; i < r.count(); ++i)
        l.append(TipoMovimento{r.value(i, 0).toInt(), r.value(i, 1).toString()});
    return l;
}

// Ids are taken per company and month from the highest stored id plus one. With no rows, MAX is
// Null and the result is 1. The check below turns a computed 0 into 1 and returns any positive id
// as is.
int ProximoIdMovimento(db::Connection &c, const QString &empresa, const QDate &mes)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(mcmeID) + 1 FROM MovContMoedaEstrang WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno"),
                                chave(empresa, mes));
    const int id = v.isNull() ? 0 : v.toInt();
    return id > 0 ? id : id + 1;
}

// This statement binds :DataDia and :Banco. The other statements use :mcmeDataDia and :cmeSeq.
QString SqlMovimentosDoDia()
{
    return QStringLiteral("SELECT M.*, T.tmcDesc, T.tmcTipo FROM MovContMoedaEstrang M "
                          "INNER JOIN TipoMovContRessegAdmitidos T ON T.tmcID = M.tmcID "
                          "WHERE M.entCodigo = :entCodigo AND M.mrfMesAno = :mrfMesAno AND M.mcmeDataDia = :DataDia "
                          "AND M.cmeSeq = :Banco ORDER BY T.tmcTipo, T.tmcDesc");
}

QString SqlInsereMovimento()
{
    return QStringLiteral("INSERT INTO MovContMoedaEstrang (mcmeID, entCodigo, mrfMesAno, tmcID, cmeSeq, mcmeDataDia, mcmeValor) "
                          "VALUES (:mcmeID, :entCodigo, :mrfMesAno, :tmcID, :cmeSeq, :mcmeDataDia, :mcmeValor)");
}

QString SqlAlteraMovimento()
{
    return QStringLiteral("UPDATE MovContMoedaEstrang SET tmcID = :tmcID, mcmeValor = :mcmeValor "
                          "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND mcmeID = :mcmeID");
}

// The checks run in order, and the first failure throws its message. An account of 0 passes while
// a negative one fails. A value of 0 is accepted, but a type of 0 means none chosen.
void VerificaMovimento(const QVariant &conta, const QString &textoValor, const QVariant &valor, const QVariant &tipo)
{
    if (conta.isNull() || !conta.isValid() || conta.toInt() < 0)
        throw EQorError(QStringLiteral("Não existe nenhuma Conta selecionada"));
    if (textoValor.trimmed().isEmpty() || valor.isNull() || !valor.isValid())
        throw EQorError(QStringLiteral("Digite um valor"));
    if (valor.toDouble() < 0)
        throw EQorError(QStringLiteral("Não é permitido valor negativo"));
    if (tipo.isNull() || !tipo.isValid() || tipo.toInt() == 0)
        throw EQorError(QStringLiteral("Selecione um tipo de movimentação"));
}

bool DiaTemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta, const QDate &dia)
{
    db::ParamList p = chaveConta(empresa, mes, conta);
    p.append(db::Param(QStringLiteral("dia"), db::FieldType::Date, dia));
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND cmeSeq = :cmeSeq AND mcmeDataDia = :dia"),
                    p)
               .toInt()
        > 0;
}

// True when any zero-valued row of the no-movement type exists for the account in the month.
bool MesSemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta)
{
    db::ParamList p = chaveConta(empresa, mes, conta);
    p.append(db::Param(QStringLiteral("tipo"), db::FieldType::Integer, kTipoSemMovimento));
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MovContMoedaEstrang WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND cmeSeq = :cmeSeq AND tmcID = :tipo AND mcmeValor = 0"),
                    p)
               .toInt()
        > 0;
}

// Only the day on screen is tested. If it already has a movement, nothing is written and 0 is
// returned. Otherwise one zero-valued row of kTipoSemMovimento is inserted for each day, with
// consecutive ids from ProximoIdMovimento. The day count is returned, so February 2024 gives 29.
int MarcaSemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta, const QDate &diaMostrado)
{
    if (DiaTemMovimento(c, empresa, mes, conta, diaMostrado))
        return 0;
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c);
    ExigeMesAberto(c, empresa, mes);
    int id = ProximoIdMovimento(c, empresa, mes);
    // The rows are dated from the first of the month, whatever day `mes` carries.
    const QDate inicio(mes.year(), mes.month(), 1);
    for (int d = 0; d < inicio.daysInMonth(); ++d) {
        db::ParamList p{db::Param(QStringLiteral("mcmeID"), db::FieldType::Integer, id++),
                        db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                        db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes),
                        db::Param(QStringLiteral("tmcID"), db::FieldType::Integer, kTipoSemMovimento),
                        db::Param(QStringLiteral("cmeSeq"), db::FieldType::Integer, conta),
                        db::Param(QStringLiteral("mcmeDataDia"), db::FieldType::Date, inicio.addDays(d)),
                        db::Param(QStringLiteral("mcmeValor"), db::FieldType::Float, 0.0)};
        c.execute(SqlInsereMovimento(), p);
    }
    if (t)
        t->commit();
    return inicio.daysInMonth();
}

// Deletes only zero-valued rows of the no-movement type, so a row of that type with an amount
// survives. Returns the number of rows deleted.
int DesmarcaSemMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int conta)
{
    db::ParamList p = chaveConta(empresa, mes, conta);
    p.append(db::Param(QStringLiteral("tipo"), db::FieldType::Integer, kTipoSemMovimento));
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c);
    ExigeMesAberto(c, empresa, mes);
    const int n = c.execute(QStringLiteral("DELETE FROM MovContMoedaEstrang WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                           "AND cmeSeq = :cmeSeq AND tmcID = :tipo AND mcmeValor = 0"),
                            p);
    if (t)
        t->commit();
    return n;
}

// Deletes by id within the company and month, since ids are numbered per company and month.
void ExcluiMovimento(db::Connection &c, const QString &empresa, const QDate &mes, int id)
{
    db::ParamList p = chave(empresa, mes);
    p.append(db::Param(QStringLiteral("mcmeID"), db::FieldType::Integer, id));
    c.execute(QStringLiteral("DELETE FROM MovContMoedaEstrang WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                             "AND mcmeID = :mcmeID"),
              p);
}

} // namespace qor::contabil
