#include "quadros/funds/AtivosFundos.h"

#include "platform/Database.h"

namespace qor::fundos {

using namespace ativos;

namespace {

// The constants of one plan-type register. operacao becomes the register code stored on its rows,
// and inicio is its first open month.
struct LinhaMembro {
    MembroAtivos membro;
    const char *nome;      // class suffix, caption and dialog prefix
    const char *caption;
    // The plan type whose funds the register lists; it is bound to :tp in the fund queries.
    int tpCodigo;
    const char *operacao;
    QDate inicio;
};

// The plan-type registers differ only by these values.
const LinhaMembro kMembrosPorTipo[] = {
    {MembroAtivos::PGBL, "PGBL", "PGBL - Ativos", 4, "4", QDate(2002, 11, 1)},
    {MembroAtivos::PAGP, "PAGP", "PAGP - Ativos", 5, "5", QDate(2003, 1, 1)},
    {MembroAtivos::PRGP, "PRGP", "PRGP - Ativos", 6, "6", QDate(2003, 1, 1)},
    {MembroAtivos::VGBL, "VGBL", "VGBL - Ativos", 7, "7", QDate(2002, 11, 1)},
    {MembroAtivos::VAGP, "VAGP", "VAGP - Ativos", 8, "8", QDate(2003, 1, 1)},
    {MembroAtivos::VRGP, "VRGP", "VRGP - Ativos", 9, "9", QDate(2003, 1, 1)},
    {MembroAtivos::VRSA, "VRSA", "VRSA - Ativos", 17, "Z", QDate(2006, 3, 1)},
    {MembroAtivos::PRSA, "PRSA", "PRSA - Ativos", 15, "V", QDate(2006, 3, 1)},
    {MembroAtivos::PRIPrev, "PRIPREV", "PRI - Ativos", 16, "X", QDate(2006, 3, 1)},
    {MembroAtivos::PRIVida, "PRIVI", "PRI - Ativos", 18, "K", QDate(2006, 3, 1)},
};

} // namespace

DescricaoAtivos Descricao(MembroAtivos m)
{
    DescricaoAtivos d;
    d.quadroAcoes = 55;
    d.quadroTitulos = 56;
    d.quadroOutras = 57;
    d.validaQuadros = QStringLiteral("55,56,57,138");
    for (const LinhaMembro &l : kMembrosPorTipo) {
        if (l.membro != m)
            continue;
        d.classe = QStringLiteral("TFrmAtivosFundos") + QLatin1String(l.nome);
        d.caption = QString::fromUtf8(l.caption);
        d.tpCodigo = l.tpCodigo;
        d.operacao = QLatin1String(l.operacao);
        d.prefixo = QLatin1String(l.nome);
        d.inicio = l.inicio;
        // Only VGBL sets this. Later it makes its other-applications slice refuse rows without a
        // situation.
        d.outrasSoNovos = m == MembroAtivos::VGBL;
        return d;
    }
    // The registers of the funds as such: their quadros follow each other,
    // the window's own last.
    const bool fie = m == MembroAtivos::FIE;
    const int primeiro = fie ? 350 : 346;
    d.classe = fie ? QStringLiteral("TFrmAtivosFundosFIE") : QStringLiteral("TFrmAtivosFundos");
    d.caption = QStringLiteral("Ativos");
    d.operacao = QStringLiteral("0");
    d.sufixoQuadro = fie ? QStringLiteral("B") : QStringLiteral("A");
    d.quadroAcoes = primeiro;
    d.quadroTitulos = primeiro + 1;
    d.quadroOutras = primeiro + 2;
    d.validaQuadros = QStringLiteral("%1,%2,%3").arg(primeiro).arg(primeiro + 1).arg(primeiro + 2);
    d.quadroBase = primeiro + 3;
    if (fie)
        d.tabela = QStringLiteral("BensAtivosFIE");
    return d;
}

QDate InicioAtivosFundos() { return QDate(2006, 3, 1); }
QDate InicioFundosCotas() { return QDate(2009, 4, 1); }
QDate InicioOperacaoFundos() { return QDate(2019, 9, 1); }

QStringList TiposOutrasFora(MembroAtivos m, const QDate &mes)
{
    // An invalid month, which is the default of RegistroAtivosFundos, drops no kinds.
    if (!mes.isValid())
        return {};
    const QString k4600 = QStringLiteral("4600"), k5326 = QStringLiteral("5326");
    const QDate marco2009(2009, 3, 1), janeiro2025(2025, 1, 1);
    // Non-FIE registers drop 4600 from marco2009 on and nothing before it.
    if (m != MembroAtivos::FIE)
        return mes >= marco2009 ? QStringList{k4600} : QStringList{};
    // FIE drops 5326 before marco2009 and 4600 from then up to janeiro2025 inclusive. Any later
    // month drops both.
    if (mes < marco2009)
        return {k5326};
    if (mes <= janeiro2025)
        return {k4600};
    return {k4600, k5326};
}

// Copies the window-level fields from Descricao and builds the three pages through one lambda.
// Every page and dialog therefore shares the register code, situation N, fund, fund of quotas and
// table. The per-page settings are applied afterwards.
MembroRegistro RegistroAtivosFundos(MembroAtivos membro, const QString &funCGC, const QString &cnpjfiqe, const QDate &mes,
                                    bool fiqeCarregada)
{
    const DescricaoAtivos d = Descricao(membro);
    const bool fie = membro == MembroAtivos::FIE;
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
        p.fatia.tabela = d.tabela;
        // Set only for FIE, when the fund's list of funds of quotas is loaded and none is chosen.
        p.fatia.semCotasSoSemFiqe = fie && fiqeCarregada && cnpjfiqe.isEmpty();
        p.quadro = quadro;
        p.dialogo.classe = fie ? QStringLiteral("TFrm") + dialogo + QStringLiteral("FIE") : QStringLiteral("TFrm") + d.prefixo + dialogo;
        p.dialogo.titulo = titulo;
        p.dialogo.quadro = quadro;
        p.dialogo.operacao = d.operacao;
        p.dialogo.situacao = N;
        p.dialogo.grupos = EscolhaGrupo::SemGrupo;
        p.dialogo.registroDeFundo = true;
        p.dialogo.funCGC = funCGC;
        p.dialogo.cnpjfiqe = cnpjfiqe;
        p.dialogo.tabela = d.tabela;
        return p;
    };
    PaginaRegistro a = pagina(QStringLiteral("Quadro 46%1  - Ações").arg(s), TipoPagina::Acoes, Classe::Acoes, d.quadroAcoes,
                              QStringLiteral("AcoesDet"), QStringLiteral("Quadro 46%1 - Ações").arg(s));
    // The first share of an empty month takes 0.
    a.dialogo.numeraComoAcoes = true;
    // Shares and other applications pass 1 and kSemNegociacao; bonds pass kSemNegociacao alone.
    a.dialogo.negociacaoFora = {1, kSemNegociacao};
    PaginaRegistro t = pagina(QStringLiteral("Quadro 47%1 - Titulos Públicos").arg(s), TipoPagina::Titulos, Classe::Titulos,
                              d.quadroTitulos, fie ? QStringLiteral("Titulosdet") : QStringLiteral("TitulosDet"),
                              QStringLiteral("Quadro 47%1 - Títulos Públicos").arg(s));
    t.dialogo.negociacaoFora = {kSemNegociacao};
    // Only FIE's bond and other-application dialogs set semDataCompra; share dialogs never do.
    t.dialogo.semDataCompra = fie;
    PaginaRegistro o = pagina(QStringLiteral("Quadro 48%1  - Outras Aplicações").arg(s), TipoPagina::Outras, Classe::Outras,
                              d.quadroOutras, QStringLiteral("OutrasDet"), QStringLiteral("Quadro 48%1 - Outras Aplicações").arg(s));
    o.dialogo.negociacaoFora = {1, kSemNegociacao};
    o.dialogo.tiposFora = TiposOutrasFora(membro, mes);
    o.dialogo.semDataCompra = fie;
    o.fatia.aceitaSituacaoVazia = !d.outrasSoNovos;
    if (!s.isEmpty()) {
        // These registers' titles keep the outline's own "- " separator.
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
    // tp 0 (every plan type) leaves :tp unbound, which matches the SQL that sqlFundosEspeciais
    // builds without the tp filter.
    if (tp)
        l << db::Param(QStringLiteral("tp"), ftInteger, tp);
    return l;
}

// The funds of the company's plans (of the type) that are among its special
// funds, either ordinary funds or funds with funds of quotas.
QString sqlFundosEspeciais(int tp)
{
    // The same tp filter goes into both halves of the UNION, so :tp is used four times and :e
    // twice.
    const QString tipo = tp ? QStringLiteral(" AND P.tpCodigo = :tp AND CF.tpCodigo = :tp") : QString();
    const QString base = QStringLiteral(
        "SELECT DISTINCT PC.funcgc FROM (Planos AS P INNER JOIN PlanosCNPJ AS PC ON P.entCodigo = PC.Entcodigo "
        "AND P.plnCodigo = PC.plncodigo) INNER JOIN CNPJFIE AS CF ON Left(CF.Entcodigo, 5) = Left(P.entCodigo, 5) "
        "AND CF.cnpjFundo = PC.funcgc");
    // The first half takes plan funds that are ordinary funds in CNPJFIE. The second takes those
    // that appear as a fund of quotas in CNPJFIQE. CNPJFIE is matched on the first five characters
    // of the company code.
    return base + QStringLiteral(" WHERE P.entCodigo = :e AND CF.cnfFundoCotas = 'N'") + tipo + QStringLiteral(" UNION ") + base
           + QStringLiteral(" INNER JOIN CNPJFIQE AS CFQ ON CF.cnpjFundo = CFQ.cnpjfiqe WHERE P.entCodigo = :e") + tipo;
}

// The company's FIE funds: ordinary ones and those with funds of quotas,
// either in force in the month or, from InicioOperacaoFundos(), those it
// operates with in the month.
QString sqlFundosFIE(bool operacao)
{
    // operacao chooses the month filter: either funds with an OperacaoFundos row for the company
    // and month, or funds whose period in force covers the month.
    const QString condicao = operacao ? QStringLiteral(" AND CF.cnpjFundo IN (SELECT O.funcgc FROM OperacaoFundos AS O "
                                                       "WHERE O.entcodigo = :e AND O.mrfmesano = :m)")
                                      : QStringLiteral(" AND CF.cnfInicioVigencia <= :m AND CF.cnfFimVigencia >= :m");
    // Both halves apply the same condition. The company code is cut to five characters to match
    // CNPJFIE.Entcodigo.
    return QStringLiteral("SELECT DISTINCT CF.cnpjFundo FROM CNPJFIE AS CF WHERE CF.Entcodigo = Left(:e, 5) "
                          "AND CF.cnfFundoCotas = 'N'")
           + condicao
           + QStringLiteral(" UNION SELECT DISTINCT CF.cnpjFundo FROM CNPJFIE AS CF INNER JOIN CNPJFIQE AS CFQ "
                            "ON CF.cnpjFundo = CFQ.cnpjfiqe WHERE CF.Entcodigo = Left(:e, 5) AND CFQ.cnpjfiqe IS NOT NULL")
           + condicao;
}

// Keeps the non-empty first-column values, then removes duplicates and sorts. The UNION halves and
// repeated funds thus collapse into one ordered list; for example, rows B, A, B and an empty value
// give A, B.
QStringList colunaZero(const db::Rows &r)
{
    QStringList l;
    for (const auto &row : r.rows)
        if (!row.value(0).toString().isEmpty())
            l << row.value(0).toString();
    l.removeDuplicates();
    l.sort();
    return l;
}

db::ParamList paramsFIE(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)};
}

} // namespace

QStringList FundosDoRegistro(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes)
{
    // From InicioOperacaoFundos() on, FIE lists only the funds it operates with in the month.
    if (m == MembroAtivos::FIE)
        return colunaZero(c.select(sqlFundosFIE(mes >= InicioOperacaoFundos()), paramsFIE(empresa, mes)));
    const int tp = Descricao(m).tpCodigo;
    QString sql;
    if (tp && mes < InicioFundosCotas())
        sql = QStringLiteral("SELECT DISTINCT PC.funcgc FROM PlanosCNPJ AS PC INNER JOIN Planos AS P ON P.entCodigo = PC.Entcodigo "
                             "AND P.plnCodigo = PC.plncodigo WHERE P.entCodigo = :e AND P.tpCodigo = :tp");
    else
        sql = sqlFundosEspeciais(tp);
    return colunaZero(c.select(sql, paramsFundos(empresa, tp)));
}

bool VerificaPlanosComFundos(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes)
{
    // The FIE register opens on the funds in force, whether or not the
    // company operates with them in the month.
    if (m == MembroAtivos::FIE)
        return !colunaZero(c.select(sqlFundosFIE(false), paramsFIE(empresa, mes))).isEmpty();
    return !FundosDoRegistro(c, m, empresa, mes).isEmpty();
}

QStringList FundosDeCotas(db::Connection &c, const QString &fundo)
{
    QStringList l;
    // Returned in CNPJ order, but unlike colunaZero this keeps empty values.
    const db::Rows r = c.select(QStringLiteral("SELECT DISTINCT cnpjfundo FROM CNPJFIQE WHERE cnpjfiqe = :f ORDER BY cnpjfundo"),
                                {db::Param(QStringLiteral("f"), ftString, fundo)});
    for (const auto &row : r.rows)
        l << row.value(0).toString();
    return l;
}

} // namespace qor::fundos
