/*
 * Prints one reinsurance contract. The constructor reads the contract row for the generation's
 * tables and turns it into label and value pairs in m_linhas. It then fills in-memory sources for
 * the body, retentions, premiums, transfers and participations. Finally it lays out bands that
 * print each source as a subdetail of one detail record, m_registro. ContratosDoMes supplies the
 * contracts a caller can pick for the same generation. The helpers at the top render null values
 * as empty text, so missing data prints blank instead of a zero or a date.
 */
#include "quadros/reinsurance/RptContratosResseguro.h"

#include "framework/Global.h"
#include "quadros/reinsurance/CadContratosRsg.h"

#include <QSet>

namespace qor {

namespace {

// A null date prints nothing; otherwise it prints as dd/MM/yyyy.
QString dataContrato(const QVariant &v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString valorContrato(const QVariant &v) { return v.isNull() ? QString() : FormataValor(v.toDouble(), QStringLiteral(",#0.00")); }
// Formats like valorContrato and appends '%'; a null value prints nothing.
QString percentualContrato(const QVariant &v) { return v.isNull() ? QString() : valorContrato(v) + QLatin1Char('%'); }
// Ticked unless the value is null, blank, "0" or "false" (trimmed and case-insensitive). So "1"
// and "S" are ticked and " False " is not.
bool marcadoContrato(const QVariant &v)
{
    const QString s = v.toString().trimmed().toLower();
    return !v.isNull() && !s.isEmpty() && s != QLatin1String("0") && s != QLatin1String("false");
}
// Ticked values print a lower-case "x".
QString marcaContrato(const QVariant &v) { return marcadoContrato(v) ? QStringLiteral("x") : QString(); }
// A percentage as typed; nothing when it was not typed.
QString taxaContrato(const QVariant &v) { return v.isNull() ? QString() : v.toString() + QLatin1Char('%'); }
// The body's section headings print bold; a field left empty does not.
bool tituloContrato(const QString &rotulo)
{
    // Matches exactly, so the four-space-indented sub-rows never print bold. The two "finalizado"
    // rows have empty values and print bold like headings.
    static const QSet<QString> titulos = {QStringLiteral("Tipo de resseguro:"), QStringLiteral("Amplitude de Cobertura:"),
                                          QStringLiteral("Datas:"), QStringLiteral("Cláusulas:"),
                                          QStringLiteral("Comissão de resseguro:"), QStringLiteral("Corretagem:"),
                                          QStringLiteral("Contrato finalizado"), QStringLiteral("Contrato não finalizado")};
    return titulos.contains(rotulo);
}

} // namespace

// Returns (crsID, crsNumero) pairs of the month from the generation's contract table, ordered by
// number.
QList<QPair<int, QString>> ContratosDoMes(db::Connection &c, const QString &empresa, const QDate &mes, resseguro::Geracao g)
{
    QList<QPair<int, QString>> l;
    for (const auto &r : c.select(QStringLiteral("SELECT crsID, crsNumero FROM %1 WHERE entCodigo = :entCodigo AND "
                                                 "mrfMesAno = :mrfMesAno ORDER BY crsNumero")
                                      .arg(resseguro::Esquema(g).contratos),
                                  {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes)})
                             .rows)
        l.append({r.value(0).toInt(), r.value(1).toString()});
    return l;
}

TRptContratosResseguro::TRptContratosResseguro(const QString &empresa, const QDate &mes, int crsID, db::Connection *conexao,
                                               resseguro::Geracao g)
    : TfrmRelat(conexao)
{
    // The schema names the tables for generation g. porRamo picks between line and group wording,
    // queries and sections throughout.
    const resseguro::EsquemaContrato &q = resseguro::Esquema(g);
    const bool porRamo = q.porRamo();
    // What the two generations name "ramo" and "Grupo".
    const QString cobertos = porRamo ? QStringLiteral("Ramos Cobertos:") : QStringLiteral("Grupos Cobertos:");
    const QString porCobertura = porRamo ? QStringLiteral("Cobertura por ramo") : QStringLiteral("Cobertura por Grupo");
    const QString informada = porRamo ? QStringLiteral("(informada para cada ramo)") : QStringLiteral("(informada para cada Grupo)");
    // For group contracts the lambda returns an empty pair, which the removeAll after the body
    // list deletes.
    auto soPorRamo = [porRamo](QPair<QString, QString> linha) { return porRamo ? linha : QPair<QString, QString>(); };
    setTitulo(QStringLiteral("Contratos de Resseguros"));
    AbreEntidade(empresa, mes);
    db::Connection &c = *this->conexao();
    // One parameter list serves every query below; each query uses only the names it needs.
    const db::ParamList p{db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                          db::Param(QStringLiteral("crsID"), crsID)};
    // The INNER join with Entidades requires the company's registration for the month, so without
    // it r is empty. The lookups are LEFT-joined, so a missing type or broker prints blank.
    const db::Rows r = c.select(
        QStringLiteral("SELECT C.*, TC.tcrNome, TR.crcrNome, TP.tpcNome, B.rssNome AS corretora FROM ((((%1 C "
                       "LEFT JOIN TiposCoberturaResseguro TC ON C.tcrID = TC.tcrID) LEFT JOIN TiposClausulaReintegracao TR ON "
                       "C.crcrID = TR.crcrID) LEFT JOIN TiposPrestacaoContas TP ON C.tpcID = TP.tpcID) LEFT JOIN RessegZorpa B ON "
                       "B.rssID = C.brkId) INNER JOIN Entidades E ON (C.entCodigo = E.entCodigo AND C.mrfMesAno = E.mrfMesAno) "
                       "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno AND C.crsID = :crsID")
            .arg(q.contratos),
        p);
    QString numero;
    bool global = false, transferencia = false;
    // The body, retentions, premiums and transfers all depend on the row being found. Without it
    // the number stays empty and global and transferencia stay false.
    if (!r.isEmpty()) {
        auto v = [&](const char *col) { return r.value(0, QLatin1String(col)); };
        numero = v("crsNumero").toString();
        // "G" in crsRamosCobertura selects global coverage. It changes the covered-lines text, the
        // retention rows and the participation columns.
        global = v("crsRamosCobertura").toString() == QLatin1String("G");
        transferencia = marcadoContrato(v("crsTransferencia"));
        // Only "C" prints as Contrato; any other value prints Facultativo, and "Valor ressegurado
        // total" prints N/A only for Contrato.
        const bool contrato = v("crsOperacao").toString() == QLatin1String("C");
        const bool pais = marcadoContrato(v("crsAmbitoCoberturaPais")), exterior = marcadoContrato(v("crsAmbitoCoberturaExterior"));
        // Both scopes ticked print "País e Exterior"; neither prints "(não informado)".
        const QString ambito = pais && exterior ? QStringLiteral("País e Exterior")
            : pais                              ? QStringLiteral("País")
            : exterior                          ? QStringLiteral("Exterior")
                                                : QStringLiteral("(não informado)");
        // The contract's modalities, in field order, ticked or not.
        QList<QPair<QString, bool>> modalidades;
        // Lists the modalities table's field definitions in bib_DefCampos that have a non-zero
        // cmpSuperNormal, in field order, LEFT-joined to this contract's values. A modality with
        // no stored value is unticked. The table name fills both the join and the tabNome literal.
        for (const auto &m : c.select(QStringLiteral("SELECT B.cmpTitulo, S.vdrValor FROM bib_DefCampos B LEFT JOIN %1 S "
                                                     "ON (S.cmpID = B.cmpID AND S.entCodigo = :entCodigo AND S.mrfMesAno = :mrfMesAno "
                                                     "AND S.crsID = :crsID) WHERE B.tabNome = '%1' AND "
                                                     "B.cmpSuperNormal <> 0 ORDER BY B.cmpNumero")
                                          .arg(q.modalidades),
                                      p)
                                 .rows)
            modalidades.append({m.value(0).toString(), m.value(1).toInt() == 1});
        // Positional lookup: indexes 0 and 1 gate "Cessão proporcional", and index 5 gates "Stop
        // Loss". An index beyond the list counts as unticked, so those rows print N/A.
        auto temModalidade = [&](int n) { return n < modalidades.size() && modalidades[n].second; };
        const QString moeda = v("moeCodigo").toString();
        // Pairs with an empty value and a heading label (see tituloContrato) print as bold section
        // titles.
        m_linhas = {
            {QStringLiteral("Operação:"), contrato ? QStringLiteral("Contrato") : QStringLiteral("Facultativo")},
            {QStringLiteral("Âmbito:"), ambito},
            {QStringLiteral("Moeda:"), moeda},
            {QStringLiteral("Participações Fixas"), marcaContrato(v("crsPartFixa"))},
            {QStringLiteral("Letra de Risco de Seguros"), marcadoContrato(v("crsLRS")) ? QStringLiteral("X") : QString()},
            {QStringLiteral("Tipo de resseguro:"), QString()},
        };
        // Each modality is indented by four spaces, so tituloContrato does not match it and it
        // prints plain under "Tipo de resseguro:".
        for (const auto &m : std::as_const(modalidades))
            m_linhas.append({QStringLiteral("    ") + m.first, m.second ? QStringLiteral("x") : QString()});
        // Retention minimum and maximum print as values only for global coverage. Otherwise they
        // point to the per-line or per-group retention section.
        m_linhas += QList<QPair<QString, QString>>{
            {QStringLiteral("Amplitude de Cobertura:"), QString()},
            {QStringLiteral("Valor ressegurado total:"), contrato ? QStringLiteral("N/A") : valorContrato(v("crsValorRessegurado"))},
            {QStringLiteral("Limite de indenização:"), valorContrato(v("crsLimiteIndenizacao"))},
            {QStringLiteral("Prêmio estimado:"), valorContrato(v("crsPremioEstimado"))},
            {cobertos, global ? QStringLiteral("Cobertura global da carteira") : porCobertura},
            {QStringLiteral("Retenção mínima:"), global ? valorContrato(v("crsRetencaoMinima")) : informada},
            {QStringLiteral("Retenção máxima:"), global ? valorContrato(v("crsRetencaoMaxima")) : informada},
            {QStringLiteral("Cessão proporcional:"),
             temModalidade(0) || temModalidade(1) ? taxaContrato(v("crsCessaoProp")) : QStringLiteral("N/A")},
            {QStringLiteral("Stop Loss:"), temModalidade(5) ? taxaContrato(v("crsStopLoss")) : QStringLiteral("N/A")},
            {QStringLiteral("Base indenitária:"), v("tcrNome").toString()},
            {QStringLiteral("Datas:"), QString()},
            {QStringLiteral("Início de Vigência:"), dataContrato(v("crsInicioVigenciaCobertura"))},
            {QStringLiteral("Modificação Contratual:"), dataContrato(v("crsDataModificacao"))},
            {QStringLiteral("Término de Vigência:"), dataContrato(v("crsFimVigenciaCobertura"))},
            {QStringLiteral("Cancelamento:"), dataContrato(v("crsCancelVigenciaCobertura"))},
            {QStringLiteral("Nota de Cobertura:"), dataContrato(v("crsDataNotaCobertura"))},
            soPorRamo({QStringLiteral("Vigência média das apólices:"), v("crsVigenciaMediaApolices").toString()}),
            {QStringLiteral("Formalização Contratual:"), dataContrato(v("crsFormalizacao"))},
            {marcadoContrato(v("crsFinalizado")) ? QStringLiteral("Contrato finalizado") : QStringLiteral("Contrato não finalizado"), QString()},
            {QStringLiteral("Cláusulas:"), QString()},
            {QStringLiteral("    Arbitragem"), marcaContrato(v("crsClausulaArbitragem"))},
            {QStringLiteral("    Adiantamento de sinistro"), marcaContrato(v("crsClausulaAdiantamento"))},
            {QStringLiteral("    Participação nos lucros"), marcaContrato(v("crsParticipacaoLucros"))},
            {QStringLiteral("    Intermediação"), marcaContrato(v("crsClausulaIntermediacao"))},
            {QStringLiteral("Cláusula de reintegração:"), v("crcrNome").toString()},
            {QStringLiteral("Número de reintegrações:"), v("crsNumIntegracoes").toString()},
            {QStringLiteral("Prazo para prestação de contas:"), v("tpcNome").toString()},
            {QStringLiteral("Comissão de resseguro:"), QString()},
            {QStringLiteral("    Mínima:"), percentualContrato(v("crsComissaoRessegMin"))},
            {QStringLiteral("    Máxima:"), percentualContrato(v("crsComissaoRessegMax"))},
            {QStringLiteral("Corretagem:"), QString()},
            {QStringLiteral("    Corretora:"), v("corretora").toString()},
            {QStringLiteral("    Comissão mínima:"), percentualContrato(v("crsComissaoCorretagemMin"))},
            {QStringLiteral("    Comissão máxima:"), percentualContrato(v("crsComissaoCorretagemMax"))},
            soPorRamo({QStringLiteral("Comissão provisóaria (contratos proporcionais):"), valorContrato(v("crsComissProv"))}),
            {QStringLiteral("Justificativa das Participações:"), v("crsJustificativa").toString()},
            soPorRamo({QStringLiteral("Prêmio Mínimo:"), valorContrato(v("crsPremioMinimo"))}),
            soPorRamo({QStringLiteral("Data:"), dataContrato(v("crsDataPremMin"))}),
        };
        // Drops the pairs that soPorRamo blanked for group contracts; every other pair has a label
        // and survives.
        m_linhas.removeAll(QPair<QString, QString>());
    }
    // The body has two fields, and each pair of m_linhas becomes one row in order.
    m_corpo.setFields({QStringLiteral("rotulo"), QStringLiteral("valor")}, {true, true});
    for (const auto &l : std::as_const(m_linhas))
        m_corpo.addRow({l.first, l.second});

    // The group generation leaves "perc" empty and does not print it.
    m_retencoes.setFields({QStringLiteral("RamNome"), QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("perc")});
    m_premios.setFields({QStringLiteral("tipo"), QStringLiteral("valor"), QStringLiteral("data")});
    m_transferencias.setFields({QStringLiteral("crsNumero"), QStringLiteral("premio"), QStringLiteral("sinistro")});
    // The first participation column is the participant's name, titled by coverage: global, per
    // line or per group.
    QStringList colunas{QStringLiteral("rsgNome")},
        titulos{global    ? QStringLiteral("Resseguradora:")
                : porRamo ? QStringLiteral("Resseguradora \\ Ramos de Seguro")
                          : QStringLiteral("Companhias \\ Grupo de Resseguro")};
    QList<QPair<QString, QString>> ramos; // "gra;ram" (by group: grrCodigo) and caption
    if (!r.isEmpty()) {
        // Line: group code, line code, name; group: code, code, name.
        const QString sqlRetencoes =
            porRamo ? QStringLiteral("SELECT R.graCodigo, R.ramCodigo, R.ramNome, X.crrsRetencaoMinima, X.crrsRetencaoMaxima, "
                                     "X.crrsPercentual FROM ContratosResseguroRamosSeguros X, RamosSeguros R WHERE "
                                     "X.entCodigo = :entCodigo AND X.mrfMesAno = :mrfMesAno AND X.crsID = :crsID AND "
                                     "X.ramCodigo = R.ramCodigo AND X.graCodigo = R.graCodigo ORDER BY R.ramNome")
                    : QStringLiteral("SELECT X.grrCodigo, X.grrCodigo, R.grrNome, X.crrsRetencaoMinima, X.crrsRetencaoMaxima FROM "
                                     "ContratosResseguroGruposR X LEFT JOIN GruposResseguros R ON R.grrCodigo = X.grrCodigo WHERE "
                                     "X.entCodigo = :entCodigo AND X.mrfMesAno = :mrfMesAno AND X.crsID = :crsID ORDER BY X.grrCodigo");
        // ramos is deduplicated by key. A line uses "gra;ram" (e.g. "01;0114") and a group uses
        // its grrCodigo. Join duplicates, such as a line with several RamosSeguros rows, are
        // skipped, so each key gets one retention row and one participation column.
        for (const auto &x : c.select(sqlRetencoes, p).rows) {
            const QString chave = porRamo ? x.value(0).toString() + QLatin1Char(';') + x.value(1).toString() : x.value(0).toString();
            if (std::any_of(ramos.begin(), ramos.end(), [&](const auto &k) { return k.first == chave; }))
                continue;
            if (porRamo) {
                // The column caption shows the codes "gra - ram", while the retention row shows
                // the group code and the line name.
                ramos.append({chave, x.value(0).toString() + QStringLiteral(" - ") + x.value(1).toString()});
                m_retencoes.addRow({x.value(0).toString() + QStringLiteral(" - ") + x.value(2).toString(), valorContrato(x.value(3)),
                                    valorContrato(x.value(4)), valorContrato(x.value(5))});
            } else {
                // For a group, the caption is the code and the retention row shows its name, empty
                // when GruposResseguros lacks it. No percentage is printed.
                ramos.append({chave, chave});
                m_retencoes.addRow({x.value(2).toString(), valorContrato(x.value(3)), valorContrato(x.value(4)), QString()});
            }
        }
        // Premiums are read only for the line generation; the group generation drops their
        // section.
        if (porRamo)
            for (const auto &x : c.select(QStringLiteral("SELECT T.tppDescricao, P.crpValor, P.crpData FROM ContratosResseguroPremios P "
                                                     "LEFT JOIN TiposPremios T ON T.tppID = P.tppID WHERE P.entCodigo = :entCodigo AND "
                                                     "P.mrfMesAno = :mrfMesAno AND P.crsID = :crsID ORDER BY P.crpData, P.crpID"),
                                      p)
                                 .rows)
                m_premios.addRow({x.value(0), valorContrato(x.value(1)), dataContrato(x.value(2))});
        // Transfers are read only when the contract is ticked for them. Each origin contract is
        // found by origin company, month and id in the same contract table.
        if (transferencia)
            for (const auto &x : c.select(QStringLiteral("SELECT C.crsNumero, T.trcPremio, T.trcSinistro FROM %1 T, "
                                                         "%2 C WHERE T.entCodigo = :entCodigo AND T.mrfMesAno = :mrfMesAno "
                                                         "AND T.crsID = :crsID AND C.entCodigo = T.entCodigoOrigem AND C.mrfMesAno = "
                                                         "T.mrfMesAnoOrigem AND C.crsID = T.crsIDOrigem ORDER BY C.crsNumero")
                                              .arg(q.transferencias, q.contratos),
                                          p)
                                     .rows)
                m_transferencias.addRow({x.value(0), valorContrato(x.value(1)), valorContrato(x.value(2))});
    }
    // Participations: one row per participant, one column per covered line
    // (global coverage: the single share).
    if (global) {
        // Global coverage uses a single share column, P0.
        colunas << QStringLiteral("P0");
        titulos << QStringLiteral("Participação:");
    } else {
        // Columns ID_0, ID_1, … follow ramos in order, so a share's column is its index in ramos
        // plus one.
        for (int i = 0; i < ramos.size(); ++i) {
            colunas << QStringLiteral("ID_%1").arg(i);
            titulos << ramos[i].second;
        }
    }
    m_participacao.setFields(colunas);
    if (!r.isEmpty()) {
        // Participations are LEFT-joined, so every participant lists even without shares. For
        // groups, a NULL second code keeps the share in column 4 for both generations.
        const db::Rows parts = c.select(QStringLiteral("SELECT CR.rsgID, Z.rssNome, %1, P.rrsParticipacao FROM "
                                                       "(%2 CR LEFT JOIN RessegZorpa Z ON Z.rssID = CR.rsgID) "
                                                       "LEFT JOIN %3 P ON (P.entCodigo = CR.entCodigo AND "
                                                       "P.mrfMesAno = CR.mrfMesAno AND P.crsID = CR.crsID AND P.rsgID = CR.rsgID) WHERE "
                                                       "CR.entCodigo = :entCodigo AND CR.mrfMesAno = :mrfMesAno AND CR.crsID = :crsID "
                                                       "ORDER BY Z.rssNome, CR.rsgID")
                                            .arg(porRamo ? QStringLiteral("P.graCodigo, P.ramCodigo") : QStringLiteral("P.grrCodigo, NULL"),
                                                 q.participantes, resseguro::TabelaParticipacoes(g)),
                                        p);
        // ordem keeps the first-seen order of the query (by name, then id), since QHash has no
        // order.
        QList<int> ordem;
        QHash<int, QVariantList> linhas;
        for (const auto &x : parts.rows) {
            const int id = x.value(0).toInt();
            // A new participant starts as its name followed by one empty string per share column,
            // so every row has as many values as colunas.
            if (!linhas.contains(id)) {
                ordem << id;
                QVariantList l{x.value(1)};
                for (int i = 1; i < colunas.size(); ++i)
                    l << QString();
                linhas[id] = l;
            }
            // A participant with no share only gets its row of blanks.
            if (x.value(4).isNull())
                continue;
            // With global coverage every share goes to column 1, and the last one read wins.
            // Otherwise the share's key is matched against ramos. A share for a key not in ramos
            // leaves col at -1 and is dropped.
            int col = -1;
            if (global)
                col = 1;
            else
                for (int i = 0; i < ramos.size(); ++i)
                    if (ramos[i].first
                        == (porRamo ? x.value(2).toString() + QLatin1Char(';') + x.value(3).toString() : x.value(2).toString()))
                        col = i + 1;
            if (col > 0)
                linhas[id][col] = valorContrato(x.value(4));
        }
        // Rows are added in ordem, not in hash order.
        for (int id : std::as_const(ordem))
            m_participacao.addRow(linhas[id]);
    }

    // Layout.
    const double w = qrBasico.usableWidth();
    // A header child band prints the contract number, or nothing when it was not found.
    report::Band *cod = qrBasico.addChild(qrbHeader, QStringLiteral("ChildBand1"), 20);
    cod->addLabel(QStringLiteral("lblCodigo"), 0, 3, QStringLiteral("Código do contrato:"))->setBold(true);
    cod->addLabel(QStringLiteral("txtCodigo"), 140, 3, numero);

    // m_registro has one row only when the contract was found. Every section below hangs as a
    // subdetail from its single detail band.
    m_registro.setFields({QStringLiteral("crsID")});
    if (!r.isEmpty())
        m_registro.addRow({crsID});
    qrBasico.dataSource = &m_registro;
    qrBasico.printIfEmpty = false;
    report::Band *registro = qrBasico.addBand(report::BandType::Detail, QStringLiteral("qrbDetalhe"), 0);
    // The body splits the usable width in halves. The value side wraps and stretches for long
    // texts such as the justification.
    report::Band *det = qrBasico.addSubDetail(QStringLiteral("sdCorpo"), registro, &m_corpo, 14);
    report::DataText *rot = det->addDataText(QStringLiteral("txtRotulo"), 0, 0, w * 0.5, 13, &m_corpo, QStringLiteral("rotulo"));
    report::DataText *val = det->addDataText(QStringLiteral("txtValor"), w * 0.5, 0, w * 0.5, 13, &m_corpo, QStringLiteral("valor"));
    val->wordWrap = true;
    val->autoStretch = true;
    // The field index is looked up once for the beforePrint lambda.
    const int colRotulo = m_corpo.fieldIndex(QStringLiteral("rotulo"));
    // The section headings print bold.
    det->beforePrint = [this, rot, colRotulo](report::Band &, bool &) {
        // The same text object prints every body row, so bold is set on or off for each row from
        // the current row's label.
        rot->setBold(tituloContrato(m_corpo.value(colRotulo).toString()));
    };

    // Describes one tabular section: an object-name suffix, a heading, the source, and column
    // titles that pair by index with field names.
    struct Secao {
        const char *nome;
        QString titulo;
        report::MemoryDataSource *fonte;
        QStringList titulos, campos;
    };
    // Order matters: index 1 must stay the premiums section, because the removeAt below drops it
    // by position.
    QList<Secao> secoes = {
        porRamo ? Secao{"Retencoes", QString(), &m_retencoes,
                        {QStringLiteral("Ramo de Seguro:"), QStringLiteral("Retenção Mínima:"), QStringLiteral("Retenção Máxima:"),
                         QStringLiteral("Percentual:")},
                        {QStringLiteral("RamNome"), QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("perc")}}
                : Secao{"Retencoes", QString(), &m_retencoes,
                        {QStringLiteral("Grupo:"), QStringLiteral("Retenção Mínima:"), QStringLiteral("Retenção Máxima:")},
                        {QStringLiteral("RamNome"), QStringLiteral("min"), QStringLiteral("max")}},
        {"Premios", QStringLiteral("Prêmios"), &m_premios, {QStringLiteral("Tipo:"), QStringLiteral("Valor:"), QStringLiteral("Data:")},
         {QStringLiteral("tipo"), QStringLiteral("valor"), QStringLiteral("data")}},
        {"Participacao", QStringLiteral("Participação"), &m_participacao, titulos, colunas},
        {"Transferencias", QStringLiteral("Transferências de outros contratos:"), &m_transferencias,
         {QStringLiteral("Contrato de origem:"), QStringLiteral("Carteira de prêmios:"), QStringLiteral("Carteira de sinistros:")},
         {QStringLiteral("crsNumero"), QStringLiteral("premio"), QStringLiteral("sinistro")}},
    };
    if (!porRamo)
        secoes.removeAt(1); // a group contract has no premiums
    for (const Secao &s : secoes) {
        const QString nome = QLatin1String(s.nome);
        // Each section is a subdetail of the same detail record. Its header is a 36-high child
        // band, with the title at y 4 and the column titles at y 20.
        report::Band *sd = qrBasico.addSubDetail(QStringLiteral("sd") + nome, registro, s.fonte, 14);
        report::Band *cab = qrBasico.addBand(report::BandType::Child, QStringLiteral("cab") + nome, 36);
        cab->addLabel(QStringLiteral("lblTitulo") + nome, 0, 4, s.titulo)->setBold(true);
        // Columns share the width equally. With w 540 and four titles, each column is 135 wide,
        // with text boxes of 131 and a 4-point gap.
        const double largura = w / s.titulos.size();
        for (int i = 0; i < s.titulos.size(); ++i) {
            report::Label *l = cab->addLabel(QStringLiteral("lblCol%1").arg(i) + nome, largura * i, 20, s.titulos.at(i));
            l->setBold(true);
            report::DataText *t = sd->addDataText(QStringLiteral("txtCol%1").arg(i) + nome, largura * i, 0, largura - 4, 13, s.fonte,
                                                  s.campos.at(i));
            // The first column is left-aligned and the value columns are right-aligned.
            if (i > 0)
                t->setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        sd->header = cab;
        // The per-line participation prints its heading even without rows.
        sd->printIfEmpty = nome == QLatin1String("Participacao") && !global && !r.isEmpty();
    }
    // Closes the layout with a 10-high page footer band.
    qrBasico.addBand(report::BandType::PageFooter, QStringLiteral("qrbRodape"), 10);
}

} // namespace qor
