/*
 * Base gives each pension test its own copy of the fixture database, seeds the reference rows the
 * plan windows list, and selects the pension company 11001 in January 2024. seleciona writes the
 * global selection and the in-memory context together from the same quadros list. sql, conta and
 * linhas run statements against the copy and read results back from it. TearDown closes every form
 * and flushes deferred deletes before it clears the main connection, so forms that save while
 * closing still find the copy open.
 */
#pragma once
// A private copy of the fixture database opened as the main connection with
// the pension company 11001 (or the capitalisation company 21001) selected in
// 01/2024, a second month 02/2024, and the few reference rows the plan
// windows list.

#include "common/BaseDados.h"
#include "common/Janelas.h"
#include "common/Tabelas.h"
#include "framework/PerfilEmpresa.h"
#include "framework/Selecao.h"
#include "framework/ui/FormQOR.h"
#include "framework/ui/QorContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace prevtest {

inline const QString kPrev = QStringLiteral("11001");
inline const QString kCap = QStringLiteral("21001");
inline const QDate kJan(2024, 1, 1);
inline const QDate kFev(2024, 2, 1);

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed copy stops SetUp here, because ASSERT returns from the function, so no seed
        // runs against a missing database.
        ASSERT_TRUE(base.copia(qortest::fixtureDb(), QStringLiteral("QOR.MDB")));
        // No literal in this seed holds a ";" because sql splits on it. Plan type 1 maps to
        // benefit kind 3 and types 4, 5, 7 and 8 map to kind 9, each valid from 1900 to 2999, so
        // any test month falls inside the window.
        sql(QStringLiteral(
            "INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2024-02-01');"
            "INSERT INTO TiposPlanosBeneficios (tpbSeq, tpbDescricao) VALUES (9, 'Plano Gerador'), (3, 'Renda Vitalícia');"
            "INSERT INTO TiposPlanosPlanosBeneficios (tpCodigo, tpbSeq, tppInicioVigencia, tppFimVigencia) VALUES "
            "(1, 3, '1900-01-01', '2999-12-01'), (4, 9, '1900-01-01', '2999-12-01'), (5, 9, '1900-01-01', '2999-12-01'),"
            "(7, 9, '1900-01-01', '2999-12-01'), (8, 9, '1900-01-01', '2999-12-01');"
            "INSERT INTO TiposPagamentos (tppgid, tppgnome) VALUES (1, 'Pagamento único'), (2, 'Renda');"
            "INSERT INTO tipoRenda (tprenid, tprenome) VALUES ('01', 'Vitalícia'), ('02', 'Temporária');"
            "INSERT INTO TiposPlanosConjugacao (tpcid, tpcnome) VALUES (1, 'Individual');"
            "INSERT INTO TiposPlanosDiferimento (tpdid, tpdnome) VALUES (1, 'Sem diferimento');"
            "INSERT INTO TiposRegimes (trgCodigo, trgDescricao) VALUES (1, 'Capitalização');"
            "INSERT INTO Indexadores (indid, indnome) VALUES (1, 'IPCA'), (2, 'IGP-M');"
            "INSERT INTO tiposRevFinDif (tiposRevFinDifid, descricao) VALUES (1, 'Não há'), (2, 'Parcial'), (3, 'Total');"
            "INSERT INTO tiposRevFinCon (tiposRevFinConid, descricao) VALUES (1, 'Não há');"
            "INSERT INTO TabuaBiometrica (tboid, ttbid, ttbinome) VALUES (1, 1, 'AT-2000');"));
        // Subclasses that insert more catalogue fields or append to quadros must call seleciona
        // again, since the editable-field list is read from bib_DefCampos only at that call.
        seleciona(kPrev, 1);
    }
    void TearDown() override
    {
        qor::CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // base owns the connection and is destroyed after TearDown, so the raw pointer stored in
        // the selection is cleared to keep it from outliving the copy.
        qor::selecao().altera([](qor::EstadoSelecao &s) { s.ConexaoPrincipal = nullptr; });
    }
    // mercado is a numeric code turned into a market by mercadoDoCodigo. The defaults are January
    // 2024 with pension and individual life operations.
    void seleciona(const QString &empresa, int mercado, const QDate &mes = kJan,
                   qor::Operacoes ops = qor::Operacoes(qor::opPrevidencia | qor::opVidaIndividual))
    {
        qor::selecao().altera([&](qor::EstadoSelecao &g) {
            g.ConexaoPrincipal = base.con.get();
            g.EmpresaSelecionada = empresa;
            g.MesReferenciaSelecionado = mes;
            g.MercadoEmpresa = qor::mercadoDoCodigo(mercado);
            g.OperacoesEmpresa = ops;
            // The same list goes to the global state and to ctx, so tests append a quadro ID to
            // quadros before calling seleciona.
            g.ListaQuadrosVigentes = quadros;
        });
        ctx.setQuadrosVigentes(quadros);
        // Editable as the program makes them: the catalogue's fields.
        QStringList campos;
        // Each catalogue row becomes "name=table", for example pmbc=ValoresProvMat.
        for (const auto &row : base.con->select(QStringLiteral("SELECT cmpNome, tabNome FROM bib_DefCampos")).rows)
            campos << row[0].toString() + QLatin1Char('=') + row[1].toString();
        ctx.setCamposEditaveis(campos);
    }
    // Statements separated by ";" (none of ours has one inside a literal).
    void sql(const QString &texto)
    {
        // Each piece is trimmed and gets ";\n" back before it runs, so a trailing ";" or a blank
        // tail runs nothing.
        for (const QString &s : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                qortest::rodaSql(*base.con, s.trimmed() + QStringLiteral(";\n"));
    }
    int conta(const QString &texto) { return base.count(texto); }
    // The rows of a statement, "|" between columns and ";" between rows,
    // Null as nothing.
    QString linhas(const QString &texto)
    {
        QStringList r;
        // Rows (1, NULL) and (2, 'a') come out as "1|;2|a".
        for (const auto &row : base.con->select(texto).rows) {
            QStringList l;
            for (const QVariant &v : row)
                l << (v.isNull() ? QString() : v.toString());
            r << l.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(';'));
    }

    // These are the quadros in force for every test; fixtures append their own IDs, for example
    // "50" and "365".
    QStringList quadros = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("33"), QStringLiteral("212"),
                           QStringLiteral("213"), QStringLiteral("226")};
    qortest::CopiaBase base;
    qor::MemoryQorContext ctx;
    // ctx is declared first, so it exists before escopo takes its address, and escopo is destroyed
    // before it.
    qor::ScopedQorContext escopo{&ctx};
    // Tests read the recorded texts to check warnings and refusals without a dialog.
    qor::RecordingMessageService mensagens;
};

} // namespace prevtest
