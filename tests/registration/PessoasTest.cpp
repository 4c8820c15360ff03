// The person register: the delete and edit guards over every referring
// table, the checks of a person before it is stored, the next number, and
// the pick-or-create service.

#include "CadastroFixture.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/NovoModelCad.h"
#include "registration/Pessoas.h"
#include "registration/ui/CadPessoas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

using namespace qor;
using namespace qor::cadastro;
using cadastrotest::Base;

namespace {

using cadastrotest::kMes;
using cadastrotest::kEmp;

// mensagem is the exact text that the EQorError thrown by ExcluiPessoa must carry.
struct Referencia {
    const char *insere;   // a row that names person 2
    const char *mensagem;
};

// One referring row per check, in the order the guard looks.
const Referencia kReferencias[] = {
    {"INSERT INTO EntidadesLigadas (entCodigo, mrfMesAno, pesID) VALUES ('01001', '2024-01-01', 2)",
     "Esta pessoa não pode ser excluída pois está sendo usada em entidade ligada"},
    {"INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada) VALUES ('01001', '2024-01-01', 4, 2)",
     "Esta pessoa não pode ser excluída pois está sendo usada em participação acionária"},
    {"INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um administrador"},
    {"INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, UFSigla) VALUES ('01001', '2024-01-01', 2, 1, 'SP')",
     "Esta pessoa não pode ser excluída pois é um Contato"},
    {"INSERT INTO Ouvidorias (entCodigo, mrfMesAno, OUVID, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Ouvidor"},
    {"INSERT INTO Ouvidorias (entCodigo, mrfMesAno, OUVID, PesIDResponsavel) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um responsável pela ouvidoria do tipo terceirizada"},
    {"INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, PesIDProcurador) VALUES ('01001', '2024-01-01', 1, 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Procurador"},
    {"INSERT INTO CorrespMicrosseguro (entCodigo, mrfMesAno, cmsID, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois está sendo usada em Contratos de Microsseguro"},
    {"INSERT INTO InstanciaRecursal (entCodigo, mrfMesAno, Itrid, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois está sendo usada em Instância Recursal."},
    {"INSERT INTO Associados (entCodigo, mrfmesano, AssID, PESID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois está sendo usada em Associados."},
    {"INSERT INTO AuditorAtuarial (entCodigo, mrfMesAno, Auaid, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Auditor Atuarial Independente."},
    {"INSERT INTO AuditorAtuarial (entCodigo, mrfMesAno, Auaid, PesidResp) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Atuarial Independente."},
    {"INSERT INTO MembrosAuditorAtuarial (entCodigo, mrfMesAno, maaid, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Atuarial Independente."},
    {"INSERT INTO AuditorContabil (entCodigo, mrfMesAno, Aucid, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Auditor Contábil Independente."},
    {"INSERT INTO AuditorContabil (entCodigo, mrfMesAno, Aucid, PesidResp) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Contábil Independente."},
    {"INSERT INTO MembrosAuditorContabil (entCodigo, mrfMesAno, macid, pesID) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Responsável Técnico do Auditor Contábil Independente."},
    {"INSERT INTO GestorRiscos (entCodigo, mrfMesAno, gerId, pesIdEmpresa) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Gestor de Riscos - Empresa."},
    {"INSERT INTO GestorRiscos (entCodigo, mrfMesAno, gerId, pesidgestor) VALUES ('01001', '2024-01-01', 1, 2)",
     "Esta pessoa não pode ser excluída pois é um Gestor de Riscos."},
    {"INSERT INTO MembrosGestorRiscos (entCodigo, mrfMesAno, pesid, mgrId) VALUES ('01001', '2024-01-01', 2, 1)",
     "Esta pessoa não pode ser excluída pois é um Membro do Gestor de Riscos."},
    {"INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, tqtid, resvalor) VALUES ('01001', '2024-01-01', 1, 233, 318, '2')",
     "Esta pessoa não pode ser excluída pois é um Membro externo independente (Questão 2 - Questionário de Riscos)."},
    {"INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, tqtid, resvalor) VALUES ('01001', '2024-01-01', 1, 233, 320, '2')",
     "Esta pessoa não pode ser excluída pois é um Membro externo não independente (Questão 2 - Questionário de Riscos)."},
    {"INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, tqtid, resvalor) VALUES ('01001', '2024-01-01', 1, 232, 314, '2')",
     "Esta pessoa não pode ser excluída pois está cadastrada na Questão 2 - Questionário de Riscos."},
    {"INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, tqtid, resvalor) VALUES ('01001', '2024-01-01', 1, 234, 321, '2')",
     "Esta pessoa não pode ser excluída pois está cadastrada na Questão 4 - Questionário de Riscos."},
    {"INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, ctaid, resvalor) VALUES ('01001', '2024-01-01', 1, 238, 833, '2')",
     "Esta empresa não pode ser excluída pois está cadastrada na Questão 8 - Questionário de Riscos."},
    {"INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, tqtid, resvalor) VALUES ('01001', '2024-01-01', 1, 241, 346, '2')",
     "Esta pessoa não pode ser excluída pois é utilizada na Questão 11 do Questionário de Riscos."},
};

// The fixture adds nothing to Base; it only gives these tests their own group name.
class Pessoas : public Base {};

} // namespace

TEST_F(Pessoas, CadaTabelaQueReferenciaImpedeAExclusaoComSuaMensagem)
{
    // There must be one row here per guard. Adding a guard without adding a row fails at this
    // check, before any insert runs.
    ASSERT_EQ(std::size(kReferencias), size_t(GuardasExclusao().size()));
    for (const Referencia &r : kReferencias) {
        SCOPED_TRACE(r.insere);
        // The third space-separated word of each insert is its table name, for example "INSERT
        // INTO Ouvidorias (..." gives "Ouvidorias". It is used below to empty that table.
        const QString tabela = QString::fromLatin1(r.insere).section(QLatin1Char(' '), 2, 2);
        con->execute(QString::fromLatin1(r.insere));
        // The inner catch checks the message and then rethrows. Without the rethrow, EXPECT_THROW
        // would see no exception and fail even when the message matched.
        EXPECT_THROW(
            {
                try {
                    ExcluiPessoa(*con, kEmp, kMes, 2);
                } catch (const EQorError &e) {
                    EXPECT_EQ(e.message(), QString::fromUtf8(r.mensagem));
                    throw;
                }
            },
            EQorError);
        // A refused delete must leave person 2 in place.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND pesID = 2")), 1);
        // Emptying the whole table leaves the next row as the only reference. This matters because
        // Ouvidorias, Diretores, AuditorAtuarial, AuditorContabil, GestorRiscos and Respostas each
        // appear in more than one row.
        con->execute(QStringLiteral("DELETE FROM ") + tabela);
    }
    // Referenced in another month only: the person goes.
    con->execute(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01001', '2013-05-01', 1, 2)"));
    // This 2013 row is the only reference left, and it does not block the delete for the month
    // passed here.
    ExcluiPessoa(*con, kEmp, kMes, 2);
    // The count has no month condition, so no row for pesID 2 may remain in any month of company
    // 01001.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND pesID = 2")), 0);
}

TEST_F(Pessoas, AEmpresaNuncaEExcluidaEOPrimeiroImpedimentoVence)
{
    // Person 0 is refused with the company message before any referring table is looked at; no row
    // is inserted for it.
    EXPECT_EQ(MotivoNaoExcluir(*con, kEmp, kMes, 0), QString::fromUtf8(kMsgPessoaEmpresa));
    con->execute(QStringLiteral("INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, UFSigla) VALUES ('01001', '2024-01-01', 1, 1, 'SP')"));
    // Person 1 is now both a contact and a director. The director message wins because its guard
    // comes before the contact guard, even though the Contatos row was inserted first.
    con->execute(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01001', '2024-01-01', 1, 1)"));
    EXPECT_EQ(MotivoNaoExcluir(*con, kEmp, kMes, 1), QStringLiteral("Esta pessoa não pode ser excluída pois é um administrador"));
}

TEST_F(Pessoas, AGuardaDeAlteracaoOlhaAsRespostasDoQuestionario)
{
    // An empty string means the person may be changed.
    EXPECT_TRUE(MotivoNaoAlterar(*con, kEmp, kMes, 1).isEmpty());
    // The answer names person 1 through resvalor '1', on the same question and type as the Questão
    // 4 row in the delete table.
    con->execute(QStringLiteral("INSERT INTO Respostas (entcodigo, mrfmesano, resid, qstid, tqtid, resvalor) "
                                "VALUES ('01001', '2024-01-01', 1, 234, 321, '1')"));
    // Same question as the delete guard, but the edit guard's wording says "alterada".
    EXPECT_EQ(MotivoNaoAlterar(*con, kEmp, kMes, 1),
              QStringLiteral("Esta pessoa não pode ser alterada pois está cadastrada na Questão 4 - Questionário de Riscos."));
    // The answer names person 1 only, so person 2 stays editable.
    EXPECT_TRUE(MotivoNaoAlterar(*con, kEmp, kMes, 2).isEmpty());
}

TEST_F(Pessoas, ProximoNumeroEDocumentoRepetido)
{
    // With the fixture's persons in this month, the next number is 5. A company with no persons
    // here starts at 1.
    EXPECT_EQ(ProximoPesID(*con, kEmp, kMes), 5);
    EXPECT_EQ(ProximoPesID(*con, QStringLiteral("11001"), kMes), 1);
    EXPECT_TRUE(DocumentoJaCadastrado(*con, kEmp, kMes, QStringLiteral("52998224725")));
    // The same document in 2013-05 is not found, so the lookup is limited to the month it is
    // given.
    EXPECT_FALSE(DocumentoJaCadastrado(*con, kEmp, QDate(2013, 5, 1), QStringLiteral("52998224725")));
    // The last argument excludes person 1, who holds this document. A person checked against their
    // own record is not reported as a duplicate.
    EXPECT_FALSE(DocumentoJaCadastrado(*con, kEmp, kMes, QStringLiteral("52998224725"), 1));
}

TEST_F(Pessoas, VerificacoesAntesDeGravarUmaPessoa)
{
    // Every case edits person 1's stored row from this month.
    db::Query q(con.get());
    q.setSql(QStringLiteral("SELECT * FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01' AND pesID = 1"));
    q.open();
    struct Caso {
        const char *campo;
        QVariant valor;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"pesCPFCGC", QStringLiteral("52998224720"), "CPF inválido."},
        {"pesCPFCGC", QStringLiteral("11144477735"), "Uma pessoa com este CPF já foi cadastrada"},
        {"pesRazaoSocial", QStringLiteral("   "), "O campo \"nome\" deve ser preenchido."},
        {"paisID", QVariant(), "Entre com o País"},
        {"ufSigla", QVariant(), "Selecione uma Unidade da Federação"},
        {"pesRazaoSocial", QString(121, QLatin1Char('x')), "O campo \"pesRazaoSocial\" aceita no máximo 120 caracteres."},
        {"pesRazaoSocial", QStringLiteral("O'Brien'); DROP TABLE Pessoas; --"), ""},
    };
    // Each case runs edit, set one field, verify, cancel. The cancel restores the stored row, so
    // each case changes only one field. Without it, a blank name from an earlier case would still
    // be there when the country case runs.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        q.edit();
        q.setValue(QLatin1String(c.campo), c.valor);
        const ErroPessoa e = VerificaPessoa(*con, kEmp, kMes, q, false, true);
        EXPECT_EQ(e.mensagem, QString::fromUtf8(c.mensagem));
        q.cancel();
    }
    // A name with quotes and SQL is stored as typed.
    q.edit();
    q.setValue(QStringLiteral("pesRazaoSocial"), QStringLiteral("O'Brien'); DROP TABLE Pessoas; --"));
    // Posting stores the quoted text; the read-back below must match it character for character.
    q.post();
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT pesRazaoSocial FROM Pessoas WHERE entCodigo = '01001' AND "
                                         "mrfMesAno = '2024-01-01' AND pesID = 1"))
                  .toString(),
              QStringLiteral("O'Brien'); DROP TABLE Pessoas; --"));
}

// The dialog is filled and posted the way a user does, from inside its modal loop.
namespace {
// This queues the dialog work before the blocking IncluiPessoa call, which opens the dialog and
// waits in its modal loop.
void preencheEGrava(const QString &nome, const QString &cpf, bool cancela)
{
    cadastrotest::quandoModal([=] {
        // If the dialog is not the active modal widget, any visible top-level TfrmCadPessoasDet is
        // used instead.
        auto *dlg = qobject_cast<TfrmCadPessoasDet *>(QApplication::activeModalWidget());
        if (!dlg) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TfrmCadPessoasDet *>(w); d && d->isVisible())
                    dlg = d;
        }
        // On failure, ASSERT_NE returns from the lambda, leaving the dialog open.
        ASSERT_NE(dlg, nullptr);
        if (cancela) {
            // Cancelling through the navigator ends the dialog without storing anything.
            dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
            return;
        }
        db::Query *q = dlg->DataSource1();
        q->setValue(QStringLiteral("pesNatureza"), QStringLiteral("F"));
        q->setValue(QStringLiteral("pesRazaoSocial"), nome);
        q->setValue(QStringLiteral("pesCPFCGC"), cpf);
        q->setValue(QStringLiteral("paisID"), 29);
        q->setValue(QStringLiteral("ufSigla"), QStringLiteral("RJ"));
        dlg->CarregaCampos();
        dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
        // The dialog is still visible when the post was refused, as with a repeated CPF.
        // Cancelling closes it so the modal loop ends and IncluiPessoa can return.
        if (dlg->isVisible())
            dlg->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
    });
}
} // namespace

TEST_F(Pessoas, IncluiPessoaDevolveANovaPessoaOuFalsoQuandoCancelada)
{
    QString emp;
    QDate mes;
    // id starts at -1, so the later check for 5 shows that IncluiPessoa wrote it.
    int id = -1;
    // The action is queued before the call, because the call blocks until the dialog closes.
    preencheEGrava(QString(), QString(), true);
    EXPECT_FALSE(TfrmCadPessoas::IncluiPessoa(emp, mes, QStringLiteral("F"), id));
    // Five persons remain in the month, the same as before the cancelled dialog.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'")), 5);

    preencheEGrava(QStringLiteral("Daniel Reis"), QStringLiteral("39053344705"), false);
    ASSERT_TRUE(TfrmCadPessoas::IncluiPessoa(emp, mes, QStringLiteral("F"), id));
    // On success, the company and month outputs receive the working company and month.
    EXPECT_EQ(emp, kEmp);
    EXPECT_EQ(mes, kMes);
    // The new person takes 5, the number ProximoPesID gave for this month.
    EXPECT_EQ(id, 5);
    EXPECT_EQ(con->scalar(QStringLiteral("SELECT pesRazaoSocial FROM Pessoas WHERE entCodigo = '01001' AND "
                                         "mrfMesAno = '2024-01-01' AND pesID = 5"))
                  .toString(),
              QStringLiteral("Daniel Reis"));

    // A CPF already in the month is refused with its message; nothing stored.
    mensagens.clear();
    preencheEGrava(QStringLiteral("Outra Ana"), QStringLiteral("52998224725"), false);
    EXPECT_FALSE(TfrmCadPessoas::IncluiPessoa(emp, mes, QStringLiteral("F"), id));
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Uma pessoa com este CPF já foi cadastrada")));
    // Six persons: the five from before plus the one stored above. The refused person adds
    // nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND mrfMesAno = '2024-01-01'")), 6);
}

TEST_F(Pessoas, AListaRecusaExcluirPessoaEmUsoEExcluiAsOutras)
{
    // The director row puts person 1 in use for this month.
    con->execute(QStringLiteral("INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01001', '2024-01-01', 1, 1)"));
    auto *lista = TfrmCadPessoas::Abre();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->sqlCadastro->locate(QStringLiteral("pesID"), 1));
    // The list shows the administrator message and keeps the row instead of deleting it.
    lista->fraFiltroCadastrobtnDeletaClick();
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Esta pessoa não pode ser excluída pois é um administrador")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND pesID = 1")), 1);
    ASSERT_TRUE(lista->sqlCadastro->locate(QStringLiteral("pesID"), 3));
    // Person 3 has no referring row here, so the same button deletes it.
    lista->fraFiltroCadastrobtnDeletaClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '01001' AND pesID = 3")), 0);
    // Only natural persons with the filter.
    lista->cmbBusca->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to apply the filter.
    emit lista->cmbBusca->activated(2);
    // Two records remain after the filter, counted after person 3 was deleted.
    EXPECT_EQ(lista->sqlCadastro->recordCount(), 2);
    lista->Close();
}
