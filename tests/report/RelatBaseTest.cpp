// The report base: standard header on SQLite, PDF output, the opener pattern.
#include "ReportTestUtil.h"
#include "framework/Selecao.h"
#include "common/TestUtil.h"

#include "framework/Global.h"
#include "framework/RelatBase.h"
#include "platform/report/Output.h"
#include "common/TextoPdf.h"
#include "reports/ReportUnit.h"

#include <QFile>

using namespace qor;
using namespace qor::report;
using reporttest::textsNamed;

namespace {

// Sets the global selection (company, reference month and connection) and swaps the preview, print
// and message handlers for lambdas that record into the lists below. TearDown puts back both the
// handlers and the saved selection.
class RelatFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This is taken before any altera call, so TearDown restores the state from before the
        // test rather than the test's own values.
        salvo = qor::selecao().estado();
        con = std::make_unique<db::Connection>("Provider=QSQLITE;Data Source=" + dir.file("relat.db"));
        con->open(db::Connection::OpenMode::CreateIfMissing);
        QFile f(qortest::dataPath("pivot.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString &st : QString::fromUtf8(f.readAll()).split(";\n", Qt::SkipEmptyParts))
            if (!st.trimmed().isEmpty())
                con->qtDatabase().exec(st);
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.EmpresaSelecionada = "12345"; });
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2017, 3, 1); });
        // The selection points at con. TearDown resets it before the fixture members, con among
        // them, are destroyed.
        qor::selecao().altera([&](qor::EstadoSelecao &s) { s.ConexaoPrincipal = con.get(); });
        // Each setter hands back the handler it replaces, and that handler is kept for TearDown.
        previousPreview = setPreviewHandler([this](const Document &d) { previewed.append(d); });
        previousPrint = setPrintHandler([this](const Document &d) { printed.append(d); });
        previousMessage = setMessageHandler([this](MessageKind k, const QString &t) { messages.append({k, t}); });
    }
    void TearDown() override
    {
        setPreviewHandler(previousPreview);
        setPrintHandler(previousPrint);
        setMessageHandler(previousMessage);
        qor::selecao().define(salvo);
    }

    qortest::ScratchDir dir;
    std::unique_ptr<db::Connection> con;
    qor::EstadoSelecao salvo;
    DocumentHandler previousPreview, previousPrint;
    MessageHandler previousMessage;
    QList<Document> previewed, printed;
    QList<QPair<MessageKind, QString>> messages;
};

// A list of the month's values, the shape of most quadro reports.
class TRptValoresTeste : public reports::TRelatorioQuadro {
public:
    // The SQL defaults to the month's nonzero values, ordered by ramo. Imprime passes its extra
    // arguments here, which is how the failure test swaps in a query that cannot run.
    explicit TRptValoresTeste(const QString &sql = "SELECT V.ramo, V.vdrValor FROM Valores V WHERE V.entCodigo = :entCodigo "
                                                   "AND V.mrfMesAno = :mrfMesAno AND V.vdrValor <> 0 ORDER BY V.ramo")
    {
        sqlValores = new db::Query(conexao(), this);
        sqlValores->setSql(sql);
        setTitulo("Quadro 99 - Valores de Teste");
        setMensagemSemDados("Não foram preenchidas informações sobre Quadro 99 - Valores de Teste.");
        Band *det = qrBasico.addBand(BandType::Detail, "qrbDetalhe", 17);
        det->addDataText("txtRamo", 0, 0, 300, 17, fonte(sqlValores), "ramo");
        // With this mask, 1234567.5 prints as '1.234.567,50' in the PDF test.
        det->addDataText("txtValor", 400, 0, 150, 17, fonte(sqlValores), "vdrValor", "#,##0.00")->alignment = Qt::AlignRight;
        qrBasico.dataSource = fonte(sqlValores);
    }
    db::Query *ConsultaPrincipal() override { return sqlValores; }

protected:
    // The parameters are read from the global selection when the queries open, and the month is
    // bound as a date-time.
    void AbreConsultas() override
    {
        SetaParametroADO(*sqlValores, "entCodigo", qor::selecao().estado().EmpresaSelecionada, ftString);
        SetaParametroADO(*sqlValores, "mrfMesAno", qor::selecao().estado().MesReferenciaSelecionado, ftDateTime);
        sqlValores->open();
    }
    db::Query *sqlValores;
};

} // namespace


// Before each call the font is set to the opposite of the expected style, so each case proves that
// both bold and italic are written. The codes are not a bitmask: 3 gives bold only, while 4 gives
// bold and italic.
TEST(RelatBase, FontStyleFromFormattingFlags)
{
    struct Case {
        int flags;
        bool bold, italic;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, false}, {4, true, true},
                 {5, true, false}, {6, false, true}, {7, true, false}, {8, false, false}};
    Label l;
    for (const auto &c : cases) {
        l.font.setBold(!c.bold);
        l.font.setItalic(!c.italic);
        TfrmRelat::AplicaEstiloFonte(c.flags, &l);
        EXPECT_EQ(l.font.bold(), c.bold) << c.flags;
        EXPECT_EQ(l.font.italic(), c.italic) << c.flags;
    }
}

// Field index 1 of the data source picks 'valor'. A control whose top equals the band height
// leaves the band as it is, while one at 160 grows the band to 140 plus eight times the control's
// height.
TEST(RelatBase, RunTimeControlsGrowTheBandBelowIt)
{
    Report r;
    Band *b = r.addBand(BandType::Detail, "det", 140);
    MemoryDataSource ds({"titulo", "valor"}, {{"Linha", 1.0}});
    TInsereControlesQR ins;
    DataText *dentro = ins.AddReportDbText(&ds, 1, 390, 140, b, "#,##0.00", reportFont(), Qt::AlignRight);
    EXPECT_EQ(b->height, 140); // at the band's height: not below it
    EXPECT_EQ(dentro->field, "valor");
    DataText *abaixo = ins.AddReportDbText(&ds, 1, 390, 160, b, "#,##0.00", reportFont(), Qt::AlignRight);
    EXPECT_EQ(b->height, 140 + 8 * abaixo->height);
    Label *l = ins.AddReportLabel(100, true, Qt::red, 10, 200, 30, b, "Título", reportFont(), Qt::AlignLeft);
    EXPECT_EQ(l->width, 115);
    EXPECT_FALSE(l->autoSize);
    EXPECT_TRUE(l->transparent);
    EXPECT_EQ(ins.UltimoLabel, l);
    EXPECT_EQ(ins.UltimoDbText, abaixo);
}

// The texts are compared after sorting, so only the set is checked here; order and placement are
// checked one by one below. The print time is fixed so the 'em' line is predictable, and the
// entity code 12345 prints as 1234-5.
TEST_F(RelatFixture, StandardHeaderFromTheCompanyRow)
{
    TfrmRelat rel(con.get());
    rel.setTitulo("Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos");
    rel.AbreEntidade("12345", QDate(2017, 3, 1));
    rel.qrBasico.setPrintTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
    const Document doc = rel.Monta();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &p = doc.pages[0];
    const QStringList expected{"Empresa: ", "1234-5", "Companhia de Seguros Exemplo", "Ref:", "03/2017", "Pág:", "1",
                               "Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos", "Impresso por ", "1234-5", "em",
                               "06/05/2024 07:08"};
    QStringList texts = p.texts();
    QStringList sortedExpected = expected;
    texts.sort();
    sortedExpected.sort();
    EXPECT_EQ(texts, sortedExpected);
    // First line left to right: "Empresa: ", code, name.
    EXPECT_LT(p.findText("Empresa: ")->rect.right(), p.findText("1234-5")->rect.left() + 0.01);
    EXPECT_LT(p.findText("1234-5")->rect.left(), p.findText("Companhia de Seguros Exemplo")->rect.left());
    EXPECT_TRUE(p.findText("1234-5")->font.bold());
    EXPECT_TRUE(p.findText("03/2017")->font.bold());
    EXPECT_FALSE(p.findText("Pág:")->font.bold());
    EXPECT_EQ(p.findText("Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos")->font.pixelSize(), 15);
    EXPECT_EQ(p.findText("em")->font.family(), "Liberation Sans");
    // The program's logo prints once, stretched into its box.
    const auto logos = p.itemsNamed("ImgLogo");
    ASSERT_EQ(logos.size(), 1);
    EXPECT_EQ(logos[0]->rect, QRectF(38 + 12, 38 + 4, 53, 69));
    EXPECT_FALSE(logos[0]->image.isNull());
    EXPECT_TRUE(p.itemsNamed("ImgLogoTRV").isEmpty());

    // Landscape: the box spans the wider page and its right part moves along.
    rel.setPaisagem(true);
    const Page &l = rel.Monta().pages.at(0);
    // The box width is the landscape page width of 1123 less 76, that is, 38 on each side.
    EXPECT_NEAR(l.itemsNamed("shpHeader")[0]->rect.width(), 1123 - 76, 0.01);
    EXPECT_GT(l.findText("Ref:")->rect.left(), 800);
}

TEST_F(RelatFixture, OpenerPreviewsPrintsOrSaysThereIsNothing)
{
    // Passing true previews and false prints. The return value tells whether anything was output.
    EXPECT_TRUE(reports::Imprime<TRptValoresTeste>(true));
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_TRUE(printed.isEmpty());
    // These are the month's six nonzero rows in ramo order, printed with the '#,##0.00' mask.
    EXPECT_EQ(textsNamed(previewed[0], "txtRamo"), (QStringList{"Auto", "Auto", "Auto", "D'Água", "Vida", "Vida"}));
    EXPECT_EQ(textsNamed(previewed[0], "txtValor"), (QStringList{"10,00", "5,00", "99,00", "1,50", "7,00", "50,00"}));
    EXPECT_EQ(textsNamed(previewed[0], "lblEntNome"), QStringList{"Companhia de Seguros Exemplo"});

    EXPECT_TRUE(reports::Imprime<TRptValoresTeste>(false));
    EXPECT_EQ(printed.size(), 1);
    EXPECT_TRUE(messages.isEmpty());

    // A month without values: the report's own message, nothing printed.
    qor::selecao().altera([&](qor::EstadoSelecao &s) { s.MesReferenciaSelecionado = QDate(2017, 4, 1); });
    // With no data, Imprime returns false and shows the report's own text as an information
    // message. Nothing is previewed, so the preview count stays at 1.
    EXPECT_FALSE(reports::Imprime<TRptValoresTeste>(true));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MessageKind::Information);
    EXPECT_EQ(messages[0].second, "Não foram preenchidas informações sobre Quadro 99 - Valores de Teste.");
    EXPECT_EQ(previewed.size(), 1);
}

// The extra argument reaches the constructor as the report's SQL. The missing table must give one
// error message, not the no-data text.
TEST_F(RelatFixture, QueryFailureIsReportedAsAnErrorNotAsNoData)
{
    EXPECT_FALSE(reports::Imprime<TRptValoresTeste>(true, QString("SELECT semColuna FROM TabelaInexistente")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, MessageKind::Error);
    EXPECT_FALSE(messages[0].second.contains("Não foram preenchidas"));
    EXPECT_TRUE(previewed.isEmpty());
}

TEST_F(RelatFixture, PdfHoldsTheHeaderAndTheRowsAsPlainText)
{
    // Values with quotes and markup print as they are.
    con->qtDatabase().exec("INSERT INTO Valores VALUES ('12345', '2017-03-01', '09', '<b>Negrito</b> & \"aspas\" ''x''', 101, 1234567.5)");
    TRptValoresTeste rel;
    // The failure flag is checked before Monta, so a build error is shown with its own message.
    rel.Cria();
    ASSERT_FALSE(rel.falhouNaCriacao()) << rel.erroCriacao().toStdString();
    const QString pdf = dir.file("relatorio.pdf");
    // The text read back from the written PDF is searched for the header strings, the rows and the
    // raw markup value.
    const QString text = qortest::textoPdf(rel.Monta(), pdf);
    for (const char *expected : {"Empresa:", "1234-5", "Companhia de Seguros Exemplo", "Ref:", "03/2017", "Pág:",
                                 "Quadro 99 - Valores de Teste", "Impresso por", "D'Água", "1.234.567,50",
                                 "<b>Negrito</b> & \"aspas\" 'x'"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The page image is kept beside the test's scratch files for a look by eye.
    if (qEnvironmentVariableIsSet("QOR_REPORT_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QOR_REPORT_KEEP_PDF"));
}
