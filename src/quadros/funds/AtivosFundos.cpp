#include "quadros/funds/AtivosFundos.h"

#include "platform/Database.h"

namespace qor::fundos {

using namespace ativos;

DescricaoAtivos Descricao(MembroAtivos m)
{
    DescricaoAtivos d;
    d.quadroAcoes = 55;
    d.quadroTitulos = 56;
    d.quadroOutras = 57;
    d.validaQuadros = QStringLiteral("55,56,57,138");
    d.caption = QStringLiteral("PRI - Ativos");
    switch (m) {
    case MembroAtivos::VRSA:
        d.classe = QStringLiteral("TFrmAtivosFundosVRSA");
        d.caption = QStringLiteral("VRSA - Ativos");
        d.tpCodigo = 17;
        d.operacao = QStringLiteral("Z");
        d.prefixo = QStringLiteral("VRSA");
        break;
    case MembroAtivos::PRSA:
        d.classe = QStringLiteral("TFrmAtivosFundosPRSA");
        d.caption = QStringLiteral("PRSA - Ativos");
        d.tpCodigo = 15;
        d.operacao = QStringLiteral("V");
        d.prefixo = QStringLiteral("PRSA");
        break;
    case MembroAtivos::PRIPrev:
        d.classe = QStringLiteral("TFrmAtivosFundosPRIPREV");
        d.tpCodigo = 16;
        d.operacao = QStringLiteral("X");
        d.prefixo = QStringLiteral("PRIPREV");
        break;
    case MembroAtivos::PRIVida:
        d.classe = QStringLiteral("TFrmAtivosFundosPRIVI");
        d.tpCodigo = 18;
        d.operacao = QStringLiteral("K");
        d.prefixo = QStringLiteral("PRIVI");
        break;
    case MembroAtivos::Todos:
        d.classe = QStringLiteral("TFrmAtivosFundos");
        d.caption = QStringLiteral("Ativos");
        d.operacao = QStringLiteral("0");
        d.sufixoQuadro = QStringLiteral("A");
        d.quadroAcoes = 346;
        d.quadroTitulos = 347;
        d.quadroOutras = 348;
        d.validaQuadros = QStringLiteral("346,347,348");
        d.quadroBase = 349;
        break;
    }
    return d;
}

QDate InicioAtivosFundos() { return QDate(2006, 3, 1); }
QDate InicioFundosCotas() { return QDate(2009, 4, 1); }

MembroRegistro RegistroAtivosFundos(MembroAtivos membro, const QString &funCGC, const QString &cnpjfiqe)
{
    const DescricaoAtivos d = Descricao(membro);
    MembroRegistro m;
    m.classe = d.classe;
    m.caption = d.caption;
    m.quadroBase = d.quadroBase;
    m.validaQuadros = d.validaQuadros;
    const QString s = d.sufixoQuadro;
    const QString N = QStringLiteral("N");

    auto pagina = [&](const QString &linha, TipoPagina tipo, Classe classe, int quadro, const QString &dialogo, const QString &titulo) {
        PaginaRegistro p;
        p.linha = linha;
        p.tipo = tipo;
        // Positions without a situation belong to the new plans, as fund
        // positions are.
        p.fatia = Fatia{d.operacao, N, true, classe, funCGC, cnpjfiqe};
        p.quadro = quadro;
        p.dialogo.classe = QStringLiteral("TFrm") + d.prefixo + dialogo;
        p.dialogo.titulo = titulo;
        p.dialogo.quadro = quadro;
        p.dialogo.operacao = d.operacao;
        p.dialogo.situacao = N;
        p.dialogo.grupos = EscolhaGrupo::SemGrupo;
        p.dialogo.funCGC = funCGC;
        p.dialogo.cnpjfiqe = cnpjfiqe;
        return p;
    };
    PaginaRegistro a = pagina(QStringLiteral("Quadro 46%1  - Ações").arg(s), TipoPagina::Acoes, Classe::Acoes, d.quadroAcoes,
                              QStringLiteral("AcoesDet"), QStringLiteral("Quadro 46%1 - Ações").arg(s));
    // The first share of an empty month takes 0.
    a.dialogo.numeraComoAcoes = true;
    a.dialogo.negociacaoFora = {1, kSemNegociacao};
    PaginaRegistro t = pagina(QStringLiteral("Quadro 47%1 - Titulos Públicos").arg(s), TipoPagina::Titulos, Classe::Titulos,
                              d.quadroTitulos, QStringLiteral("TitulosDet"), QStringLiteral("Quadro 47%1 - Títulos Públicos").arg(s));
    t.dialogo.negociacaoFora = {kSemNegociacao};
    PaginaRegistro o = pagina(QStringLiteral("Quadro 48%1  - Outras Aplicações").arg(s), TipoPagina::Outras, Classe::Outras,
                              d.quadroOutras, QStringLiteral("OutrasDet"), QStringLiteral("Quadro 48%1 - Outras Aplicações").arg(s));
    o.dialogo.negociacaoFora = {1, kSemNegociacao};
    if (membro == MembroAtivos::Todos) {
        // This register's title keeps the outline's own "- " separator.
        for (PaginaRegistro *p : {&a, &t, &o}) {
            const int i = p->linha.indexOf(QLatin1Char('-'));
            p->tituloProprio = p->linha.left(i).trimmed() + QStringLiteral("- ") + d.caption + QStringLiteral(" - ")
                               + p->linha.mid(i + 1).trimmed();
        }
    }
    m.paginas = {a, t, o};
    return m;
}

namespace {

db::ParamList paramsFundos(const QString &empresa, int tp)
{
    db::ParamList l{db::Param(QStringLiteral("e"), ftString, empresa)};
    if (tp)
        l << db::Param(QStringLiteral("tp"), ftInteger, tp);
    return l;
}

// The funds of the company's plans (of the type) that are among its special
// funds, either ordinary funds or funds with funds of quotas.
QString sqlFundosEspeciais(int tp)
{
    const QString tipo = tp ? QStringLiteral(" AND P.tpCodigo = :tp AND CF.tpCodigo = :tp") : QString();
    const QString base = QStringLiteral(
        "SELECT DISTINCT PC.funcgc FROM (Planos AS P INNER JOIN PlanosCNPJ AS PC ON P.entCodigo = PC.Entcodigo "
        "AND P.plnCodigo = PC.plncodigo) INNER JOIN CNPJFIE AS CF ON Left(CF.Entcodigo, 5) = Left(P.entCodigo, 5) "
        "AND CF.cnpjFundo = PC.funcgc");
    return base + QStringLiteral(" WHERE P.entCodigo = :e AND CF.cnfFundoCotas = 'N'") + tipo + QStringLiteral(" UNION ") + base
           + QStringLiteral(" INNER JOIN CNPJFIQE AS CFQ ON CF.cnpjFundo = CFQ.cnpjfiqe WHERE P.entCodigo = :e") + tipo;
}

} // namespace

QStringList FundosDoRegistro(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes)
{
    const int tp = Descricao(m).tpCodigo;
    QString sql;
    if (tp && mes < InicioFundosCotas())
        sql = QStringLiteral("SELECT DISTINCT PC.funcgc FROM PlanosCNPJ AS PC INNER JOIN Planos AS P ON P.entCodigo = PC.Entcodigo "
                             "AND P.plnCodigo = PC.plncodigo WHERE P.entCodigo = :e AND P.tpCodigo = :tp");
    else
        sql = sqlFundosEspeciais(tp);
    QStringList l;
    for (const auto &row : c.select(sql, paramsFundos(empresa, tp)).rows)
        l << row.value(0).toString();
    l.removeDuplicates();
    l.sort();
    return l;
}

bool VerificaPlanosComFundos(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes)
{
    return !FundosDoRegistro(c, m, empresa, mes).isEmpty();
}

QStringList FundosDeCotas(db::Connection &c, const QString &fundo)
{
    QStringList l;
    const db::Rows r = c.select(QStringLiteral("SELECT DISTINCT cnpjfundo FROM CNPJFIQE WHERE cnpjfiqe = :f ORDER BY cnpjfundo"),
                                {db::Param(QStringLiteral("f"), ftString, fundo)});
    for (const auto &row : r.rows)
        l << row.value(0).toString();
    return l;
}

} // namespace qor::fundos
