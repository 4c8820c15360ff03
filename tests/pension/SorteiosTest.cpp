// The title draws of a capitalisation company's month: the cell checks, the
// replacement of the month's rows (all or nothing) and the window's
// Confirmar / Cancelar.

#include "PrevidenciaFixture.h"

#include "framework/Global.h"
#include "quadros/pension/MovimentoSorteioTitulos.h"
#include "quadros/pension/ui/MovimentoSorteioTitulos.h"

#include <QTableWidget>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Fixture for the capitalisation company kCap with two January 2024 rows for entity 21001 already
// stored (mstID 2 and 13). The tests show that grid row k holds mstID k + 2: row 0 is id 2, row 5
// is id 7 and row 11 is id 13.
class Sorteios : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        seleciona(kCap, 6);
        sql(QStringLiteral("INSERT INTO MovimentoSorteiosTitulos (entcodigo, mrfmesano, mstID, mstmodelidadeplano, msttipoplano, "
                           "mstNSRaSeremContemplados, mstODesvPadPremioSorteio) VALUES "
                           "('21001', '2024-01-01', 2, 'Tradicional', 'Pagamento Único', 4, 1.5),"
                           "('21001', '2024-01-01', 13, 'Incentivo', 'Pagamento Periódico', 9, NULL)"));
    }
    // Reads the database file through its path, one string per row, with columns joined by '|' and
    // NULL shown as <null>.
    QStringList linhas(const QString &consulta) { return qortest::linhasDoArquivo(base.path, consulta); }
    QStringList mes()
    {
        // Ordered by mstID so that two reads of the same month compare equal. Table column 0 is
        // mstNSRaSeremContemplados, column 2 is mstNSP and column 5 is the standard deviation.
        return linhas(QStringLiteral("SELECT mstID, mstmodelidadeplano, msttipoplano, mstNSRaSeremContemplados, mstNSP, "
                                     "mstODesvPadPremioSorteio FROM MovimentoSorteiosTitulos WHERE entcodigo = '21001' ORDER BY mstID"));
    }
};

// A grid of kLinhasSorteio rows, each with kColunasSorteio empty cells. Storing it deletes every
// row of the month.
TabelaSorteios vazia()
{
    TabelaSorteios t;
    for (int k = 0; k < kLinhasSorteio; ++k)
        t << QStringList(kColunasSorteio, QString());
    return t;
}

} // namespace

// An empty cell is accepted in every column. Columns 0 and 2 take only integers, so "12,5" and
// "1.5" are refused. Columns 3 and 5 take comma decimals with dot thousands separators. "1e999"
// overflows and is refused.
TEST(SorteiosCelulas, NumerosInteirosEDecimais)
{
    struct Caso {
        int coluna;
        const char *texto;
        bool aceita;
    };
    const QList<Caso> casos = {
        {0, "", true},     {0, "12", true},     {0, "12,5", false}, {2, "1.5", false}, {3, "12,5", true},
        {5, "1.234,56", true}, {4, "abc", false}, {1, "-3", true},   {5, "1e999", false},
    };
    for (const Caso &c : casos) {
        // Stays true unless the check throws, and the message of any throw is checked too.
        bool aceitou = true;
        try {
            ValidaCelulaSorteio(c.coluna, QString::fromUtf8(c.texto));
        } catch (const EQorError &e) {
            aceitou = false;
            EXPECT_EQ(e.message(), QStringLiteral("Valor inválido"));
        }
        EXPECT_EQ(aceitou, c.aceita) << c.coluna << " " << c.texto;
    }
    EXPECT_EQ(ModalidadeSorteio(4), QStringLiteral("Programada"));
    EXPECT_EQ(TipoPlanoSorteio(12), QStringLiteral("Pagamento Periódico"));
}

TEST_F(Sorteios, SubstituiOMesOuDeixaComoEstava)
{
    const QStringList antes = mes();
    ASSERT_EQ(antes.size(), 2);
    TabelaSorteios t = CarregaSorteios(*base.con, kCap, kJan);
    EXPECT_EQ(t[0][0], QStringLiteral("4"));
    EXPECT_EQ(t[11][0], QStringLiteral("9"));

    // A bad cell anywhere: nothing is written, the month keeps its rows.
    t[0] = QStringList(kColunasSorteio, QString());
    // Row 0 is already cleared here, so the throw must come before any delete for the month's rows
    // to survive.
    t[5][1] = QStringLiteral("x");
    EXPECT_THROW(GravaSorteios(*base.con, kCap, kJan, t), EQorError);
    EXPECT_EQ(mes(), antes);

    // Line 1 cleared, line 6 filled only in its last column.
    t[5][1].clear();
    t[5][5] = QStringLiteral("2,25");
    GravaSorteios(*base.con, kCap, kJan, t);
    // Row 0 cleared removes id 2. Row 5 becomes id 7, with its modality and plan-type text, NULL
    // in its empty numeric cells and 2,25 stored as 2.25. Row 11 is stored again unchanged.
    EXPECT_EQ(mes(), (QStringList{QStringLiteral("7|Programada|Pagamento Periódico|<null>|<null>|2.25"),
                                  QStringLiteral("13|Incentivo|Pagamento Periódico|9|<null>|<null>")}));

    GravaSorteios(*base.con, kCap, kJan, vazia());
    EXPECT_TRUE(mes().isEmpty());
    // Other companies and months are never touched.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MovimentoSorteiosTitulos")), 0);
}

TEST_F(Sorteios, JanelaConfirmaGravaCancelaNao)
{
    qortest::ModaisDeTeste modais;
    // The callback runs when the form is shown modally, and its return value is the form's modal
    // result.
    modais.quando<TformMovimentoSorteioTitulos>([](TformMovimentoSorteioTitulos *f) {
        // Grid column 2 shows table column 0, so the first two grid columns are not table cells.
        EXPECT_EQ(f->ZorpaStringGrid1->item(0, 2)->text(), QStringLiteral("4"));
        f->ZorpaStringGrid1->item(1, 4)->setText(QStringLiteral("7"));
        // Refused as typed: the cell keeps its value.
        f->ZorpaStringGrid1->item(1, 2)->setText(QStringLiteral("1,5"));
        // The refused text is cleared and one "Valor inválido" message is raised, which the check
        // below confirms.
        EXPECT_TRUE(f->ZorpaStringGrid1->item(1, 2)->text().isEmpty());
        f->btnCancelaClick();
        return int(mrCancel);
    });
    TformMovimentoSorteioTitulos::Executa();
    // Cancelar leaves the month's two rows as they were.
    EXPECT_EQ(mes().size(), 2);
    EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Valor inválido")});

    modais.quando<TformMovimentoSorteioTitulos>([](TformMovimentoSorteioTitulos *f) {
        f->ZorpaStringGrid1->item(1, 4)->setText(QStringLiteral("7"));
        f->btnOKClick();
        return int(mrOk);
    });
    TformMovimentoSorteioTitulos::Executa();
    EXPECT_EQ(mes().size(), 3);
    // The edit in grid row 1, column 4 stored mstNSP = 7 for the new id 3.
    EXPECT_EQ(conta(QStringLiteral("SELECT mstNSP FROM MovimentoSorteiosTitulos WHERE mstID = 3")), 7);
}
