// Register detail dialog: a CPF/CNPJ typed by the user is checked before the
// post; an invalid number stops the post with the edit's message and nothing
// reaches the table.

#include "WidgetsTestUtil.h"

#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/NovoModelCad.h"

#include <QTest>
#include <gtest/gtest.h>

#include "TstDetalhe.h"

using namespace qor;
using qortest::FixtureDb;
using qortest::TfrmTstDetalheChecks;

namespace {

// Data-aware edits whose field is not editable in the month are made
// read-only when their window shows; the CPF field is editable here.
struct CampoCpfEditavel {
    MemoryQorContext *ctx = dynamic_cast<MemoryQorContext *>(&qorContext());
    QStringList antes = ctx ? ctx->camposEditaveis() : QStringList();
    CampoCpfEditavel()
    {
        if (ctx)
            ctx->setCamposEditaveis(antes + QStringList{QStringLiteral("cpf=TstCad")});
    }
    ~CampoCpfEditavel()
    {
        if (ctx)
            ctx->setCamposEditaveis(antes);
    }
};

struct CadastroCpf {
    CampoCpfEditavel campo;
    FixtureDb db;
    db::Query q{db.con.get()};
    TFrameFiltroCadastro frame;
    RecordingMessageService msgs;

    CadastroCpf()
    {
        EXPECT_NE(campo.ctx, nullptr);
        db.con->execute(QStringLiteral("CREATE TABLE TstCad (id INTEGER NOT NULL PRIMARY KEY, nome TEXT(50), obs TEXT(50), nasc DATE, cpf TEXT(14))"));
        db.con->execute(QStringLiteral("INSERT INTO TstCad (id, nome) VALUES (1, 'Ana')"));
        q.setSql(QStringLiteral("SELECT id, nome, obs, nasc, cpf FROM TstCad ORDER BY id"));
        q.open();
        frame.setDataset(&q);
        frame.setClasseDetalhe<TfrmTstDetalheChecks>();
    }
    int linhas() { return db.count(QStringLiteral("SELECT COUNT(*) FROM TstCad")); }
};

// Types into the edit as the user does. With the mask on, the cursor of an
// edit filled by the program sits after the mask, where nothing can be
// typed; the user first goes to the start of the edit (Home, or a click or
// Tab into it, which put the cursor on the first blank).
void digita(QLineEdit *e, const QString &texto)
{
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClicks(e, texto);
}

} // namespace

TEST(RegisterCpf, TypedNumberIsCheckedBeforeThePost)
{
    struct Caso {
        const char *nome;
        TPFPJMode modo;
        QString digitado;
        QString mensagem; // empty: the post goes through
        QString gravado;
    } casos[] = {
        {"CPF with wrong check digits", TPFPJMode::mCPF, QStringLiteral("12345678900"),
         QStringLiteral("CPF inválido."), {}},
        {"CPF cut short", TPFPJMode::mCPF, QStringLiteral("1234567"), QStringLiteral("CPF inválido."), {}},
        {"CNPJ with wrong check digits", TPFPJMode::mCNPJ, QStringLiteral("11222333000180"),
         QStringLiteral("CNPJ inválido."), {}},
        {"either kind, 12 characters", TPFPJMode::mBoth, QStringLiteral("123456789012"),
         QStringLiteral("CPF/CNPJ inválido."), {}},
        {"valid CPF", TPFPJMode::mCPF, QStringLiteral("12345678909"), {}, QStringLiteral("12345678909")},
        {"valid CNPJ", TPFPJMode::mCNPJ, QStringLiteral("11222333000181"), {}, QStringLiteral("11222333000181")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CadastroCpf cad;
        bool visto = false;
        qortest::quandoModal([&] {
            auto *d = qobject_cast<TfrmTstDetalheChecks *>(
                FindOpenForm(QString::fromLatin1(TfrmTstDetalheChecks::staticMetaObject.className()),
                             QStringLiteral("(default)")));
            ASSERT_NE(d, nullptr);
            visto = true;
            d->txtCpf->SetMode(c.modo);
            d->txtId->setText(QStringLiteral("5"));
            d->txtNome->setText(QStringLiteral("Caio"));
            ASSERT_FALSE(d->txtCpf->isReadOnly());
            digita(d->txtCpf, c.digitado);
            EXPECT_EQ(d->txtCpf->numero(), c.digitado) << "typed through the mask";

            const bool postou = d->DBNavigatorQor1->BtnClick(NavigateBtn::nbPost);
            QCoreApplication::processEvents();
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(postou);
                EXPECT_EQ(cad.msgs.count(), 0) << cad.msgs.texts().join(QLatin1Char('|')).toStdString();
            } else {
                EXPECT_FALSE(postou);
                EXPECT_EQ(cad.q.state(), db::DatasetState::Insert) << "the dialog stays in insert";
                EXPECT_EQ(cad.msgs.texts(), QStringList{c.mensagem});
                EXPECT_EQ(cad.linhas(), 1) << "nothing written while the dialog is open";
            }
            d->btnSairClick();
        });
        cad.frame.btnInsereClick();
        ASSERT_TRUE(visto);
        const QVariant cpf = cad.db.scalar(QStringLiteral("SELECT cpf FROM TstCad WHERE id = 5"));
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(cad.linhas(), 2);
            EXPECT_EQ(cpf.toString(), c.gravado) << "stored without the mask's literals";
        } else {
            EXPECT_EQ(cad.linhas(), 1) << "leaving the dialog cancels the insert";
            EXPECT_FALSE(cpf.isValid() && !cpf.isNull());
        }
        EXPECT_EQ(cad.q.state(), db::DatasetState::Browse);
    }
}
