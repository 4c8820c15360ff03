/*
 * Builds the shared base of printed reports. The constructor sets the page defaults, creates the
 * header query sqlEntidade with its calculated fields, draws the page-header band and binds its
 * data texts to that query. A report then opens the header row with AbreEntidade, or rebinds the
 * header to its own dataset with LigaCabecalho, adds its bands and calls Monta, Preview, Print or
 * Emite. Monta stretches the header to the page width before building. Query adapters handed to
 * bands come from fonte and live in m_fontes until the report is destroyed, and TInsereControlesQR
 * adds single labels, data texts and expressions to a band at run time.
 */
#include "framework/RelatBase.h"
#include "framework/Selecao.h"

#include "framework/Global.h"
#include "platform/report/Output.h"

#include <QFontMetricsF>

// Kept outside namespace qor, where Q_INIT_RESOURCE can be expanded; it is called again before
// each load of the logo resource.
static void initRelatResources()
{
    Q_INIT_RESOURCE(RelatBase);
}

namespace qor {

using namespace report;

namespace {

const QString kSqlEntidade = QStringLiteral(
    "SELECT E.entCodigo, E.entNome, E.mrfMesAno FROM Entidades E "
    "WHERE (E.entCodigo = :entCodigo) AND (E.mrfMesAno = :mrfMesAno)");

// Reads a month value whether the driver returns a QDate, a QDateTime or text. Text is tried as
// yyyy-MM-dd on its first ten characters, then as dd/MM/yyyy, and an invalid QDate comes back when
// neither form parses.
QDate comoData(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Design width of the header; wider pages move its right part.
constexpr double kLarguraCabecalho = 718;

} // namespace

void PreencheEntCodigoCalc(const QString &codigo, db::Field &campo, db::Field &segundoCampo)
{
    campo.setValue(EntCodigoCalc(codigo));
    // Runs after the first field is set, so the second field copies the value exactly as the first
    // field now holds it.
    segundoCampo.setValue(campo.asString());
}

TfrmRelat::TfrmRelat(db::Connection *conexao, QObject *parent)
    : QObject(parent), m_conexao(conexao ? conexao : selecao().ConexaoPrincipal())
{
    initRelatResources();
    // Every printed number goes through the program's one formatting routine.
    setNumberFormatter(&FormataValor);
    qrBasico.name = QStringLiteral("qrBasico");
    qrBasico.font = reportFont(QStringLiteral("Arial"), 13);
    qrBasico.firstPageHeader = true;
    qrBasico.lastPageFooter = true;
    qrBasico.printIfEmpty = true;

    // Owned through its QObject parent, so it goes away with the report.
    sqlEntidade = new db::Query(m_conexao, this);
    sqlEntidade->setObjectName(QStringLiteral("sqlEntidade"));
    sqlEntidade->setSql(kSqlEntidade);
    AdicionaCamposCabecalho(*sqlEntidade);

    // The header controls must exist before LigaCabecalho writes into them. The Query overload
    // goes through fonte, so the header's adapter is kept in m_fontes.
    criaCabecalho();
    LigaCabecalho(sqlEntidade);
    // Called from the constructor, so only TfrmRelat::FormCreate runs here even when a subclass
    // overrides it; the same holds for FormDestroy in the destructor.
    FormCreate();
}

TfrmRelat::~TfrmRelat()
{
    FormDestroy();
    // Members are destroyed after this body: m_fontes goes before qrBasico because it is declared
    // later, and a subclass's own sources are already gone. Clearing the pointer leaves qrBasico
    // pointing at none of them.
    qrBasico.dataSource = nullptr;
}

void TfrmRelat::AdicionaCamposCabecalho(db::Query &q)
{
    // Both EntCodigoCalc and UsrLoginCalc evaluate this same lambda over the current row's
    // entCodigo.
    auto codigo = [](const db::Query &ds) { return QVariant(EntCodigoCalc(ds.value(QStringLiteral("entCodigo")).toString())); };
    q.addCalculatedField(QStringLiteral("EntCodigoCalc"), ftString, codigo);
    q.addCalculatedField(QStringLiteral("UsrLoginCalc"), ftString, codigo);
    q.addCalculatedField(QStringLiteral("MesFormat"), ftString, [](const db::Query &ds) {
        const QDate d = comoData(ds.value(QStringLiteral("mrfMesAno")));
        // A month that does not parse leaves MesFormat null, so the header prints nothing in that
        // place.
        return d.isValid() ? QVariant(d.toString(QStringLiteral("MM/yyyy"))) : QVariant();
    });
}

void TfrmRelat::criaCabecalho()
{
    const QFont normal = reportFont(QStringLiteral("Arial"), 13);
    const QFont negrito = reportFont(QStringLiteral("Arial"), 13, true);

    // The band is 115 high and holds a framed box 77 high. shpVert1 at 78 cuts off the logo area,
    // and shpHorPrinc at 38 splits the rest into an upper row (company, reference, page) and a
    // lower row (title, printed-by, date). shpVert2 at 520 and shpVert3 at 622 divide those rows,
    // and shpVert3 spans only the upper half.
    qrbHeader = qrBasico.addBand(BandType::PageHeader, QStringLiteral("qrbHeader"), 115);
    shpHeader = qrbHeader->addShape(QStringLiteral("shpHeader"), Shape::Type::Rectangle, 0, 0, kLarguraCabecalho, 77);
    shpHorPrinc = qrbHeader->addShape(QStringLiteral("shpHorPrinc"), Shape::Type::HorzLine, 78, 38, 639, 1);
    shpVert1 = qrbHeader->addShape(QStringLiteral("shpVert1"), Shape::Type::VertLine, 78, 0, 1, 77);
    shpVert2 = qrbHeader->addShape(QStringLiteral("shpVert2"), Shape::Type::VertLine, 520, 0, 1, 77);
    shpVert3 = qrbHeader->addShape(QStringLiteral("shpVert3"), Shape::Type::VertLine, 622, 0, 1, 38);

    ImgLogo = qrbHeader->addImage(QStringLiteral("ImgLogo"), 12, 4, 53, 69, Logo());
    ImgLogo->stretch = true;
    // Both images sit in the same place; FormCreate decides which one is enabled.
    ImgLogoTRV = qrbHeader->addImage(QStringLiteral("ImgLogoTRV"), 12, 4, 53, 69, Logo());
    ImgLogoTRV->stretch = true;

    auto linha = [&](Control *c, bool bold) {
        c->font = bold ? negrito : normal;
        c->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c->height = 17; // one line box, so labels and data texts share a baseline
    };
    lblEmpresa = qrbHeader->addLabel(QStringLiteral("lblEmpresa"), 84, 10, QStringLiteral("Empresa: "));
    linha(lblEmpresa, true);
    lblEntCodigoPrinc = qrbHeader->addDataText(QStringLiteral("lblEntCodigoPrinc"), 148, 10, 50, 17, nullptr,
                                               QStringLiteral("EntCodigoCalc"));
    linha(lblEntCodigoPrinc, true);
    lblEntNome = qrbHeader->addDataText(QStringLiteral("lblEntNome"), 200, 3, 316, 32, nullptr, QStringLiteral("entNome"));
    linha(lblEntNome, true);
    lblEntNome->height = 32; // a long name wraps onto a second line
    lblEntNome->wordWrap = true;

    lblRef = qrbHeader->addLabel(QStringLiteral("lblRef"), 526, 10, QStringLiteral("Ref:"));
    linha(lblRef, true);
    lblMesFormat = qrbHeader->addDataText(QStringLiteral("lblMesFormat"), 558, 10, 62, 17, nullptr, QStringLiteral("MesFormat"));
    linha(lblMesFormat, true);

    lblPag = qrbHeader->addLabel(QStringLiteral("lblPag"), 628, 10, QStringLiteral("Pág:"));
    linha(lblPag, false);
    lblPagina = qrbHeader->addSysData(QStringLiteral("lblPagina"), SysData::Data::PageNumber, 660, 10, 54, 17);
    linha(lblPagina, false);

    lblTitulo = qrbHeader->addLabel(QStringLiteral("lblTitulo"), 84, 40, QString());
    lblTitulo->font = reportFont(QStringLiteral("Arial"), 15, true);
    lblTitulo->autoSize = false;
    lblTitulo->wordWrap = true;
    lblTitulo->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    lblTitulo->setGeometry(84, 40, 432, 36);

    lblImpPor = qrbHeader->addLabel(QStringLiteral("lblImpPor"), 526, 40, QStringLiteral("Impresso por "));
    linha(lblImpPor, false);
    lblEntCodigo = qrbHeader->addDataText(QStringLiteral("lblEntCodigo"), 606, 40, 100, 17, nullptr, QStringLiteral("UsrLoginCalc"));
    linha(lblEntCodigo, false);
    lblEm = qrbHeader->addLabel(QStringLiteral("lblEm"), 526, 57, QStringLiteral("em"));
    linha(lblEm, false);
    lblData = qrbHeader->addSysData(QStringLiteral("lblData"), SysData::Data::DateTime, 548, 57, 160, 17);
    linha(lblData, false);
    // The date-time field's printed text is replaced by what lblDataPrint produces.
    lblData->onPrint = [this](Control &, QString &texto) { lblDataPrint(texto); };
}

void TfrmRelat::ajustaCabecalho()
{
    // The header is designed 718 wide; on a wider page the box spans the
    // page and its right part keeps its distance from the right edge.
    const double dx = std::max(0.0, qrbHeader->width() - kLarguraCabecalho);
    // Each value is set from its design constant plus dx rather than added to the current value,
    // so repeated calls to Monta do not shift the header further. Example: a band 818 wide gives
    // dx = 100, so the box becomes 818 wide and lblData moves from 548 to 648. The logo, shpVert1,
    // lblEmpresa and lblEntCodigoPrinc do not move.
    shpHeader->width = kLarguraCabecalho + dx;
    shpHorPrinc->width = 639 + dx;
    shpVert2->left = 520 + dx;
    shpVert3->left = 622 + dx;
    lblEntNome->width = 316 + dx;
    lblTitulo->width = 432 + dx;
    lblRef->left = 526 + dx;
    lblMesFormat->left = 558 + dx;
    lblPag->left = 628 + dx;
    lblPagina->left = 660 + dx;
    lblImpPor->left = 526 + dx;
    lblEntCodigo->left = 606 + dx;
    lblEm->left = 526 + dx;
    lblData->left = 548 + dx;
}

void TfrmRelat::AbreEntidade(const QString &empresa, const QDate &mes)
{
    // The query is closed first so the new parameters take effect on the next open.
    sqlEntidade->close();
    SetaParametroADO(*sqlEntidade, QStringLiteral("entCodigo"), empresa, ftString);
    SetaParametroADO(*sqlEntidade, QStringLiteral("mrfMesAno"), mes, ftDateTime);
    sqlEntidade->open();
}

void TfrmRelat::LigaCabecalho(DataSource *f)
{
    // Only these four data texts read from a dataset; the labels, page number and date are
    // unaffected.
    for (DataText *t : {lblEntCodigoPrinc, lblEntNome, lblMesFormat, lblEntCodigo})
        t->source = f;
}

DataSource *TfrmRelat::fonte(db::Query *q)
{
    if (!q)
        return nullptr;
    // operator[] inserts an empty slot for a query not seen before. Each query therefore gets one
    // adapter on its first request and the same pointer on later ones, and a null query gets no
    // slot.
    auto &slot = m_fontes[q];
    if (!slot)
        slot = std::make_unique<QueryDataSource>(q);
    return slot.get();
}

void TfrmRelat::setTitulo(const QString &titulo)
{
    lblTitulo->caption = titulo;
    qrBasico.title = titulo;
}

QString TfrmRelat::titulo() const
{
    return lblTitulo->caption;
}

void TfrmRelat::setPaisagem(bool paisagem)
{
    qrBasico.setOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TfrmRelat::FormCreate()
{
    ImgLogo->enabled = true;
    ImgLogoTRV->enabled = false;
}

void TfrmRelat::lblDataPrint(QString &texto) const
{
    // Takes the report's print time when it is valid, else the current time, then writes the date
    // through FormataData and the time as hh:mm.
    const QDateTime agora = qrBasico.printTime().isValid() ? qrBasico.printTime() : QDateTime::currentDateTime();
    texto = FormataData(agora.date()) + u' ' + agora.time().toString(QStringLiteral("hh:mm"));
}

void TfrmRelat::AplicaEstiloFonte(int flags, Control *controle)
{
    if (!controle)
        return;
    QFont &f = controle->font;
    // All four styles are cleared first because the control's font still carries the previous
    // row's style.
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    // Only the lowest set flag applies: flags 5 (1 and 4) give bold only, and flags 6 (2 and 4)
    // give italic only.
    if (flags & 1) {
        f.setBold(true);
    } else if (flags & 2) {
        f.setItalic(true);
    } else if (flags & 4) {
        f.setBold(true);
        f.setItalic(true);
    }
}

bool TfrmRelat::PreparaSituacao(const QString &, bool)
{
    return false;
}

report::Document TfrmRelat::Monta()
{
    ajustaCabecalho();
    if (qrBasico.title.isEmpty())
        qrBasico.title = lblTitulo->caption;
    return qrBasico.build();
}

void TfrmRelat::Preview()
{
    report::preview(Monta());
}

void TfrmRelat::Print()
{
    report::print(Monta());
}

void TfrmRelat::Emite(bool preview)
{
    if (preview)
        Preview();
    else
        Print();
}

QImage TfrmRelat::Logo()
{
    initRelatResources();
    // Loaded once, on the first call from any report, and returned as a copy on each call.
    static const QImage logo(QStringLiteral(":/relat/logo.png"));
    return logo;
}

// ------------------------------------------------------------ run-time controls

void TInsereControlesQR::cresceBanda(Band *band, const Control *c)
{
    // The band grows only when the control starts below the band's current height, and then by
    // eight times the control's height.
    if (band && c->top > band->height)
        band->height += 8 * c->height;
}

Label *TInsereControlesQR::AddReportLabel(double Width, bool WordWrap, const QColor &Color, double Left, double Top,
                                          double Height, Band *Band, const QString &Caption, const QFont &Font,
                                          int Alignment)
{
    // The box is 15 wider than the width asked for. A word-wrapped label keeps its given size and
    // any other label sizes itself. Unlike data texts and expressions, a label never grows the
    // band. Band must be non-null.
    auto l = std::make_unique<Label>();
    l->left = Left;
    l->top = Top;
    l->font = Font;
    l->font.setFamily(mapFontFamily(Font.family()));
    l->autoSize = !WordWrap;
    l->wordWrap = WordWrap;
    l->height = Height;
    l->width = Width + 15;
    l->background = Color;
    l->caption = Caption;
    l->alignment = Alignment;
    l->transparent = true;
    UltimoLabel = Band->add(std::move(l));
    return UltimoLabel;
}

DataText *TInsereControlesQR::AddReportDbText(DataSource *Query, int FieldIndex, double Left, double Top, Band *Band,
                                              const QString &Mask, const QFont &Font, int Alignment)
{
    auto t = std::make_unique<DataText>();
    t->left = Left;
    t->top = Top;
    t->alignment = Alignment;
    t->font = Font;
    t->font.setFamily(mapFontFamily(Font.family()));
    t->transparent = true;
    t->mask = Mask;
    t->source = Query;
    // FieldIndex is turned into a field name now; a null source leaves the field name empty.
    t->field = Query ? Query->fieldName(FieldIndex) : QString();
    t->autoSize = true;
    // The height is one text line of this font, rounded up. 100 is only a starting width, since
    // the control autosizes.
    t->height = std::ceil(QFontMetricsF(t->font).height());
    t->width = 100;
    cresceBanda(Band, t.get());
    // The band takes ownership; UltimoDbText keeps a plain pointer to the control added last.
    UltimoDbText = Band->add(std::move(t));
    return UltimoDbText;
}

Expression *TInsereControlesQR::AddReportExpression(double Left, double Top, Band *Band, const QString &Mask,
                                                    const QString &Expression, int Alignment, const QFont &Font)
{
    auto e = std::make_unique<report::Expression>();
    e->left = Left;
    e->top = Top;
    e->autoSize = true;
    e->alignment = Alignment;
    e->font = Font;
    e->font.setFamily(mapFontFamily(Font.family()));
    e->setExpression(Expression);
    e->mask = Mask;
    e->transparent = true;
    e->height = std::ceil(QFontMetricsF(e->font).height());
    e->width = 100;
    cresceBanda(Band, e.get());
    UltimaExpressao = Band->add(std::move(e));
    return UltimaExpressao;
}

} // namespace qor
