/*
 * Reads and writes the company, constants, update-note and inspection-plan tables for the menu
 * commands. Each function builds its own query on the given connection, binds named parameters and
 * turns the rows into plain Qt values or counts. MudaNomeEmpresa is the one write spanning two
 * tables and runs inside a transaction committed only after both updates.
 */
#include "app/MenuModelComandos.h"

#include "framework/Global.h"
#include "platform/Database.h"

namespace qor::menu {

QList<QPair<QString, QString>> ListaEmpresas(db::Connection &c)
{
    db::Query q(&c);
    // The subquery keeps only each company's latest month, so each code appears with its most
    // recent name, ordered by name.
    q.setSql(QStringLiteral(
        "SELECT DISTINCT E.entCodigo, E.entNome FROM Entidades E "
        "WHERE E.mrfMesAno = (select max(mrfMesAno) from Entidades t4 where t4.entCodigo = e.entcodigo) "
        "ORDER BY E.entNome"));
    q.open();
    QList<QPair<QString, QString>> r;
    for (q.first(); !q.eof(); q.next())
        r << qMakePair(q.field(QStringLiteral("entCodigo")).asString(),
                       q.field(QStringLiteral("entNome")).asString());
    return r;
}

QList<QDate> MesesDaEmpresa(db::Connection &c, const QString &empresa)
{
    db::Query q(&c);
    // Months come back in ascending order.
    q.setSql(QStringLiteral("SELECT ENTCODIGO, MRFMESANO FROM ENTIDADES WHERE ENTCODIGO = :ENTIDADE "
                            "ORDER BY ENTCODIGO, MRFMESANO"));
    SetaParametroADO(q, QStringLiteral("ENTIDADE"), empresa, db::FieldType::String);
    q.open();
    QList<QDate> r;
    for (q.first(); !q.eof(); q.next())
        r << q.field(QStringLiteral("MRFMESANO")).asDate();
    return r;
}

DadosEmpresaMes LeEmpresaMes(db::Connection &c, const QString &empresa, const QDate &mes)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT entNome, entCGC FROM Entidades WHERE entCodigo = :entCodigo "
                            "AND mrfMesAno = :mrfMesAno"));
    SetaParametroADO(q, QStringLiteral("entCodigo"), empresa, db::FieldType::String);
    SetaParametroADO(q, QStringLiteral("mrfMesAno"), mes, db::FieldType::Date);
    q.open();
    DadosEmpresaMes d;
    // With no row existe stays false and name and CNPJ stay empty; with several rows the first is
    // read.
    if (!q.isEmpty()) {
        d.existe = true;
        d.nome = q.field(QStringLiteral("entNome")).asString();
        d.cnpj = q.field(QStringLiteral("entCGC")).asString();
    }
    return d;
}

int MudaNomeEmpresa(db::Connection &c, const QString &empresa, const QDate &mes,
                    const QString &nome, const QString &cnpj)
{
    // Both rows or neither: a failure after the person row was changed would
    // otherwise leave the register and the company disagreeing.
    db::Transaction t(c);
    db::Query p(&c);
    p.setSql(QStringLiteral("UPDATE Pessoas SET pesCPFCGC = :pesCPFCGC, pesRazaoSocial = :pesRazaoSocial "
                            "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND pesID = 0"));
    SetaParametroADO(p, QStringLiteral("pesCPFCGC"), cnpj, db::FieldType::String);
    SetaParametroADO(p, QStringLiteral("pesRazaoSocial"), nome, db::FieldType::String);
    SetaParametroADO(p, QStringLiteral("entCodigo"), empresa, db::FieldType::String);
    SetaParametroADO(p, QStringLiteral("mrfMesAno"), mes, db::FieldType::Date);
    p.execSql();
    db::Query e(&c);
    e.setSql(QStringLiteral("UPDATE Entidades SET entNome = :entNome, entCGC = :entCGC "
                            "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    SetaParametroADO(e, QStringLiteral("entNome"), nome, db::FieldType::String);
    SetaParametroADO(e, QStringLiteral("entCGC"), cnpj, db::FieldType::String);
    SetaParametroADO(e, QStringLiteral("entCodigo"), empresa, db::FieldType::String);
    SetaParametroADO(e, QStringLiteral("mrfMesAno"), mes, db::FieldType::Date);
    // The returned count is that of the Entidades update; the Pessoas count is not kept.
    const int n = e.execSql();
    t.commit();
    return n;
}

bool MostraAtualizacaoAtivo(db::Connection &c)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT cntMostraAtualizacao FROM CONSTS"));
    // A null or zero value reads as inactive.
    return !v.isNull() && v.toLongLong() != 0;
}

void GravaMostraAtualizacao(db::Connection &c, bool ativo)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("UPDATE CONSTS SET cntMostraAtualizacao = :Ativo"));
    SetaParametroADO(q, QStringLiteral("Ativo"), ativo, db::FieldType::Boolean);
    q.execSql();
}

int MaiorAtualizacao(db::Connection &c)
{
    const QVariant v = c.scalar(QStringLiteral("select max(atuID) as maxAtual from atualizacoes"));
    // An empty table gives a null maximum, returned as 0.
    return v.isNull() ? 0 : v.toInt();
}

QString VersaoTabelasFixas(db::Connection &c)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS"));
    // Null becomes empty text.
    return v.isNull() ? QString() : v.toString();
}

QList<NotaAtualizacao> LeNotasAtualizacao(db::Connection &c)
{
    db::Query q(&c);
    // Newest note first, by descending atuID.
    q.setSql(QStringLiteral("select * from atualizacoes order by atuid desc"));
    q.open();
    QList<NotaAtualizacao> r;
    for (q.first(); !q.eof(); q.next()) {
        NotaAtualizacao n;
        n.atuID = q.field(QStringLiteral("atuID")).asInteger();
        n.compilacao = q.field(QStringLiteral("AtuVersaoCompilacao")).asString();
        n.base = q.field(QStringLiteral("AtuVersaoBase")).asString();
        n.data = q.field(QStringLiteral("atuData")).asDate();
        n.texto = q.field(QStringLiteral("atuTexto")).asString();
        r << n;
    }
    return r;
}

int ContaAtualizacoes(db::Connection &c)
{
    return c.scalar(QStringLiteral("Select count(*) from Atualizacoes")).toInt();
}

bool TemPlanoFiscalizacao(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // True when at least one plan row exists for the company and month.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFiscalizacao PF WHERE "
                                   "(PF.EntCodigo = :EntCod) AND (PF.MrfMesAno = :MesAno)"),
                    {db::Param(QStringLiteral("EntCod"), ftString, empresa),
                     db::Param(QStringLiteral("MesAno"), ftDateTime, mes)})
               .toInt()
           > 0;
}

} // namespace qor::menu
