// Register framework: insert, edit, cancel, view and delete through the list
// frame and the modal detail dialog, the delete question and the cascade.

#include "WidgetsTestUtil.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/NovoModelCad.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qor;
using qortest::FixtureDb;

#include "TstDetalhe.h"

using qortest::TfrmTstDetalhe;

namespace {

// Two rows exist in TstCad: Ana with obs 'fixo' and Bia with a null obs. Ana has two dependents in
// TstDep. q is declared after db because it is built from db.con.
struct Cadastro {
    FixtureDb db;
    db::Query q{db.con.get()};
    TFrameFiltroCadastro frame;
    RecordingMessageService msgs;

    Cadastro()
    {
        db.con->execute(QStringLiteral("CREATE TABLE TstCad (id INTEGER NOT NULL PRIMARY KEY, nome TEXT(50), obs TEXT(50), nasc DATE, cpf TEXT(14))"));
        db.con->execute(QStringLiteral("CREATE TABLE TstDep (id INTEGER NOT NULL, item INTEGER NOT NULL, PRIMARY KEY (id, item))"));
        db.con->execute(QStringLiteral("INSERT INTO TstCad (id, nome, obs) VALUES (1, 'Ana', 'fixo')"));
        db.con->execute(QStringLiteral("INSERT INTO TstCad (id, nome, obs) VALUES (2, 'Bia', NULL)"));
        db.con->execute(QStringLiteral("INSERT INTO TstDep VALUES (1, 1)"));
        db.con->execute(QStringLiteral("INSERT INTO TstDep VALUES (1, 2)"));
        // ORDER BY id makes positions fixed: record number 0 is Ana and 1 is Bia.
        q.setSql(QStringLiteral("SELECT id, nome, obs, nasc, cpf FROM TstCad ORDER BY id"));
        q.open();
        frame.setDataset(&q);
        frame.setClasseDetalhe<TfrmTstDetalhe>();
    }
    // Counts are read straight from the database, not through q, so they show what was actually
    // written.
    int linhas(const QString &tabela) { return db.count(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }
    QString nome(int id)
    {
        return db.scalar(QStringLiteral("SELECT nome FROM TstCad WHERE id = :id"), {{QStringLiteral("id"), id}}).toString();
    }
};

// Runs `acao` on the detail dialog once it is shown modally, then leaves it with Sair.
template <class D = TfrmTstDetalhe>
void noDialogo(std::type_identity_t<std::function<void(D *)>> acao)
{
    // type_identity_t keeps D from being deduced from the lambda, so a plain lambda can be passed
    // with D defaulting to TfrmTstDetalhe. The callback finds the open form by class name and the
    // "(default)" key, runs acao, then always leaves with Sair.
    qortest::quandoModal([acao] {
        auto *dlg = qobject_cast<D *>(FindOpenForm(QString::fromLatin1(D::staticMetaObject.className()),
                                                   QStringLiteral("(default)")));
        ASSERT_NE(dlg, nullptr);
        acao(dlg);
        dlg->btnSairClick();
    });
}

// A navigator button counts as visible when it is not hidden.
bool visivel(TfrmTstDetalhe *d, NavigateBtn b) { return !d->DBNavigatorQor1->button(b)->isHidden(); }

} // namespace

// In insert mode Post and Cancel show and Next is hidden. A control that is read-only by design
// keeps its read-only colour. After Sair the query is back in Browse and the frame no longer holds
// the dialog.
TEST(Register, InsertThroughTheDialogPostsTheTypedRow)
{
    Cadastro c;
    bool visto = false;
    noDialogo([&](TfrmTstDetalhe *d) {
        visto = true;
        EXPECT_EQ(c.frame.FormDetalhe.data(), d);
        EXPECT_TRUE(visivel(d, NavigateBtn::nbPost));
        EXPECT_TRUE(visivel(d, NavigateBtn::nbCancel));
        EXPECT_FALSE(visivel(d, NavigateBtn::nbNext));
        EXPECT_FALSE(d->txtNome->isReadOnly());
        EXPECT_EQ(CorControle(d->txtNome), corEditavel());
        // Read-only as designed: stays grey in an editable dialog.
        EXPECT_TRUE(d->txtFixo->isReadOnly());
        EXPECT_EQ(CorControle(d->txtFixo), corSomenteLeitura());
        d->txtId->setText(QStringLiteral("3"));
        // The quote and semicolon must be stored verbatim, and the table must still exist with
        // three rows.
        d->txtNome->setText(QStringLiteral("O'Neil; DROP TABLE TstCad"));
        EXPECT_TRUE(d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost));
    });
    c.frame.btnInsereClick();
    EXPECT_TRUE(visto);
    EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 3);
    EXPECT_EQ(c.nome(3), QStringLiteral("O'Neil; DROP TABLE TstCad"));
    EXPECT_EQ(c.q.state(), db::DatasetState::Browse);
    EXPECT_TRUE(c.frame.FormDetalhe.isNull());
}

// The first pass leaves with Sair alone, the second with Cancel and then Sair. Neither pass may
// add a row. An edit left without Post must keep Ana's name.
TEST(Register, LeavingAnInsertOrEditWithoutPostChangesNothing)
{
    for (bool porCancel : {false, true}) {
        SCOPED_TRACE(porCancel ? "Cancel" : "Sair");
        Cadastro c;
        noDialogo([&](TfrmTstDetalhe *d) {
            d->txtId->setText(QStringLiteral("9"));
            d->txtNome->setText(QStringLiteral("Novo"));
            if (porCancel)
                d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
        });
        c.frame.btnInsereClick();
        EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 2);
        EXPECT_EQ(c.q.recordCount(), 2);
        EXPECT_EQ(c.q.state(), db::DatasetState::Browse);

        // first() makes the edit open on Ana, id 1.
        c.q.first();
        noDialogo([&](TfrmTstDetalhe *d) { d->txtNome->setText(QStringLiteral("Outro")); });
        c.frame.btnEditaClick();
        EXPECT_EQ(c.nome(1), QStringLiteral("Ana"));
        EXPECT_EQ(c.q.state(), db::DatasetState::Browse);
    }
}

TEST(Register, EditPostsAndViewIsReadOnlyAndPagesThroughTheList)
{
    Cadastro c;
    // Record numbers start at 0, so 1 selects Bia.
    c.q.setRecNo(1);
    noDialogo([&](TfrmTstDetalhe *d) {
        EXPECT_EQ(d->txtNome->text(), QStringLiteral("Bia"));
        d->txtNome->setText(QStringLiteral("Beatriz"));
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
    });
    c.frame.btnEditaClick();
    EXPECT_EQ(c.nome(2), QStringLiteral("Beatriz"));

    c.q.first();
    // View mode leaves the query in Browse and every control read-only. Next appears and Post does
    // not. Next moves to the second row, which already shows the edited name.
    noDialogo([&](TfrmTstDetalhe *d) {
        EXPECT_EQ(c.q.state(), db::DatasetState::Browse);
        EXPECT_TRUE(d->txtNome->isReadOnly());
        EXPECT_EQ(CorControle(d->txtNome), corSomenteLeitura());
        EXPECT_TRUE(visivel(d, NavigateBtn::nbNext));
        EXPECT_FALSE(visivel(d, NavigateBtn::nbPost));
        EXPECT_EQ(d->txtNome->text(), QStringLiteral("Ana"));
        d->DBNavigatorQor1->BtnClick(NavigateBtn::nbNext);
        EXPECT_EQ(d->txtNome->text(), QStringLiteral("Beatriz"));
    });
    c.frame.btnVisualizaClick();
    EXPECT_EQ(c.nome(1), QStringLiteral("Ana"));
}

// An empty MensagemExclusao asks the default question. Any other text except "SIM" is asked as
// written. "SIM" deletes without asking, even with No queued. Only a Yes or no question removes
// the row.
TEST(Register, DeleteAsksTheFramesQuestion)
{
    struct Caso {
        const char *mensagem;
        MsgResult resposta;
        int perguntas;
        const char *pergunta;
        int restantes;
    };
    const QList<Caso> casos{
        {"", MsgResult::Yes, 1, "Confirma a exclusão do registro ?", 1},
        {"", MsgResult::No, 1, "Confirma a exclusão do registro ?", 2},
        {"Excluir este contrato?", MsgResult::Yes, 1, "Excluir este contrato?", 1},
        {"SIM", MsgResult::No, 0, "", 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensagem);
        Cadastro c;
        c.frame.MensagemExclusao = QString::fromUtf8(k.mensagem);
        // The queued answer is taken by the question. In the "SIM" row it is never used.
        c.msgs.queueAnswer(k.resposta);
        c.frame.btnDeletaClick();
        ASSERT_EQ(c.msgs.count(), k.perguntas);
        if (k.perguntas) {
            EXPECT_EQ(c.msgs.entries()[0].text, QString::fromUtf8(k.pergunta));
        }
        EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), k.restantes);
    }
}

TEST(Register, DeleteOfAnEmptyListAsksNothing)
{
    Cadastro c;
    // The reopened query selects nothing, so there is no current row to ask about or delete.
    c.q.setSql(QStringLiteral("SELECT id, nome, obs FROM TstCad WHERE id < 0"));
    c.q.open();
    c.frame.btnDeletaClick();
    EXPECT_EQ(c.msgs.count(), 0);
    EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 2);
}

// The cascade statements and the main delete share one transaction bound to the same parameters.
// If any step fails, the dependents come back and no transaction is left open.
TEST(Register, CascadeDeleteRunsInOneTransaction)
{
    {
        Cadastro c;
        c.frame.MensagemExclusao = QStringLiteral("SIM");
        c.frame.SQLExclusaoCascata = {QStringLiteral("DELETE FROM TstDep WHERE id = :id")};
        c.frame.SQLExclusao = QStringLiteral("DELETE FROM TstCad WHERE id = :id");
        // The parameter is Ana's id, 1, which has the two dependents.
        c.frame.ParametrosExclusao = {{QStringLiteral("id"), ftInteger, 1}};
        c.frame.btnDeletaClick();
        EXPECT_EQ(c.linhas(QStringLiteral("TstDep")), 0);
        EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 1);
    }
    {
        // The main delete fails after the dependents were deleted: all stays.
        Cadastro c;
        c.frame.MensagemExclusao = QStringLiteral("SIM");
        c.frame.SQLExclusaoCascata = {QStringLiteral("DELETE FROM TstDep WHERE id = :id")};
        // TstCadX does not exist, so this statement fails after the cascade has already run.
        c.frame.SQLExclusao = QStringLiteral("DELETE FROM TstCadX WHERE id = :id");
        c.frame.ParametrosExclusao = {{QStringLiteral("id"), ftInteger, 1}};
        EXPECT_THROW(c.frame.btnDeletaClick(), EQorError);
        EXPECT_EQ(c.linhas(QStringLiteral("TstDep")), 2);
        EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 2);
        EXPECT_FALSE(c.db.con->inTransaction());
    }
    {
        // Through the dataset: a before-delete handler cascades; a failing
        // handler stops everything and the dependents are back.
        Cadastro c;
        c.frame.MensagemExclusao = QStringLiteral("SIM");
        bool falha = false;
        // The handler deletes the current row's dependents through the connection and then throws
        // if falha is set. falha is captured by reference, so the handler sees its value at delete
        // time.
        QObject::connect(&c.q, &db::Query::beforeDelete, [&] {
            c.db.con->execute(QStringLiteral("DELETE FROM TstDep WHERE id = :id"),
                              {{QStringLiteral("id"), c.q.value(QStringLiteral("id"))}});
            if (falha)
                throw EQorError(QStringLiteral("Registro em uso."));
        });
        falha = true;
        EXPECT_THROW(c.frame.btnDeletaClick(), EQorError);
        EXPECT_EQ(c.linhas(QStringLiteral("TstDep")), 2);
        EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 2);
        falha = false;
        // The same current row, Ana, now deletes along with her dependents.
        c.frame.btnDeletaClick();
        EXPECT_EQ(c.linhas(QStringLiteral("TstDep")), 0);
        EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 1);
    }
}


// 31/02/2008 is refused. Post returns false, the query stays in Insert, and the message quotes the
// text that was typed.
TEST(Register, PostIsStoppedByAnInvalidDateAndTheDialogStaysOpen)
{
    using qortest::TfrmTstDetalheChecks;
    Cadastro c;
    c.frame.setClasseDetalhe<TfrmTstDetalheChecks>();
    noDialogo<TfrmTstDetalheChecks>([&](TfrmTstDetalheChecks *d) {
        EXPECT_FALSE(d->dtNasc->isReadOnly());
        d->txtId->setText(QStringLiteral("5"));
        d->txtNome->setText(QStringLiteral("Caio"));
        d->dtNasc->setText(QStringLiteral("31/02/2008"));
        EXPECT_FALSE(d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost));
        EXPECT_EQ(c.q.state(), db::DatasetState::Insert);
        // Pending events run before the recorder is read, so a message delivered through the event
        // loop is counted.
        QCoreApplication::processEvents();
        ASSERT_GE(c.msgs.count(), 1);
        EXPECT_EQ(c.msgs.texts().last(), QStringLiteral("\"31/02/2008\" não é uma data válida"));

        // Within the same dialog a valid date then posts, and it is stored as 2001-03-15.
        d->dtNasc->setText(QStringLiteral("15/03/2001"));
        EXPECT_TRUE(d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost));
    });
    c.frame.btnInsereClick();
    EXPECT_EQ(c.nome(5), QStringLiteral("Caio"));
    EXPECT_EQ(c.db.scalar(QStringLiteral("SELECT nasc FROM TstCad WHERE id = 5")).toString(), QStringLiteral("2001-03-15"));
}

TEST(Register, PostRefusesATextLongerThanItsColumnAndNamesTheField)
{
    // The name is TEXT(50): the message names the control's label, or the
    // field's title when the control has none.
    struct Caso {
        // A buddy label "&Nome:" yields "Nome" in the message. Without a label, the field's
        // display label is used.
        const char *rotulo; // buddy label, or nullptr
        QString titulo;
    } casos[] = {
        {"&Nome:", QStringLiteral("Nome")},
        {nullptr, QStringLiteral("Nome do cliente")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.titulo.toStdString());
        Cadastro c;
        c.q.findField(QStringLiteral("nome"))->setDisplayLabel(QStringLiteral("Nome do cliente"));
        noDialogo([&](TfrmTstDetalhe *d) {
            if (k.rotulo)
                (new QLabel(QString::fromUtf8(k.rotulo), d))->setBuddy(d->txtNome);
            d->txtId->setText(QStringLiteral("5"));
            // The limit counts characters: 50 'ç' pass even though they take 100 bytes in UTF-8,
            // while 51 are refused.
            d->txtNome->setText(QString(51, u'ç'));
            EXPECT_FALSE(d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost));
            EXPECT_EQ(c.q.state(), db::DatasetState::Insert);
            QCoreApplication::processEvents();
            ASSERT_GE(c.msgs.count(), 1);
            EXPECT_EQ(c.msgs.texts().last(),
                      QStringLiteral("O campo \"%1\" aceita no máximo 50 caracteres; foram informados 51.").arg(k.titulo));
            EXPECT_EQ(c.linhas(QStringLiteral("TstCad")), 2);

            d->txtNome->setText(QString(50, u'ç'));
            EXPECT_TRUE(d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost));
        });
        c.frame.btnInsereClick();
        EXPECT_EQ(c.nome(5), QString(50, u'ç'));
    }
}
