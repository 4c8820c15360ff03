// The contract by reinsurance group as its dialog saves it: the groups and
// participants the month offers, every companion row in the group tables
// (never in the by-line ones), a group removal confirmed in the dialog held
// until the save, and the delete that leaves nothing of the contract behind.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/CadContratosRsg.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

// Boundary months for which groups a contract is offered: December 2008 still lists every group,
// and January 2009 lists only the month's own.
const QDate kDez2008(2008, 12, 1);
const QDate kJan2009(2009, 1, 1);

// Seeds reinsurer 501 (kind L) and insurer 502 with no kind, plus three groups. January 2024
// operates groups 01 and 03, and January 2009 operates only 02. 502 operates in January 2024 and
// 501 in August 2008.
class CadContratosRTest : public resstest::Base {
protected:
    void SetUp() override
    {
        resstest::Base::SetUp();
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo, rssSSPE) VALUES (501, 'R0501', 'Resseg Alfa', 'L', 0), "
            "(502, '00002', 'Seguradora Beta', NULL, 0);\n"
            "INSERT INTO GruposResseguros (grrCodigo, grrNome) VALUES ('01', 'Patrimonial'), ('02', 'Pessoas'), ('03', 'Rural');\n"
            "INSERT INTO GruposOperacao (entCodigo, mrfMesAno, grrCodigo) VALUES ('11001', '2024-01-01', '01'), "
            "('11001', '2024-01-01', '03'), ('11001', '2009-01-01', '02');\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES ('11001', '2024-01-01', 502, 502), "
            "('11001', '2008-08-01', 501, 501);\n");
    }
    // A ceded group contract of January 2024 covering group 01 (maximum
    // retention 100) with both companies.
    ContratoRsg novo()
    {
        // Id 0 loads a blank contract carrying the month's group and participant lists, with the
        // header fields of contract G-1.
        ContratoRsg k = CarregaContrato(*base.con, kEmp, kJan, 0, resstest::camposContrato(QStringLiteral("G-1")), Geracao::PorGrupo);
        for (RamoContrato &r : k.ramos)
            if (r.chave == QLatin1String("01")) {
                r.marcado = true;
                r.retencaoMinima = 10.0;
                r.retencaoMaxima = 100.0;
            }
        for (ItemMarcado &p : k.participantes)
            p.marcado = true;
        // Called after the ticks change so that the share matrix follows them. The tests then
        // address it as participant row by group column, and row 1 is 502 because its code sorts
        // first.
        k.sincronizaMatriz();
        return k;
    }
    QStringList grupos(const QDate &mes)
    {
        QStringList l;
        // Id 0 with no fields gives only the month's offer, formatted as code=name for easy
        // comparison.
        for (const RamoContrato &r : CarregaContrato(*base.con, kEmp, mes, 0, {}, Geracao::PorGrupo).ramos)
            l << r.chave + QLatin1Char('=') + r.nome;
        return l;
    }
};

TEST_F(CadContratosRTest, GruposEParticipantesQueOMesOferece)
{
    // Up to December 2008 every group; later only the month's own.
    EXPECT_EQ(grupos(kDez2008), (QStringList{QStringLiteral("01=Patrimonial"), QStringLiteral("02=Pessoas"), QStringLiteral("03=Rural")}));
    EXPECT_EQ(grupos(kJan2009), QStringList{QStringLiteral("02=Pessoas")});
    EXPECT_EQ(grupos(kJan), (QStringList{QStringLiteral("01=Patrimonial"), QStringLiteral("03=Rural")}));

    // Before September 2008 a group contract names its reinsurers by code,
    // name and kind; insurers come later, with their kind.
    QStringList antes, depois;
    // In August 2008 only 501 appears, with a single-spaced separator. In January 2024 both
    // companies appear with a double-spaced one, and 502, having no kind, is shown as (S).
    for (const ItemMarcado &p : CarregaContrato(*base.con, kEmp, QDate(2008, 8, 1), 0, {}, Geracao::PorGrupo).participantes)
        antes << p.nome;
    for (const ItemMarcado &p : novo().participantes)
        depois << p.nome;
    EXPECT_EQ(antes, QStringList{QStringLiteral("R0501 - Resseg Alfa (L)")});
    EXPECT_EQ(depois, (QStringList{QStringLiteral("00002  -  Seguradora Beta (S)"), QStringLiteral("R0501  -  Resseg Alfa (L)")}));

    const ContratoRsg k = novo();
    // Seven modalities are offered: index 1 is proportional cession and index 5 is stop loss.
    ASSERT_EQ(k.modalidades.size(), 7);
    EXPECT_EQ(k.modalidades[1].chave.toInt(), kModalidadeCessaoProporcionalR);
    EXPECT_EQ(k.modalidades[5].chave.toInt(), kModalidadeStopLossR);
    EXPECT_EQ(k.modalidades[5].nome, QStringLiteral("Excesso de danos por stop loss"));
    // QuadroMovimento maps a modality index and a cession/acceptance flag to a movement table
    // code: 2/0 gives 51R, 3/1 gives 51AR, and 4/1 gives 100.
    EXPECT_EQ(QuadroMovimento(2, 0, Geracao::PorGrupo), QStringLiteral("51R"));
    EXPECT_EQ(QuadroMovimento(3, 1, Geracao::PorGrupo), QStringLiteral("51AR"));
    EXPECT_EQ(QuadroMovimento(4, 1, Geracao::PorGrupo), QStringLiteral("100"));
    EXPECT_EQ(TextoCobertura(QStringLiteral("P"), Geracao::PorGrupo), QStringLiteral("cobertura por Grupos"));
    // The group contract has no minimum premium column.
    EXPECT_FALSE(ColunasContrato(Geracao::PorGrupo).contains(QStringLiteral("crsPremioMinimo")));
}

TEST_F(CadContratosRTest, GravaNasTabelasDoGrupoERemoveAoGravar)
{
    ContratoRsg k = novo();
    k.modalidades[1].marcado = true;
    k.matriz.defineValor(1, 1, 60);
    k.matriz.defineValor(2, 1, 40);
    // No contract exists yet, so the new one takes id -1.
    const int id = GravaContrato(*base.con, kEmp, kJan, k);
    EXPECT_EQ(id, -1);
    // Coverage is stored as P, per group.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsNumero, crsRamosCobertura FROM ContratosResseguroR")), QStringList{QStringLiteral("G-1|P")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, crrsRetencaoMinima, crrsRetencaoMaxima FROM ContratosResseguroGruposR")),
              QStringList{QStringLiteral("01|10|100")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT rsgID FROM ContratosResseguroResseguradorasR ORDER BY rsgID")),
              (QStringList{QStringLiteral("501"), QStringLiteral("502")}));
    // Matrix row 1 (502) got 60 and row 2 (501) got 40, so ordered by id 501 comes out with 40.
    EXPECT_EQ(linhas(QStringLiteral("SELECT rsgID, grrCodigo, rrsParticipacao FROM ContrRsgResseguradGruposR ORDER BY rsgID")),
              (QStringList{QStringLiteral("501|01|40"), QStringLiteral("502|01|60")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpID FROM ValoresTiposContrRsgR")), QStringList{QStringLiteral("6938")});
    // None of the by-line tables receive a row from a group contract.
    for (const char *t : {"ContratosResseguro", "ContratosResseguroRamosSeguros", "ContratosResseguroResseguradoras",
                          "ContrRsgResseguradRamosSeguros", "ValoresTiposContrRsg"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    // The hash is keyed by contract id. With only group 01 ticked, its name Patrimonial is the one
    // reported.
    EXPECT_EQ(RamosMaiorRetencao(*base.con, kEmp, kJan, Geracao::PorGrupo).value(id), QStringLiteral("Patrimonial"));

    // Group 01 is dropped for 03: its cessions go only when the contract is
    // saved, and another group's stay.
    sql("INSERT INTO CessoesR (entCodigo, mrfMesAno, grrCodigo, crsID, rsgID, CmpId, cesCessoes) VALUES "
        "('11001', '2024-01-01', '01', -1, 501, 6938, 5), ('11001', '2024-01-01', '03', -1, 501, 6938, 6);\n");
    ContratoRsg lido = CarregaContrato(*base.con, kEmp, kJan, id, resstest::camposContrato(QStringLiteral("G-1")), Geracao::PorGrupo);
    // Reloading rebuilds the matrix in the same order, so row 1 is again 502 with 60, formatted
    // with a decimal comma.
    EXPECT_EQ(lido.matriz.texto(1, 1), QStringLiteral("60,00")); // 502 sorts first
    const ExclusaoPendente grupo{ExclusaoPendente::RamoParcial, QStringLiteral("01"), 0};
    // Three rows depend on group 01: the two companies' shares and the one cession of group 01.
    EXPECT_EQ(ContaExclusao(*base.con, kEmp, kJan, id, grupo, Geracao::PorGrupo), 3); // two shares, one cession
    lido.exclusoes << grupo;
    // Counting and queueing the removal leaves the database untouched, so the group 01 cession is
    // still there.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CessoesR WHERE grrCodigo = '01'")), 1);
    // The groups are listed in code order for January, so index 0 is group 01 and index 1 is group
    // 03.
    lido.ramos[0].marcado = false;
    lido.ramos[1].marcado = true;
    lido.ramos[1].retencaoMaxima = 50.0;
    GravaContrato(*base.con, kEmp, kJan, lido);
    // Only the cession of the removed group went when the contract was saved. The group 03 cession
    // with 6 remains.
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo, cesCessoes FROM CessoesR")), QStringList{QStringLiteral("03|6")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT grrCodigo FROM ContratosResseguroGruposR")), QStringList{QStringLiteral("03")});

    // Deleting the contract also clears its cessions, not just the contract's own tables.
    ExcluiContrato(*base.con, Geracao::PorGrupo, kEmp, kJan, id);
    for (const char *t : {"ContratosResseguroR", "ContratosResseguroGruposR", "ContratosResseguroResseguradorasR",
                          "ContrRsgResseguradGruposR", "ValoresTiposContrRsgR", "CessoesR"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
}

TEST_F(CadContratosRTest, GrupoRecusadoComAMensagemDoGrupo)
{
    struct Caso {
        const char *nome;
        std::function<void(ContratoRsg &)> muda;
        QString mensagem;
    };
    // Each case breaks one rule on an otherwise valid contract and expects the group wording of
    // the message. 80 + 20.01 is reported as 100,01%.
    const QList<Caso> casos = {
        {"nenhum grupo", [](ContratoRsg &k) { k.ramos[0].marcado = false; },
         QStringLiteral("Os Grupos de Resseguros deste contrato precisam ser indicados.")},
        {"grupo sem retenção máxima", [](ContratoRsg &k) { k.ramos[0].retencaoMaxima = QVariant(); },
         QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor para cada Grupo de Resseguro.")},
        {"participações acima de 100 %", [](ContratoRsg &k) { k.matriz.defineValor(1, 1, 80); k.matriz.defineValor(2, 1, 20.01); },
         QStringLiteral("A soma das participações em \"Patrimonial\" (100,01%) ultrapassa 100%.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ContratoRsg k = novo();
        c.muda(k);
        EXPECT_EQ(resstest::recusa([&] { GravaContrato(*base.con, kEmp, kJan, k); }), c.mensagem);
        // A refused save must leave no contract row behind, which shows the validation runs before
        // any write.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguroR")), 0);
    }
}

} // namespace
