#pragma once
// A private copy of the fixture database with company 11001 in 01/2024 and
// 02/2024: line 01/09 in force throughout, line 02/09 ended in 12/2023, both
// operated in January, only 01/09 in February, and reinsurer 501 operated in
// both months.

#include "common/BaseDados.h"
#include "framework/Global.h"
#include "framework/RelatBase.h"
#include "common/TextoPdf.h"
#include "common/Tabelas.h"
#include "framework/PerfilEmpresa.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QCoreApplication>
#include <QEvent>

#include <QDate>
#include <functional>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace resstest {

inline const QString kEmp = QStringLiteral("11001");
inline const QDate kJan(2024, 1, 1);
inline const QDate kFev(2024, 2, 1);

// The message of the refusal (EQorError) the action raises, or "gravou"
// when it stores without one.
inline QString recusa(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const qor::EQorError &e) {
        return e.message();
    }
    return QStringLiteral("gravou");
}

// The columns a contract needs to be saved: a ceded contract of coverage by
// line (by group) with the code given.
inline QVariantMap camposContrato(const QString &numero)
{
    return {{QStringLiteral("crsNumero"), numero},
            {QStringLiteral("crsCessaoAceite"), 0},
            {QStringLiteral("crsOperacao"), QStringLiteral("C")},
            {QStringLiteral("crsRamosCobertura"), QStringLiteral("P")},
            {QStringLiteral("moeCodigo"), QStringLiteral("BRL")}};
}

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.copia(qortest::fixtureDb(), QStringLiteral("QOR.MDB")));
        sql("INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES "
            "('01', '09', 'Incêndio', '1900-01-01', '2999-12-01'), ('02', '09', 'Lucros cessantes', '1900-01-01', '2023-12-01');\n");
        semeia();
    }
    // The lines and reinsurers operated in each month.
    void semeia()
    {
        sql("INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES "
            "('11001', '2024-01-01', '01', '09'), ('11001', '2024-01-01', '02', '09'), ('11001', '2024-02-01', '01', '09');\n"
            "INSERT INTO OperacaoResseguradoras (entCodigo, mrfMesAno, rsgID, RSSID) VALUES "
            "('11001', '2024-01-01', 501, 501), ('11001', '2024-02-01', 501, 501);\n");
    }
    void sql(const char *texto) { qortest::rodaSql(*base.con, QString::fromUtf8(texto)); }
    void sql(const QString &texto) { qortest::rodaSql(*base.con, texto); }
    int conta(const QString &texto) { return base.count(texto); }
    QStringList linhas(const QString &consulta) { return qortest::linhasDoArquivo(base.path, consulta); }

    // A by-line contract with one row in every companion table, all keyed on
    // `id` in `mes`.
    void contratoCompleto(const QString &mes, int id, const QString &cobertura = QStringLiteral("P"), int finalizado = 0,
                          const QString &ram = QStringLiteral("01"))
    {
        sql(QStringLiteral(
                "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado, "
                "crsJustificativa, crsPartFixa, crsLRS, moeCodigo) VALUES ('11001', '%1', %2, 'C%2', '%3', %4, 'porque', 1, 1, 'BRL');\n"
                "INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo, crrsRetencaoMaxima) "
                "VALUES ('11001', '%1', %2, '%5', '09', 10);\n"
                "INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('11001', '%1', %2, 501);\n"
                "INSERT INTO ContrRsgResseguradRamosSeguros (entCodigo, mrfMesAno, crsID, rrsID, rsgID, ramCodigo, graCodigo, "
                "rrsParticipacao) VALUES ('11001', '%1', %2, 1000 - %2, 501, '%5', '09', 40);\n"
                "INSERT INTO ValoresTiposContrRsg (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES ('11001', '%1', %2, 1073, 1);\n"
                "INSERT INTO ContratosResseguroPremios (entCodigo, mrfMesAno, crsID, crpID, crpValor, crpData, tppID) "
                "VALUES ('11001', '%1', %2, 2000 - %2, 12.5, '%1', 1);\n"
                "INSERT INTO Cessoes (entCodigo, mrfMesAno, ramCodigo, graCodigo, crsID, rsgID, CmpId, cesCessoes) "
                "VALUES ('11001', '%1', '%5', '09', %2, 501, 1073, 3);\n"
                "INSERT INTO Aceites (entCodigo, MrfMesAno, RamCodigo, GraCodigo, CrsId, RsgId, CmpId, ActAceites) "
                "VALUES ('11001', '%1', '%5', '09', %2, 501, 1073, 4);\n")
                .arg(mes)
                .arg(id)
                .arg(cobertura)
                .arg(finalizado)
                .arg(ram));
    }

    // The report printed to a PDF of the test's folder, read back as text.
    QString textoPdf(qor::TfrmRelat &rel, const QString &nome) { return qortest::textoPdf(rel.Monta(), base.dir.file(nome)); }

    qortest::CopiaBase base;
};

// The windows' tests: the fixture's company selected in `mes` with the
// market and quadros in force given, the messages recorded, every window
// closed at the end.
class BaseJanelas : public Base {
protected:
    void TearDown() override
    {
        qor::CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qor::selecao().altera([](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }
    void seleciona(const QDate &mes, int mercado, const QStringList &quadros)
    {
        qor::selecao().altera([&](qor::EstadoSelecao &g) {
            g.ConexaoPrincipal = base.con.get();
            g.EmpresaSelecionada = kEmp;
            g.MesReferenciaSelecionado = mes;
            g.MercadoEmpresa = qor::mercadoDoCodigo(mercado);
            g.ListaQuadrosVigentes = quadros;
        });
        ctx.setQuadrosVigentes(quadros);
    }
    qor::MemoryQorContext ctx;
    qor::ScopedQorContext escopo{&ctx};
    qor::RecordingMessageService mensagens;
};

} // namespace resstest
