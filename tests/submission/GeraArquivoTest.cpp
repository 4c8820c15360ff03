// The load file: built from a scratch copy of the fixture month and read
// back with minizip and SQLite.

#include "EnvioTestUtil.h"
#include "common/Servidor.h"
#include "common/Tabelas.h"
#include "framework/Global.h"
#include "submission/GeraArquivo.h"
#include "platform/ServerDatabase.h"
#include "submission/ZORPACompac.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::envio;
using db::FieldType;
using db::Param;
using enviotest::arquivosEm;

namespace {

const QDate kJan(2024, 1, 1);
const QDate kHoje(2024, 2, 15);

// Each test works on a fresh copy of the fixture database in its own temporary folder. It has a
// temp subfolder for archives and a separate folder for extracted contents, so runs never touch
// the fixture or each other.
class GeraArquivoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = dirBase.filePath(QStringLiteral("QOR.MDB"));
        ASSERT_TRUE(QFile::copy(enviotest::fixturePath(), base));
        // The copy may keep a read-only mode from the fixture, so owner write access is added
        // before the rows below are inserted.
        QFile::setPermissions(base, QFile::permissions(base) | QFileDevice::WriteOwner);
        QDir(dirBase.path()).mkdir(QStringLiteral("temp"));
        temp = dirBase.filePath(QStringLiteral("temp"));
        c.setConnectionString(QStringLiteral("Provider=QSQLITE;Data Source=") + base);
        c.open();
        // A December row with vdrValor 999 must stay out of the January file. The main test checks
        // this by counting value 999 as zero.
        const Param dez(QStringLiteral("Dez"), FieldType::Date, QDate(2023, 12, 1));
        c.execute(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                 "VALUES ('01001', :Dez, 'N', 9001, 999)"), {dez});
        // January maps to quarter 20234 (see TrimestreCarga), so only the 01001/20234 row belongs
        // in the file: 20241 is the wrong quarter and 11001 is another company.
        c.execute(QStringLiteral("INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre) VALUES ('01001', 20234)"));
        c.execute(QStringLiteral("INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre) VALUES ('01001', 20241)"));
        c.execute(QStringLiteral("INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre) VALUES ('11001', 20234)"));
        const Param jan(QStringLiteral("Jan"), FieldType::Date, kJan);
        // One plan row with values, one with every optional column empty.
        c.execute(QStringLiteral("INSERT INTO Beneficios (ENTCODIGO, MRFMESANO, plnCodigo, BENBENEFICIO1) VALUES ('01001', :Jan, 1, 10)"), {jan});
        c.execute(QStringLiteral("INSERT INTO Beneficios (ENTCODIGO, MRFMESANO, plnCodigo) VALUES ('01001', :Jan, 2)"), {jan});
        // Gives the working database a stamp different from the 422 and 2.2 the generator writes.
        // Tests can then tell that the generator's stamp reaches only the file's CONSTS.
        c.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoCompilacao = 400, cntVersaoExecutavel = 2.1"));
    }

    ParametrosGeracao parametros() const
    {
        ParametrosGeracao p;
        // parametros is const but the generator takes a non-const connection pointer, hence the
        // cast.
        p.conexao = const_cast<db::Connection *>(&c);
        p.empresa = QStringLiteral("01001");
        p.mes = kJan;
        p.modelo = enviotest::modeloPath();
        p.pastaTrabalho = dirBase.path();
        p.pastaTemp = temp;
        p.hoje = kHoje;
        return p;
    }

    // The database inside the archive, extracted into the scratch folder.
    QString extrai(const QString &arquivo, QString *nomeEntrada = nullptr, int *metodo = nullptr)
    {
        // Exactly one entry is expected. EXPECT is used rather than ASSERT because this helper
        // returns a value, and an empty path is returned on a wrong count.
        const auto entradas = enviotest::leZip(arquivo);
        EXPECT_EQ(entradas.size(), 1);
        if (entradas.size() != 1)
            return {};
        if (nomeEntrada)
            *nomeEntrada = entradas.front().nome;
        if (metodo)
            *metodo = entradas.front().metodo;
        // The counter gives each extraction its own file, so a test that extracts two archives
        // keeps both.
        const QString destino = dirLeitura.filePath(QStringLiteral("lido%1.db").arg(++m_lidos));
        QFile f(destino);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(entradas.front().dados);
        return destino;
    }

    QTemporaryDir dirBase;
    QTemporaryDir dirLeitura;
    QString base, temp;
    db::Connection c;
    int m_lidos = 0;
};

// Runs a scalar query and converts it to int; a NULL result counts as 0.
int conta(db::Connection &d, const QString &sql) { return d.scalar(sql).toInt(); }

} // namespace

TEST(CargaNomes, NameQuarterCodeAndStatisticalName)
{
    // The name is the company, a hyphen, yyyyMM of the month, an at sign and yyyyMMdd of the
    // generation date. Type 2 adds _Adm before the extension.
    EXPECT_EQ(NomeArquivoCarga(QStringLiteral("ABCDE"), QDate(2013, 3, 1), QDate(2013, 4, 15), 1),
              QStringLiteral("ABCDE-201303@20130415.QOR"));
    EXPECT_EQ(NomeArquivoCarga(QStringLiteral("ABCDE"), QDate(2013, 3, 1), QDate(2013, 4, 15), 2),
              QStringLiteral("ABCDE-201303@20130415_Adm.QOR"));
    // Months 1 and 2 report the previous year's fourth quarter, 3 and 4 the first, 7 and 8 the
    // second and 9 and 10 the third. Months 5, 6, 11 and 12 give 0.
    const struct { int mes; int codigo; } casos[] = {{1, 20124}, {2, 20124}, {3, 20131}, {4, 20131}, {5, 0}, {6, 0},
                                                      {7, 20132}, {8, 20132}, {9, 20133}, {10, 20133}, {11, 0}, {12, 0}};
    for (const auto &k : casos)
        EXPECT_EQ(TrimestreCarga(QDate(2013, k.mes, 1)), k.codigo) << k.mes;
}

TEST_F(GeraArquivoTest, OneDeflatedEntryWithTheMonthsRowsOfTheCompanyAndTheStamp)
{
    // Hash of the working database before generation. It is compared after closing the connection
    // to show the run left the database unchanged.
    const QByteArray antes = enviotest::hashArquivo(base);
    QStringList eventos;
    int total = -1;
    ProgressoGeracao pr;
    pr.inicio = [&](int n, const QString &m) { total = n; eventos << QStringLiteral("inicio:") + m; };
    // Consecutive table events collapse into one entry, so the expected sequence does not depend
    // on how many tables are copied. The count is checked separately through total.
    pr.tabela = [&] { if (eventos.isEmpty() || eventos.last() != QLatin1String("tabela")) eventos << QStringLiteral("tabela"); };
    pr.compactacao = [&](const QString &m) { eventos << QStringLiteral("compacta:") + m; };
    pr.fim = [&] { eventos << QStringLiteral("fim"); };

    const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(parametros(), pr);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.arquivo, QDir(temp).filePath(QStringLiteral("01001-202401@20240215.QOR")));
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("inicio:Gerando arquivo"), QStringLiteral("tabela"),
                                    QStringLiteral("compacta:Gerando arquivo para transmissão"), QStringLiteral("fim")}));

    // Nothing left behind but the archive; the working database untouched.
    EXPECT_EQ(arquivosEm(temp), QStringList{QStringLiteral("01001-202401@20240215.QOR")});
    EXPECT_EQ(arquivosEm(dirBase.path()), QStringList{QStringLiteral("QOR.MDB")});
    // The hash is taken with the connection closed, and c is then reopened for the queries below.
    c.close();
    EXPECT_EQ(enviotest::hashArquivo(base), antes);
    c.open();

    QString entrada;
    int metodo = 0;
    const QString lido = extrai(r.arquivo, &entrada, &metodo);
    EXPECT_EQ(entrada, QStringLiteral("01001-202401@20240215.mdb"));
    // ZIP compression method 8 is deflate.
    EXPECT_EQ(metodo, 8);

    db::Connection f(QStringLiteral("Provider=QSQLITE;Data Source=") + lido);
    f.open();
    int visitadas = 0;
    // visitadas, filled by TabelasDoMes, must equal the count announced to the inicio callback.
    QStringList esperadas = TdmGeraArquivo::TabelasDoMes(c, kJan, &visitadas);
    EXPECT_EQ(total, visitadas);
    QStringList tabelas = f.tables();
    // Table names are lowered and sorted on both sides, so neither case nor order matters.
    for (QString &t : tabelas)
        t = t.toLower();
    for (QString &t : esperadas)
        t = t.toLower();
    tabelas.sort();
    esperadas.sort();
    EXPECT_EQ(tabelas, esperadas);
    EXPECT_TRUE(esperadas.contains(QStringLiteral("dadostrimestraiscap")));
    EXPECT_FALSE(esperadas.contains(QStringLiteral("organogramas")));

    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM Entidades")), 1);
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT entCodigo FROM Entidades")).toString(), QStringLiteral("01001"));
    // Three rows reach the file, and none of them is the December row inserted in SetUp.
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM ValoresProvTec")), 3);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM ValoresProvTec WHERE vdrValor = 999")), 0);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM DadosTrimestraisCap")), 1);
    // Only the company's row for the month's quarter survives, out of the three inserted in SetUp.
    EXPECT_EQ(conta(f, QStringLiteral("SELECT dtrTrimestre FROM DadosTrimestraisCap")), 20234);
    // The empty plan row stays in the user's data and out of the file.
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM Beneficios")), 1);
    EXPECT_EQ(conta(c, QStringLiteral("SELECT COUNT(*) FROM Beneficios")), 2);
    // The stamp travels in the file's CONSTS only.
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM CONSTS")), 1);
    // The file carries 422 and 2.2, while the working CONSTS keeps the 400 set in SetUp.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT cntVersaoCompilacao FROM CONSTS")).toInt(), 422);
    EXPECT_DOUBLE_EQ(f.scalar(QStringLiteral("SELECT cntVersaoExecutavel FROM CONSTS")).toDouble(), 2.2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT cntVersaoCompilacao FROM CONSTS")).toInt(), 400);
}

// A company database on the server gives the same load file, still a file.
TEST_F(GeraArquivoTest, ServerDatabaseGivesTheSameLoadFile)
{
    qortest::BaseServidor servidor;
    QOR_EXIGE_SERVIDOR(servidor);
    db::Connection s(servidor.conexao());
    s.open();
    // Copies the working database to the server so both generations start from the same data.
    db::copyToServer(c, s);

    const ResultadoGeracao doArquivo = TdmGeraArquivo::GeraArquivo(parametros(), {});
    ASSERT_TRUE(doArquivo.erro.isEmpty()) << doArquivo.erro.toStdString();
    const QString lidoArquivo = extrai(doArquivo.arquivo);
    ParametrosGeracao p = parametros();
    p.conexao = &s;
    // A later generation date gives the second archive a different name, so it cannot overwrite
    // the first in the same temp folder.
    p.hoje = kHoje.addDays(1);
    const ResultadoGeracao doServidor = TdmGeraArquivo::GeraArquivo(p, {});
    ASSERT_TRUE(doServidor.erro.isEmpty()) << doServidor.erro.toStdString();
    // Generating from the server still leaves no scratch file in the working folder.
    EXPECT_EQ(arquivosEm(dirBase.path()), QStringList{QStringLiteral("QOR.MDB")});
    const QString lidoServidor = extrai(doServidor.arquivo);

    db::Connection a(QStringLiteral("Provider=QSQLITE;Data Source=") + lidoArquivo);
    db::Connection b(QStringLiteral("Provider=QSQLITE;Data Source=") + lidoServidor);
    a.open();
    b.open();
    // Both extracted databases are dumped to text and compared line by line. Only the first
    // differing line is reported, to keep the failure readable.
    const QStringList la = qortest::dump(a).split(QLatin1Char('\n'));
    const QStringList lb = qortest::dump(b).split(QLatin1Char('\n'));
    EXPECT_EQ(lb.size(), la.size());
    for (int i = 0; i < qMin(la.size(), lb.size()); ++i)
        if (la.at(i) != lb.at(i)) {
            ADD_FAILURE() << "line " << i << "\nfile:   " << la.at(i).toStdString() << "\nserver: " << lb.at(i).toStdString();
            break;
        }
    EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM ValoresProvTec")), 3);
    EXPECT_EQ(conta(b, QStringLiteral("SELECT COUNT(*) FROM Beneficios")), 1);
}

TEST_F(GeraArquivoTest, MonthsWithoutQuarterCarryNoQuarterlyTable)
{
    // These are the months TrimestreCarga maps to 0. The quarterly table drops out, while monthly
    // tables such as ValoresProvTec stay.
    for (int m : {5, 6, 11, 12}) {
        const QStringList t = TdmGeraArquivo::TabelasDoMes(c, QDate(2024, m, 1));
        EXPECT_FALSE(t.contains(QStringLiteral("DadosTrimestraisCap"), Qt::CaseInsensitive)) << m;
        EXPECT_TRUE(t.contains(QStringLiteral("ValoresProvTec"), Qt::CaseInsensitive)) << m;
    }
}

TEST_F(GeraArquivoTest, PartialReloadKeepsRowsOnlyInTheChosenModulesAndTheCompany)
{
    // Registers two modules, then ties ValoresProvTec to module 1 and Beneficios to module 3.
    c.execute(QStringLiteral("INSERT INTO QUADROSMODULOS (QmDid, QmDescricao) VALUES (1, 'Provisões')"));
    c.execute(QStringLiteral("INSERT INTO QUADROSMODULOS (QmDid, QmDescricao) VALUES (3, 'Planos')"));
    c.execute(QStringLiteral("INSERT INTO ModulosRecargas (QmDid, Quaid, TabNome) VALUES (1, 33, 'ValoresProvTec')"));
    c.execute(QStringLiteral("INSERT INTO ModulosRecargas (QmDid, Quaid, TabNome) VALUES (3, 40, 'Beneficios')"));
    ParametrosGeracao p = parametros();
    p.modoModulos = 1;
    p.tipoArquivoEnvio = QStringLiteral("5");
    // Module ids are two digits, each followed by a comma, so "01," selects module 1 only.
    p.modulosSelecionados = QStringLiteral("01,");
    const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(p);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    db::Connection f(QStringLiteral("Provider=QSQLITE;Data Source=") + extrai(r.arquivo));
    f.open();
    // The table of module 1 keeps its rows, and Entidades and CONSTS keep the company and the
    // stamp. Tables outside the selection, the quarterly one included, stay empty.
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM ValoresProvTec")), 3);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM Entidades")), 1);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM CONSTS")), 1);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM Beneficios")), 0);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM DadosTrimestraisCap")), 0);
    EXPECT_EQ(conta(f, QStringLiteral("SELECT COUNT(*) FROM Pessoas")), 0);

    // Entidades and Consts come first, then module tables in the order the ids are given: 03
    // before 01 puts Beneficios ahead of ValoresProvTec.
    EXPECT_EQ(TdmGeraArquivo::TabelasDosModulos(c, QStringLiteral("03,01,")),
              (QStringList{QStringLiteral("Entidades"), QStringLiteral("Consts"), QStringLiteral("Beneficios"),
                           QStringLiteral("ValoresProvTec")}));
}

TEST_F(GeraArquivoTest, BadInputIsReportedAndLeavesNothingBehind)
{
    const QByteArray antes = enviotest::hashArquivo(base);
    // Each case says whether the failure surfaces as an EQorError exception or as text in erro. In
    // the text case, erro must start with the given prefix.
    struct Caso {
        const char *nome;
        std::function<void(ParametrosGeracao &)> prepara;
        bool excecao;
        const char *erro;   // start of the error text when no exception
    };
    // A module list that is not numeric, or that names a module absent from QUADROSMODULOS,
    // throws, as does a missing archive folder. A missing template is reported as text instead.
    const Caso casos[] = {
        {"module id that is not a number", [](ParametrosGeracao &p) { p.modoModulos = 1; p.modulosSelecionados = QStringLiteral("1) OR (1=1,"); }, true, ""},
        {"module not in the catalogue", [](ParametrosGeracao &p) { p.modoModulos = 1; p.modulosSelecionados = QStringLiteral("77,"); }, true, ""},
        {"template missing", [](ParametrosGeracao &p) { p.modelo = QStringLiteral("/nao/existe/Expt.dat"); }, false,
         "Erro ao criar a base de exportação"},
        {"archive folder missing", [](ParametrosGeracao &p) { p.pastaTemp = QStringLiteral("/nao/existe"); }, true, ""},
    };
    for (const Caso &k : casos) {
        ParametrosGeracao p = parametros();
        k.prepara(p);
        int fins = 0;
        ProgressoGeracao pr;
        pr.fim = [&] { ++fins; };
        if (k.excecao) {
            EXPECT_THROW(TdmGeraArquivo::GeraArquivo(p, pr), EQorError) << k.nome;
        } else {
            const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(p, pr);
            EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(k.erro))) << k.nome << ": " << r.erro.toStdString();
            EXPECT_TRUE(r.arquivo.isEmpty()) << k.nome;
        }
        // Both failure paths end the same way. The fim callback runs exactly once, temp holds
        // nothing and the working folder holds only QOR.MDB.
        EXPECT_EQ(fins, 1) << k.nome;
        EXPECT_TRUE(arquivosEm(temp).isEmpty()) << k.nome;
        EXPECT_EQ(arquivosEm(dirBase.path()), QStringList{QStringLiteral("QOR.MDB")}) << k.nome;
    }
    c.close();
    // After all cases, the working database is byte-for-byte as it was.
    EXPECT_EQ(enviotest::hashArquivo(base), antes);
}

TEST_F(GeraArquivoTest, CatalogueNamesThatAreNotTablesFailWithoutReachingSql)
{
    // Both names are catalogued like tables, yet neither is one, and the second carries an extra
    // statement after a semicolon.
    c.execute(QStringLiteral("INSERT INTO bib_Tabelas (tabNome, tabMensal) VALUES ('Inexistente', -1)"));
    c.execute(QStringLiteral("INSERT INTO bib_Tabelas (tabNome, tabMensal) VALUES ('Entidades; DROP TABLE Pessoas', -1)"));
    const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(parametros());
    // The failure is reported as text that lists the offending names and ends in ". ", with no
    // archive produced.
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Erro na geração da(s) tabela(s) "))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Inexistente")));
    EXPECT_TRUE(r.erro.endsWith(QStringLiteral(". ")));
    EXPECT_TRUE(r.arquivo.isEmpty());
    EXPECT_TRUE(arquivosEm(temp).isEmpty());
    // Pessoas still has rows, so the text after the semicolon was never run as SQL.
    EXPECT_GT(conta(c, QStringLiteral("SELECT COUNT(*) FROM Pessoas")), 0);
}

TEST_F(GeraArquivoTest, CancelledRunLeavesNothing)
{
    int tabelas = 0;
    ProgressoGeracao pr;
    pr.tabela = [&] { ++tabelas; };
    // Cancellation is requested once three table events have fired. The run then throws
    // GeracaoCancelada and leaves no file in either folder.
    pr.cancelado = [&] { return tabelas >= 3; };
    EXPECT_THROW(TdmGeraArquivo::GeraArquivo(parametros(), pr), GeracaoCancelada);
    EXPECT_TRUE(arquivosEm(temp).isEmpty());
    EXPECT_EQ(arquivosEm(dirBase.path()), QStringList{QStringLiteral("QOR.MDB")});
}

TEST_F(GeraArquivoTest, DiskDestinationAndAdministratorsName)
{
    QTemporaryDir disco;
    ParametrosGeracao p = parametros();
    // When not for transmission, the archive is written to pastaDestino instead of temp, and the
    // compaction message changes to match.
    p.paraTransmissao = false;
    p.pastaDestino = disco.path();
    p.tipo = 2;
    QString msg;
    ProgressoGeracao pr;
    pr.compactacao = [&](const QString &m) { msg = m; };
    const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(p, pr);
    ASSERT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(arquivosEm(disco.path()), QStringList{QStringLiteral("01001-202401@20240215_Adm.QOR")});
    EXPECT_EQ(msg, QStringLiteral("Movendo o arquivo para o disquete"));
    QString entrada;
    // Type 2 puts _Adm in both the archive name and the name of the database entry inside it.
    extrai(r.arquivo, &entrada);
    EXPECT_EQ(entrada, QStringLiteral("01001-202401@20240215_Adm.mdb"));
}

TEST(CompactaArquivoTest, StatisticalFileIsPackedUnderItsShortName)
{
    QTemporaryDir d;
    const QString fonte = d.filePath(QStringLiteral("EST123.TXT"));
    QFile f(fonte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("linha 1\r\nlinha 2\r\n");
    f.close();
    QDir(d.path()).mkdir(QStringLiteral("t"));
    // The archive takes the company prefix and the source's base name with a lower-case .txt
    // extension. The entry inside keeps the source name and bytes, CRLFs included, and the source
    // file is kept.
    const QString arq = TdmGeraArquivo::GeraArquivoEstatistico(QStringLiteral("ABCDE"), fonte, d.filePath(QStringLiteral("t")), true);
    EXPECT_EQ(QFileInfo(arq).fileName(), QStringLiteral("ABCDE-EST123.txt"));
    const auto e = enviotest::leZip(arq);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e.front().nome, QStringLiteral("EST123.TXT"));
    EXPECT_EQ(e.front().dados, QByteArray("linha 1\r\nlinha 2\r\n"));
    EXPECT_TRUE(QFile::exists(fonte));

    // A path without any "." gets ".zip"; an unreadable source is an error.
    EXPECT_EQ(CompactaArquivo(fonte, d.filePath(QStringLiteral("t/semponto"))), d.filePath(QStringLiteral("t/semponto.zip")));
    EXPECT_THROW(CompactaArquivo(d.filePath(QStringLiteral("falta.txt")), d.filePath(QStringLiteral("t/x.zip"))), Exception);
    // A failed compaction leaves no partial archive at the destination.
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("t/x.zip"))));
}
