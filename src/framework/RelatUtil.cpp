/*
 * Builds pivot (crosstab) SQL and the report grid that prints it. MontaConsultaPivot runs the key
 * query once and turns each key row into one aggregate column. It can also add a Total column, and
 * a Total row that hidden OrdemPivot columns keep after the data rows. MontaColunasPivot reads the
 * opened pivot query's fields, skips the row label and the OrdemPivot fields, and spreads the rest
 * over one or more grid rows using DistribuiColunas. It draws gray header cells and white detail
 * cells at matching positions, and MontaRelatorioPivot supplies the report's last summary, detail
 * and column-header bands to it.
 */
#include "framework/RelatUtil.h"

#include "framework/Global.h"

#include <cmath>

namespace qor {

using namespace report;

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QColor kCinza(0xC8, 0xD0, 0xD4);

// Only types QVariant holds as numbers count; numeric-looking text does not.
bool ehNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString aspas(const QString &s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    // Inner quotes are doubled: O'Neil becomes 'O''Neil'.
    return u'\'' + t + u'\'';
}

// The key as it goes into the statement: a text key quoted (inner quotes
// doubled), a number written as a number. A key of a non-text column that
// does not read as a number is quoted too, so data never becomes SQL.
QString literalChave(const QVariant &chave, bool campoTexto)
{
    if (chave.isNull())
        return QStringLiteral("NULL");
    if (!campoTexto) {
        if (ehNumero(chave)) {
            // A whole double smaller than 1e15 in size prints with no decimal part, so 3.0 gives
            // 3. Any other double prints with 17 significant digits, so the literal keeps the
            // stored value's precision.
            if (chave.typeId() == QMetaType::Double || chave.typeId() == QMetaType::Float) {
                const double d = chave.toDouble();
                if (d == std::floor(d) && std::fabs(d) < 1e15)
                    return QString::number(qlonglong(d));
                return QString::number(d, 'g', 17);
            }
            return chave.toString();
        }
        bool ok = false;
        // A text key from a non-text column, such as " 42 ", becomes 42. Text that is not an
        // integer falls through to the quoted form.
        const qlonglong n = chave.toString().trimmed().toLongLong(&ok);
        if (ok)
            return QString::number(n);
    }
    return aspas(chave.toString());
}

// An alias in Jet brackets; plain identifiers stay bare.
QString alias(const QString &nome)
{
    // Conta_1 stays bare and "Conta 1" becomes [Conta 1]. Brackets inside the name are dropped
    // before wrapping, so [a]b becomes [ab].
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (simples.match(nome).hasMatch())
        return nome;
    QString t = nome;
    t.remove(u'[');
    t.remove(u']');
    return u'[' + t + u']';
}

struct TermoOrdem {
    QString expressao;
    bool descendente = false;
};

// Splits the ORDER BY text at commas outside quotes, brackets and parentheses, and strips a
// trailing ASC or DESC from each term. Example: "ORDER BY Nome, SUM(a, b) DESC" gives Nome
// ascending and SUM(a, b) descending, while an empty text gives no terms.
QList<TermoOrdem> termosOrdem(const QString &orderBy)
{
    QString t = orderBy.trimmed();
    static const QRegularExpression prefixo(QStringLiteral("^ORDER\\s+BY\\s+"), QRegularExpression::CaseInsensitiveOption);
    t.remove(prefixo);
    QList<TermoOrdem> out;
    QString cur;
    int nivel = 0;
    QChar aspa;
    auto fecha = [&]() {
        QString e = cur.trimmed();
        cur.clear();
        if (e.isEmpty())
            return;
        TermoOrdem termo;
        static const QRegularExpression dir(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
        const auto m = dir.match(e);
        if (m.hasMatch()) {
            termo.descendente = m.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            e.truncate(m.capturedStart());
        }
        termo.expressao = e.trimmed();
        out.append(termo);
    };
    for (QChar c : t) {
        // Inside a quoted or bracketed part each character is kept as it is until the closing
        // character, so commas there never split a term.
        if (!aspa.isNull()) {
            cur += c;
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' ) {
            aspa = c;
        } else if (c == u'[') {
            // A bracketed name ends at the next ], not at another [.
            aspa = u']';
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (c == u',' && nivel == 0) {
            fecha();
            continue;
        }
        cur += c;
    }
    fecha();
    return out;
}

} // namespace

void AdicionaParametroConsulta(TParametrosConsultas &lista, const QString &nome, const QVariant &valor,
                               db::FieldType tipo)
{
    lista.append({nome, valor, tipo});
}

// The quadros whose FROM text expects a parenthesised key list; MontaConsultaPivot appends the
// keys it read to their FROM text.
bool QuadroComListaDeChaves(int quaID)
{
    return (quaID >= 16 && quaID <= 26) || quaID == 45 || quaID == 46 || quaID == 133 || quaID == 143
           || quaID == 157 || quaID == 158 || quaID == 206;
}

bool ColunaDeOrdemPivot(const QString &nomeCampo)
{
    // These are the hidden ordering columns MontaConsultaPivot adds; they sort the rows but never
    // become printed cells.
    return nomeCampo.startsWith(QLatin1String("OrdemPivot"), Qt::CaseInsensitive);
}

QString MontaConsultaPivot(db::Connection &conexao, const QString &expressaoLinha, const QString &colunaPivot,
                           const QString &expressaoValor, const QString &funcao, const QString &consultaChaves,
                           const QString &textoFrom, const QString &textoGroupBy, const QString &textoOrderBy,
                           int quaID, const TParametrosConsultas &parametros, bool linhaTotal, bool colunaTotal,
                           bool nomesChaves)
{
    const bool comLista = QuadroComListaDeChaves(quaID);
    QString colunas;
    QStringList chaves;
    {
        db::Query k(&conexao);
        k.setSql(consultaChaves);
        for (const auto &p : parametros)
            SetaParametroADO(k, p.Nome, p.Valor, p.Tipo);
        k.open();
        // Whether keys are quoted depends on the type of the key query's first column, checked
        // once.
        const bool texto = k.fieldCount() > 0 && db::isTextType(k.field(0).type());
        for (k.first(); !k.eof(); k.next()) {
            const QVariant chave = k.field(0).value();
            const QString id = literalChave(chave, texto);
            // Column names are ID_ plus the key when nomesChaves is set. Otherwise they are the
            // key query's second column when it has one, else the key itself. TituloColunaPivot
            // later maps ID_ names back to titles.
            const QString campo = nomesChaves ? alias(QStringLiteral("ID_") + chave.toString())
                                              : alias(k.fieldCount() > 1 ? k.field(1).value().toString() : chave.toString());
            // Each key adds one column. With funcao Sum, key 7 and pivot column C, the column
            // reads Sum(CASE WHEN C = 7 THEN expressaoValor ELSE 0 END) AS ID_7, so rows of other
            // keys add 0.
            colunas += QStringLiteral(", ") + CRLF + QStringLiteral("#FUNCAO#(CASE WHEN ") + colunaPivot
                       + QStringLiteral(" = ") + id + QStringLiteral(" THEN ") + expressaoValor
                       + QStringLiteral(" ELSE 0 END) AS ") + campo;
            // The key is kept in the same literal form as in the CASE test, so the key list and
            // the columns match.
            if (comLista)
                chaves << id;
        }
    }
    if (colunaTotal)
        colunas += QStringLiteral(", ") + CRLF + u'\t' + QStringLiteral("SUM(") + expressaoValor + QStringLiteral(") AS Total");

    // An empty key list would leave "in ( )", which no database accepts;
    // "( NULL )" selects nothing instead.
    QString from = CRLF + textoFrom;
    if (comLista)
        from += QStringLiteral("( ") + (chaves.isEmpty() ? QStringLiteral("NULL") : chaves.join(u',')) + QStringLiteral(" )");

    QString dados = QStringLiteral("SELECT ") + expressaoLinha + QStringLiteral(" as ColunaPivot") + colunas;
    // The placeholder is replaced only after all columns are built. The data select therefore uses
    // the caller's function, while the total row, built from the same column text, uses Sum.
    dados.replace(QStringLiteral("#FUNCAO#"), funcao);

    if (!linhaTotal) {
        // The two texts are joined as they come; a blank keeps them apart
        // when the caller left none.
        QString ordem = textoOrderBy;
        if (!textoGroupBy.isEmpty() && !ordem.isEmpty() && !textoGroupBy.back().isSpace() && !ordem.front().isSpace())
            ordem.prepend(u' ');
        return dados + from + CRLF + textoGroupBy + ordem;
    }

    // The data rows and the "Total" row under one order: the data rows by the
    // caller's ORDER BY, then "Total", which exists only when rows do.
    const QList<TermoOrdem> ordem = termosOrdem(textoOrderBy);
    // Data rows carry OrdemPivot 0 and the total row carries 1, so ORDER BY OrdemPivot puts Total
    // last. Each caller term is copied into OrdemPivot1, OrdemPivot2 and so on, which are NULL on
    // the total row, so the caller's order applies among the data rows. Example: "ORDER BY Nome
    // DESC" yields ORDER BY OrdemPivot, OrdemPivot1 DESC.
    QString ordemDados = QStringLiteral(", 0 AS OrdemPivot");
    // An aggregate in the total row's list keeps it an aggregate query (for
    // its HAVING) even without value columns.
    QString ordemTotal = QStringLiteral(", MIN(1) AS OrdemPivot");
    QString ordemFinal = QStringLiteral("ORDER BY OrdemPivot");
    for (int i = 0; i < ordem.size(); ++i) {
        const QString nome = QStringLiteral("OrdemPivot") + QString::number(i + 1);
        ordemDados += QStringLiteral(", ") + ordem[i].expressao + QStringLiteral(" AS ") + nome;
        ordemTotal += QStringLiteral(", NULL AS ") + nome;
        ordemFinal += QStringLiteral(", ") + nome + (ordem[i].descendente ? QStringLiteral(" DESC") : QString());
    }
    // The total row gets no GROUP BY, so it aggregates all rows the FROM text selects. HAVING
    // COUNT(*) > 0 drops the total row when there are none.
    QString total = QStringLiteral("SELECT 'Total' as ColunaPivot") + colunas;
    total.replace(QStringLiteral("#FUNCAO#"), QStringLiteral("Sum"));

    // The union is wrapped as a derived table so the outer ORDER BY can use the OrdemPivot aliases
    // of both parts.
    return QStringLiteral("SELECT * FROM (") + dados + ordemDados + from + CRLF + textoGroupBy + CRLF
           + QStringLiteral("UNION ALL") + CRLF + total + ordemTotal + from + CRLF
           + QStringLiteral("HAVING COUNT(*) > 0) AS PivotDados") + CRLF + ordemFinal;
}

DistribuicaoColunas DistribuiColunas(int n, int maximoPorLinha)
{
    DistribuicaoColunas d;
    if (n <= 0)
        return d;
    if (maximoPorLinha <= 0 || n < maximoPorLinha) {
        d.colunasPorLinha = n;
        return d;
    }
    // Takes the fewest rows that respect maximoPorLinha, then evens out the columns over them.
    // Example: n = 10 with maximum 4 gives 3 rows and ceil(10/3) = 4 columns, and n = 9 with
    // maximum 4 gives 3 rows of 3. When n is below the maximum, or there is no maximum, the result
    // is one row of n.
    d.linhas = (n + maximoPorLinha - 1) / maximoPorLinha;
    d.colunasPorLinha = (n + d.linhas - 1) / d.linhas;
    return d;
}

QString TituloColunaPivot(const QString &nomeCampo, db::Query *consultaTitulos)
{
    if (!nomeCampo.startsWith(QLatin1String("ID"), Qt::CaseInsensitive) || !consultaTitulos
        || !consultaTitulos->isActive() || consultaTitulos->fieldCount() < 2)
        return nomeCampo;
    // Drops the first three characters, so ID_12 looks for the title row whose second column reads
    // 12 and returns its first column. A name with no match comes back unchanged.
    const QString chave = nomeCampo.mid(3);
    const int n = consultaTitulos->recordCount();
    for (int r = 0; r < n; ++r)
        if (consultaTitulos->value(r, 1).toString() == chave)
            return consultaTitulos->value(r, 0).toString();
    return nomeCampo;
}

QString QuebraTexto(const QString &texto, int colunas)
{
    // Splits after every blank or hyphen, keeping it on its word, then fills lines greedily; a
    // word longer than colunas stays whole on its own line. Example with 10: "Receita bruta total"
    // becomes Receita, bruta and total on three lines, since "Receita bruta" is 13 characters and
    // "bruta total" is 11.
    if (colunas <= 0 || texto.size() <= colunas)
        return texto;
    QStringList palavras;
    QString cur;
    for (QChar c : texto) {
        cur += c;
        if (c == u' ' || c == u'-') {
            palavras << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty())
        palavras << cur;
    QStringList linhas;
    QString linha;
    for (const QString &p : palavras) {
        if (!linha.isEmpty() && (linha + p).trimmed().size() > colunas) {
            linhas << linha.trimmed();
            linha.clear();
        }
        linha += p;
    }
    if (!linha.trimmed().isEmpty())
        linhas << linha.trimmed();
    return linhas.join(u'\n');
}

void MontaColunasPivot(TfrmRelat &relatorio, const QString &titulo, db::Query *consultaPivot, Band *bandaSumario,
                       Band *bandaDetalhe, Band *bandaCabecalho, int colunasPorLinha, db::Query *consultaTitulos)
{
    // Both the header and detail bands are required; a missing summary band only leaves out the
    // closing line.
    if (!bandaCabecalho || !bandaDetalhe)
        throw Exception(QStringLiteral("Erro na configuração: Cabeçalho ou Detalhe ausente."));
    if (consultaPivot && !consultaPivot->isActive())
        consultaPivot->open();
    if (consultaTitulos && !consultaTitulos->isActive())
        consultaTitulos->open();
    DataSource *fonte = relatorio.fonte(consultaPivot);
    // A data source the report already has is kept; otherwise the pivot rows drive the report.
    if (!relatorio.qrBasico.dataSource)
        relatorio.qrBasico.dataSource = fonte;

    QList<int> campos;
    const int total = consultaPivot ? consultaPivot->fieldCount() : 0;
    // Field 0 is the row label (ColunaPivot), and each later field except the OrdemPivot ones
    // becomes a cell.
    for (int i = 1; i < total; ++i)
        if (!ColunaDeOrdemPivot(consultaPivot->field(i).name()))
            campos << i;
    const int n = int(campos.size());
    const DistribuicaoColunas dist = DistribuiColunas(n, colunasPorLinha);
    const int L = dist.linhas;
    const int C = dist.colunasPorLinha;
    // The first 301 units hold the row titles and the value cells share the rest, truncated to
    // whole units. Example: a header 718 wide with 4 columns gives trunc(414 / 4) = 103, with
    // cells at 301, 404, 507 and 610.
    const double w = C > 0 ? std::trunc((bandaCabecalho->width() - 304) / C) : 0;

    bandaCabecalho->height = L * 15;
    bandaDetalhe->height = L * 15;
    double h = 15;
    const QFont fonteNormal = relatorio.qrBasico.font;
    QFont fonteNegrito = fonteNormal;
    fonteNegrito.setBold(true);

    auto celula = [](Band *b, const QString &nome, double l, double t, double wd, double ht, const QColor &cor) {
        Shape *s = b->addShape(nome, Shape::Type::Rectangle, l, t, wd, ht);
        s->brush = cor;
        return s;
    };
    auto rotulo = [&](Band *b, const QString &nome, double l, double t, double wd, double ht, const QString &texto) {
        Label *lb = b->addLabel(nome, l, t, texto);
        lb->font = fonteNormal;
        lb->autoSize = false;
        lb->wordWrap = true;
        lb->transparent = true;
        lb->alignment = Qt::AlignHCenter | Qt::AlignTop;
        lb->setGeometry(l, t, wd, ht);
        return lb;
    };

    // Column header
    Shape *cabTitulo = celula(bandaCabecalho, QStringLiteral("shpPivotCabTitulo"), 1, 1, 301, bandaCabecalho->height, kCinza);
    QString legenda = titulo;
    legenda.remove(u'\'');
    Label *lblTitulo = rotulo(bandaCabecalho, QStringLiteral("lblPivotCabTitulo"), 1 + 8, 1, 301 - 10,
                              bandaCabecalho->height, legenda.trimmed());
    lblTitulo->alignment = Qt::AlignHCenter | Qt::AlignVCenter;

    struct Cel {
        Shape *s;
        Label *l;
        int linha;
    };
    QList<Cel> cels;
    for (int idx = 0; idx < n; ++idx) {
        const int k = idx / C;
        const int j = idx % C;
        const double left = 301 + w * j;
        const double top = 15 * k + 1;
        // Cells above the last row are 16 high at a pitch of 15, reaching one unit into the row
        // below.
        Shape *s = celula(bandaCabecalho, QStringLiteral("shpPivotCab%1").arg(idx + 1), left, top, w + 1,
                          k == L - 1 ? 15 : 16, kCinza);
        QString t = TituloColunaPivot(consultaPivot->field(campos[idx]).name(), consultaTitulos);
        t.remove(u'\'');
        const double larguraRotulo = w + 1 - 10;
        // Allows about 7 units per character. With w = 103 the label is 94 wide and wraps at 13
        // characters, and each wrapped line adds 15 to its height.
        t = QuebraTexto(t.trimmed(), int(larguraRotulo / 7));
        const int nLinhas = int(t.count(u'\n')) + 1;
        Label *lb = rotulo(bandaCabecalho, QStringLiteral("lblPivotCab%1").arg(idx + 1), left + 8, top + 5,
                           larguraRotulo, 15.0 * nLinhas, t);
        // h ends as the tallest header label plus 5, at least 15. When it exceeds 15, every header
        // row below is laid out again at that pitch.
        h = std::max(h, lb->height + 5);
        cels.append({s, lb, k});
    }
    Shape *filler = nullptr;
    // Empty places in the last row get one gray block. For example, n = 10 and C = 4 leave resto
    // 2, so a block two cells wide starts at 301 + 2w.
    const int resto = C > 0 ? n % C : 0;
    if (resto != 0)
        filler = celula(bandaCabecalho, QStringLiteral("shpPivotCabResto"), 301 + w * resto, 15 * (L - 1) + 1,
                        w * (C - resto) + 1, 15, kCinza);
    if (h > 15) {
        bandaCabecalho->height = h * L;
        for (const Cel &c : cels) {
            c.s->top = c.linha * h;
            c.s->height = c.linha == L - 1 ? h : h + 1;
            c.l->top = c.linha * h + 5;
        }
        if (filler) {
            filler->top = (L - 1) * h;
            filler->height = h;
        }
        cabTitulo->top = 1;
        cabTitulo->height = bandaCabecalho->height - 1;
        lblTitulo->top = 0;
        lblTitulo->height = bandaCabecalho->height;
    }

    // Detail: the same grid in white, each cell 2 up and 1 higher.
    Shape *detTitulo = celula(bandaDetalhe, QStringLiteral("shpPivotDetTitulo"), 1, -1, 301, bandaDetalhe->height + 1, Qt::white);
    detTitulo->growWithBand = true;
    if (consultaPivot && total > 0) {
        DataText *rot = bandaDetalhe->addDataText(QStringLiteral("txtPivotLinha"), 1 + 10, -1, 301 - 20,
                                                  bandaDetalhe->height + 1, fonte, consultaPivot->field(0).name());
        rot->font = fonteNegrito;
        rot->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        rot->wordWrap = true;
        rot->autoStretch = true;
        rot->transparent = true;
    }
    for (int idx = 0; idx < n; ++idx) {
        const int k = idx / C;
        const int j = idx % C;
        const double left = 301 + w * j;
        // Detail cells sit 2 higher and 1 taller than their header cells. Only last-row cells grow
        // with the band when a wrapped value stretches it.
        const double top = 15 * k + 1 - 2;
        const double alt = (k == L - 1 ? 15 : 16) + 1;
        Shape *s = celula(bandaDetalhe, QStringLiteral("shpPivotDet%1").arg(idx + 1), left, top, w + 1, alt, Qt::white);
        s->growWithBand = k == L - 1;
        DataText *t = bandaDetalhe->addDataText(QStringLiteral("txtPivot%1").arg(idx + 1), left + 3, top, w + 1 - 10,
                                                alt, fonte, consultaPivot->field(campos[idx]).name(),
                                                QStringLiteral(",#0.00"));
        t->font = fonteNormal;
        t->alignment = Qt::AlignRight | Qt::AlignVCenter;
        t->wordWrap = true;
        t->autoStretch = true;
        t->transparent = true;
    }
    if (resto != 0) {
        Shape *s = celula(bandaDetalhe, QStringLiteral("shpPivotDetResto"), 301 + w * resto, 15 * (L - 1) + 1 - 2,
                          w * (C - resto) + 1, 16, Qt::white);
        s->growWithBand = true;
    }

    // Borders
    const double largura = C * w + 302;
    // The borders span the title column and C cells (C × w + 302), whether or not the last row is
    // full.
    Shape *bc = bandaCabecalho->addShape(QStringLiteral("shpPivotCabBorda"), Shape::Type::LeftAndRight, 0, 1, largura,
                                         bandaCabecalho->height - 1);
    bc->penWidth = 2;
    bc->brush = kCinza;
    Shape *lc = bandaCabecalho->addShape(QStringLiteral("shpPivotCabLinha"), Shape::Type::HorzLine, 0, 0, largura, 2);
    lc->penWidth = 2;
    lc->brush = kCinza;
    Shape *bd = bandaDetalhe->addShape(QStringLiteral("shpPivotDetBorda"), Shape::Type::LeftAndRight, 0, 0, largura,
                                       bandaDetalhe->height);
    bd->penWidth = 2;
    bd->brush = Qt::white;
    bd->growWithBand = true;
    if (bandaSumario) {
        Shape *ls = bandaSumario->addShape(QStringLiteral("shpPivotSumLinha"), Shape::Type::HorzLine, 0, 0, largura, 2);
        ls->penWidth = 2;
        ls->brush = Qt::white;
    }
}

void MontaRelatorioPivot(TfrmRelat &relatorio, const QString &titulo, db::Query *consultaPivot, int colunasPorLinha,
                         db::Query *consultaTitulos)
{
    // Takes the last band of each type, so the grid goes on the band of each type added last. A
    // null summary band is accepted, but a null detail or header band makes MontaColunasPivot
    // throw.
    auto ultima = [&](BandType t) -> Band * {
        const QList<Band *> b = relatorio.qrBasico.bands(t);
        return b.isEmpty() ? nullptr : b.last();
    };
    MontaColunasPivot(relatorio, titulo, consultaPivot, ultima(BandType::Summary), ultima(BandType::Detail),
                      ultima(BandType::ColumnHeader), colunasPorLinha, consultaTitulos);
}

} // namespace qor
