// The by-line contract as the dialog saves it: every companion list in one
// transaction, removals confirmed in the dialog held until the save, and the
// bad input that is refused with nothing stored.

#include "ResseguroFixture.h"

#include "framework/Global.h"
#include "quadros/reinsurance/CadContratosRsg.h"

using namespace qor::resseguro;
using resstest::kEmp;
using resstest::kJan;

namespace {

// Seeds four companies. 501 (kind L) has quotes in its name, 502 is an insurer with no kind, 503
// is a broker (C) and 504 has kind A. Only 502 and 503 have January operation rows, and premium
// types 1 and 3 exist.
class CadContratosTest : public resstest::Base {
protected:
    void SetUp() override
    {
        resstest::Base::SetUp();
        sql("INSERT INTO RessegZorpa (rssID, rssCodigo, rssNome, trsCodigo, rssSSPE) VALUES (501, 'R0501', 'Resseg \"Alfa\"', 'L', 0), "
            "(502, '00002', 'Seguradora Beta', NULL, 0), (503, '00003', 'Corretora Gama', 'C', 0), (504, '00004', 'Resseg Delta', 'A', 0);\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES ('11001', '2024-01-01', 502, 502), "
            "('11001', '2024-01-01', 503, 503);\n"
            "INSERT INTO TiposPremios (tppID, tppDescricao) VALUES (1, 'Depósito'), (3, 'Ajuste');\n");
    }
    // A new contract of January covering line 01/09, with 501 and 502 ticked.
    ContratoRsg novo()
    {
        QVariantMap campos = resstest::camposContrato(QStringLiteral("CT-1"));
        // Fixed participation is set on, and it is later read back as -1.
        campos[QStringLiteral("crsPartFixa")] = true;
        ContratoRsg k = CarregaContrato(*base.con, kEmp, kJan, 0, campos);
        for (RamoContrato &r : k.ramos)
            if (r.chave == QLatin1String("09;01")) {
                r.marcado = true;
                r.retencaoMaxima = 100.0;
            }
        for (ItemMarcado &p : k.participantes)
            p.marcado = p.chave.toInt() != 503;
        k.sincronizaMatriz();
        return k;
    }
};

TEST_F(CadContratosTest, ListasDoMesSeguemOsCadastrosEAEra)
{
    const ContratoRsg k = CarregaContrato(*base.con, kEmp, kJan, 0);
    QStringList ramos, parts;
    for (const RamoContrato &r : k.ramos)
        ramos << r.chave + QLatin1Char('=') + r.nome;
    for (const ItemMarcado &p : k.participantes)
        parts << p.nome;
    // Each line's name is prefixed with its group code.
    EXPECT_EQ(ramos, (QStringList{QStringLiteral("09;01=09 - Incêndio"), QStringLiteral("09;02=09 - Lucros cessantes")}));
    // Brokers never take a share; insurers are listed with their kind.
    EXPECT_EQ(parts, (QStringList{QStringLiteral("00002  -  Seguradora Beta (S)"), QStringLiteral("R0501  -  Resseg \"Alfa\" (L)")}));
    EXPECT_EQ(k.modalidades.size(), 7);
    EXPECT_EQ(k.modalidades.value(1).chave.toInt(), kModalidadeCessaoProporcional);
    // The tab label changes between August and September 2008.
    EXPECT_EQ(RotulosDoMes(QDate(2008, 8, 1)).pagina, QStringLiteral("Resseguradoras"));
    EXPECT_EQ(RotulosDoMes(QDate(2008, 9, 1)).pagina, QStringLiteral("Companhias"));
}

TEST_F(CadContratosTest, GravaUmContratoNovoComTodasAsListas)
{
    // Seeds an existing contract -1, cancelled on 2023-12-31, and a cession under id -2 that no
    // contract holds.
    sql("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsCancelVigenciaCobertura) VALUES "
        "('11001', '2024-01-01', -1, 'ANTIGO', '2023-12-31');\n"
        "INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId) VALUES ('11001', '2024-01-01', '01', '09', -2, 501, 1);\n");
    ContratoRsg k = novo();
    k.modalidades[1].marcado = true;
    k.campos[QStringLiteral("crsTransferencia")] = true;
    // Exactly one transfer origin is offered, and it is stored below as contract -1.
    ASSERT_EQ(k.transferencias.size(), 1);
    k.transferencias[0].marcado = true;
    k.transferencias[0].premio = 7.5;
    k.premios << PremioContrato{0, 1, QStringLiteral("Depósito"), 12.5, QDate(2024, 1, 10)};
    k.matriz.defineValor(1, 1, 60);
    k.matriz.defineValor(2, 1, 40);
    const int id = GravaContrato(*base.con, kEmp, kJan, k);
    // Below every id still named, the leftover cession's included; its
    // leftover row is gone.
    EXPECT_EQ(id, -3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE crsID = -3")), 0);
    // The fixed-participation flag is stored as -1 and the unset LRS as null.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsNumero, crsRamosCobertura, crsPartFixa, crsLRS FROM ContratosResseguro WHERE crsID = -3")),
              QStringList{QStringLiteral("CT-1|P|-1|<null>")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT graCodigo, ramCodigo, crrsRetencaoMaxima FROM ContratosResseguroRamosSeguros WHERE crsID = -3")),
              QStringList{QStringLiteral("09|01|100")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT rsgID FROM ContratosResseguroResseguradoras WHERE crsID = -3 ORDER BY rsgID")),
              (QStringList{QStringLiteral("501"), QStringLiteral("502")}));
    // Matrix row 1 is 502 (60) and row 2 is 501 (40).
    EXPECT_EQ(linhas(QStringLiteral("SELECT rsgID, rrsParticipacao FROM ContrRsgResseguradRamosSeguros WHERE crsID = -3 ORDER BY rsgID")),
              (QStringList{QStringLiteral("501|40"), QStringLiteral("502|60")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cmpID FROM ValoresTiposContrRsg WHERE crsID = -3")), QStringList{QStringLiteral("1073")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsIDOrigem, trcPremio FROM TransferenciasContratosResseguro WHERE crsID = -3")),
              QStringList{QStringLiteral("-1|7.5")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT crpID, crpValor, tppID FROM ContratosResseguroPremios WHERE crsID = -3")),
              QStringList{QStringLiteral("1|12.5|1")});

    // Loaded again, the same ticks and values come back.
    const ContratoRsg lido = CarregaContrato(*base.con, kEmp, kJan, id);
    EXPECT_TRUE(lido.temModalidade(kModalidadeCessaoProporcional));
    EXPECT_TRUE(lido.ramos[0].marcado);
    EXPECT_FALSE(lido.ramos[1].marcado);
    // The share reloads in the same row order and is formatted with a decimal comma.
    EXPECT_EQ(lido.matriz.texto(1, 1), QStringLiteral("60,00"));
    EXPECT_EQ(lido.premios.size(), 1);
}

TEST_F(CadContratosTest, RemocoesConfirmadasSoValemAoGravar)
{
    // The helper seeds a complete contract -1 with its dependent movements and premiums.
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    ContratoRsg k = CarregaContrato(*base.con, kEmp, kJan, -1, resstest::camposContrato(QStringLiteral("C-1")));
    const ExclusaoPendente participante{ExclusaoPendente::Participante, 501, 0};
    // Participant 501 has three dependent rows, and modality 1073 and the contract type have one
    // each. Id 0 (unsaved) never has any.
    EXPECT_EQ(ContaExclusao(*base.con, kEmp, kJan, -1, participante), 3);
    EXPECT_EQ(ContaExclusao(*base.con, kEmp, kJan, -1, {ExclusaoPendente::Modalidade, 1073, 1}), 1);
    EXPECT_EQ(ContaExclusao(*base.con, kEmp, kJan, -1, {ExclusaoPendente::TipoContrato, {}, 0}), 1);
    EXPECT_EQ(ContaExclusao(*base.con, kEmp, kJan, 0, participante), 0);
    // Confirmed but not saved: nothing has changed yet.
    k.exclusoes << participante;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Aceites WHERE CrsId = -1")), 1);
    // Saved with 502 in its place: the movements of 501 go, the others stay.
    for (ItemMarcado &p : k.participantes)
        p.marcado = p.chave.toInt() == 502;
    GravaContrato(*base.con, kEmp, kJan, k);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Aceites WHERE CrsId = -1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cessoes WHERE crsID = -1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContrRsgResseguradRamosSeguros WHERE crsID = -1")), 0);
    // The premium row 2001 of contract -1 survives the participant removal.
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsID, crpID FROM ContratosResseguroPremios")), QStringList{QStringLiteral("-1|2001")});
    // After a successful save the queued removals are cleared, so they do not run again.
    EXPECT_TRUE(k.exclusoes.isEmpty());
}

TEST_F(CadContratosTest, EntradaRecusadaNaoGravaNada)
{
    struct Caso {
        const char *nome;
        std::function<void(ContratoRsg &)> muda;
        QString mensagem;
    };
    // Each case breaks one rule and expects its message. 70 + 30.5 is reported as 100,50%.
    const QList<Caso> casos = {
        {"participações acima de 100 %", [](ContratoRsg &k) { k.matriz.defineValor(1, 1, 70); k.matriz.defineValor(2, 1, 30.5); },
         QStringLiteral("A soma das participações em \"09 - Incêndio\" (100,50%) ultrapassa 100%.")},
        {"término antes do início",
         [](ContratoRsg &k) {
             k.campos[QStringLiteral("crsInicioVigenciaCobertura")] = QDate(2024, 1, 1);
             k.campos[QStringLiteral("crsFimVigenciaCobertura")] = QDate(2023, 12, 31);
         },
         QStringLiteral("O término de vigência (31/12/2023) não pode ser anterior ao início de vigência (01/01/2024).")},
        {"resseguradora com que não se opera no mês",
         [](ContratoRsg &k) { k.participantes << ItemMarcado{504, QStringLiteral("Resseg Delta"), true}; k.remontaMatriz(); },
         QStringLiteral("A companhia \"Resseg Delta\" não está entre as companhias com que a empresa opera neste mês.")},
        {"sem tipo de contrato", [](ContratoRsg &k) { k.campos.remove(QStringLiteral("crsCessaoAceite")); },
         QStringLiteral("Informe o tipo de Contrato Cessão/Aceite.")},
        {"ramo sem retenção máxima", [](ContratoRsg &k) { k.ramos[0].retencaoMaxima = QVariant(); },
         QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor para cada Ramo de Seguro.")},
        {"repasse global sem retenção máxima", [](ContratoRsg &k) { k.campos[QStringLiteral("crsRamosCobertura")] = QStringLiteral("G"); k.remontaMatriz(); },
         QStringLiteral("O campo \"Retenção máxima\" precisa ter um valor.")},
        {"sem moeda", [](ContratoRsg &k) { k.campos.remove(QStringLiteral("moeCodigo")); }, QStringLiteral("O campo \"Moeda\" precisa ter um valor.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ContratoRsg k = novo();
        c.muda(k);
        EXPECT_EQ(resstest::recusa([&] { GravaContrato(*base.con, kEmp, kJan, k); }), c.mensagem);
        // Neither the contract nor its lines may be written when a save is refused.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguro")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ContratosResseguroRamosSeguros")), 0);
    }
    // An "Aceite" with global coverage needs no maximum retention, and a
    // code with quotes is stored as typed.
    ContratoRsg k = novo();
    // Setting 1 with global coverage makes the case that needs no maximum retention.
    k.campos[QStringLiteral("crsCessaoAceite")] = 1;
    k.campos[QStringLiteral("crsRamosCobertura")] = QStringLiteral("G");
    // Both a single quote and double quotes have to survive the write unchanged.
    k.campos[QStringLiteral("crsNumero")] = QStringLiteral("O'Brien \"7\"");
    k.remontaMatriz();
    const int id = GravaContrato(*base.con, kEmp, kJan, k);
    EXPECT_EQ(linhas(QStringLiteral("SELECT crsNumero FROM ContratosResseguro WHERE crsID = %1").arg(id)),
              QStringList{QStringLiteral("O'Brien \"7\"")});
}

TEST_F(CadContratosTest, PerguntasDoGravarEColunasDaLista)
{
    ContratoRsg k = novo();
    // With no cover-note date the save asks a question, and once a date is set it does not.
    EXPECT_FALSE(PerguntaNotaCobertura(k).isEmpty());
    k.campos[QStringLiteral("crsDataNotaCobertura")] = QDate(2023, 1, 1);
    EXPECT_TRUE(PerguntaNotaCobertura(k).isEmpty());
    // 179 days before the month: no question; 180: asked.
    k.campos[QStringLiteral("crsInicioVigenciaCobertura")] = kJan.addDays(-179);
    EXPECT_TRUE(PerguntaFormalizacao(k, kJan).isEmpty());
    // The boundary is 180 days before the month being saved.
    k.campos[QStringLiteral("crsInicioVigenciaCobertura")] = kJan.addDays(-180);
    EXPECT_FALSE(PerguntaFormalizacao(k, kJan).isEmpty());
    EXPECT_EQ(QuadroMovimento(4, 0), QStringLiteral("100"));
    EXPECT_EQ(QuadroMovimento(1, 1), QStringLiteral("51A"));

    // A null type reads as Aceite and 0 as Repasse.
    EXPECT_EQ(TextoTipoContrato(QVariant()), QStringLiteral("Aceite"));
    EXPECT_EQ(TextoTipoContrato(0), QStringLiteral("Repasse"));
    contratoCompleto(QStringLiteral("2024-01-01"), -1);
    contratoCompleto(QStringLiteral("2024-01-01"), -2, QStringLiteral("P"), 0, QStringLiteral("02"));
    sql("UPDATE ContratosResseguroRamosSeguros SET crrsRetencaoMaxima = 0 WHERE crsID = -2;\n");
    const QHash<int, QString> r = RamosMaiorRetencao(*base.con, kEmp, kJan);
    EXPECT_EQ(r.value(-1), QStringLiteral("Incêndio"));
    // A contract whose maximum retention is zero gets no entry in the hash.
    EXPECT_FALSE(r.contains(-2)); // shown as "----"
}

} // namespace
