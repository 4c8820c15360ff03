/*
 * Main-window services built around one Selecao: a process-wide pointer reached through Princ, two
 * connections, and two reusable queries on the main connection. Selecting a company and month
 * reads its profile and passes it, with its current tables, to the Selecao. It then reloads the
 * editable fields and the validation parameters. Other methods read field help, rules and next ids
 * for that selection. m_qryGeral and m_sqlConsulta are closed and given new SQL by each method
 * that uses them, so a result must be read before the next call that uses the same query.
 */
#include "app/ServicosPrinc.h"

#include "app/InicioBase.h"
#include "framework/Global.h"
#include "framework/Settings.h"
#include "platform/Database.h"
#include "validation/ProcessaValidacao.h"

namespace qor::app {

namespace {
// Set through setPrinc and cleared by the destructor of the object it points at, so Princ returns
// null once that object is gone.
ServicosPrinc *g_princ = nullptr;

const QDate kDesdeOut2004(2004, 10, 1);
const QDate kDesdeJun2014(2014, 6, 1);
const QDate kDesdeJun2015(2015, 6, 1);
} // namespace

ServicosPrinc *Princ() { return g_princ; }
void setPrinc(ServicosPrinc *s) { g_princ = s; }

QString TextoTrimestre(const QDate &mes)
{
    if (!mes.isValid())
        return QString();
    // Year, a slash, then the number TrimestreDaData gives for the month; an invalid date gives
    // empty text.
    return QString::number(mes.year()) + QLatin1Char('/') + QString::number(TrimestreDaData(mes));
}

bool MostraTransEstatistico(int mercado, quint16 operacoes, const QDate &mes)
{
    // The DPVAT operation bit hides the option whatever the market and month.
    if (operacoes & opDPVAT)
        return false;
    bool v = false;
    // The date steps are cumulative and each widens the markets. Before 10/2004 nothing shows.
    // Market 3 shows from 06/2014 and market 6 from 06/2015, so market 3 gives false in 05/2014
    // and true in 07/2014.
    if (mes >= kDesdeOut2004)
        v = mercado == 1 || mercado == 2;
    if (mes >= kDesdeJun2014)
        v = mercado == 1 || mercado == 2 || mercado == 3;
    if (mes >= kDesdeJun2015)
        v = mercado == 1 || mercado == 2 || mercado == 3 || mercado == 6;
    return v;
}

Colocacao CalculaColocacao(const settings::PosicaoJanela &p, const QSize &tela)
{
    Colocacao c;
    c.estado = p.Estado.value_or(0);
    // Missing values fall back to the default size and to the origin.
    int w = p.Largura.value_or(kLarguraPadrao);
    int h = p.Altura.value_or(kAlturaPadrao);
    int x = p.PosX.value_or(0);
    int y = p.PosY.value_or(0);
    // A saved size that would run past the screen from its saved corner is replaced by the default
    // size.
    if (x + w > tela.width() || y + h > tela.height()) {
        w = kLarguraPadrao;
        h = kAlturaPadrao;
    }
    // The saved position is kept only when both coordinates were stored and lie inside the screen.
    // Otherwise the window is centred: a 1920-wide screen and an 800-wide window give x = 560.
    const bool posicaoGuardada = p.PosX && p.PosY && x >= 0 && y >= 0 && x <= tela.width()
                                 && y <= tela.height();
    if (!posicaoGuardada) {
        x = (tela.width() - w) / 2;
        y = (tela.height() - h) / 2;
    }
    c.geometria = QRect(x, y, w, h);
    return c;
}

// Both reusable queries run on m_db; m_dbEst is a separate connection with no query here.
ServicosPrinc::ServicosPrinc(Selecao &sel)
    : m_selecao(sel),
      m_db(std::make_unique<db::Connection>()),
      m_dbEst(std::make_unique<db::Connection>()),
      m_qryGeral(std::make_unique<db::Query>(m_db.get())),
      m_sqlConsulta(std::make_unique<db::Query>(m_db.get()))
{
}

ServicosPrinc::~ServicosPrinc()
{
    if (g_princ == this)
        g_princ = nullptr;
    // The selection drops the main connection, and the queries are released before the connections
    // they are bound to.
    m_selecao.esqueceConexao(m_db.get());
    m_sqlConsulta.reset();
    m_qryGeral.reset();
}

// Closes m_sqlConsulta, sets the new SQL and, when origem is given, copies each of its parameters
// by name, value and type. Every call returns the same object.
db::Query &ServicosPrinc::PrepareSharedQuery(const QString &sql, db::Query *origem)
{
    db::Query &q = *m_sqlConsulta;
    q.close();
    q.setSql(sql);
    if (origem) {
        for (const QString &nome : origem->paramNames()) {
            if (const db::Param *p = origem->param(nome))
                SetaParametroADO(q, p->name, p->value, p->type);
        }
    }
    return q;
}

int ServicosPrinc::NextId(const QString &tabela, const QString &coluna)
{
    db::Query &q = *m_qryGeral;
    q.close();
    q.setSql(QStringLiteral("select max(") + coluna + QStringLiteral(") as Codigo from ") + tabela);
    q.open();
    const QVariant v = q.isEmpty() ? QVariant() : q.value(QStringLiteral("Codigo"));
    q.close();
    // max+1 of the column, or 1 when the table is empty or the max is null; a max of 41 gives 42.
    return v.isNull() ? 1 : v.toInt() + 1;
}

void ServicosPrinc::UpdateMonthLiteral()
{
    MesReferenciaSQL = FormataDataReferencia(0, QStringLiteral("S"), m_selecao.MesReferenciaSelecionado());
}

void ServicosPrinc::LoadEditableFields()
{
    // Fields with no validity requirement are always listed. Those with one are listed only when a
    // VigenciaCampos period covers the selected month. Entries read "cmpNome=tabNome".
    ListaCamposEditaveis.clear();
    db::Query q(m_db.get());
    q.setSql(QStringLiteral(
        "SELECT B.tabNome, B.cmpNome FROM bib_DefCampos AS B WHERE B.cmpReqVg = :False UNION "
        "SELECT BB.tabNome, BB.cmpNome FROM bib_DefCampos AS BB INNER JOIN VigenciaCampos AS V ON "
        "BB.cmpID = V.cmpID WHERE BB.cmpReqVg = :True AND V.VGCINICIOVIGENCIA <= :MRFMESANO AND "
        ":MRFMESANO <= V.VGCFIMVIGENCIA"));
    SetaParametroADO(q, QStringLiteral("True"), true, ftBoolean);
    SetaParametroADO(q, QStringLiteral("False"), false, ftBoolean);
    SetaParametroADO(q, QStringLiteral("MRFMESANO"), m_selecao.MesReferenciaSelecionado(), ftDateTime);
    q.open();
    for (q.first(); !q.eof(); q.next())
        ListaCamposEditaveis << q.value(QStringLiteral("cmpNome")).toString() + QLatin1Char('=')
                                    + q.value(QStringLiteral("tabNome")).toString();
}

void ServicosPrinc::LoadRuleFields()
{
    // Upper-cased distinct names of the fields used by rules of type V or A, sorted.
    ListaCamposRegras.clear();
    db::Query q(m_db.get());
    q.setSql(QStringLiteral(
        "SELECT DISTINCT B.CMPNOME FROM REGRASDETALHES RD, REGRAS R, BIB_DEFCAMPOS B WHERE "
        "R.REGTIPO IN ('V', 'A') AND RD.REGID = R.REGID AND B.CMPID = RD.CMPID ORDER BY B.CMPNOME"));
    q.open();
    for (int i = 0; i < q.recordCount(); ++i)
        ListaCamposRegras << q.value(i, 0).toString().toUpper();
}

bool ServicosPrinc::LeConsts(IInicioUi &ui)
{
    db::Query q(m_db.get());
    q.setSql(QStringLiteral("Select * From CONSTS"));
    q.open();
    // An empty CONSTS gives version 0 and no update notice, so the check below then depends on
    // kVersaoFixasMinima alone.
    if (!q.isEmpty()) {
        MostraAtualizacao = q.value(QStringLiteral("cntMostraAtualizacao")).toInt() != 0;
        VersaoTabelasFixas = q.value(QStringLiteral("cntVersaoTabelasFixas")).toInt();
    } else {
        MostraAtualizacao = false;
        VersaoTabelasFixas = 0;
    }
    q.close();
    if (VersaoTabelasFixas < kVersaoFixasMinima) {
        ui.mostraErro(QString::fromUtf8(kMsgFixasAntigas));
        return false;
    }
    return true;
}

ServicosPrinc::Lembrada ServicosPrinc::LeUltimaSelecao()
{
    Lembrada r{settings::LeEmpresa(), settings::LeMesAno()};
    // The remembered company and month are used when both are present.
    if (!r.empresa.isEmpty() && !r.mesAno.isEmpty())
        return r;
    db::Query q(m_db.get());
    q.setSql(QStringLiteral("SELECT DISTINCT ENTCODIGO FROM ENTIDADES"));
    q.open();
    const int empresas = q.recordCount();
    q.close();
    // With more than one company nothing is guessed, and the remembered values are returned even
    // if empty.
    if (empresas > 1)
        return r;
    // A single company gives its code and latest month, which are stored for the next start when
    // both are non-empty.
    q.setSql(QStringLiteral("SELECT MAX(ENTCODIGO), MAX(MRFMESANO) FROM ENTIDADES"));
    q.open();
    const QVariant codigo = q.value(0, 0);
    const QVariant mes = q.value(0, 1);
    q.close();
    r.empresa = codigo.toString();
    r.mesAno = FormataMesAno(mes.toDate());
    if (!r.empresa.isEmpty() && !r.mesAno.isEmpty()) {
        settings::GravaEmpresa(r.empresa);
        settings::GravaMesAno(r.mesAno);
    }
    return r;
}

SelecaoEmpresa ServicosPrinc::SelectCompanyMonth(const QString &codigoPedido, const QDate &mesPedido,
                                                 const std::function<void()> &refresh)
{
    SelecaoEmpresa s;
    s.codigo = codigoPedido.left(5);
    s.mes = mesPedido;

    PerfilEmpresa perfil = LePerfilEmpresa(*m_db, s.codigo, s.mes);
    // An unknown company or month is replaced by the first company by name, at its latest month.
    // That choice is stored and flagged substituida; an empty ENTIDADES throws.
    if (!perfil.cadastrada) {
        db::Query &g = *m_qryGeral;
        g.close();
        g.setSql(QStringLiteral("SELECT ENTCODIGO, MRFMESANO FROM ENTIDADES ORDER BY ENTNOME, MRFMESANO DESC"));
        g.open();
        if (g.isEmpty()) {
            g.close();
            throw EQorError(QStringLiteral("Não há empresas cadastradas na base de dados."));
        }
        s.codigo = ExtraiCodigoEntidade(g.value(QStringLiteral("ENTCODIGO")).toString());
        s.mes = g.value(QStringLiteral("MRFMESANO")).toDate();
        g.close();
        s.substituida = true;
        settings::GravaEmpresa(s.codigo);
        settings::GravaMesAno(s.mes);
        perfil = LePerfilEmpresa(*m_db, s.codigo, s.mes);
    }
    // The selection keeps the month as asked (the profile's is its first day).
    perfil.mes = s.mes;
    s.nome = perfil.nome;
    s.flags = perfil.flags;

    // Order matters. The selection gets the profile and its current tables before
    // LoadEditableFields reads the month from it and before refresh runs. Validation parameters
    // are initialised last.
    auto &dm = validation::dmProcessaValidacao();
    QStringList quadros;
    dm.CarregaQuadrosVigentes(codigoMercado(perfil.mercado), quint16(perfil.operacoes.toInt()), quadros,
                              perfil.semFinsLucrativos, s.mes);
    m_selecao.defineEmpresa(perfil, quadros);
    LoadEditableFields();
    if (refresh)
        refresh();
    dm.InicializaParametros(s.codigo, nullptr, s.mes);

    s.mostraTransEst = MostraTransEstatistico(codigoMercado(perfil.mercado), quint16(perfil.operacoes.toInt()), s.mes);
    s.trimestre = TextoTrimestre(s.mes);
    s.mesAno = FormataMesAno(s.mes);
    NomeEmpresaSelecionada = s.nome;
    return s;
}

void ServicosPrinc::RecalculaOperacoes(const FlagsEmpresa &flags)
{
    const EstadoSelecao atual = m_selecao.estado();
    // Operations are recomputed from the stored market and the new flags, and all three selection
    // fields change in one altera call.
    const Operacoes operacoes = OperacoesDasFlags(atual.MercadoEmpresa, flags);
    QStringList quadros;
    validation::dmProcessaValidacao().CarregaQuadrosVigentes(atual.mercado(), quint16(operacoes.toInt()), quadros,
                                                             flags.semFinsLucrativos, atual.MesReferenciaSelecionado);
    m_selecao.altera([&](EstadoSelecao &s) {
        s.OperacoesEmpresa = operacoes;
        s.PrevidenciaBloqueada = flags.previdenciaBloq;
        s.ListaQuadrosVigentes = quadros;
    });
}

ServicosPrinc::DicaCampo ServicosPrinc::LeDicaCampo(const QString &campo, const QString &tabela, int flag)
{
    DicaCampo d;
    // Field and, when given, table names match ignoring case through uCase on both sides.
    QString sql = QStringLiteral("SELECT cmpID, cmpHelpText, cmpObrigatorio, cmpCasasDecimais FROM bib_DefCampos")
                  + QStringLiteral(" WHERE uCase(cmpNome) = :cmpNome");
    if (!tabela.isEmpty())
        sql += QStringLiteral(" and uCase(tabNome) = :NomeTabela");
    db::Query &q = PrepareSharedQuery(sql);
    SetaParametroADO(q, QStringLiteral("cmpNome"), campo.toUpper(), ftString);
    if (!tabela.isEmpty())
        SetaParametroADO(q, QStringLiteral("NomeTabela"), tabela.toUpper(), ftString);
    q.open();
    // The hint holds the id, then the help section chosen by flag, then the required notice when
    // cmpObrigatorio is positive. casasDecimais is -1 when unset, and with no row encontrado stays
    // false.
    if (!q.isEmpty()) {
        d.encontrado = true;
        d.cmpId = q.value(QStringLiteral("cmpID")).toInt();
        const QString ajuda = RetornaTextoSecao(q.value(QStringLiteral("cmpHelpText")).toString(), flag);
        d.dica = QStringLiteral("Cmpid : ") + QString::number(d.cmpId) + QLatin1Char('\n') + ajuda;
        if (q.value(QStringLiteral("cmpObrigatorio")).toInt() > 0)
            d.dica += QLatin1Char('\n') + QString::fromUtf8(kMsgCampoObrigatorio);
        const QVariant casas = q.value(QStringLiteral("cmpCasasDecimais"));
        d.casasDecimais = casas.isNull() ? -1 : casas.toInt();
    }
    q.close();
    return d;
}

QList<ServicosPrinc::RegraCampo> ServicosPrinc::RegrasDoCampo(const QString &campo, const QString &tabela)
{
    QList<RegraCampo> r;
    // Refreshes MesReferenciaSQL, though this statement binds the month itself.
    UpdateMonthLiteral();
    // Field, table and month are bound, never pasted into the statement.
    QString sql = QStringLiteral(
        " SELECT R.REGID, R.REGTEXTOOP1, R.REGTEXTOOP2, R.OPCODIGO, O.OPTEXTOIMP  \n"
        " FROM REGRAS R, OPERADORES O  \n"
        " WHERE R.REGID IN (SELECT DISTINCT RC.REGID FROM REGRASDETALHES RC, BIB_DEFCAMPOS B WHERE "
        "B.CMPNOME = :Campo");
    // A blank table name matches the field in any table.
    if (!tabela.trimmed().isEmpty())
        sql += QStringLiteral(" AND B.TABNOME = :Tabela");
    sql += QStringLiteral(" AND RC.CMPID = B.CMPID) \n"
                          " AND  R.OPCODIGO = O.OPCODIGO AND R.REGFIMVIGENCIA >= :Mes AND "
                          "R.REGINICIOVIGENCIA <=  :Mes\n AND R.REGTIPO <> 'X' ");
    db::Query &g = *m_qryGeral;
    g.close();
    g.setSql(sql);
    SetaParametroADO(g, QStringLiteral("Campo"), campo, ftString);
    if (!tabela.trimmed().isEmpty())
        SetaParametroADO(g, QStringLiteral("Tabela"), tabela, ftString);
    SetaParametroADO(g, QStringLiteral("Mes"), m_selecao.MesReferenciaSelecionado(), ftDateTime);
    g.open();

    // One query, rebound per rule, collects the distinct table numbers of the fields each rule
    // uses.
    db::Query sqlQuadrosRegra(m_db.get());
    sqlQuadrosRegra.setSql(QStringLiteral(
        "SELECT DISTINCT Q.QUANUM FROM REGRASDETALHES RC, BIB_DEFCAMPOS B, QUADROS Q WHERE "
        "RC.CMPID = B.CMPID AND RC.REGID = :REGID AND B.QUAID = Q.QUAID"));
    for (g.first(); !g.eof(); g.next()) {
        RegraCampo rc;
        // Single quotes are stripped from the rule id text.
        rc.regra = g.value(QStringLiteral("REGID")).toString().remove(QLatin1Char('\''));
        sqlQuadrosRegra.close();
        sqlQuadrosRegra.setParam(QStringLiteral("REGID"), g.value(QStringLiteral("REGID")), ftInteger);
        sqlQuadrosRegra.open();
        for (sqlQuadrosRegra.first(); !sqlQuadrosRegra.eof(); sqlQuadrosRegra.next())
            AdicionaItemVirgula(rc.quadros, sqlQuadrosRegra.value(QStringLiteral("QUANUM")).toString());
        // Left operand, the operator's print text and the right operand, joined by spaces.
        rc.descricao = g.value(QStringLiteral("REGTEXTOOP1")).toString() + QLatin1Char(' ')
                       + g.value(QStringLiteral("OPTEXTOIMP")).toString() + QLatin1Char(' ')
                       + g.value(QStringLiteral("REGTEXTOOP2")).toString();
        r << rc;
    }
    g.close();
    return r;
}

} // namespace qor::app
