// The companies and funds the company operates with: the candidates each
// place lists, moves of several entries in one transaction, and removals
// that take the month's dependent data of the removed entry only; the two
// windows offscreen.

#include "CadastroFixture.h"

#include "framework/Global.h"
#include "registration/OperacaoCompanhias.h"
#include "registration/ui/OperacaoCompanhias.h"

#include <QListWidget>
#include <QToolButton>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using cadastrotest::kEmp;
using cadastrotest::kMes;

// Fixture that adds, on top of Base, eight companies that differ in code prefix, trsCodigo,
// TipoCompanhia and rssSSPE. It also adds three fund CNPJs of company 01001, the third with its
// validity ending at 2023-12, and three asset kinds A, T and X, each carrying its own
// bemIndicador.
class OperacoesCompanhias : public Base {
protected:
    void SetUp() override
    {
        // Base::SetUp must run first so that con is open before the extra rows are inserted into
        // it.
        Base::SetUp();
        // Company 4 is the only insurer with a nonzero rssSSPE, and company 5 carries code 03093;
        // the candidate cases below tell these two apart from the others. The third CNPJ stops at
        // 2023-12, before the month under test, so only two funds are in force.
        cadastrotest::rodaSql(*con, QStringLiteral(
            "INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo, TipoCompanhia, rssSSPE) VALUES "
            "(1, '30001', 'Resseguradora Local', 'L', 'R', 0), (2, '40001', 'Resseguradora Admitida', 'A', 'R', 0),"
            "(3, '00002', 'Seguradora Comum', 'S', 'S', 0), (4, '00003', 'Seguradora SSPE', 'S', 'S', -1),"
            "(5, '03093', 'Companhia Excluída', 'A', 'R', 0), (6, '20001', 'Capitalização', 'A', 'R', 0),"
            "(7, '10001', 'Previdência Aberta', 'A', 'P', 0), (8, '50001', 'Corretora', 'C', 'R', 0);\n"
            "INSERT INTO CNPJFie (Entcodigo, cnpjFundo, cnfInicioVigencia, cnfFimVigencia) VALUES "
            "('01001', '11111111000111', '2020-01-01', '2999-12-01'), ('01001', '22222222000122', '2020-01-01', '2999-12-01'),"
            "('01001', '33333333000133', '2020-01-01', '2023-12-01');\n"
            "INSERT INTO TiposBens (bemCodigo, bemInicioVigencia, bemIndicador) VALUES ('A1', '1900-01-01', 'A'), "
            "('T1', '1900-01-01', 'T'), ('X1', '1900-01-01', 'X');\n"));
    }
    // Reduces the companies to their codes in the order they came back.
    // CandidatosDeCadaLugarEMercado sorts the result before comparing, while the movement test
    // relies on that order.
    QStringList nomes(const QList<Companhia> &l)
    {
        QStringList n;
        for (const Companhia &c : l)
            n << c.codigo;
        return n;
    }
};

} // namespace

TEST_F(OperacoesCompanhias, CandidatosDeCadaLugarEMercado)
{
    // Each case gives a market and a place with the exact set of codes expected there; both lists
    // are sorted before the comparison, so only membership counts.
    struct Caso {
        int mercado;
        LocalCompanhias local;
        QStringList codigos;
    } casos[] = {
        // Insurance on the registration page: no insurer, no code starting 1 or 2.
        {2, LocalCompanhias::PaginaCadastro, {"40001", "03093", "30001"}},
        // Insurance in the window: the SSPE insurer too, never 03093 nor a code starting 2.
        {2, LocalCompanhias::Janela, {"10001", "40001", "30001", "00003"}},
        {1, LocalCompanhias::Janela, {"10001", "40001", "30001", "00002", "00003"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mercado);
        // Passing 0 as the last argument yields the candidates; the movement test passes 1 and
        // gets back the companies already inserted for the month.
        QStringList l = nomes(Companhias(*con, kEmp, kMes, c.mercado, c.local, 0));
        QStringList esperado = c.codigos;
        l.sort();
        esperado.sort();
        EXPECT_EQ(l, esperado);
    }
    // CorCompanhia depends on both market and place: a type S company on the registration page at
    // market 2 gets a null QChar, and a type P company in the window gets 'P' at market 3 but 'R'
    // at market 1.
    EXPECT_EQ(CorCompanhia(Companhia{3, "S", "", "", {}}, 2, LocalCompanhias::PaginaCadastro), QChar());
    EXPECT_EQ(CorCompanhia(Companhia{7, "P", "", "", {}}, 3, LocalCompanhias::Janela), QLatin1Char('P'));
    EXPECT_EQ(CorCompanhia(Companhia{7, "P", "", "", {}}, 1, LocalCompanhias::Janela), QLatin1Char('R'));
}

TEST_F(OperacoesCompanhias, MovimentosNumaTransacaoEDadosDependentesDoMesRemovidos)
{
    // An error on the third leaves none written.
    cadastrotest::rodaSql(*con, QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON OPERACAORESSEGURADORAS WHEN NEW.RSGID = 2 "
                                               "BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    // The ids arrive as 1, 4, 2, so the trigger aborts on the third insert; a zero count
    // afterwards shows that the first two were rolled back with it.
    EXPECT_THROW(InsereCompanhias(*con, kEmp, kMes, {1, 4, 2}), EQorError);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPERACAORESSEGURADORAS")), 0);
    cadastrotest::rodaSql(*con, QStringLiteral("DROP TRIGGER falha;"));
    InsereCompanhias(*con, kEmp, kMes, {1, 2, 4});
    // The expected order 2, 1, 4 differs from the order of insertion, so the order is decided by
    // Companhias and not by the order the rows were written.
    EXPECT_EQ(nomes(Companhias(*con, kEmp, kMes, 2, LocalCompanhias::Janela, 1)), (QStringList{"40001", "30001", "00003"}));

    // Reinsurer 1 has data this month and last month; reinsurer 2 has a provision.
    cadastrotest::rodaSql(*con, QStringLiteral(
        "INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId) VALUES "
        "('01001', '2024-01-01', '14', '01', 9, 1, 1), ('01001', '2023-12-01', '14', '01', 9, 1, 1);\n"
        "INSERT INTO ProvisoesGarantidas (PRCID, ENTCODIGO, MRFMESANO, RSGID) VALUES (1, '01001', '2024-01-01', 1), "
        "(2, '01001', '2024-01-01', 2);\n"));
    // Company 1 has Cessoes and a ProvisoesGarantidas row in the month; company 4 has none.
    EXPECT_TRUE(ExistemDadosCompanhia(*con, kEmp, kMes, 1));
    EXPECT_FALSE(ExistemDadosCompanhia(*con, kEmp, kMes, 4));
    // Built by hand with id, type, name, code and the first character of the code, the same shape
    // the list functions return.
    Companhia r1{1, "R", "Resseguradora Local", "30001", QLatin1Char('3')};
    Companhia s4{4, "S", "Seguradora SSPE", "00003", QLatin1Char('0')};
    QStringList perguntas;
    // "No" keeps the reinsurer and its data; the company without data goes at once.
    EXPECT_EQ(RemoveCompanhias(*con, kEmp, kMes, {r1, s4},
                               [&](const QString &p) {
                                   perguntas << p;
                                   return false;
                               }),
              QList<int>{1});
    ASSERT_EQ(perguntas.size(), 1);
    // Only the end of the question is pinned, so any warning text placed before the confirmation
    // may change freely.
    EXPECT_TRUE(perguntas.first().endsWith(QStringLiteral("Confirma remoção da resseguradora 30001 - Resseguradora Local?")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPERACAORESSEGURADORAS")), 2);
    // Answering true removes r1 together with its rows for this month only, as the two counts that
    // follow show.
    RemoveCompanhias(*con, kEmp, kMes, {r1}, [](const QString &) { return true; });
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE rsgID = 1")), 1);   // last month's stays
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ProvisoesGarantidas")), 1);        // reinsurer 2's stays
    // Only company 2 is left, after 4 and 1 are gone.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPERACAORESSEGURADORAS")), 1);
}

TEST_F(OperacoesCompanhias, FundosEmVigorERemocaoDosSeusAtivos)
{
    // Only the CNPJs valid in the month count, so 33333333000133 is excluded.
    EXPECT_EQ(ContaFundosEmVigor(*con, kEmp, kMes), 2);
    EXPECT_EQ(Fundos(*con, kEmp, kMes, 0), (QStringList{"11111111000111", "22222222000122"}));
    // Inserting the first CNPJ moves it from the candidates (last argument 0) to the chosen list
    // (last argument 1).
    InsereFundos(*con, kEmp, kMes, {QStringLiteral("11111111000111")});
    EXPECT_EQ(Fundos(*con, kEmp, kMes, 1), QStringList{"11111111000111"});
    // Four assets of the chosen fund, varied by kind and bmvOperacaoVinculada, so that the
    // removal's filter can be seen on them.
    cadastrotest::rodaSql(*con, QStringLiteral(
        "INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, funCGC, bemCodigo, bmvOperacaoVinculada) VALUES "
        "('01001', '2024-01-01', 1, '11111111000111', 'A1', '0'), ('01001', '2024-01-01', 2, '11111111000111', 'T1', '0'),"
        "('01001', '2024-01-01', 3, '11111111000111', 'A1', '1'), ('01001', '2024-01-01', 4, '11111111000111', 'X1', '0');\n"));
    EXPECT_TRUE(ExistemDadosFundo(*con, kEmp, kMes, QStringLiteral("11111111000111")));
    // The callback receives the exact question, with CR LF between the warning and the
    // confirmation; returning true allows the removal.
    RemoveFundos(*con, kEmp, kMes, {QStringLiteral("11111111000111")}, [](const QString &p) {
        EXPECT_EQ(p, QStringLiteral("As informações de Fundos de Investimentos com essa CNPJ serão removidas! \r\n"
                                    "Confirma remoção do CNPJ 11111111000111?"));
        return true;
    });
    // Assets of kinds A and T recorded under '0' go; the others stay.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BensAtivosFIE")), 2);
    // The two left are bmvID 3, which is linked, and bmvID 4, which is of kind X.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BensAtivosFIE WHERE bmvID IN (3, 4)")), 2);
    EXPECT_TRUE(Fundos(*con, kEmp, kMes, 1).isEmpty());
}

TEST_F(OperacoesCompanhias, JanelasMovemPelasListas)
{
    ctx.setQuadrosVigentes(cadastrotest::kQuadrosCadastro + QStringList{"413", "431"});
    auto *f = TFrmOperacaoCompanhias::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->lblEAPP->isVisible());   // insurance
    // The move below selects two items, so at least two candidates are needed.
    const int antes = f->listas->lbxDisponiveis->count();
    ASSERT_GE(antes, 2);
    f->listas->lbxDisponiveis->item(0)->setSelected(true);
    f->listas->lbxDisponiveis->item(1)->setSelected(true);
    // btnAdd writes at once: both moved companies are already in OPERACAORESSEGURADORAS before the
    // window is closed.
    f->listas->btnAdd->click();
    EXPECT_EQ(f->listas->lbxSelecionadas->count(), 2);
    EXPECT_EQ(f->listas->lbxDisponiveis->count(), antes - 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OPERACAORESSEGURADORAS WHERE RSSID = RSGID")), 2);
    f->listas->lbxSelecionadas->item(0)->setSelected(true);
    // btnRemove moves the selected company back and leaves one chosen.
    f->listas->btnRemove->click();
    EXPECT_EQ(f->listas->lbxSelecionadas->count(), 1);
    EXPECT_TRUE(f->Close());

    seleciona(QStringLiteral("09999"), 1, opSeguros);
    // With company 09999 selected, opening the funds window throws; kEmp is then selected again
    // before the window is opened.
    EXPECT_THROW(TfrmOperacaoFundos::Abre(), EQorError);
    seleciona(kEmp, 1, opSeguros);
    auto *fu = TfrmOperacaoFundos::Abre();
    ASSERT_NE(fu, nullptr);
    ASSERT_EQ(fu->listas->lbxDisponiveis->count(), 2);
    // The signal is emitted by hand to simulate a double-click, which moves the second CNPJ and
    // stores it, just as btnAdd does.
    emit fu->listas->lbxDisponiveis->itemDoubleClicked(fu->listas->lbxDisponiveis->item(1));
    EXPECT_EQ(fu->listas->lbxSelecionadas->count(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM OperacaoFundos WHERE funcgc = '22222222000122'")), 1);
    EXPECT_TRUE(fu->Close());
}
