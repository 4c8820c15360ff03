/*
 * Builds a company's profile for one month: its market from the prefix table MERCADOS, its
 * register row in Entidades, an operations set derived from that row's flags, and whether its code
 * is on a list of special companies. LePerfilEmpresa calls LeMercado, reads the row, then
 * OperacoesDasFlags and EhEmpresaEspecial. The special list is read from an embedded resource text
 * on first use and kept for the process. A company without a register row keeps its flags as
 * constructed, so only its market can add an operation.
 */
#include "framework/PerfilEmpresa.h"

#include "framework/Global.h"
#include "platform/Connection.h"
#include "platform/DbTypes.h"
#include "platform/Query.h"

#include <QFile>
#include <QTextStream>

static void initDadosResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this file-scope
    // function.
    Q_INIT_RESOURCE(PerfilEmpresa);
}

namespace qor {

namespace {

QStringList leEmpresasEspeciais()
{
    initDadosResources();
    QStringList r;
    QFile f(QStringLiteral(":/qor/dados/empresas_especiais.txt"));
    // An unreadable resource gives an empty list, so no company is special.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return r;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // Text after "#" is a comment. Each non-blank line counts by its first five characters, so
        // "12345 nome" gives "12345".
        const QString linha = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (!linha.isEmpty())
            r << linha.left(5);
    }
    return r;
}

} // namespace

Operacoes OperacoesDasFlags(Mercado mercado, const FlagsEmpresa &f)
{
    Operacoes op;
    // The pension market adds opPrevidencia even when neither pension flag is set.
    if (f.previdencia || f.previdenciaBloq || mercado == Mercado::Previdencia)
        op |= opPrevidencia;
    if (f.seguros)
        op |= opSeguros;
    if (f.vida)
        op |= opVidaIndividual;
    if (f.dpvat)
        op |= opDPVAT;
    if (f.sspe)
        op |= opSociedadeProposito;
    if (f.coopSingular)
        op |= opCooperativaSingular;
    if (f.coopCentral)
        op |= opCooperativaCentral;
    if (f.confederacao)
        op |= opConfederacao;
    return op;
}

const QStringList &EmpresasEspeciais()
{
    // A function-local static, so the resource is read only on the first call.
    static const QStringList lista = leEmpresasEspeciais();
    return lista;
}

bool EhEmpresaEspecial(const QString &codigo)
{
    // Only five characters are compared, matching how the list was cut. An empty code never
    // matches.
    return !codigo.isEmpty() && EmpresasEspeciais().contains(codigo.left(5));
}

Mercado LeMercado(db::Connection &conexao, const QString &empresa)
{
    if (empresa.isEmpty())
        return Mercado::SemEmpresa;
    // The market is looked up by the company code's first character as prefix.
    const QVariant m = conexao.scalar(QStringLiteral("SELECT MERCODIGO FROM MERCADOS WHERE MERPREFIXO = :PREFIXO"),
                                      {{QStringLiteral("PREFIXO"), empresa.left(1)}});
    if (m.isNull())
        return Mercado::Desconhecido;
    bool ok = false;
    // A numeric code is cut to its integer part. Text that does not convert gives Desconhecido.
    const double d = m.toDouble(&ok);
    return ok ? mercadoDoCodigo(int(d)) : Mercado::Desconhecido;
}

PerfilEmpresa LePerfilEmpresa(db::Connection &conexao, const QString &empresa, const QDate &mesDado)
{
    PerfilEmpresa p;
    p.empresa = empresa.left(5);
    // The month moves to its first day to match mrfMesAno, so day 17 becomes day 1.
    p.mes = mesDado.isValid() ? QDate(mesDado.year(), mesDado.month(), 1) : QDate();
    p.mercado = LeMercado(conexao, empresa);

    db::Query q(&conexao);
    q.setSql(QStringLiteral(
        "SELECT entNome, pdeOperSeguros, pdeOperPrevidencia, pdeOperPrevidenciaBloq, entFinsLucrativos, "
        "pdeOperVida, PDEOPERPGBL, PDEOPERVGBL, PDEOPERDPVAT, ENTOPERASSPE, ENTOPERACOOPSING, "
        "ENTOPERACOOPCENT, ENTOPERACONFCENT FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    q.setParam(QStringLiteral("entCodigo"), empresa, ftString);
    q.setParam(QStringLiteral("mrfMesAno"), p.mes, ftDateTime);
    q.open();
    if (!q.isEmpty()) {
        q.first();
        // Flags go through ValorLogico, so -1/0, Booleans and "true" text are all read.
        auto f = [&](const char *col) { return ValorLogico(q.value(QString::fromLatin1(col))); };
        p.cadastrada = true;
        p.nome = q.value(QStringLiteral("entNome")).toString();
        // A Null column reads as empty text and so counts as non-profit, as in SemFinsLucrativos.
        p.semFinsLucrativos = q.value(QStringLiteral("entFinsLucrativos")).toString() != QLatin1String("S");
        FlagsEmpresa &g = p.flags;
        g.seguros = f("pdeOperSeguros");
        g.previdencia = f("pdeOperPrevidencia");
        g.previdenciaBloq = f("pdeOperPrevidenciaBloq");
        g.semFinsLucrativos = p.semFinsLucrativos;
        g.vida = f("pdeOperVida");
        g.pgbl = f("PDEOPERPGBL");
        g.vgbl = f("PDEOPERVGBL");
        g.dpvat = f("PDEOPERDPVAT");
        g.sspe = f("ENTOPERASSPE");
        g.coopSingular = f("ENTOPERACOOPSING");
        g.coopCentral = f("ENTOPERACOOPCENT");
        g.confederacao = f("ENTOPERACONFCENT");
        p.previdenciaBloqueada = g.previdenciaBloq;
    }
    q.close();
    p.operacoes = OperacoesDasFlags(p.mercado, p.flags);
    p.empresaEspecial = EhEmpresaEspecial(p.empresa);
    return p;
}

} // namespace qor
