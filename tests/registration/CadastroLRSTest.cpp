// The print of the risk notes' registration: the selection of the month's
// notes and one printed record per checked note, in code order, with its
// sections.

#include "CadastroFixture.h"

#include "platform/report/Output.h"
#include "registration/RptCadastroLRS.h"
#include "registration/ui/CadastroLRSPrint.h"

#include <QListWidget>
#include <QPushButton>

using namespace qor;

namespace {

// Adds three risk notes, one counterparty, one extra line, two value fields of quadro 437 and one
// value. It also captures every printed document.
class CadastroLRS : public cadastrotest::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The ids 1, 2 and 3 carry the codes C, A and B, so code order differs from id order. Note
        // 1 has the risk text, a counterparty, another line and a value. Note 2 has none of these.
        cadastrotest::rodaSql(*con, QStringLiteral(
            "INSERT INTO InformacoesLRS (Entcodigo, Mrfmesano, InfId, InfCodigoLRS, InfCNPJLRS, Gracodigo, Ramcodigo, "
            "InfOperagenFid, IndRenGar, IndRiscosCedidos) VALUES "
            "('01001', '2024-01-01', 1, 'LRS-C', '11444777000161', '01', '14', 0, -1, 'Riscos catastróficos de vento'),"
            "('01001', '2024-01-01', 2, 'LRS-A', '11444777000161', '01', '18', 0, 0, NULL),"
            "('01001', '2024-01-01', 3, 'LRS-B', '11444777000161', '02', '91', -1, 0, NULL);\n"
            "INSERT INTO TipoContraparteLRS (TipoContLRSId, TipoContLRSNome) VALUES (1, 'Ressegurador');\n"
            "INSERT INTO InformacoesContraparte (Entcodigo, Mrfmesano, InfId, InfContId, TipoContLRSId, InfContNome, "
            "InfContLRSCNPJ, InfContLRSPrem) VALUES ('01001', '2024-01-01', 1, 1, 1, 'Contraparte Um', '11222333000181', 1234.5);\n"
            "INSERT INTO IndicacaoGrupoRamoLRS (Entcodigo, Mrfmesano, InfId, Gracodigo, Ramcodigo) VALUES "
            "('01001', '2024-01-01', 1, '02', '91');\n"
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, cmpTitulo, quaID, tabNome) VALUES "
            "(990001, 'vdrValor', 'Valor emitido', 437, 'ValoresInformacoesLRS'), "
            "(990002, 'vdrValor', 'Valor atualizado', 437, 'ValoresAtuaMovLRS');\n"
            "INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia, cmpNumero) VALUES "
            "(990001, '2000-01-01', '2999-12-01', 1), (990002, '2000-01-01', '2999-12-01', 1);\n"
            "INSERT OR IGNORE INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia, quaOrdem) VALUES "
            "(437, 2, '2000-01-01', '2999-12-01', 437);\n"
            "INSERT INTO ValoresInformacoesLRS (Entcodigo, Mrfmesano, InfId, cmpid, vdrvalor) VALUES ('01001', '2024-01-01', 1, 990001, 1000000);\n"));
        // 437 is the quadro of the two value fields inserted above, and it must be in force for
        // their sections to print.
        ctx.setQuadrosVigentes(cadastrotest::kQuadrosCadastro + QStringList{QStringLiteral("427"), QStringLiteral("437")});
        // Replaces the print handler so each printed document's plain text is kept in impressos.
        // The previous handler is kept for TearDown.
        anterior = report::setPrintHandler([this](const report::Document &d) { impressos << d.plainText(); });
    }
    void TearDown() override
    {
        // Restored before Base's teardown closes the forms and the connection.
        report::setPrintHandler(anterior);
        Base::TearDown();
    }
    report::DocumentHandler anterior;
    QStringList impressos;
};

} // namespace

TEST_F(CadastroLRS, ImprimeAsNotasMarcadasEmOrdemDeCodigo)
{
    TFrmCadastroLRSPrint f;
    f.show();
    // Only the three notes of 01001 in 01/2024 are listed, sorted by code.
    ASSERT_EQ(f.clbxCadastroLRS->count(), 3);
    EXPECT_EQ(f.clbxCadastroLRS->item(0)->text(), QStringLiteral("LRS-A"));
    // Printing stays disabled until at least one note is checked.
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    // Row 1 in code order is LRS-B, whose id is 3.
    f.clbxCadastroLRS->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    // With one note checked, the toggle button already offers to uncheck all.
    EXPECT_EQ(f.BtnTodos->text(), QStringLiteral("Desmarca todos"));
    f.btnImprimir->click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("LRS-B")));

    f.BtnTodos->click();   // "Desmarca todos"
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    f.BtnTodos->click();   // "Marca todos"
    impressos.clear();
    f.btnImprimir->click();
    // With every note checked, one document is printed per note, in code order A, B, C.
    ASSERT_EQ(impressos.size(), 3);
    EXPECT_TRUE(impressos.at(0).contains(QStringLiteral("LRS-A")));
    EXPECT_TRUE(impressos.at(2).contains(QStringLiteral("LRS-C")));
}

TEST_F(CadastroLRS, SecoesDoCadastro)
{
    struct Caso {
        int infID;
        QStringList tem, naoTem;
        // Expected page count of the whole report for that note.
        int paginas;
    } casos[] = {
        {1, {"Riscos catastróficos de vento", "Indicação de outros ramos envolvidos, se houver", "Vida em Grupo",
             "Informações da Contraparte", "Contraparte Um", "1.234,50", "Informações da LRS", "Valor emitido",
             "1.000.000,00", "Atualizações Movimento", "Valor atualizado"},
         {}, 5},
        // Without counterparties or other lines: only the value sections.
        {2, {"Informações da LRS", "Atualizações Movimento", "Valor atualizado"},
         {"Informações da Contraparte", "Indicação de outros ramos"}, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.infID);
        TRptCadastroLRS rel(QStringLiteral("01001"), QDate(2024, 1, 1), c.infID, con.get());
        // temDados must be true before Monta, which is why the loop asserts it for each note.
        ASSERT_TRUE(rel.temDados());
        const report::Document d = rel.Monta();
        const QString t = d.plainText();
        for (const QString &s : c.tem)
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        for (const QString &s : c.naoTem)
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
        EXPECT_EQ(d.pageCount(), c.paginas);
    }
    // No note has id 99, so there is nothing to print.
    TRptCadastroLRS sumiu(QStringLiteral("01001"), QDate(2024, 1, 1), 99, con.get());
    EXPECT_FALSE(sumiu.temDados());
}
