// The main window on the test database: start-up, company and month
// selection, shared services, migrations and placement.

#include "AppTestUtil.h"
#include "framework/Selecao.h"

#include "app/Migracoes.h"
#include "app/ServicosPrinc.h"
#include "app/ui/GanchosPrinc.h"
#include "app/ui/Princ.h"
#include "framework/Global.h"
#include "framework/Settings.h"
#include "framework/ui/FormQOR.h"
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::app;
using apptest::UiGravada;

namespace {

// Restores the hooks a test installs.
using apptest::GanchosTeste;

// A main window over a copy of the test database.
struct PrincTeste {
    // Each test gets its own settings store, scratch folders and recording UI, so reads such as
    // LeEmpresa see only what this window wrote. Resetting princ destroys the window, which is how
    // the closing test reaches the save-on-close path.
    apptest::SettingsIsolados settings;
    qortest::ScratchDir exe;
    qortest::ScratchDir dados;
    UiGravada ui;
    std::unique_ptr<TfrmPrinc> princ;

    // Passing false leaves the data folder empty, which the start-up tests use to reach the
    // install and locate paths instead of the fixture.
    explicit PrincTeste(bool copiaFixture = true)
    {
        if (copiaFixture) {
            EXPECT_TRUE(QFile::copy(apptest::arquivoCompilado("fixture.db"), dados.file(QStringLiteral("QOR.MDB"))));
        }
    }
    // The window gets the data folder as its only argument, the scratch folder as its executable
    // folder and the recording UI for messages and choices. A second call replaces the previous
    // window.
    TfrmPrinc &abre()
    {
        TfrmPrinc::Opcoes o;
        o.argumentos = {dados.path()};
        o.pastaExecutavel = exe.path();
        o.ui = &ui;
        princ = std::make_unique<TfrmPrinc>(o);
        return *princ;
    }
    // This is only valid after abre, because it goes through princ.
    db::Connection &con() { return princ->dbQOR(); }
};

// DoChangeFilter counts reloads and records the company in the global selection at that moment, so
// a test can check that the selection had already changed when open MDI children were notified.
class JanelaContadora : public TFormQORMDI {
public:
    using TFormQORMDI::TFormQORMDI;
    void DoChangeFilter() override
    {
        ++recargas;
        empresaVista = qor::selecao().estado().EmpresaSelecionada;
    }
    int recargas = 0;
    QString empresaVista;
};

} // namespace

TEST(Inicio, PastaVaziaComMarcadorInstalaEAbreAEscolhaForcada)
{
    GanchosTeste g;
    PrincTeste t(false);
    ASSERT_TRUE(QFile::copy(apptest::arquivoCompilado("QorInstalacao"), t.exe.file(QStringLiteral("QorInstalacao"))));
    { QFile f(t.exe.file(QStringLiteral("QOR.ISC"))); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    QList<bool> chamadas;
    // The hook records the forcado flag of each call, so the test sees how many times the
    // reference choice was opened and in which mode.
    ganchosPrinc().abreReferencia = [&](QMainWindow *, bool forcado) {
        chamadas << forcado;
        return false;
    };
    TfrmPrinc &p = t.abre();
    ASSERT_FALSE(p.FalhaInicializacao());
    EXPECT_TRUE(QFileInfo::exists(t.dados.file(QStringLiteral("QOR.MDB"))));
    EXPECT_FALSE(QFileInfo::exists(t.exe.file(QStringLiteral("QOR.ISC"))));
    p.FormShow();
    EXPECT_EQ(chamadas, QList<bool>{true});
    EXPECT_TRUE(t.ui.erros.isEmpty()) << t.ui.erros.join(QLatin1Char('|')).toStdString();
    // The processes table of the installation was brought to its new form.
    db::Query q(&t.con());
    // The condition 0=1 fetches no rows, so the query reads only the column layout, and a missing
    // PRCTIPO column is enough to show the table was migrated.
    q.setSql(QStringLiteral("select * from processosZorpa where 0=1"));
    q.open();
    EXPECT_LT(q.fieldIndex(QStringLiteral("PRCTIPO")), 0);
}

TEST(Inicio, FalhaDeLocalizacaoMarcaAJanela)
{
    PrincTeste t(false);   // no database, no marker, the user cancels
    TfrmPrinc &p = t.abre();
    // With no database and no marker, start-up falls back to asking the user once, and the
    // recording UI counts that one prompt.
    EXPECT_TRUE(p.FalhaInicializacao());
    EXPECT_EQ(t.ui.escolhas, 1);
}

TEST(Inicio, SelecaoLembradaOuUnicaEmpresa)
{
    {   // seven companies, nothing remembered: the choice, nothing written
        GanchosTeste g;
        PrincTeste t;
        int escolhas = 0;
        ganchosPrinc().abreReferencia = [&](QMainWindow *, bool) { return ++escolhas, false; };
        t.abre().FormShow();
        EXPECT_EQ(escolhas, 1);
        EXPECT_TRUE(settings::LeEmpresa().isEmpty());
    }
    {   // one company left: taken with its latest month and written back
        GanchosTeste g;
        PrincTeste t;
        {
            // Deleting every company but 21001 from the copied database leaves a single company,
            // which start-up takes without offering a choice.
            apptest::criaBase(t.dados.file(QStringLiteral("QOR.MDB")),
                              {QStringLiteral("DELETE FROM Entidades WHERE entCodigo <> '21001'")});
        }
        int escolhas = 0;
        ganchosPrinc().abreReferencia = [&](QMainWindow *, bool) { return ++escolhas, false; };
        TfrmPrinc &p = t.abre();
        p.FormShow();
        EXPECT_EQ(escolhas, 0);
        EXPECT_EQ(settings::LeEmpresa(), QStringLiteral("21001"));
        EXPECT_EQ(settings::LeMesAno(), QStringLiteral("01/2024"));
        EXPECT_EQ(qor::selecao().estado().EmpresaSelecionada, QStringLiteral("21001"));
        // The header shows the code with a dash before its last digit, so 21001 becomes "2100-1".
        // Month 01/2024 shows as quarter "2024/1".
        EXPECT_EQ(p.txtCodigo->text(), QStringLiteral("2100-1"));
        EXPECT_EQ(p.txtTrimestre->text(), QStringLiteral("2024/1"));
        // The services keep the month as a date literal in #mm/dd/yyyy# form, here 01/01/2024.
        EXPECT_EQ(p.servicos().MesReferenciaSQL, QStringLiteral("#01/01/2024#"));
    }
}

TEST(Selecao, TrocaDeEmpresaAtualizaJanelasAbertasECabecalho)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    ASSERT_FALSE(p.FalhaInicializacao());
    p.SelectCompanyMonth(QStringLiteral("01001"), QDate(2024, 1, 1));
    EXPECT_EQ(qor::selecao().mercado(), 2);
    EXPECT_TRUE(qor::selecao().ListaQuadrosVigentes().contains(QStringLiteral("33")));
    EXPECT_EQ(p.txtNome->text(), QStringLiteral("Seguradora Teste S.A."));

    auto *janela = new JanelaContadora();
    janela->setObjectName(QStringLiteral("frmContadora"));
    ShowAsMDIChild(janela);
    const int antes = janela->recargas;

    // The returned code is "11001", so the text after the company code is dropped before the
    // lookup.
    const SelecaoEmpresa s = p.SelectCompanyMonth(QStringLiteral("11001-extra"), QDate(2024, 1, 1));
    EXPECT_EQ(s.codigo, QStringLiteral("11001"));
    // The counting window was reloaded and saw 11001, which proves the global selection was
    // updated before the open windows were told to refresh.
    EXPECT_GT(janela->recargas, antes);
    EXPECT_EQ(janela->empresaVista, QStringLiteral("11001"));
    EXPECT_EQ(qor::selecao().mercado(), 1);
    EXPECT_TRUE(s.flags.previdencia && s.flags.previdenciaBloq && !s.flags.semFinsLucrativos);
    EXPECT_EQ(p.txtCodigo->text(), QStringLiteral("1100-1"));
    EXPECT_EQ(p.txtMesANo->text(), QStringLiteral("01/2024"));
    EXPECT_FALSE(s.substituida);
    janela->close();
}

// BuildMarketMenu recomputes the operations and the quadros in force from the flags it is given,
// not from the stored company, and rebuilding with the original flags puts everything back.
TEST(Selecao, MenuDoMercadoRecalculaOperacoesEQuadrosDasFlagsRecebidas)
{
    GanchosTeste g;
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    QList<QStringList> vistos;
    // The hook captures the quadros list at each menu build. Its contents at the second build show
    // the list was recomputed before the menu was built.
    ganchosPrinc().buildMarketMenu = [&](QMenuBar *, const FlagsEmpresa &) { vistos << selecao().ListaQuadrosVigentes(); };
    const SelecaoEmpresa s = p.SelectCompanyMonth(QStringLiteral("01001"), QDate(2024, 1, 1));
    const QStringList antes = selecao().ListaQuadrosVigentes();
    ASSERT_FALSE(s.flags.dpvat);
    ASSERT_FALSE(antes.isEmpty());

    // The registration marks the company as operating blocked pension plans:
    // the menu sees the new flags and the pension quadros at once.
    FlagsEmpresa novas = s.flags;
    novas.previdenciaBloq = true;
    p.BuildMarketMenu(novas);
    EXPECT_TRUE(selecao().OperacoesEmpresa() & opPrevidencia);
    EXPECT_TRUE(selecao().PrevidenciaBloqueada());
    EXPECT_GT(selecao().ListaQuadrosVigentes().size(), antes.size());
    // There were two builds: one from SelectCompanyMonth and one from the explicit BuildMarketMenu
    // call.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos.last(), selecao().ListaQuadrosVigentes());

    // A DPVAT operator sees only the consortium's quadros (none here).
    novas = s.flags;
    novas.dpvat = true;
    p.BuildMarketMenu(novas);
    EXPECT_TRUE(selecao().OperacoesEmpresa() & opDPVAT);
    EXPECT_FALSE(selecao().PrevidenciaBloqueada());
    EXPECT_TRUE(selecao().ListaQuadrosVigentes().isEmpty());

    // Rebuilding with the untouched flags must give back exactly the first list, so no state from
    // the DPVAT or pension builds survives.
    p.BuildMarketMenu(s.flags);
    EXPECT_FALSE(selecao().OperacoesEmpresa() & opDPVAT);
    EXPECT_FALSE(selecao().PrevidenciaBloqueada());
    EXPECT_EQ(selecao().ListaQuadrosVigentes(), antes);
}

TEST(Selecao, MesQueNaoExisteTomaAEmpresaDeNomeMenorEGravaAEscolha)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    // The fixture has no May 2023 for this company, so the selection is replaced by another
    // company and month, and the substitute is saved to settings.
    const SelecaoEmpresa s = p.SelectCompanyMonth(QStringLiteral("01001"), QDate(2023, 5, 1));
    EXPECT_TRUE(s.substituida);
    // "Capitalização Teste S.A." sorts first among the fixture's names.
    EXPECT_EQ(s.codigo, QStringLiteral("21001"));
    // The substitute month is the latest month present, January 2024, and not the month asked for.
    EXPECT_EQ(s.mes, QDate(2024, 1, 1));
    EXPECT_EQ(settings::LeEmpresa(), QStringLiteral("21001"));
    EXPECT_EQ(settings::LeMesAno(), QStringLiteral("01/2024"));
    EXPECT_EQ(p.txtNome->text(), QStringLiteral("Capitalização Teste S.A."));
}

TEST(Servicos, NextIdSobreATabelaInteira)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    t.con().execute(QStringLiteral("CREATE TABLE Numeros (entCodigo TEXT(5), id INTEGER)"));
    // NextId takes the maximum over the whole table, across companies, plus one. With no rows it
    // gives 1, and with 41 and 7 it gives 42.
    EXPECT_EQ(p.servicos().NextId(QStringLiteral("Numeros"), QStringLiteral("id")), 1);
    t.con().execute(QStringLiteral("INSERT INTO Numeros VALUES ('01001', 41)"));
    t.con().execute(QStringLiteral("INSERT INTO Numeros VALUES ('11001', 7)"));
    EXPECT_EQ(p.servicos().NextId(QStringLiteral("Numeros"), QStringLiteral("id")), 42);
}

TEST(Servicos, DicasDoCatalogo)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    // Field 9002's help text gets two sections, so the reader can be asked for a single section by
    // its number.
    t.con().execute(QStringLiteral("UPDATE bib_DefCampos SET cmpHelpText = :t WHERE cmpID = 9002"),
                    {db::Param(QStringLiteral("t"), ftMemo, QStringLiteral("[1]\nA=um\n[2]\nB=dois"))});
    ServicosPrinc &s = p.servicos();
    // Field 9001 is mandatory: its tip starts with its id line, ends with the mandatory-field
    // sentence and carries 2 decimal places.
    const auto obrigatorio = s.LeDicaCampo(QStringLiteral("ptprovisaosinistros"), QStringLiteral("ValoresProvTec"), 0);
    ASSERT_TRUE(obrigatorio.encontrado);
    EXPECT_TRUE(obrigatorio.dica.startsWith(QStringLiteral("Cmpid : 9001\n")));
    EXPECT_TRUE(obrigatorio.dica.endsWith(QStringLiteral("\nCampo de Preenchimento obrigatório.")));
    EXPECT_EQ(obrigatorio.casasDecimais, 2);
    // With index 2, only section [2] of the help text is returned, so "B=dois" appears and "A=um"
    // does not.
    const auto secao = s.LeDicaCampo(QStringLiteral("PTProvisaoPremios"), QString(), 2);
    EXPECT_TRUE(secao.dica.contains(QStringLiteral("B=dois")));
    EXPECT_FALSE(secao.dica.contains(QStringLiteral("A=um")));
    EXPECT_EQ(s.LeDicaCampo(QStringLiteral("PTQtdPlanos"), QString(), 0).casasDecimais, 0);
    EXPECT_FALSE(s.LeDicaCampo(QStringLiteral("NaoExiste"), QString(), 0).encontrado);
}

TEST(Servicos, VersaoDeFixasAbaixoDe83Avisa)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    // A fixed-tables version of 82 is below the threshold of 83. LeConsts returns false and
    // reports one error, but still stores the version it read.
    t.con().execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = 82"));
    EXPECT_FALSE(p.servicos().LeConsts(t.ui));
    EXPECT_EQ(t.ui.erros, QStringList{QString::fromUtf8(kMsgFixasAntigas)});
    EXPECT_EQ(p.servicos().VersaoTabelasFixas, 82);
    t.con().execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = 83"));
    EXPECT_TRUE(p.servicos().LeConsts(t.ui));
}

TEST(Servicos, ItemDeTransmissaoEstatistica)
{
    // Each case gives a market, its operations flags and a month, plus whether the statistical
    // transmission item should show. The pairs mark the first visible month for markets 6, 3 and
    // 1, with DPVAT and market 5 hidden.
    struct Caso {
        int mercado;
        quint16 operacoes;
        QDate mes;
        bool visivel;
    } casos[] = {
        {6, 0, QDate(2015, 5, 1), false}, {6, 0, QDate(2015, 6, 1), true},
        {2, opDPVAT, QDate(2020, 1, 1), false}, {3, 0, QDate(2014, 5, 1), false},
        {3, 0, QDate(2014, 6, 1), true}, {1, 0, QDate(2004, 9, 1), false},
        {1, 0, QDate(2004, 10, 1), true}, {5, 0, QDate(2020, 1, 1), false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MostraTransEstatistico(c.mercado, c.operacoes, c.mes), c.visivel)
            << c.mercado << " " << c.mes.toString(Qt::ISODate).toStdString();
}

TEST(Migracoes, ProcessosPassamParaOuvidoriasUmaVezSo)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    db::Connection &c = p.dbQOR();
    // Two rows share prcID 5 in different months, so the migration has to carry each month's
    // PRCTIPO over separately.
    c.execute(QStringLiteral("INSERT INTO processosZorpa (entcodigo, mrfmesano, prcID, PRCTIPO, PESID, prcNumProcesso) "
                             "VALUES ('01001', #01/01/2024#, 5, 'T', 3, 'NOVO')"));
    c.execute(QStringLiteral("INSERT INTO processosZorpa (entcodigo, mrfmesano, prcID, PRCTIPO, PESID, prcNumProcesso) "
                             "VALUES ('01001', #12/01/2023#, 5, 'U', 3, 'VELHO')"));
    ASSERT_TRUE(UpgradeProcessosTable(c, t.ui)) << t.ui.erros.join(QLatin1Char('|')).toStdString();
    // After the upgrade, ProcessosZorpa keeps only the January 2024 row. Ouvidorias holds both
    // months, and December keeps its old type "U" as ouvTipo.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ProcessosZorpa")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT prcNumProcesso FROM ProcessosZorpa")).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias WHERE prcID = 5")).toInt(), 2);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ouvTipo FROM Ouvidorias WHERE mrfMesAno = #12/01/2023#")).toString(),
              QStringLiteral("U"));
    // Second start: nothing more.
    ASSERT_TRUE(UpgradeProcessosTable(c, t.ui));
    // A second upgrade on the migrated table adds no rows to Ouvidorias.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ouvidorias WHERE prcID = 5")).toInt(), 2);
}

TEST(Migracoes, FalhaDosProcessosDesfazTudo)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    db::Connection &c = p.dbQOR();
    c.execute(QStringLiteral("INSERT INTO processosZorpa (entcodigo, mrfmesano, prcID, PRCTIPO) "
                             "VALUES ('01001', #01/01/2024#, 5, 'T')"));
    // Dropping the target table makes the migration fail partway, so the test can check that the
    // old table is left as it was.
    c.execute(QStringLiteral("DROP TABLE ouvidorias"));
    EXPECT_FALSE(UpgradeProcessosTable(c, t.ui));
    // Exactly one error is reported, and it begins with the fixed processes message.
    ASSERT_EQ(t.ui.erros.size(), 1);
    EXPECT_TRUE(t.ui.erros.first().startsWith(QString::fromUtf8(kMsgErroProcessos)));
    db::Query q(&c);
    q.setSql(QStringLiteral("select * from processosZorpa"));
    q.open();
    EXPECT_GE(q.fieldIndex(QStringLiteral("PRCTIPO")), 0);   // old layout kept
    EXPECT_EQ(q.recordCount(), 1);
}

TEST(Migracoes, Ramo49SoParaAEmpresaQueOTemNoGrupo09)
{
    PrincTeste t;
    TfrmPrinc &p = t.abre();
    db::Connection &c = p.dbQOR();
    c.execute(QStringLiteral("INSERT INTO RamosOperacao VALUES ('11001', #01/01/2011#, '49', '09')"));
    // Run for 01001, the fix leaves 11001's group 09 row alone. Run for 11001, it moves that row
    // to group 07.
    ASSERT_TRUE(FixLine49Group(c, QStringLiteral("01001"), t.ui));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao WHERE graCodigo = '09'")).toInt(), 1);
    ASSERT_TRUE(FixLine49Group(c, QStringLiteral("11001"), t.ui));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao WHERE graCodigo = '09'")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao WHERE ramCodigo = '49' AND graCodigo = '07'")).toInt(), 1);
}

TEST(Colocacao, JanelaGuardada)
{
    // The screen is 1024x768. An oversized saved window keeps its position and is cut to 794x550.
    // A maximized one keeps state 2 and its rectangle.
    struct Caso {
        const char *nome;
        settings::PosicaoJanela p;
        int estado;
        QRect esperado;
    } casos[] = {
        {"grande demais", {0, 10, 10, 2000, 1500}, 0, QRect(10, 10, 794, 550)},
        {"maximizada", {2, 0, 0, 800, 600}, 2, QRect(0, 0, 800, 600)},
        {"cabe", {0, 100, 50, 700, 500}, 0, QRect(100, 50, 700, 500)},
        {"posição negativa", {0, -5, 50, 700, 500}, 0, QRect(162, 134, 700, 500)},
        {"sem PosY", {0, 100, std::nullopt, 700, 500}, 0, QRect(162, 134, 700, 500)},
        {"nada guardado", {}, 0, QRect(115, 109, 794, 550)},
    };
    for (const Caso &c : casos) {
        const Colocacao r = CalculaColocacao(c.p, QSize(1024, 768));
        EXPECT_EQ(r.estado, c.estado) << c.nome;
        EXPECT_EQ(r.geometria, c.esperado) << c.nome;
    }
}

TEST(Colocacao, FechamentoGravaLarguraEmAltura)
{
    PrincTeste t;
    {
        TfrmPrinc &p = t.abre();
        p.resize(640, 480);
        p.move(20, 30);
    }
    // Destroying the window saves its geometry, so settings then hold the 640x480 size set above
    // and state 0 for a normal window.
    t.princ.reset();
    const settings::PosicaoJanela g = settings::LePosicaoJanela();
    EXPECT_EQ(g.Largura.value_or(0), 640);
    EXPECT_EQ(g.Altura.value_or(0), 480);
    EXPECT_EQ(g.Estado.value_or(-1), 0);
}
