// Fund administrators (quadro 30): the funds by the company's operations and
// the month, the checks of a post, and the window's three modes offscreen.

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "quadros/pension/Administradores.h"
#include "quadros/pension/ui/PGBLAdm.h"
#include "registration/ui/Busca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Each constant is the CNPJ of one of the three funds that SetUp inserts for company 11001.
const QString kFP = QStringLiteral("11222333000181");   // behind a PGBL plan
const QString kFA = QStringLiteral("11444777000161");   // behind a PAGP plan
const QString kFV = QStringLiteral("19131243000197");   // behind a VGBL plan
// Two January 2024 change dates, kD1 before kD2.
const QDate kD1(2024, 1, 5);
const QDate kD2(2024, 1, 20);

// The fixture inserts three funds of company 11001, each tied through PlanosCNPJ to one plan of
// type 4 (PGBL), 5 (PAGP) or 7 (VGBL); quadro 30 is the administrators' quadro.
class Adm : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sql(QStringLiteral(
            "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('11001', '11222333000181'), ('11001', '11444777000161'),"
            "('11001', '19131243000197');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc) VALUES ('11001', 1, 4, 'P-1'), ('11001', 2, 5, 'A-1'),"
            "('11001', 3, 7, 'V-1');"
            "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', 1, '11222333000181'),"
            "('11001', 2, '11444777000161'), ('11001', 3, '19131243000197');"
            "INSERT INTO TiposPlanos (tpCodigo, tpNome) VALUES (4, 'PGBL'), (5, 'PAGP'), (7, 'VGBL')"));
        quadros << QStringLiteral("30");
    }
    // adm builds an administrator called "ADM" with the given date and CNPJ (kFA unless another is
    // given), with the four delegate and statutory fields left empty.
    Administrador adm(const QDate &d, const QString &cnpj = kFA) { return Administrador{d, cnpj, QStringLiteral("ADM"), {}, {}, {}, {}, 4}; }
};

} // namespace

TEST_F(Adm, FundosPelasOperacoesEPeloMes)
{
    // The expected funds are sorted, so FundosAdm must return its list in sorted order.
    const Operacoes ambos(opPrevidencia | opVidaIndividual);
    const struct {
        QDate mes;
        Operacoes ops;
        QStringList fundos;
    } casos[] = {
        {kJan, ambos, {kFP, kFA, kFV}},
        {QDate(2002, 2, 1), ambos, {kFP}},                  // before March 2002 only PGBL itself
        {kJan, Operacoes(opPrevidencia), {kFP, kFA}},       // no life: no VGBL family
        {kJan, Operacoes(opVidaIndividual), {kFV}},         // no pension: no PGBL family
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes.toString(Qt::ISODate).toStdString());
        QStringList esperado = c.fundos;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(FundosAdm(*base.con, kPrev, c.mes, c.ops), esperado);
    }
    // Only kPrev has funds in the fixture; kCap has none.
    EXPECT_TRUE(HaFundosAdm(*base.con, kPrev));
    EXPECT_FALSE(HaFundosAdm(*base.con, kCap));
}

TEST_F(Adm, PostagemRecusadaNaoGravaNada)
{
    // One administrator for kFP at kD1 is saved first, so the "repetida" case has a date to
    // collide with and the table starts with one row.
    GravaAdministrador(*base.con, kPrev, kJan, kFP, adm(kD1), QDate(), false);
    struct Caso {
        const char *nome;
        Administrador a;
        bool delegacao;
        QString mensagem;
        CampoAdm campo;
    };
    // This is kFP's CNPJ with the last digit changed from 1 to 2, so the CNPJ check must refuse
    // it.
    Administrador cnpjRuim = adm(kD2, QStringLiteral("11.222.333/0001-82"));
    Administrador semData = adm(QDate());
    Administrador semDelegado = adm(kD2);
    // From here on, each case is copied from the one before and changes a single field, so each
    // post fails on exactly the next check: delegate CNPJ without a name, then a statutory CPF
    // without a name, then a name without a CPF, then a CPF whose last digit is changed from 25 to
    // 26.
    Administrador semNomeDelegado = adm(kD2);
    semNomeDelegado.cnpjDelegado = kFV;
    Administrador cpfSemNome = semNomeDelegado;
    cpfSemNome.nomeDelegado = QStringLiteral("DEL");
    cpfSemNome.cpfEstatutario = QStringLiteral("529.982.247-25");
    Administrador nomeSemCpf = cpfSemNome;
    nomeSemCpf.cpfEstatutario.clear();
    nomeSemCpf.nomeEstatutario = QStringLiteral("EST");
    Administrador cpfRuim = cpfSemNome;
    cpfRuim.cpfEstatutario = QStringLiteral("52998224726");
    const Caso casos[] = {
        {"cnpj", cnpjRuim, false, QStringLiteral("CNPJ do administrador inválido."), CampoAdm::CNPJ},
        {"data", semData, false, QStringLiteral("Data de alteração é obrigatória!"), CampoAdm::Data},
        {"repetida", adm(kD1), false, QStringLiteral("Já existe um administrador cadastrado para esta data"), CampoAdm::Data},
        {"delegado", semDelegado, true, QStringLiteral("Entre com o CNPJ do delegado"), CampoAdm::CNPJDelegado},
        {"nomedelegado", semNomeDelegado, true, QStringLiteral("Entre com o nome do delegado"), CampoAdm::NomeDelegado},
        {"cpfsemnome", cpfSemNome, true, QStringLiteral("Entre com o nome do estatutário"), CampoAdm::NomeEstatutario},
        {"nomesemcpf", nomeSemCpf, true, QStringLiteral("Entre com o CNPJ do estatutário"), CampoAdm::CPFEstatutario},
        {"cpf", cpfRuim, true, QStringLiteral("CPF do estatutário inválido."), CampoAdm::CPFEstatutario},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            // Every case has to throw ERecusaAdm carrying its message and the field to focus;
            // returning normally counts as a failure.
            GravaAdministrador(*base.con, kPrev, kJan, kFP, c.a, QDate(), c.delegacao);
            ADD_FAILURE() << "gravou";
        } catch (const ERecusaAdm &e) {
            EXPECT_EQ(e.message(), c.mensagem);
            EXPECT_EQ(e.campo(), c.campo);
        }
        // The count stays at 1 after every refusal, so a refused post writes nothing.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLAdmin")), 1);
    }
    // Without delegation a lone statutory name is no fault; blanks are Null.
    Administrador solto = adm(kD2);
    solto.nomeEstatutario = QStringLiteral("EST");
    solto.nomeDelegado = QStringLiteral("   ");
    // With delegation off, the lone statutory name is saved, the blank delegate name is stored as
    // NULL, and the CNPJ is stored as digits only.
    GravaAdministrador(*base.con, kPrev, kJan, kFP, solto, QDate(), false);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLAdmin WHERE pbadDataAlteracao = '2024-01-20' "
                                   "AND pbadNomeDelegado IS NULL AND pbadNomeEstatutario = 'EST' AND pbadCGC = '11444777000161'")),
              1);
    // Editing an administrator without changing its date is no repeat.
    Administrador editado = adm(kD1, QStringLiteral("11.222.333/0001-81"));
    // The original date kD1 is passed as well, so saving under the same date counts as an edit and
    // not as a repeat; the formatted CNPJ is stored without punctuation.
    GravaAdministrador(*base.con, kPrev, kJan, kFP, editado, kD1, false);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLAdmin WHERE pbadDataAlteracao = '2024-01-05' AND pbadCGC = '11222333000181'")), 1);
    // The list comes ordered by date, so kD1 comes first and kD2 last.
    const QList<Administrador> l = AdministradoresDoFundo(*base.con, kPrev, kJan, kFP);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.last().data, kD2);
}

TEST_F(Adm, JanelaNovoAtualHistoricoEExclusao)
{
    // The window refuses to open for kCap, which has no funds, by throwing EQorError.
    EXPECT_THROW(
        {
            seleciona(kCap, 6);
            TfrmPGBLAdm::Abre();
        },
        EQorError);
    seleciona(kPrev, 1);
    TfrmPGBLAdm *f = TfrmPGBLAdm::Abre();
    ASSERT_NE(f, nullptr);
    // The combo lists the three funds of the fixture.
    ASSERT_EQ(f->cmbCGCFundo->count(), 3);
    // No administrator yet: a new one, with the delegation box checked.
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Inclusao);
    EXPECT_EQ(f->bokEstado->currentIndex(), 2);
    EXPECT_TRUE(f->chkDelegacao->isChecked());
    f->chkDelegacao->setChecked(false);
    f->txtData->setDate(kD2);
    f->txtCGCAdmin->setText(QStringLiteral("11.444.777/0001-61"));
    f->txtNomeAdmin->setText(QStringLiteral("SEGUNDO"));
    // A successful save moves the window to the current administrator, shown read-only.
    ASSERT_TRUE(f->Grava());
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Atual);
    EXPECT_FALSE(f->txtNomeAdmin->isEnabled());

    // An older administrator typed after it: the later date stays current.
    f->btnNovoAdminClick();
    f->chkDelegacao->setChecked(true);
    f->txtData->setDate(kD1);
    f->txtNomeAdmin->setText(QStringLiteral("PRIMEIRO"));
    f->txtCGCDeleg->setText(QStringLiteral("19131243000197"));
    // A delegate CNPJ with no delegate name is refused, and the refusal is shown as a message.
    EXPECT_FALSE(f->Grava());   // a delegate needs a name
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Entre com o nome do delegado")));
    // Unchecking the box clears the delegation at once.
    f->chkDelegacao->setChecked(false);
    EXPECT_TRUE(f->txtCGCDeleg->text().isEmpty());
    ASSERT_TRUE(f->Grava());
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(f->ContaAdministradores(), 2);

    // History: back to the first, delete both; the last delete starts a new one.
    f->btnEditaAdminClick();
    // In history mode, Anterior steps back to the earlier date, so PRIMEIRO is shown.
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Historico);
    f->Anterior();
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("PRIMEIRO"));
    // Each Exclui asks first; the queued answer decides it: Yes deletes and shows the next
    // administrator, No keeps the count at 1.
    mensagens.queueAnswer(MsgResult::Yes);
    f->Exclui();
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("SEGUNDO"));
    mensagens.queueAnswer(MsgResult::No);
    f->Exclui();
    EXPECT_EQ(f->ContaAdministradores(), 1);
    mensagens.queueAnswer(MsgResult::Yes);
    f->Exclui();
    EXPECT_EQ(f->ContaAdministradores(), 0);
    // Deleting the last administrator puts the window back into new-administrator mode.
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Inclusao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PGBLAdmin")), 0);

    // Another month re-reads; a new administrator left empty closes freely.
    sql(QStringLiteral("INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadNome) VALUES "
                       "('11001', '2024-02-01', '11222333000181', '2024-02-03', 'FEVEREIRO')"));
    seleciona(kPrev, 1, kFev);
    // After the selection moves to February, DoChangeFilter re-reads the data, so the February row
    // becomes the current one.
    f->DoChangeFilter();
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Atual);
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("FEVEREIRO"));
    f->cmbCGCFundo->setCurrentIndex(1);
    // The second fund has no administrator in February, so the window switches to a new one; since
    // it was left empty, Close does not stop to ask.
    f->cmbCGCFundoCloseUp();
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Inclusao);
    f->Close();
    // Deferred deletes are flushed so the closed window is really gone before the open forms are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QuantidadeFormsAbertos(), 0);
}

TEST_F(Adm, BuscaEscolheNoHistoricoUmAdministradorDoFundoEMes)
{
    // kFP has three January administrators; the other-fund row and the February row must stay out
    // of the search.
    sql(QStringLiteral(
        "INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadCGC, pbadNome) VALUES "
        "('11001', '2024-01-01', '11222333000181', '2024-01-05', '11444777000161', 'ALFA'),"
        "('11001', '2024-01-01', '11222333000181', '2024-01-20', NULL, 'BETA'),"
        "('11001', '2024-01-01', '11222333000181', '2024-01-25', NULL, 'GAMA'),"
        "('11001', '2024-01-01', '11444777000161', '2024-01-07', NULL, 'OUTRO FUNDO'),"
        "('11001', '2024-02-01', '11222333000181', '2024-02-03', NULL, 'FEVEREIRO')"));
    seleciona(kPrev, 1);
    TfrmPGBLAdm *f = TfrmPGBLAdm::Abre();
    ASSERT_NE(f, nullptr);
    // The window opens on the latest date of the fund and month.
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("GAMA"));
    f->btnEditaAdminClick();
    QStringList listados;
    qortest::ModaisDeTeste modais;
    // The stub search records the names it is offered, sorts by column 2, types "B" and confirms,
    // which picks BETA.
    modais.quando<TfrmBusca>([&listados](TfrmBusca *d) {
        const int nome = d->qryBusca->fieldIndex(QStringLiteral("pbadNome"));
        for (int r = 0; r < d->qryBusca->recordCount(); ++r)
            listados << d->qryBusca->value(r, nome).toString();
        d->OrdenaPor(2);
        d->Digita(QStringLiteral("B"));
        return int(mrOk);
    });
    f->btnBuscaClick();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("GAMA")}));
    EXPECT_EQ(f->modo(), TfrmPGBLAdm::Modo::Historico);
    // BETA sits at index 1 of the fund's history (ALFA, BETA, GAMA), and it is shown editable.
    EXPECT_EQ(f->indiceAtual(), 1);
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("BETA"));
    EXPECT_TRUE(f->txtNomeAdmin->isEnabled());
    // Cancelled: the administrator shown stays.
    modais.quando<TfrmBusca>([](TfrmBusca *d) {
        d->Digita(QStringLiteral("2024-01-05"));
        return int(mrCancel);
    });
    f->btnBuscaClick();
    EXPECT_EQ(f->txtNomeAdmin->text(), QStringLiteral("BETA"));
    // The fund goes into the search's condition as a literal.
    EXPECT_EQ(BuscaAdministradoresDoFundo(QStringLiteral("1' OR '1'='1")).condicao,
              QStringLiteral("funCGC = '1'' OR ''1''=''1'"));
}
