/*
 * Loads, checks and saves the reinsurance contracts of a company's month, in two layouts, by
 * insurance line or by reinsurance group, whose table names come from Esquema. CarregaContrato
 * fills a ContratoRsg with its modalities, covered lines or groups, participating companies,
 * transfer sources, premiums and participation matrix, each ticked where the contract has stored
 * rows. GravaContrato pushes the tick states into the matrix, runs VerificaContrato and then, in
 * one immediate transaction, inserts or updates the contract row, runs the pending removals and
 * rewrites each child table before the matrix saves and the commit. ContaExclusao counts the rows
 * a pending removal would delete, using the same targets the save deletes from. The remaining
 * functions give labels, counts and option lists.
 */
#include "quadros/reinsurance/CadContratosRsg.h"

#include "framework/Global.h"

#include <optional>

namespace qor::resseguro {

namespace {

// The key of a company's month; most queries here bind these two parameters.
db::ParamList chaveMes(const QString &empresa, const QDate &mes)
{
    return {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)};
}

// Adds crsID to the month key, which matches every placeholder of kOndeContrato.
db::ParamList chaveDoContrato(const QString &empresa, const QDate &mes, int crsID)
{
    db::ParamList p = chaveMes(empresa, mes);
    p << db::Param(QStringLiteral("crsID"), crsID);
    return p;
}

// Every DELETE, UPDATE and count on a contract's rows starts from this condition, so only that
// contract of that company's month is touched.
const QString kOndeContrato = QStringLiteral("entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsID");

// Splits the "graCodigo;ramCodigo" key that carregaRamos builds; a key "01;14" gives ("01", "14"),
// and a key without ';' gives an empty second part through QStringList::value.
QPair<QString, QString> partesRamo(const QString &chave)
{
    const QStringList p = chave.split(QLatin1Char(';'));
    return {p.value(0), p.value(1)};
}

// One DELETE of a pending removal: table and the condition beyond the
// contract's key, with its parameters.
struct AlvoExclusao {
    QString tabela;
    QString condicao;
    db::ParamList params;
};

// Maps a pending removal to the tables it clears. Line removals use the split line key in the
// per-line layout and the whole key as grrCodigo in the group layout; a participant removal clears
// the participations, cessions and accepts by rsgID; a modality removal clears the movement table
// by CmpId.
QList<AlvoExclusao> alvos(const ExclusaoPendente &e, const EsquemaContrato &q)
{
    const QString part = TabelaParticipacoes(q.geracao);
    // Accepts when the removal comes from an accept contract (cessaoAceite 1), cessions for any
    // other value.
    const QString movimento = e.cessaoAceite == 1 ? q.aceites : q.cessoes;
    QString porRamo;
    db::ParamList ramo;
    // porRamo and ramo stay empty for every type but the two line removals, which are the only
    // cases that use them.
    if (e.tipo == ExclusaoPendente::RamoParcial || e.tipo == ExclusaoPendente::RamoGlobal) {
        if (q.porRamo()) {
            const auto [gra, ram] = partesRamo(e.chave.toString());
            porRamo = QStringLiteral("ramCodigo = :ramCodigo AND graCodigo = :graCodigo");
            ramo = {db::Param(QStringLiteral("ramCodigo"), ram), db::Param(QStringLiteral("graCodigo"), gra)};
        } else {
            porRamo = QStringLiteral("grrCodigo = :grrCodigo");
            ramo = {db::Param(QStringLiteral("grrCodigo"), e.chave.toString())};
        }
    }
    // Built for every type, but only the Participante case reads it.
    const db::ParamList rsg = {db::Param(QStringLiteral("rsgID"), e.chave.toInt())};
    switch (e.tipo) {
    case ExclusaoPendente::Participante:
        return {{part, QStringLiteral("rsgID = :rsgID"), rsg},
                {q.cessoes, QStringLiteral("rsgID = :rsgID"), rsg},
                {q.aceites, QStringLiteral("rsgID = :rsgID"), rsg}};
    case ExclusaoPendente::RamoParcial:
        return {{part, porRamo, ramo}, {q.cessoes, porRamo, ramo}};
    case ExclusaoPendente::RamoGlobal:
        return {{part, porRamo, ramo}, {movimento, porRamo, ramo}};
    case ExclusaoPendente::Modalidade:
        return {{movimento, QStringLiteral("CmpId = :cmpID"), {db::Param(QStringLiteral("cmpID"), e.chave.toInt())}}};
    case ExclusaoPendente::TipoContrato:
        // Empty condition: all of the contract's rows in the movement table go.
        return {{movimento, QString(), {}}};
    case ExclusaoPendente::CoberturaParcial:
        return {{part, QString(), {}}};
    case ExclusaoPendente::CoberturaGlobal:
        return {{part, QString(), {}}, {q.cobertura, QString(), {}}};
    }
    // Reached only for a tipo outside the listed cases; no targets means nothing is counted or
    // deleted.
    return {};
}

// Appends the target's condition to the contract key, e.g. "rsgID = :rsgID" gives "entCodigo =
// :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsID AND rsgID = :rsgID".
QString ondeAlvo(const AlvoExclusao &a)
{
    return a.condicao.isEmpty() ? kOndeContrato : kOndeContrato + QStringLiteral(" AND ") + a.condicao;
}

// Null, or blank after trimming: "  " is empty while "0" is not.
bool vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Day/month/four-digit year with leading zeros, as shown in the refusal messages.
QString dataBr(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Both schemas are built once on first call; they differ in table names, the group layout using
// the names ending in R, and in the modality constants.
const EsquemaContrato &Esquema(Geracao g)
{
    static const EsquemaContrato ramo{Geracao::PorRamo,
                                      126,
                                      QStringLiteral("ContratosResseguro"),
                                      QStringLiteral("ContratosResseguroRamosSeguros"),
                                      QStringLiteral("ContratosResseguroResseguradoras"),
                                      QStringLiteral("ValoresTiposContrRsg"),
                                      QStringLiteral("TransferenciasContratosResseguro"),
                                      QStringLiteral("Cessoes"),
                                      QStringLiteral("Aceites"),
                                      kModalidadeCessaoProporcional,
                                      kModalidadeStopLoss};
    static const EsquemaContrato grupo{Geracao::PorGrupo,
                                       334,
                                       QStringLiteral("ContratosResseguroR"),
                                       QStringLiteral("ContratosResseguroGruposR"),
                                       QStringLiteral("ContratosResseguroResseguradorasR"),
                                       QStringLiteral("ValoresTiposContrRsgR"),
                                       QStringLiteral("TransferenciasContratosResseguroR"),
                                       QStringLiteral("CessoesR"),
                                       QStringLiteral("AceitesR"),
                                       kModalidadeCessaoProporcionalR,
                                       kModalidadeStopLossR};
    // Any value other than PorRamo gets the group schema.
    return g == Geracao::PorRamo ? ramo : grupo;
}

// ===========================================================================
// List
// ===========================================================================
QString SqlListaContratos(Geracao g)
{
    // All columns of the layout's contract table for the month, in contract number order.
    return QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno ORDER BY crsNumero")
        .arg(Esquema(g).contratos);
}

bool TemGruposOperacao(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // True when the company has at least one group row in the month.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GruposOperacao WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                    chaveMes(empresa, mes))
               .toInt()
        > 0;
}

int ContaGruposResseguros(db::Connection &c)
{
    // Counts every group, not filtered by company or month.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM GruposResseguros V")).toInt();
}

int ContaRamosOperacao(db::Connection &c, const QString &empresa, const QDate &mes)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao V WHERE V.entCodigo = :entCodigo AND "
                                   "V.mrfMesAno = :mrfMesAno"),
                    chaveMes(empresa, mes))
        .toInt();
}

// For each contract, the name of the line or group with the largest positive maximum retention.
// Null retentions are skipped, zero or negative ones are never chosen, and with the strict
// comparison a tie keeps the first row in query order: retentions 100 (A), 250 (B), 250 (C) give
// B. A contract with no positive retention has no entry.
QHash<int, QString> RamosMaiorRetencao(db::Connection &c, const QString &empresa, const QDate &mes, Geracao g)
{
    const db::Rows r = c.select(
        g == Geracao::PorRamo
            ? QStringLiteral("SELECT C.crsID, C.crrsRetencaoMaxima, R.ramNome FROM ContratosResseguroRamosSeguros C, "
                             "RamosSeguros R WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno AND "
                             "R.ramCodigo = C.ramCodigo AND R.graCodigo = C.graCodigo ORDER BY C.crsID, C.graCodigo, C.ramCodigo")
            : QStringLiteral("SELECT C.crsID, C.crrsRetencaoMaxima, R.grrNome FROM ContratosResseguroGruposR C, GruposResseguros R "
                             "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno AND C.grrCodigo = R.grrCodigo "
                             "ORDER BY C.crsID, C.grrCodigo"),
        chaveMes(empresa, mes));
    QHash<int, QString> nomes;
    QHash<int, double> maior;
    for (int i = 0; i < r.count(); ++i) {
        // Column 1 is crrsRetencaoMaxima in both queries.
        const QVariant v = r.value(i, 1);
        if (v.isNull())
            continue;
        const int id = r.value(i, 0).toInt();
        const double ret = v.toDouble();
        if (ret > 0 && (!maior.contains(id) || ret > maior[id])) {
            maior[id] = ret;
            nomes[id] = r.value(i, 2).toString();
        }
    }
    return nomes;
}

QString TextoOperacao(const QVariant &v)
{
    // Only "C" reads as contract; any other value, null included, reads as facultative.
    return v.toString() == QLatin1String("C") ? QStringLiteral("contrato") : QStringLiteral("facultativo");
}

QString TextoTipoContrato(const QVariant &v)
{
    // Only "0" reads as Repasse; anything else, empty included, reads as Aceite.
    return v.toString() == QLatin1String("0") ? QStringLiteral("Repasse") : QStringLiteral("Aceite");
}

QString TextoCobertura(const QVariant &v, Geracao g)
{
    // Only "G" is global; anything else gets the per-layout wording.
    if (v.toString() == QLatin1String("G"))
        return QStringLiteral("cobertura global");
    return g == Geracao::PorRamo ? QStringLiteral("cobertura por ramo") : QStringLiteral("cobertura por Grupos");
}

// ===========================================================================
// One contract
// ===========================================================================
bool ContratoRsg::temModalidade(int cmpID) const
{
    // True only for a ticked entry with that key; an unticked entry with the same id does not
    // count.
    for (const ItemMarcado &m : modalidades)
        if (m.marcado && m.chave.toInt() == cmpID)
            return true;
    return false;
}

bool ContratoRsg::algumParticipante() const
{
    // An empty list gives false.
    return std::any_of(participantes.begin(), participantes.end(), [](const ItemMarcado &p) { return p.marcado; });
}

bool ContratoRsg::algumRamo() const
{
    // An empty list gives false, which VerificaContrato refuses for a non-global contract.
    return std::any_of(ramos.begin(), ramos.end(), [](const RamoContrato &r) { return r.marcado; });
}

void ContratoRsg::remontaMatriz()
{
    // Rebuilds the matrix from the current lists in list order, with the global flag;
    // sincronizaMatriz later addresses the matrix by these same indices, so it must run after the
    // lists are final.
    QList<ParticipanteMatriz> ps;
    for (const ItemMarcado &p : participantes)
        ps << ParticipanteMatriz{p.chave.toInt(), p.nome, p.marcado};
    QList<RamoMatriz> rs;
    for (const RamoContrato &r : ramos)
        rs << RamoMatriz{r.chave, r.nome, r.marcado};
    matriz.monta(geracao, ps, rs, global());
}


void ContratoRsg::sincronizaMatriz()
{
    // Pushes tick states by index, which holds only while the lists keep the order remontaMatriz
    // used; line ticks are pushed only when the contract is not global.
    for (int i = 0; i < participantes.size(); ++i)
        matriz.marcaParticipante(i, participantes[i].marcado);
    if (!global())
        for (int i = 0; i < ramos.size(); ++i)
            matriz.marcaRamo(i, ramos[i].marcado);
}

const QStringList &ColunasContrato(Geracao g)
{
    // The contract columns written by GravaContrato, in INSERT and UPDATE order.
    static const QStringList ramo = {
        QStringLiteral("crsNumero"), QStringLiteral("crsFormalizacao"), QStringLiteral("crsDataNotaCobertura"),
        QStringLiteral("crsDataModificacao"), QStringLiteral("moeCodigo"), QStringLiteral("crsPremioEstimado"),
        QStringLiteral("tcrID"), QStringLiteral("crsInicioVigenciaCobertura"), QStringLiteral("crsFimVigenciaCobertura"),
        QStringLiteral("crsAmbitoCoberturaPais"), QStringLiteral("crsAmbitoCoberturaExterior"), QStringLiteral("crsRamosCobertura"),
        QStringLiteral("crsClausulaArbitragem"), QStringLiteral("crsLimiteIndenizacao"), QStringLiteral("crsParticipacaoLucros"),
        QStringLiteral("crsClausulaAdiantamento"), QStringLiteral("crsClausulaIntermediacao"), QStringLiteral("crcrID"),
        QStringLiteral("crsValorRessegurado"), QStringLiteral("crsRetencaoMinima"), QStringLiteral("crsRetencaoMaxima"),
        QStringLiteral("crsTransferencia"), QStringLiteral("crsFinalizado"), QStringLiteral("crsComissaoRessegMin"),
        QStringLiteral("crsComissaoRessegMax"), QStringLiteral("crsComissaoCorretagemMin"), QStringLiteral("crsComissaoCorretagemMax"),
        QStringLiteral("crsOperacao"), QStringLiteral("tpcID"), QStringLiteral("crsCancelVigenciaCobertura"),
        QStringLiteral("crsNumIntegracoes"), QStringLiteral("crsCessaoProp"), QStringLiteral("crsStopLoss"),
        QStringLiteral("crsCessaoAceite"), QStringLiteral("brkId"), QStringLiteral("crsJustificativa"), QStringLiteral("crsPartFixa"),
        QStringLiteral("crsComissProv"), QStringLiteral("crsVigenciaMediaApolices"), QStringLiteral("crsPremioMinimo"),
        QStringLiteral("crsDataPremMin"), QStringLiteral("crsLRS")};
    // The group layout uses the same list without the four columns removed below, keeping the
    // remaining order; built once.
    static const QStringList grupo = [] {
        QStringList l = ramo;
        for (const char *c : {"crsComissProv", "crsVigenciaMediaApolices", "crsPremioMinimo", "crsDataPremMin"})
            l.removeAll(QLatin1String(c));
        return l;
    }();
    return g == Geracao::PorRamo ? ramo : grupo;
}

RotulosParticipantes RotulosDoMes(const QDate &mes)
{
    // Before kInicioCompanhias the labels speak of reinsurers; from then on of companies, and the
    // legend adds type S.
    if (mes < kInicioCompanhias)
        return {QStringLiteral("Resseguradoras"), QStringLiteral("Tipo - Resseguradoras"),
                QStringLiteral("Tipos: <A> - Admitidas <E> - Eventuais <L> - Locais <SSPE> - Sociedade seguradora de propósito "
                               "específico")};
    return {QStringLiteral("Companhias"), QStringLiteral("Tipo - Companhias"),
            QStringLiteral("Tipos: <A> - Admitidas  <E> - Eventuais <L> - Locais <S> - Seguradoras <SSPE> - Sociedade seguradora "
                           "de propósito específico")};
}

QList<PremioContrato> PremiosContrato(db::Connection &c, const QString &empresa, const QDate &mes, int crsID)
{
    // The contract's premiums with their type description, by date and then id.
    const db::Rows r = c.select(QStringLiteral("SELECT CRP.crpID, CRP.crpValor, CRP.crpData, CRP.tppID, TP.tppDescricao "
                                               "FROM ContratosResseguroPremios CRP, TiposPremios TP WHERE CRP.entCodigo = :entCodigo "
                                               "AND CRP.mrfMesAno = :mrfMesAno AND CRP.crsID = :crsID AND CRP.tppID = TP.tppID "
                                               "ORDER BY CRP.crpData, CRP.crpID"),
                                chaveDoContrato(empresa, mes, crsID));
    QList<PremioContrato> l;
    // The select order differs from the struct order: columns 0, 3, 4, 1, 2 give crpID, tppID,
    // description, value and date.
    for (int i = 0; i < r.count(); ++i)
        l << PremioContrato{r.value(i, 0).toInt(), r.value(i, 3).toInt(), r.value(i, 4).toString(), r.value(i, 1).toDouble(),
                            r.value(i, 2).toDate()};
    return l;
}

QList<ItemMarcado> ItensDaConsulta(db::Connection &c, const QString &sql, const db::ParamList &p)
{
    // Column 0 is kept as the key without conversion, column 1 is the name, and every item starts
    // unticked.
    const db::Rows r = c.select(sql, p);
    QList<ItemMarcado> l;
    for (int i = 0; i < r.count(); ++i)
        l << ItemMarcado{r.value(i, 0), r.value(i, 1).toString(), false};
    return l;
}

QList<ItemMarcado> TiposPremio(db::Connection &c)
{
    // Premium types by description, leaving out tppID 3.
    return ItensDaConsulta(c, QStringLiteral("SELECT tppID, tppDescricao FROM TiposPremios WHERE tppID <> 3 ORDER BY tppDescricao"));
}

QList<ItemMarcado> Opcoes(db::Connection &c, Consulta consulta)
{
    // Each query yields key and name; Corretoras offers the companies of type 'C', the same type
    // CarregaContrato drops from the participants.
    QString sql;
    switch (consulta) {
    case Consulta::Moedas:
        sql = QStringLiteral("SELECT moeCodigo, moeSimbolo FROM Moedas WHERE moeContrEstr <> 0 ORDER BY moeOrdem");
        break;
    case Consulta::BaseIndenitaria:
        sql = QStringLiteral("SELECT tcrID, tcrNome FROM TiposCoberturaResseguro ORDER BY tcrID");
        break;
    case Consulta::PrestacaoContas:
        sql = QStringLiteral("SELECT tpcID, tpcNome FROM TiposPrestacaoContas ORDER BY tpcID");
        break;
    case Consulta::Reintegracao:
        sql = QStringLiteral("SELECT crcrID, crcrNome FROM TiposClausulaReintegracao ORDER BY crcrNome");
        break;
    case Consulta::Corretoras:
        sql = QStringLiteral("SELECT rssID, rssNome FROM RessegZorpa WHERE trsCodigo = 'C' ORDER BY rssNome");
        break;
    }
    return ItensDaConsulta(c, sql);
}

namespace {

// The covered lines of the month, ticked and filled from the contract's rows.
void carregaRamos(db::Connection &c, const db::ParamList &chave, ContratoRsg &k)
{
    // The lines the company operates in the month, left-joined to the contract's rows: a line with
    // a row is ticked and carries its retentions and percentage, a line without one stays unticked
    // with null values. For crsID 0 the join matches rows stored under crsID 0 only.
    const db::Rows ram = c.select(
        QStringLiteral("SELECT R.graCodigo, O.ramCodigo, R.ramNome, X.crrsRetencaoMinima, X.crrsRetencaoMaxima, X.crrsPercentual, "
                       "X.crsID FROM RamosOperacao O INNER JOIN RamosSeguros R ON (R.ramCodigo = O.ramCodigo AND "
                       "R.graCodigo = O.graCodigo) LEFT JOIN ContratosResseguroRamosSeguros X ON (X.entCodigo = O.entCodigo AND "
                       "X.mrfMesAno = O.mrfMesAno AND X.crsID = :crsID AND X.ramCodigo = O.ramCodigo AND X.graCodigo = O.graCodigo) "
                       "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno ORDER BY R.graCodigo, O.ramCodigo"),
        chave);
    // A line key seen again is skipped, so the first row in query order wins.
    QSet<QString> vistos;
    for (int i = 0; i < ram.count(); ++i) {
        // The key "graCodigo;ramCodigo" that partesRamo splits when saving.
        const QString ch = ram.value(i, 0).toString() + QLatin1Char(';') + ram.value(i, 1).toString();
        if (vistos.contains(ch)) // a line named twice in the line table
            continue;
        vistos << ch;
        RamoContrato r;
        r.chave = ch;
        r.nome = ram.value(i, 0).toString() + QStringLiteral(" - ") + ram.value(i, 2).toString();
        // Column 6 is the joined contract's crsID, null when the line has no row.
        r.marcado = !ram.value(i, 6).isNull();
        r.retencaoMinima = ram.value(i, 3);
        r.retencaoMaxima = ram.value(i, 4);
        r.percentual = ram.value(i, 5);
        k.ramos << r;
    }
}

// The reinsurance groups offered: every group up to December 2008, then the
// groups the company operates in the month.
void carregaGrupos(db::Connection &c, const QDate &mes, const db::ParamList &chave, ContratoRsg &k)
{
    // Up to kUltimoMesTodosGrupos every group is offered; later months join the company's groups
    // of the month.
    const QString fonte = mes <= kUltimoMesTodosGrupos
        ? QStringLiteral("GruposResseguros G")
        : QStringLiteral("GruposOperacao GP INNER JOIN GruposResseguros G ON G.grrCodigo = GP.grrCodigo");
    // With no filter the month parameters are still bound, since the LEFT JOIN uses them.
    const QString filtro = mes <= kUltimoMesTodosGrupos
        ? QString()
        : QStringLiteral(" WHERE GP.entCodigo = :entCodigo AND GP.mrfMesAno = :mrfMesAno");
    const db::Rows gru = c.select(QStringLiteral("SELECT G.grrCodigo, G.grrNome, X.crrsRetencaoMinima, X.crrsRetencaoMaxima, X.crsID "
                                                 "FROM %1 LEFT JOIN ContratosResseguroGruposR X ON (X.entCodigo = :entCodigo AND "
                                                 "X.mrfMesAno = :mrfMesAno AND X.crsID = :crsID AND X.grrCodigo = G.grrCodigo)%2 "
                                                 "ORDER BY G.grrCodigo")
                                      .arg(fonte, filtro),
                                  chave);
    for (int i = 0; i < gru.count(); ++i) {
        RamoContrato r;
        r.chave = gru.value(i, 0).toString();
        r.nome = gru.value(i, 1).toString();
        // Ticked when the join found the contract's row for the group.
        r.marcado = !gru.value(i, 4).isNull();
        // Groups carry no percentage; percentual keeps its default.
        r.retencaoMinima = gru.value(i, 2);
        r.retencaoMaxima = gru.value(i, 3);
        k.ramos << r;
    }
}

} // namespace

// Builds the contract in a fixed order: modalities, lines or groups, participants, transfer
// sources, premiums, and last the matrix, which remontaMatriz builds from the lists just filled.
// campos is stored as given and not read from the database here.
ContratoRsg CarregaContrato(db::Connection &c, const QString &empresa, const QDate &mes, int crsID, const QVariantMap &campos,
                            Geracao g)
{
    ContratoRsg k;
    k.geracao = g;
    k.crsID = crsID;
    k.campos = campos;
    const EsquemaContrato &q = Esquema(g);
    const db::ParamList chave = chaveDoContrato(empresa, mes, crsID);

    // Modalities are the fields listed for the schema's modality table that are marked
    // super-normal and valid in the month; each is ticked when the table has a row for this
    // contract and field. %1 serves both as table name and as the quoted tabNome value.
    const db::Rows mod = c.select(
        QStringLiteral("SELECT C.cmpID, C.cmpTitulo, (SELECT COUNT(*) FROM %1 V WHERE V.entCodigo = :entCodigo AND "
                       "V.mrfMesAno = :mrfMesAno AND V.crsID = :crsID AND V.cmpID = C.cmpID) AS marcado FROM bib_DefCampos C "
                       "WHERE C.tabNome = '%1' AND C.cmpSuperNormal <> 0 AND EXISTS (SELECT * FROM "
                       "VigenciaCampos G WHERE G.cmpID = C.cmpID AND G.vgcInicioVigencia <= :mrfMesAno AND "
                       "(G.vgcFimVigencia IS NULL OR G.vgcFimVigencia >= :mrfMesAno)) ORDER BY C.cmpNumero")
            .arg(q.modalidades),
        chave);
    for (int i = 0; i < mod.count(); ++i)
        k.modalidades << ItemMarcado{mod.value(i, 0).toInt(), mod.value(i, 1).toString(), mod.value(i, 2).toInt() > 0};

    if (q.porRamo())
        carregaRamos(c, chave, k);
    else
        carregaGrupos(c, mes, chave, k);

    // Companies the company operates with in the month, each ticked when the participations table
    // has a row for it; ordered by type, then name.
    const db::Rows rsg = c.select(
        QStringLiteral("SELECT Rs.rssID, Rs.rssCodigo, Rs.rssNome, Rs.trsCodigo, Rs.rssSSPE, (SELECT COUNT(*) FROM "
                       "%1 P WHERE P.entCodigo = :entCodigo AND P.mrfMesAno = :mrfMesAno AND "
                       "P.crsID = :crsID AND P.rsgID = Rs.rssID) AS marcado FROM RessegZorpa Rs WHERE Rs.rssID IN (SELECT "
                       "O.RSSID FROM OperacaoResseguradoras O WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno) "
                       "ORDER BY Rs.trsCodigo, Rs.rssNome")
            .arg(q.participantes),
        chave);
    // From kInicioCompanhias on, companies without a type stay in the list as insurers.
    const bool companhias = mes >= kInicioCompanhias;
    for (int i = 0; i < rsg.count(); ++i) {
        const QString tipo = rsg.value(i, 3).toString();
        if (!companhias && tipo.isEmpty())
            continue; // insurers join the list only later
        if (tipo.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            continue; // brokers take no share
        // Three name formats: before kInicioCompanhias, per line "type  -  name" and per group
        // "code - name (type)"; from then on "code  -  name (type)", where an empty type shows as
        // SSPE when rssSSPE is set and as S otherwise.
        QString nome;
        if (!companhias && q.porRamo()) {
            nome = tipo + QStringLiteral("  -  ") + rsg.value(i, 2).toString();
        } else if (!companhias) {
            nome = rsg.value(i, 1).toString() + QStringLiteral(" - ") + rsg.value(i, 2).toString() + QStringLiteral(" (") + tipo
                + QLatin1Char(')');
        } else {
            const QString t = !tipo.isEmpty() ? tipo : (rsg.value(i, 4).toBool() ? QStringLiteral("SSPE") : QStringLiteral("S"));
            nome = rsg.value(i, 1).toString() + QStringLiteral("  -  ") + rsg.value(i, 2).toString() + QStringLiteral(" (") + t
                + QLatin1Char(')');
        }
        k.participantes << ItemMarcado{rsg.value(i, 0).toInt(), nome, rsg.value(i, 5).toInt() > 0};
    }

    // Transfer sources are the month's other contracts that have a cancellation date; the LEFT
    // JOIN brings this contract's transfer row from each, which ticks it and supplies its premium
    // and claim values.
    const db::Rows trf = c.select(
        QStringLiteral("SELECT CR.crsID, CR.crsNumero, T.trcPremio, T.trcSinistro, T.crsID FROM %1 CR LEFT JOIN "
                       "%2 T ON (T.entCodigo = CR.entCodigo AND T.mrfMesAno = CR.mrfMesAno AND "
                       "T.crsID = :crsID AND T.entCodigoOrigem = CR.entCodigo AND T.mrfMesAnoOrigem = CR.mrfMesAno AND "
                       "T.crsIDOrigem = CR.crsID) WHERE CR.entCodigo = :entCodigo AND CR.mrfMesAno = :mrfMesAno AND "
                       "NOT CR.crsID = :crsID AND CR.crsCancelVigenciaCobertura IS NOT NULL ORDER BY CR.crsNumero")
            .arg(q.contratos, q.transferencias),
        chave);
    for (int i = 0; i < trf.count(); ++i)
        k.transferencias << TransferenciaContrato{trf.value(i, 0).toInt(), trf.value(i, 1).toString(), !trf.value(i, 4).isNull(),
                                                  trf.value(i, 2), trf.value(i, 3)};

    // Premiums exist only in the per-line layout and only for a stored contract.
    if (crsID != 0 && q.porRamo())
        k.premios = PremiosContrato(c, empresa, mes, crsID);
    k.remontaMatriz();
    // Stored shares are loaded only for an existing contract, after the matrix has its rows and
    // columns.
    if (crsID != 0)
        k.matriz.carrega(c, empresa, mes, crsID);
    return k;
}

QString QuadroMovimento(int mercado, int cessaoAceite, Geracao g)
{
    // Market 4 gives "100" whatever the other arguments.
    if (mercado == 4)
        return QStringLiteral("100");
    // Accept contracts use 51A, others 51, with R appended in the group layout: market 1,
    // cessaoAceite 1, PorGrupo gives "51AR".
    const QString q = cessaoAceite == 1 ? QStringLiteral("51A") : QStringLiteral("51");
    return g == Geracao::PorRamo ? q : q + QLatin1Char('R');
}

int ContaExclusao(db::Connection &c, const QString &empresa, const QDate &mes, int crsID, const ExclusaoPendente &e, Geracao g)
{
    // A contract not yet saved has no rows to remove.
    if (crsID == 0)
        return 0;
    int n = 0;
    // Sums the counts over the same targets and conditions GravaContrato deletes from.
    for (const AlvoExclusao &a : alvos(e, Esquema(g))) {
        db::ParamList p = chaveDoContrato(empresa, mes, crsID);
        p << a.params;
        n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(a.tabela, ondeAlvo(a)), p).toInt();
    }
    return n;
}

Recusa VerificaContrato(db::Connection &c, const QString &empresa, const QDate &mes, const ContratoRsg &k)
{
    // Returns the first refusal in this fixed order, with its message and the name of the control
    // concerned; an empty Recusa means every check passed.
    const EsquemaContrato &q = k.esquema();
    if (vazio(k.campo(QStringLiteral("crsCessaoAceite"))))
        return {QStringLiteral("Informe o tipo de Contrato Cessão/Aceite."), QStringLiteral("cmbTipContrato")};
    if (vazio(k.campo(QStringLiteral("crsNumero"))))
        return {QStringLiteral("Especifique o código do contrato."), QStringLiteral("txtNumero")};
    if (vazio(k.campo(QStringLiteral("crsOperacao"))))
        return {QStringLiteral("Especifique a operação do contrato."), QStringLiteral("grpOperacao")};
    if (vazio(k.campo(QStringLiteral("crsRamosCobertura"))))
        return {QStringLiteral("Especifique os Ramos Cobertos do contrato."), QStringLiteral("grpRamosCobertos")};
    // Finalizing is refused while any contract of the month names this one as transfer origin; a
    // new contract skips the query.
    if (k.campo(QStringLiteral("crsFinalizado")).toBool() && k.crsID != 0
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND "
                                   "crsIDOrigem = :crsID")
                        .arg(q.transferencias),
                    chaveDoContrato(empresa, mes, k.crsID))
                   .toInt()
            > 0)
        return {QStringLiteral("Este contrato não pode ser marcado como finalizado. Existe(m) contrato(s) com transferência."),
                QStringLiteral("chkFinalizado")};
    // Dates are compared only when both are valid; a same-day end or cancellation passes.
    const QDate inicio = k.campo(QStringLiteral("crsInicioVigenciaCobertura")).toDate();
    const QDate fim = k.campo(QStringLiteral("crsFimVigenciaCobertura")).toDate();
    if (inicio.isValid() && fim.isValid() && fim < inicio)
        return {QStringLiteral("O término de vigência (%1) não pode ser anterior ao início de vigência (%2).")
                    .arg(dataBr(fim), dataBr(inicio)),
                QStringLiteral("txtFimVigencia")};
    const QDate cancel = k.campo(QStringLiteral("crsCancelVigenciaCobertura")).toDate();
    if (inicio.isValid() && cancel.isValid() && cancel < inicio)
        return {QStringLiteral("O cancelamento (%1) não pode ser anterior ao início de vigência (%2).").arg(dataBr(cancel), dataBr(inicio)),
                QStringLiteral("txtCancelamento")};
    // Repasse is crsCessaoAceite 0; only a global repasse needs the contract-level maximum
    // retention, while a non-global contract needs one on each ticked line whatever its type.
    const bool repasse = k.campo(QStringLiteral("crsCessaoAceite")).toInt() == 0;
    if (k.global() && repasse && vazio(k.campo(QStringLiteral("crsRetencaoMaxima"))))
        return {QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor."), QStringLiteral("txtRetencaoMaxima")};
    if (!k.global()) {
        if (!k.algumRamo())
            return {q.porRamo() ? QStringLiteral("Os ramos de seguros deste contrato precisam ser indicados.")
                                : QStringLiteral("Os Grupos de Resseguros deste contrato precisam ser indicados."),
                    QStringLiteral("grpRamosSelecionados")};
        for (const RamoContrato &r : k.ramos)
            if (r.marcado && vazio(r.retencaoMaxima))
                return {q.porRamo() ? QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor para cada Ramo de Seguro.")
                                    : QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor para cada Grupo de Resseguro."),
                        QStringLiteral("grpRamosSelecionados")};
    }
    if (!k.algumParticipante())
        return {QStringLiteral("As Resseguradoras envolvidas no contrato precisam ser indicadas."), QStringLiteral("grpResseguradoras")};
    // The list offers only the companies operated with in the month; a
    // contract carried over from a list of another month may name others.
    for (const ItemMarcado &p : k.participantes) {
        if (!p.marcado)
            continue;
        // One count per ticked participant; the first one absent from the month's operations
        // refuses the save.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM OperacaoResseguradoras WHERE entCodigo = :entCodigo AND "
                                    "mrfMesAno = :mrfMesAno AND RSSID = :rsgID"),
                     {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                      db::Param(QStringLiteral("rsgID"), p.chave.toInt())})
                .toInt()
            == 0)
            return {QStringLiteral("A companhia \"%1\" não está entre as companhias com que a empresa opera neste mês.").arg(p.nome),
                    QStringLiteral("grpResseguradoras")};
    }
    if (vazio(k.campo(QStringLiteral("moeCodigo"))))
        return {QStringLiteral("O campo \"Moeda\" precisa ter um valor."), QStringLiteral("cmbMoeda")};
    // The matrix's own totals check runs last; any non-empty message refuses.
    const QString totais = k.matriz.verificaTotais();
    if (!totais.isEmpty())
        return {totais, QStringLiteral("grdParticipacao")};
    return {};
}

QString PerguntaNotaCobertura(const ContratoRsg &k)
{
    // A question for the caller, not a refusal; empty when the cover note date is valid.
    if (!k.campo(QStringLiteral("crsDataNotaCobertura")).toDate().isValid())
        return QStringLiteral("O campo \"Nota de cobertura\" não foi preenchido. Deseja preencher?");
    return {};
}

QString PerguntaFormalizacao(const ContratoRsg &k, const QDate &mes)
{
    const QDate inicio = k.campo(QStringLiteral("crsInicioVigenciaCobertura")).toDate();
    // Counts 180 days, not calendar months, from the start of cover to the month: a start 200 days
    // before mes with no formalization date asks the question.
    if (inicio.isValid() && inicio.daysTo(mes) >= 180 && !k.campo(QStringLiteral("crsFormalizacao")).toDate().isValid())
        return QStringLiteral("Já se passaram 6 ou mais meses desde a data de início de vigência e o campo \"Formalização "
                              "Contratual\" não foi preenchido. Deseja preencher?");
    return {};
}

namespace {
// Declared here so GravaContrato can call it inside its transaction.
void gravaPremios(db::Connection &c, const QString &empresa, const QDate &mes, const db::ParamList &chave, ContratoRsg &k);
}

int GravaContrato(db::Connection &c, const QString &empresa, const QDate &mes, ContratoRsg &k)
{
    // Ticks go into the matrix before the check, so verificaTotais sees the same selection the
    // lists hold.
    k.sincronizaMatriz();
    // A refusal throws before the transaction opens, so nothing is written.
    if (const Recusa r = VerificaContrato(c, empresa, mes, k))
        throw EQorError(r.mensagem);
    const EsquemaContrato &q = k.esquema();
    // Every write below, the matrix included, belongs to this transaction and commits together.
    db::Transaction t(c, db::TransactionMode::Immediate);
    const bool novo = k.crsID == 0;
    // A new contract gets its id inside the transaction, before any row is written with it.
    const int id = novo ? NovoCrsID(c, k.geracao, empresa, mes) : k.crsID;
    db::ParamList chave = chaveDoContrato(empresa, mes, id);

    // The key plus each column's value from campos; a column missing from campos binds an invalid
    // QVariant.
    db::ParamList linha = chave;
    QStringList nomes;
    for (const QString &col : ColunasContrato(k.geracao)) {
        nomes << col;
        linha << db::Param(col, k.campos.value(col));
    }
    if (novo) {
        LimpaCompanheiros(c, k.geracao, empresa, mes, id);
        // Names and placeholders come from the same list: columns crsNumero, moeCodigo give
        // "crsNumero, moeCodigo" and, after the template's leading ':', ":crsNumero, :moeCodigo".
        c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, %2) VALUES (:entCodigo, :mrfMesAno, :crsID, :%3)")
                      .arg(q.contratos, nomes.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", :"))),
                  linha);
    } else {
        // Pending removals run before the update and the rewrites below; they are cleared only
        // after the commit.
        for (const ExclusaoPendente &e : std::as_const(k.exclusoes))
            for (const AlvoExclusao &a : alvos(e, q)) {
                db::ParamList p = chave;
                p << a.params;
                c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(a.tabela, ondeAlvo(a)), p);
            }
        QStringList sets;
        for (const QString &n : nomes)
            sets << n + QStringLiteral(" = :") + n;
        c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(q.contratos, sets.join(QStringLiteral(", ")), kOndeContrato), linha);
    }

    // Each listed modality is deleted and reinserted with vdrValor 1 when ticked; modalities
    // absent from the list keep their rows.
    for (const ItemMarcado &m : std::as_const(k.modalidades)) {
        db::ParamList p = chave;
        p << db::Param(QStringLiteral("cmpID"), m.chave.toInt());
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND cmpID = :cmpID").arg(q.modalidades, kOndeContrato), p);
        if (m.marcado)
            c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES "
                                     "(:entCodigo, :mrfMesAno, :crsID, :cmpID, 1)")
                          .arg(q.modalidades),
                      p);
    }

    // The line or group table is wiped and the ticked entries reinserted; in a global contract
    // their retentions and percentage are written as null.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q.cobertura, kOndeContrato), chave);
    for (const RamoContrato &r : std::as_const(k.ramos)) {
        if (!r.marcado)
            continue;
        db::ParamList p = chave;
        const bool global = k.global();
        p << db::Param(QStringLiteral("retMin"), global ? QVariant() : r.retencaoMinima)
          << db::Param(QStringLiteral("retMax"), global ? QVariant() : r.retencaoMaxima);
        if (q.porRamo()) {
            const auto [gra, ram] = partesRamo(r.chave);
            p << db::Param(QStringLiteral("ramCodigo"), ram) << db::Param(QStringLiteral("graCodigo"), gra)
              << db::Param(QStringLiteral("perc"), global ? QVariant() : r.percentual);
            c.execute(QStringLiteral("INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo, "
                                     "crrsRetencaoMinima, crrsRetencaoMaxima, crrsPercentual) VALUES (:entCodigo, :mrfMesAno, :crsID, "
                                     ":ramCodigo, :graCodigo, :retMin, :retMax, :perc)"),
                      p);
        } else {
            p << db::Param(QStringLiteral("grrCodigo"), r.chave);
            c.execute(QStringLiteral("INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, crrsRetencaoMinima, "
                                     "crrsRetencaoMaxima, grrCodigo) VALUES (:entCodigo, :mrfMesAno, :crsID, :retMin, :retMax, "
                                     ":grrCodigo)"),
                      p);
        }
    }

    // The participants are rewritten whole: only ticked companies get a row.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q.participantes, kOndeContrato), chave);
    for (const ItemMarcado &m : std::as_const(k.participantes)) {
        if (!m.marcado)
            continue;
        db::ParamList p = chave;
        p << db::Param(QStringLiteral("rsgID"), m.chave.toInt());
        c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, rsgID) VALUES (:entCodigo, :mrfMesAno, :crsID, :rsgID)")
                      .arg(q.participantes),
                  p);
    }

    // Transfer rows are always deleted but reinserted only when crsTransferencia is set; the
    // origin is a contract of the same company and month.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q.transferencias, kOndeContrato), chave);
    if (k.campo(QStringLiteral("crsTransferencia")).toBool()) {
        for (const TransferenciaContrato &tr : std::as_const(k.transferencias)) {
            if (!tr.marcado)
                continue;
            db::ParamList p = chave;
            p << db::Param(QStringLiteral("origem"), tr.crsIDOrigem) << db::Param(QStringLiteral("premio"), tr.premio)
              << db::Param(QStringLiteral("sinistro"), tr.sinistro);
            c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem, "
                                     "trcPremio, trcSinistro) VALUES (:entCodigo, :mrfMesAno, :crsID, :entCodigo, :mrfMesAno, :origem, "
                                     ":premio, :sinistro)")
                          .arg(q.transferencias),
                      p);
        }
    }

    // Premiums are rewritten only in the per-line layout.
    if (q.porRamo())
        gravaPremios(c, empresa, mes, chave, k);

    // The matrix saves under the final id before the commit; k.crsID and exclusoes change only
    // after the commit, so a throw leaves them as they were.
    k.matriz.grava(c, empresa, mes, id);
    t.commit();
    k.crsID = id;
    k.exclusoes.clear();
    return id;
}

namespace {

// The premiums are rewritten as a whole; a new one is numbered above every
// premium of the month and every one the dialog already holds.
void gravaPremios(db::Connection &c, const QString &empresa, const QDate &mes, const db::ParamList &chave, ContratoRsg &k)
{
    // The contract's premiums are deleted first, so the month's MAX no longer sees their ids;
    // taking the max with the ids still held keeps them from being reused. Month max 12, held ids
    // 15 and two new premiums: the new ones get 16 and 17.
    c.execute(QStringLiteral("DELETE FROM ContratosResseguroPremios WHERE %1").arg(kOndeContrato), chave);
    int proximo = c.scalar(QStringLiteral("SELECT MAX(crpID) FROM ContratosResseguroPremios WHERE entCodigo = :entCodigo AND "
                                          "mrfMesAno = :mrfMesAno"),
                           chaveMes(empresa, mes))
                      .toInt();
    for (const PremioContrato &pr : std::as_const(k.premios))
        proximo = std::max(proximo, pr.crpID);
    for (PremioContrato &pr : k.premios) {
        if (pr.crpID == 0)
            pr.crpID = ++proximo;
        db::ParamList p = chave;
        p << db::Param(QStringLiteral("crpID"), pr.crpID) << db::Param(QStringLiteral("valor"), pr.valor)
          << db::Param(QStringLiteral("data"), pr.data.isValid() ? QVariant(pr.data) : QVariant())
          << db::Param(QStringLiteral("tppID"), pr.tppID);
        c.execute(QStringLiteral("INSERT INTO ContratosResseguroPremios (entCodigo, mrfMesAno, crsID, crpID, crpValor, crpData, tppID) "
                                 "VALUES (:entCodigo, :mrfMesAno, :crsID, :crpID, :valor, :data, :tppID)"),
                  p);
    }
}

} // namespace

} // namespace qor::resseguro
