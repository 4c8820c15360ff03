/*
 * Builds the printed plan register. One SQL query joins each plan of the company, month and kind
 * to its type, regime and code tables, and calculated fields turn flags into words. The
 * constructor lays out a single detail band whose labels and data texts are placed from measured
 * label widths, and it stores the rows that later change per plan in members. For each plan
 * record, the band's before-print hook, QRBand1BeforePrint, rewrites the two actuarial-table rows
 * and chooses between the cover line and the survival-plan line, using the plan's event, payment
 * and income codes.
 */
#include "quadros/pension/RptCadPlanosBeneficios.h"

#include "framework/Global.h"

#include <QFontMetricsF>

namespace qor {

namespace {

// Plans with their type and regime (a plan without either does not print),
// the texts of the other codes, and the six actuarial tables.
QString sqlPlanosBeneficios()
{
    // Nineteen joins. The first three are inner joins, so a plan without a matching company row,
    // plan type or regime is dropped. The other sixteen are left joins, and a missing match only
    // leaves that text column null.
    const QStringList juncoes = {
        QStringLiteral("INNER JOIN Entidades T2 ON T1.entCodigo = T2.entCodigo"),
        QStringLiteral("INNER JOIN TiposPlanosBeneficios T3 ON T1.tpbSeq = T3.tpbSeq"),
        QStringLiteral("INNER JOIN TiposRegimes T4 ON T1.trgCodigo = T4.trgCodigo"),
        QStringLiteral("LEFT JOIN TiposEventosPrev EV ON T1.Tpevid = EV.Tpevid"),
        QStringLiteral("LEFT JOIN TiposPagamentos PG ON T1.tppgid = PG.tppgid"),
        QStringLiteral("LEFT JOIN tipoRenda RE ON T1.tprenid = RE.tprenid"),
        QStringLiteral("LEFT JOIN TiposPlanosSobrevivencia PS ON T1.tppsid = PS.tppsid"),
        QStringLiteral("LEFT JOIN tiposCoberturas CB ON T1.Tpcbid = CB.Tpcbid"),
        QStringLiteral("LEFT JOIN TiposPlanosConjugacao CJ ON T1.tpcid = CJ.tpcid"),
        QStringLiteral("LEFT JOIN TiposPlanosDiferimento DF ON T1.tpdid = DF.tpdid"),
        QStringLiteral("LEFT JOIN Indexadores IX ON T1.indID = IX.indid"),
        QStringLiteral("LEFT JOIN tiposRevFinDif RD ON T1.tiposRevFinDifid = RD.tiposRevFinDifid"),
        QStringLiteral("LEFT JOIN tiposRevFinCon RC ON T1.tiposRevFinConid = RC.tiposRevFinConid"),
        QStringLiteral("LEFT JOIN TabuaBiometrica MF ON T1.tboidMortFem = MF.tboid"),
        QStringLiteral("LEFT JOIN TabuaBiometrica MM ON T1.tboidMortMasc = MM.tboid"),
        QStringLiteral("LEFT JOIN TabuaBiometrica BF ON T1.tboidBenFem = BF.tboid"),
        QStringLiteral("LEFT JOIN TabuaBiometrica BM ON T1.tboidBenMasc = BM.tboid"),
        QStringLiteral("LEFT JOIN TabuaBiometrica MI ON T1.tboidMortInv = MI.tboid"),
        QStringLiteral("LEFT JOIN TabuaBiometrica EI ON T1.tboidEntrInv = EI.tboid"),
    };
    // %1 puts 18 opening parentheses before "Planos T1", and %2 joins the 19 clauses with ") ".
    // Each join therefore closes the group of everything joined before it, as in "((...Planos T1
    // INNER JOIN Entidades T2 ON ...) INNER JOIN ...) ... LEFT JOIN TabuaBiometrica EI ON ...".
    // The six biometric columns all join TabuaBiometrica under different aliases.
    return QStringLiteral(
               "SELECT T1.entCodigo, T2.mrfMesAno, T1.plnCodigo, T1.plnNumProc, T1.Tpevid, T1.tppgid, T1.tprenid, "
               "T1.plnTaxaJuros, T1.pnlCarregamento, T1.PlnLimRet, T1.plnSituPlano, T1.plnAtivo, T1.PlnMicrosseguro, "
               "T1.pnltabsecessao, T3.tpbDescricao, T4.trgDescricao, EV.tpevnome, PG.tppgnome, RE.tprenome, PS.tppsnome, "
               "CB.tpcbnome, CJ.tpcnome, DF.tpdnome, IX.indnome AS indNome, RD.descricao AS findif, RC.descricao AS fincon, "
               "MF.ttbinome AS tabMortFem, MM.ttbinome AS tabMortMasc, BF.ttbinome AS tabBenFem, BM.ttbinome AS tabBenMasc, "
               "MI.ttbinome AS tabMortInv, EI.ttbinome AS tabEntrInv FROM %1Planos T1 %2 "
               "WHERE T1.entCodigo = :CodEnt AND T1.tpCodigo = :tpCodigo AND T2.mrfMesAno = :MesAno "
               "ORDER BY T3.tpbDescricao, T4.trgCodigo, T1.plnCodigo")
        .arg(QString(juncoes.size() - 1, QLatin1Char('(')), juncoes.join(QStringLiteral(") ")));
}

// Turns a flag column into "Sim" when ValorLogico holds for it and "Não" otherwise, so the report
// shows a word instead of the stored value.
QVariant simNao(const QVariant &v) { return ValorLogico(v) ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace

TRptCadPlanosBeneficios::TRptCadPlanosBeneficios(int tipo, const QString &empresa, const QDate &mes,
                                                 bool previdenciaBloqueada, db::Connection *conexao)
    : TfrmRelat(conexao)
    , m_tipo(tipo)
{
    // Kind 2 gets the individual-life title, and any other kind gets the traditional one. The
    // shrinking loop below stops at 10 pixels even if the title still does not fit.
    setTitulo(tipo == 2 ? QStringLiteral("Cadastro de planos de Seguros de Pessoas - Individual (Vida , Dotais e Universal) e "
                                         "EFPC (Sobrevivência de assistido)")
                        : QStringLiteral("Cadastro de Planos de Previdência Tradicionais"));
    // The individual-life title takes three lines at the header's size: it
    // gets the size at which it fits the header's two.
    while (lblTitulo->font.pixelSize() > 10
           && QFontMetricsF(lblTitulo->font)
                      .boundingRect(QRectF(0, 0, lblTitulo->width, 1000), Qt::TextWordWrap, lblTitulo->caption)
                      .height()
                  > lblTitulo->height)
        lblTitulo->font.setPixelSize(lblTitulo->font.pixelSize() - 1);
    AbreEntidade(empresa, mes);

    sqlPlanos = new db::Query(this->conexao(), this);
    sqlPlanos->setObjectName(QStringLiteral("sqlPlanos"));
    sqlPlanos->setSql(sqlPlanosBeneficios());
    // Calculated per record from plnSituPlano: exactly "N" gives "Novo", and any other value, null
    // included, gives "Bloqueado".
    sqlPlanos->addCalculatedField(QStringLiteral("Bloqueado"), ftString, [](const db::Query &q) {
        return QVariant(q.value(QStringLiteral("plnSituPlano")).toString() == QLatin1String("N") ? QStringLiteral("Novo")
                                                                                                 : QStringLiteral("Bloqueado"));
    });
    // The comparison ignores case, so "a" and "A" both give "Ativo"; anything else, null included,
    // gives "Inativo".
    sqlPlanos->addCalculatedField(QStringLiteral("Ativo"), ftString, [](const db::Query &q) {
        return QVariant(q.value(QStringLiteral("plnAtivo")).toString().toUpper() == QLatin1String("A") ? QStringLiteral("Ativo")
                                                                                                      : QStringLiteral("Inativo"));
    });
    // The flag columns become text fields under their own names, so the data texts below bind them
    // by name like real columns.
    sqlPlanos->addCalculatedField(QStringLiteral("Secessao"), ftString,
                                  [](const db::Query &q) { return simNao(q.value(QStringLiteral("pnltabsecessao"))); });
    sqlPlanos->addCalculatedField(QStringLiteral("microsseguro"), ftString,
                                  [](const db::Query &q) { return simNao(q.value(QStringLiteral("PlnMicrosseguro"))); });
    // The three named parameters of the WHERE clause are bound before open(). The month is bound
    // as a date-time and compared with T2.mrfMesAno.
    SetaParametroADO(*sqlPlanos, QStringLiteral("tpCodigo"), tipo, ftInteger);
    SetaParametroADO(*sqlPlanos, QStringLiteral("CodEnt"), empresa, ftString);
    SetaParametroADO(*sqlPlanos, QStringLiteral("MesAno"), mes, ftDateTime);
    sqlPlanos->open();

    report::DataSource *fonte = this->fonte(sqlPlanos);
    // With printIfEmpty off, a query without rows produces no pages.
    qrBasico.dataSource = fonte;
    qrBasico.printIfEmpty = false;

    // Every position below is relative to this usable width, and rows sit linha = 17 units apart.
    const double w = qrBasico.usableWidth();
    const double linha = 17;
    QRBand1 = qrBasico.addBand(report::BandType::Detail, QStringLiteral("QRBand1"), 0);
    QRBand1->addShape(QStringLiteral("shpPlano"), report::Shape::Type::HorzLine, 0, 2, w, 1);
    struct Campo {
        const char *nome, *rotulo, *coluna;
        bool numero;
    };
    // Labels of one column share the width of the longest, so the values line up.
    auto coluna = [&](const QList<Campo> &campos, double x, double largura, double y) {
        // Label widths are measured in bold Arial 13 from reportFont. The widest label sets one
        // value offset for all rows of the column.
        const QFontMetricsF fm(report::reportFont(QStringLiteral("Arial"), 13, true));
        double rotulos = 0;
        for (const Campo &c : campos)
            rotulos = qMax(rotulos, fm.horizontalAdvance(QString::fromUtf8(c.rotulo)));
        QList<QPair<report::Label *, report::DataText *>> r;
        for (const Campo &c : campos) {
            report::Label *l = QRBand1->addLabel(QStringLiteral("lbl") + QLatin1String(c.nome), x, y, QString::fromUtf8(c.rotulo));
            l->setBold(true);
            // Each label is as wide as the widest label plus 2, and its value starts 8 units after
            // that width and takes the rest of the column. For example, a widest label of 150 in a
            // 396-wide column puts values at x + 158, 238 wide.
            l->width = rotulos + 2;
            // Fields flagged numero get the ",#0.00" format; the others print unformatted.
            report::DataText *t = QRBand1->addDataText(QStringLiteral("db") + QLatin1String(c.nome), x + rotulos + 8, y,
                                                       largura - rotulos - 8, linha, fonte, QLatin1String(c.coluna),
                                                       c.numero ? QStringLiteral(",#0.00") : QString());
            // Pairs are returned in the order given, so callers pick a row by its index in the
            // list.
            r.append({l, t});
            y += linha;
        }
        return r;
    };
    const double topo = 8;
    // The left column ends 10 units before meio and the right one starts at it. With a usable
    // width of 700, meio is 406, the left column is 396 wide and the right one is 294.
    const double meio = w * 0.58;
    const auto esquerda = coluna({{"Codigo", "PLNCODIGO:", "plnCodigo", false},
                                  {"NumProc", "Número do Processo:", "plnNumProc", false},
                                  {"PlanoBeneficio", "Plano/Benefício:", "tpbDescricao", false},
                                  {"Regime", "Regime Financeiro:", "trgDescricao", false},
                                  {"Bloqueado", "Bloqueado:", "Bloqueado", false},
                                  {"Situacao", "Situação:", "Ativo", false},
                                  {"Evento", "Eventos:", "tpevnome", false},
                                  {"Pagamento", "Pagamento de Benefícios:", "tppgnome", false},
                                  {"Renda", "Renda:", "tprenome", false},
                                  {"Planos", "Planos:", "tppsnome", false},
                                  {"Diferimento", "Diferimento:", "tpdnome", false}},
                                 0, meio - 10, topo);
    const auto direita = coluna({{"TaxaJuros", "Taxa de Juros (%):", "plnTaxaJuros", true},
                                 {"Carregamento", "Carregamento Máximo(%):", "pnlCarregamento", true},
                                 {"Conjugacao", "Conjugação:", "tpcnome", false},
                                 {"Indexador", "Indexador:", "indNome", false},
                                 {"Microsseguro", "Microsseguro:", "microsseguro", false},
                                 {"Limite", "Limite de Retenção (Valor):", "PlnLimRet", true},
                                 {"Secessao", "Tábua de Secessão:", "Secessao", false}},
                                meio, w - meio, topo);
    // The cover shares the line of the survival plan type: only one of them applies.
    lblPlanos = esquerda[9].first;
    dbPlanos = esquerda[9].second;
    // The cover pair takes exactly the position and width of the Planos pair. QRBand1BeforePrint
    // enables one pair and disables the other for each plan.
    lblCobertura = QRBand1->addLabel(QStringLiteral("lblCobertura"), lblPlanos->left, lblPlanos->top, QStringLiteral("Cobertura:"));
    lblCobertura->setBold(true);
    lblCobertura->width = lblPlanos->width;
    dbCobertura = QRBand1->addDataText(QStringLiteral("dbCobertura"), dbPlanos->left, dbPlanos->top, dbPlanos->width, linha, fonte,
                                       QStringLiteral("tpcbnome"));
    // Index 4 is the Bloqueado row, kept so OcultaBloqueado can blank it.
    lblBloqueado = esquerda[4].first;
    dbBloqueado = esquerda[4].second;
    // The left column has 11 rows against the right's 7, so the next block starts below the left
    // one: 8 + 17 × 11 = 195.
    double y = topo + linha * esquerda.size();
    coluna({{"RevDiferimento", "Reversão de Excedente Financeiro no Diferimento:", "findif", false},
            {"RevConcessao", "Reversão de Excedente Financeiro na Concessão:", "fincon", false}},
           0, w, y);
    // Two full-width reversal rows plus a 4-unit gap: 195 + 38 = 233 for the "Tábuas" heading, so
    // the table rows start at 250.
    y += 2 * linha + 4;
    QRBand1->addLabel(QStringLiteral("lblTabuas"), 0, y, QStringLiteral("Tábuas"))->setBold(true);
    y += linha;
    auto tabua = [&](const QString &n, double yy, report::Label *&titulo, report::Label *&fem, report::Label *&vf,
                     report::Label *&masc, report::Label *&vm) {
        // Positions are fixed: the title at 12, the female caption at 210 and its value at 282 up
        // to 10 before meio, the male caption at meio and its value at meio + 78 up to the right
        // edge. The labels are written back through the reference parameters into the members.
        titulo = QRBand1->addLabel(QStringLiteral("lblTabua") + n, 12, yy, QString());
        titulo->width = 190;
        fem = QRBand1->addLabel(QStringLiteral("lblFeminino") + n, 210, yy, QStringLiteral("Feminino:"));
        fem->width = 70;
        vf = QRBand1->addLabel(QStringLiteral("txtFeminino") + n, 282, yy, QString());
        vf->width = meio - 282 - 10;
        masc = QRBand1->addLabel(QStringLiteral("lblMasculino") + n, meio, yy, QStringLiteral("Masculino:"));
        masc->width = 76;
        vm = QRBand1->addLabel(QStringLiteral("txtMasculino") + n, meio + 78, yy, QString());
        vm->width = w - meio - 78;
    };
    // Two table rows, at 250 and 267 in the example layout. QRBand1BeforePrint fills or blanks
    // them for each plan.
    tabua(QStringLiteral("1"), y, lblTitulo1, lblFem1, txtFem1, lblMasc1, txtMasc1);
    tabua(QStringLiteral("2"), y + linha, lblTitulo2, lblFem2, txtFem2, lblMasc2, txtMasc2);
    // The band covers both table rows plus 6: 250 + 34 + 6 = 290.
    QRBand1->height = y + 2 * linha + 6;
    // Runs before each detail record prints, while sqlPlanos sits on that record.
    QRBand1->beforePrint = [this](report::Band &, bool &) { QRBand1BeforePrint(); };

    // Only traditional pension plans have a retention limit.
    if (tipo == 2) {
        // Index 5 of the right column is the retention-limit row.
        direita[5].first->caption.clear();
        direita[5].first->enabled = false;
        direita[5].second->enabled = false;
    }
    // Relies on lblBloqueado and dbBloqueado, which are stored above.
    if (!previdenciaBloqueada)
        OcultaBloqueado();
    qrBasico.addBand(report::BandType::PageFooter, QStringLiteral("qrbRodape"), 10);
}

// Clears the label's caption and disables both the label and its data text. It needs the pointers
// the constructor stored from the left column.
void TRptCadPlanosBeneficios::OcultaBloqueado()
{
    lblBloqueado->caption.clear();
    lblBloqueado->enabled = false;
    dbBloqueado->enabled = false;
}

void TRptCadPlanosBeneficios::QRBand1BeforePrint()
{
    // A null event or payment code reads as 0, and a null income code as empty text. Neither
    // matches any case below, so both table rows stay blank.
    const int e = sqlPlanos->value(QStringLiteral("Tpevid")).toInt();
    const int p = sqlPlanos->value(QStringLiteral("tppgid")).toInt();
    const QString r = sqlPlanos->value(QStringLiteral("tprenid")).toString().trimmed();
    auto tabela = [this](const char *coluna) { return sqlPlanos->value(QLatin1String(coluna)).toString(); };
    // Every plan starts from empty tables: nothing of the plan before shows.
    for (report::Label *l : {txtFem1, txtMasc1, txtFem2, txtMasc2})
        l->caption.clear();
    for (report::Label *t : {lblTitulo1, lblTitulo2})
        t->caption = QStringLiteral(" ");
    // The sex captions are only disabled here, not cleared. sexos and valor set their captions
    // again before enabling them.
    for (report::Label *l : {lblFem1, lblMasc1, lblFem2, lblMasc2})
        l->enabled = false;
    auto sexos = [](report::Label *fem, report::Label *masc) {
        // Both captions are restored because valor may have changed them for an earlier plan.
        fem->caption = QStringLiteral("Feminino:");
        masc->caption = QStringLiteral("Masculino:");
        fem->enabled = masc->enabled = true;
    };
    auto valor = [](report::Label *rotulo, report::Label *masc) {
        // For single-value tables the female slot carries the table under "Valor:", and the male
        // slot is cleared and disabled.
        rotulo->caption = QStringLiteral("Valor:");
        rotulo->enabled = true;
        masc->caption.clear();
        masc->enabled = false;
    };
    // The cases run in order, and later ones overwrite row 1. Take event 1, payment 2 and income
    // "01": row 1 first gets general mortality, then beneficiary mortality from
    // tabBenFem/tabBenMasc, and row 2 gets general mortality. Event 3 keeps general mortality
    // whatever the payment.
    if (e == 1 || e == 3) {
        lblTitulo1->caption = QStringLiteral("Mortalidade Geral");
        txtFem1->caption = tabela("tabMortFem");
        txtMasc1->caption = tabela("tabMortMasc");
        sexos(lblFem1, lblMasc1);
    }
    if (p == 2 && e == 1) {
        lblTitulo1->caption = QStringLiteral("Mortalidade Beneficiário");
        txtFem1->caption = tabela("tabBenFem");
        txtMasc1->caption = tabela("tabBenMasc");
        sexos(lblFem1, lblMasc1);
        // The income code was trimmed, so " 01" matches as well.
        if (r == QLatin1String("01")) {
            lblTitulo2->caption = QStringLiteral("Mortalidade Geral ");
            txtFem2->caption = tabela("tabMortFem");
            txtMasc2->caption = tabela("tabMortMasc");
            sexos(lblFem2, lblMasc2);
        }
    }
    if (p == 2 && e == 2) {
        lblTitulo1->caption = QStringLiteral("Mortalidade de Inválidos");
        txtFem1->caption = tabela("tabMortInv");
        valor(lblFem1, lblMasc1);
        lblTitulo2->caption = QStringLiteral("Entrada em Invalidez");
        txtFem2->caption = tabela("tabEntrInv");
        valor(lblFem2, lblMasc2);
    }
    // Only row 1 is used here; row 2 keeps its reset blank title.
    if (p == 1 && e == 2) {
        lblTitulo1->caption = QStringLiteral("Entrada em Invalidez");
        txtFem1->caption = tabela("tabEntrInv");
        valor(lblFem1, lblMasc1);
    }
    // Events 1 and 2 show the cover line. Any other event, including 0 from a null, shows the
    // survival plan type in the same place.
    const bool cobertura = e == 1 || e == 2;
    lblCobertura->enabled = dbCobertura->enabled = cobertura;
    lblPlanos->enabled = dbPlanos->enabled = !cobertura;
}

} // namespace qor
