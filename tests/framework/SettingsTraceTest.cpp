/*
 * Checks how the program keeps user settings in an INI file and how it writes its trace file. The
 * fixture points Qt's user-scope INI path at a scratch folder, so each settings test starts with
 * no stored values and can reopen the written file with its own QSettings to check the raw keys.
 * The trace tests work on the process-wide trace state, closing it first so an earlier test cannot
 * leave it open.
 */
#include "common/TestUtil.h"
#include "GlobalFixture.h"
#include "framework/Settings.h"
#include "framework/Trace.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// Points the user's INI settings at a scratch folder for the test's life.
class ConfiguracoesIsoladas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must run before the test touches any setting; the scratch folder starts empty, so every
        // value starts unread.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    void TearDown() override
    {
        // Pointed at a subfolder that is never made, so anything written after the test does not
        // land in the scratch folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/off"));
    }
    // The folder and file name under the redirected path where the settings land; the raw checks
    // open this file directly.
    QString arquivoIni() const { return m_dir.path() + QStringLiteral("/ZORPA/QORZORPA.ini"); }

    qortest::ScratchDir m_dir;
};

TEST_F(ConfiguracoesIsoladas, ValuesRoundTripUnderTheirNames)
{
    // Nothing is stored yet, so each reader gives an empty string rather than a default.
    EXPECT_EQ(settings::LePathBase(), QString());
    EXPECT_EQ(settings::LeEmpresa(), QString());
    EXPECT_EQ(settings::LeMesAno(), QString());

    settings::GravaPathBase(QStringLiteral("/dados/qor/"));
    settings::GravaEmpresa(QStringLiteral("12345"));
    settings::GravaMesAno(QDate(2014, 5, 1));
    EXPECT_EQ(settings::LePathBase(), QStringLiteral("/dados/qor/"));
    EXPECT_EQ(settings::LeEmpresa(), QStringLiteral("12345"));
    // The date is kept as month and year with a two-digit month: 1 May 2014 reads back as
    // "05/2014", and the day is dropped.
    EXPECT_EQ(settings::LeMesAno(), QStringLiteral("05/2014"));

    // Stored where and as the program always kept them.
    ASSERT_TRUE(QFile::exists(arquivoIni()));
    // Reading the file with a separate QSettings proves the keys sit at the top level under these
    // exact names.
    QSettings cru(arquivoIni(), QSettings::IniFormat);
    EXPECT_EQ(cru.value(QStringLiteral("PathBase")).toString(), QStringLiteral("/dados/qor/"));
    EXPECT_EQ(cru.value(QStringLiteral("Empresa")).toString(), QStringLiteral("12345"));
    EXPECT_EQ(cru.value(QStringLiteral("MesAno")).toString(), QStringLiteral("05/2014"));
}

TEST_F(ConfiguracoesIsoladas, WindowPlacementKeepsWidthUnderAltura)
{
    settings::PosicaoJanela vazia = settings::LePosicaoJanela();
    // With no StartUp group stored, every field reads as zero.
    EXPECT_FALSE(vazia.Estado || vazia.PosX || vazia.PosY || vazia.Largura || vazia.Altura);

    settings::PosicaoJanela p;
    p.Estado = 2;
    p.PosX = 10;
    p.PosY = 20;
    p.Largura = 800;   // width
    p.Altura = 600;    // height
    settings::GravaPosicaoJanela(p);

    const settings::PosicaoJanela lida = settings::LePosicaoJanela();
    EXPECT_EQ(lida.Estado, 2);
    EXPECT_EQ(lida.PosX, 10);
    EXPECT_EQ(lida.PosY, 20);
    EXPECT_EQ(lida.Largura, 800);
    EXPECT_EQ(lida.Altura, 600);

    QSettings cru(arquivoIni(), QSettings::IniFormat);
    cru.beginGroup(QStringLiteral("StartUp"));
    // In the file the width 800 sits under the key Altura and the height 600 under Largura, while
    // LePosicaoJanela still hands them back in the right fields; anything reading this file by key
    // must keep that swap.
    EXPECT_EQ(cru.value(QStringLiteral("Altura")).toInt(), 800);
    EXPECT_EQ(cru.value(QStringLiteral("Largura")).toInt(), 600);
    EXPECT_EQ(cru.value(QStringLiteral("Estado")).toInt(), 2);

    // Only the values given are written.
    settings::PosicaoJanela so;
    so.PosX = 99;
    // so has every field but PosX at its default, and the check below shows PosY keeping the
    // stored 20, so default fields leave their keys as they were.
    settings::GravaPosicaoJanela(so);
    const settings::PosicaoJanela depois = settings::LePosicaoJanela();
    EXPECT_EQ(depois.PosX, 99);
    EXPECT_EQ(depois.PosY, 20);
}

TEST(Trace, LinesAreStampedAndTheFileIsEmptiedAtEachOpen)
{
    qortest::ScratchDir dir;
    // Trace state outlives a test, so it is closed first; a line traced while closed is dropped
    // and makes no file.
    CloseTraceFile();
    TraceLine(QStringLiteral("antes de abrir"));   // nothing, nowhere
    EXPECT_FALSE(TraceAtivo());

    OpenTraceFile(dir.path());
    EXPECT_TRUE(TraceAtivo());
    // The file name is fixed: the folder given to OpenTraceFile joined with TransBeta.txt.
    EXPECT_EQ(TraceFilePath(), dir.file(QStringLiteral("TransBeta.txt")));
    TraceLine(QStringLiteral("GD;Cópia de arquivo;I;/tmp/x"));
    TraceLine(QStringLiteral("segunda"));
    CloseTraceFile();
    EXPECT_FALSE(TraceAtivo());
    TraceLine(QStringLiteral("depois de fechar"));

    QFile f(dir.file(QStringLiteral("TransBeta.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    ASSERT_EQ(linhas.size(), 2);
    // Each line starts with a stamp of day.month.year hour:minute:second and a semicolon, then the
    // text as given, so a traced line with its own semicolons reads as further fields after the
    // stamp.
    const QRegularExpression carimbo(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4} \\d{2}:\\d{2}:\\d{2};"));
    EXPECT_TRUE(carimbo.match(linhas[0]).hasMatch()) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(";GD;Cópia de arquivo;I;/tmp/x")));
    EXPECT_EQ(linhas[0].mid(2, 1), QStringLiteral("."));
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(";segunda")));
    EXPECT_EQ(linhas[1].left(10), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    OpenTraceFile(dir.path());
    TraceLine(QStringLiteral("nova"));
    CloseTraceFile();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reopening empties the file: of the three lines written, only the one traced after the
    // reopen, one newline, is left.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QLatin1Char('\n')), 1);
}

TEST(Trace, UnwritableFolderIsReported)
{
    CloseTraceFile();
    // A folder that cannot hold the file throws Exception and leaves tracing off.
    EXPECT_THROW(OpenTraceFile(QStringLiteral("/nao/existe/pasta")), Exception);
    EXPECT_FALSE(TraceAtivo());
}

} // namespace
