/*
 * Builds the LRS registration report for one risk note. A joined query turns the note into
 * label/value rows. Further queries fill its other lines of business, its counterparties and, when
 * quadro 437 is in force for the month, two catalogue value lists. A master source m_registro
 * holds one row with the note id, and every list hangs off it as a sub-detail; with no master row
 * and printIfEmpty off, nothing prints. RiscosLRS lists the month's notes so that one id can be
 * chosen.
 */
#include "registration/RptCadastroLRS.h"

#include "framework/Global.h"
#include "platform/report/Format.h"

namespace qor {

namespace {

// Null, empty, "0" or "false" (any case, surrounding spaces trimmed) print Não. Any other text,
// such as "1", "-1" or "True", prints Sim.
QString simNaoDe(const QVariant &v)
{
    const QString s = v.toString().trimmed().toLower();
    const bool sim = !v.isNull() && s != QLatin1String("0") && s != QLatin1String("false") && !s.isEmpty();
    return sim ? QStringLiteral("Sim") : QStringLiteral("Não");
}
// A null date prints as an empty string instead of being converted.
QString textoData(const QVariant &v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
// A null amount stays blank instead of printing 0.00. Other values use FormataValor with the
// ",#0.00" pattern.
QString textoValor(const QVariant &v) { return v.isNull() ? QString() : FormataValor(v.toDouble(), QStringLiteral(",#0.00")); }

} // namespace

// Returns (infid, code) pairs for the company and month, ordered by code. The list is empty when
// the month has no notes.
QList<QPair<int, QString>> RiscosLRS(db::Connection &c, const QString &empresa, const QDate &mes)
{
    QList<QPair<int, QString>> l;
    for (const auto &r : c.select(QStringLiteral("SELECT infid, InfCodigoLRS FROM InformacoesLRS WHERE entCodigo = :e "
                                                 "AND mrfMesAno = :m ORDER BY InfCodigoLRS"),
                                  {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes)})
                             .rows)
        l.append({r.value(0).toInt(), r.value(1).toString()});
    return l;
}

// infID selects the note. If the main query finds no row, every source stays empty and temDados()
// returns false.
TRptCadastroLRS::TRptCadastroLRS(const QString &empresa, const QDate &mes, int infID, db::Connection *conexao)
    : TfrmRelat(conexao)
{
    setTitulo(QStringLiteral("Cadastro de LRS"));
    AbreEntidade(empresa, mes);
    db::Connection &c = *this->conexao();
    // These parameters are shared by every query below. p.at(1) is the month alone, which the
    // quadro vigency count uses.
    const db::ParamList p{db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                          db::Param(QStringLiteral("i"), db::FieldType::Integer, infID)};

    // The risk note, each value as it prints.
    struct Linha {
        const char *rotulo;
        QString valor;
        bool abaixo; // the text goes on a line of its own below its label
    };
    QList<Linha> linhas;
    QString codigo;
    // The LEFT JOINs keep the note even when its contract type, group, branch or currency has no
    // match; those names then print empty. The branch join must match both the branch code and the
    // group code.
    const db::Rows r = c.select(
        QStringLiteral("SELECT C.*, T.TiposConTranNome, G.graNome, R.ramNome, M.moeSimbolo FROM (((InformacoesLRS C "
                       "LEFT JOIN TiposContratoTransferencia T ON T.TiposConTranID = C.TiposConTranID) "
                       "LEFT JOIN GruposRamos G ON G.graCodigo = C.Gracodigo) "
                       "LEFT JOIN RamosSeguros R ON (R.ramCodigo = C.Ramcodigo AND R.graCodigo = C.Gracodigo)) "
                       "LEFT JOIN Moedas M ON M.moeCodigo = C.moeCodigo "
                       "WHERE C.entCodigo = :e AND C.mrfMesAno = :m AND C.InfId = :i ORDER BY C.InfCodigoLRS"),
        p);
    // The detail band reads these three fields back: rotulo and valor as the printed texts, and
    // abaixo by its index inside beforePrint.
    m_principal.setFields({QStringLiteral("rotulo"), QStringLiteral("valor"), QStringLiteral("abaixo")}, {true, true, false});
    // Only row 0 is read, because the InfId filter narrows the result to the chosen note.
    if (!r.isEmpty()) {
        // Looks up a column of row 0 by name.
        auto v = [&](const char *col) { return r.value(0, QLatin1String(col)); };
        codigo = v("InfCodigoLRS").toString();
        // The list order is the print order. A true third member sends a long free text (risk
        // indication, guaranteed return, changes, related parties, other updates) to a full-width
        // line under its label.
        linhas = {
            {"CNPJ da LRS:", v("InfCNPJLRS").toString(), false},
            {"Moeda do valor emitido:", v("moeSimbolo").toString(), false},
            {"Data de emissão da LRS:", textoData(v("InfDataEmisLRS")), false},
            {"Data de início de vigência dos riscos cobertos:", textoData(v("InfDataIniVig")), false},
            {"Data de fim de vigência dos riscos cobertos:", textoData(v("InfDataFimVig")), false},
            {"Data limite para extinção das obrigações do contrato:", textoData(v("InfDataLim")), false},
            {"Operação possui agente fiduciário:", simNaoDe(v("InfOperagenFid")), false},
            {"Grupo Principal:", v("graNome").toString(), false},
            {"CNPJ do agente fiduciário:", v("InfCNPJAgenFid").toString(), false},
            {"Ramo principal da operação:", v("ramNome").toString(), false},
            {"Nome do agente fiduciário:", v("InfNomeAgenFid").toString(), false},
            {"Indicação dos riscos cedidos cobertos pelo contrato:", v("IndRiscosCedidos").toString(), true},
            {"Rentabilidade Garantida:", simNaoDe(v("IndRenGar")), false},
            {"Indicação da Rentabilidade Garantida:", v("IndIndRenGaran").toString(), true},
            {"Indicação das alterações:", v("IndIndAlteracoes").toString(), true},
            {"Operação envolve partes relacionadas:", simNaoDe(v("IndOperParRel")), false},
            {"Indicação das Partes Relacionadas:", v("IndIndOperParRel").toString(), true},
            {"Tipo de contrato de transferência de risco da contraparte para a SSPE:", v("TiposConTranNome").toString(), false},
            {"Contrato de transferência de risco da contraparte para a SSPE:", v("IndContTranRisContSSPE").toString(), false},
            {"Escritura da emissão da LRS:", v("IndEscEmisLRS").toString(), false},
            {"Plano de negócios da SSPE atualizado contendo as operações da nova operação de securitização:",
             v("IndPlanNeg").toString(), false},
            {"Lista dos investidores adquirentes da LRS:", v("IndLisNomInAdi").toString(), false},
            {"Outras alterações/atualizações:", v("IndOutAltAtu").toString(), true},
            {"Encerramento da LRS / Liquidação de todas obrigações:", simNaoDe(v("IndEncLiq")), false},
            {"Data de encerramento:", textoData(v("InfDataEnc")), false},
        };
        // The labels are UTF-8 literals and are converted when added.
        for (const Linha &l : linhas)
            m_principal.addRow({QString::fromUtf8(l.rotulo), l.valor, l.abaixo});
    }

    m_ramos.setFields({QStringLiteral("graNome"), QStringLiteral("RamNome")});
    m_contrapartes.setFields({QStringLiteral("TipoContLRSNome"), QStringLiteral("InfContNome"), QStringLiteral("InfContLRSCNPJ"),
                              QStringLiteral("InfContLRSPrem")});
    m_informacoes.setFields({QStringLiteral("cmpTitulo"), QStringLiteral("vdrValor")});
    m_atualizacoes.setFields({QStringLiteral("cmpTitulo"), QStringLiteral("vdrValor")});
    // The sections are filled only when the note exists, so a missing note leaves them empty as
    // well.
    if (!r.isEmpty()) {
        // Each row is added group first to match the field order set above (graNome, RamNome),
        // although the query selects the branch first.
        for (const auto &x : c.select(QStringLiteral("SELECT RamosSeguros.ramNome AS RamNome, GruposRamos.graNome FROM "
                                                     "(IndicacaoGrupoRamoLRS I INNER JOIN RamosSeguros ON (RamosSeguros.ramCodigo = "
                                                     "I.Ramcodigo AND RamosSeguros.graCodigo = I.Gracodigo)) INNER JOIN GruposRamos "
                                                     "ON GruposRamos.graCodigo = I.Gracodigo WHERE I.Entcodigo = :e "
                                                     "AND I.Mrfmesano = :m AND I.InfId = :i ORDER BY RamosSeguros.ramNome"),
                                      p)
                                 .rows)
            m_ramos.addRow({x.value(1), x.value(0)});
        // Counterparties come in the order of InfContId, and the premium goes through textoValor,
        // so a null premium prints blank.
        for (const auto &x : c.select(QStringLiteral("SELECT T.TipoContLRSNome, I.InfContNome, I.InfContLRSCNPJ, I.InfContLRSPrem "
                                                     "FROM InformacoesContraparte I INNER JOIN TipoContraparteLRS T ON "
                                                     "T.TipoContLRSId = I.TipoContLRSId WHERE I.Entcodigo = :e AND I.Mrfmesano = :m "
                                                     "AND I.InfId = :i ORDER BY I.InfContId"),
                                      p)
                                 .rows)
            m_contrapartes.addRow({x.value(0), x.value(1), x.value(2), textoValor(x.value(3))});
        // The catalogue fields of quadro 437 in force, with the stored values.
        const bool emVigor = c.scalar(QStringLiteral("SELECT COUNT(*) FROM QuadrosMercado WHERE quaID = 437 "
                                                     "AND quaInicioVigencia <= :m AND quaFimVigencia >= :m"),
                                      {p.at(1)})
                                 .toInt()
            > 0;
        // Both passes use one template in which %1 names the value table and fills the tabNome
        // filter. The LEFT JOIN lists every catalogue field in force for the month even when no
        // value is stored; such a field prints with a blank value.
        if (emVigor)
            for (auto [tabela, fonte] : {std::pair{QStringLiteral("ValoresInformacoesLRS"), &m_informacoes},
                                         std::pair{QStringLiteral("ValoresAtuaMovLRS"), &m_atualizacoes}})
                for (const auto &x : c.select(QStringLiteral("SELECT b.cmpTitulo, v.vdrValor FROM (bib_DefCampos b INNER JOIN "
                                                             "VigenciaCampos g ON g.cmpID = b.cmpID) LEFT JOIN %1 v ON "
                                                             "(v.cmpid = b.cmpID AND v.Entcodigo = :e AND v.Mrfmesano = :m "
                                                             "AND v.InfId = :i) WHERE b.quaID = 437 AND b.tabNome = '%1' "
                                                             "AND g.vgcInicioVigencia <= :m AND g.vgcFimVigencia >= :m "
                                                             "ORDER BY g.cmpNumero")
                                                  .arg(tabela),
                                              p)
                                         .rows)
                    fonte->addRow({x.value(0), textoValor(x.value(1))});
    }

    // Layout.
    const double w = qrBasico.usableWidth();
    // This child band of the page header prints after it and carries the note code. The code is
    // empty when the note was not found.
    report::Band *cod = qrBasico.addChild(qrbHeader, QStringLiteral("ChildBand1"), 20);
    cod->addLabel(QStringLiteral("lblCodigo"), 0, 3, QStringLiteral("Código da LRS"))->setBold(true);
    cod->addLabel(QStringLiteral("txtCodigo"), 110, 3, codigo);

    // One record: its lines, then the sections, each hanging on it.
    m_registro.setFields({QStringLiteral("InfId")});
    // The master source has one row when the note exists and none otherwise, and every sub-detail
    // hangs on that row.
    if (!r.isEmpty())
        m_registro.addRow({infID});
    qrBasico.dataSource = &m_registro;
    // With no master row, nothing prints, not even the section that prints when empty.
    qrBasico.printIfEmpty = false;
    // The band has height 0: the master row shows nothing itself and only drives its sub-details.
    report::Band *registro = qrBasico.addBand(report::BandType::Detail, QStringLiteral("qrbDetalhe"), 0);
    report::Band *det = qrBasico.addSubDetail(QStringLiteral("sdLinhas"), registro, &m_principal, 16);
    // The label takes 55% of the usable width and the value starts at 56% with 44%. For example, a
    // usable width of 700 gives a 385-wide label and a 308-wide value at 392.
    report::DataText *rot = det->addDataText(QStringLiteral("lblRotulo"), 0, 1, w * 0.55, 14, &m_principal, QStringLiteral("rotulo"));
    rot->setBold(true);
    rot->wordWrap = true;
    // autoStretch lets wrapped long text grow the band instead of being cut at a height of 14.
    rot->autoStretch = true;
    report::DataText *val = det->addDataText(QStringLiteral("txtValor"), w * 0.56, 1, w * 0.44, 14, &m_principal,
                                             QStringLiteral("valor"));
    val->wordWrap = true;
    val->autoStretch = true;
    const int colAbaixo = m_principal.fieldIndex(QStringLiteral("abaixo"));
    // Long texts go on a full-width line below their label.
    det->beforePrint = [this, rot, val, colAbaixo, w](report::Band &, bool &) {
        const bool abaixo = m_principal.value(colAbaixo).toBool();
        rot->width = abaixo ? w : w * 0.55;
        val->left = abaixo ? 0 : w * 0.56;
        val->top = abaixo ? 16 : 1;
        val->width = abaixo ? w : w * 0.44;
    };

    // Each section has a band name suffix, a title, a source, its (caption, field) columns, and
    // whether it prints with no rows. Only Atualizacoes does, so its page and title appear even
    // when nothing is stored.
    struct Secao {
        const char *nome, *titulo;
        report::MemoryDataSource *fonte;
        QList<QPair<const char *, const char *>> colunas; // caption, field
        bool imprimeVazia;
    } secoes[] = {
        {"Ramos", "Indicação de outros ramos envolvidos, se houver", &m_ramos,
         {{"Grupo de Seguro:", "graNome"}, {"Ramo de Seguro:", "RamNome"}}, false},
        {"Contraparte", "Informações da Contraparte", &m_contrapartes,
         {{"Tipo:", "TipoContLRSNome"}, {"Nome:", "InfContNome"}, {"CNPJ:", "InfContLRSCNPJ"}, {"Prêmio Total Inicial: ", "InfContLRSPrem"}},
         false},
        {"Informacoes", "Informações da LRS", &m_informacoes, {{"Conta:", "cmpTitulo"}, {"Valor:", "vdrValor"}}, false},
        {"Atualizacoes", "Atualizações Movimento", &m_atualizacoes, {{"Conta:", "cmpTitulo"}, {"Valor:", "vdrValor"}}, true},
    };
    for (const Secao &s : secoes) {
        const QString nome = QLatin1String(s.nome);
        // Each section is a sub-detail of the same master band. Each therefore prints once for the
        // single note, after the label lines and in array order.
        report::Band *sd = qrBasico.addSubDetail(QStringLiteral("sd") + nome, registro, s.fonte, 15);
        report::Band *cab = qrBasico.addBand(report::BandType::Child, QStringLiteral("cab") + nome, 40);
        // forceNewPage on the header starts each section on a page of its own.
        cab->forceNewPage = true;
        cab->addLabel(QStringLiteral("lblTitulo") + nome, 0, 2, QString::fromUtf8(s.titulo))->setBold(true);
        // The columns share the width equally: four counterparty columns on 700 get 175 each. The
        // data boxes are 4 narrower to leave a gap between columns.
        const double largura = w / s.colunas.size();
        for (int i = 0; i < s.colunas.size(); ++i) {
            cab->addLabel(QStringLiteral("lblCol%1").arg(i) + nome, largura * i, 22, QString::fromUtf8(s.colunas.at(i).first))
                ->setBold(true);
            sd->addDataText(QStringLiteral("txtCol%1").arg(i) + nome, largura * i, 1, largura - 4, 13, s.fonte,
                            QLatin1String(s.colunas.at(i).second));
        }
        // Used as the sub-detail's header, so the title and the column captions print before its
        // rows.
        sd->header = cab;
        sd->printIfEmpty = s.imprimeVazia;
    }
    // Adds a 10-high page footer band.
    qrBasico.addBand(report::BandType::PageFooter, QStringLiteral("qrbRodape"), 10);
}

} // namespace qor
