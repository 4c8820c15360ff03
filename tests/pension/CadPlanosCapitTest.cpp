// The capitalisation plan register on the capitalisation company: a plan is
// posted through its dialog with its periods, lines of indices and
// promotions, all with the next code over all kinds and only with the plan;
// the same process, names and modality are refused with nothing written; a
// plan with lists cannot be deleted while one without them goes with its
// provisions of every month.

#include "PrevidenciaFixture.h"

#include "components/ui/ZORPADBCtrls.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "quadros/pension/PlanosCapit.h"
#include "quadros/pension/ui/CadPlanosCapit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace qor;
using namespace qor::previdencia;
using namespace prevtest;

namespace {

// Fixture for the capitalisation plan register: the capitalisation company is selected, then
// modalities 1 and 4, one bonus type, index types '1' (TR) and '2' (IPCA), and one plan of type 1
// that already holds code 6. That plan never appears in the register's list, yet it makes the
// dialog propose 7, so the next code is counted over plans of every type.
class PlanosCapit : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The lookup rows and the plan are written after the selection, under entity '21001',
        // which every later query in this file filters on.
        seleciona(kCap, 6);
        sql(QStringLiteral("INSERT INTO TiposPlanosModalidades (tpmdID, tpmdDescricao) VALUES (1, 'Tradicional'), (4, 'Incentivo');"
                           "INSERT INTO TipoPrevisaoBonus (tpbnid, tpbnDescricao) VALUES (1, 'Sem bônus');"
                           "INSERT INTO TiposPlanoIndices (TPLICODIGOINDICE, TPLISIGLA, TPLIDESCRICAO) VALUES "
                           "('1', 'TR', 'Taxa Referencial'), ('2', 'IPCA', 'Índice de Preços');"
                           "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano) VALUES ('21001', 6, 1, 'X', 'Y')"));
    }
    // A line typed in its dialog and accepted; the dialog's message, if any,
    // is left in `recusada` and the dialog cancelled.
    void linhaDeIndices(int mesIni, const char *taxa)
    {
        // This only registers the answer for the next TfrmDlgProvMat shown modally, so it must be
        // called before the button that opens that dialog. The index is always code '2' and the
        // end month is always the start plus 11, e.g. start 13 gives months 13 to 24.
        modais.quando<TfrmDlgProvMat>([=, this](TfrmDlgProvMat *d) {
            d->cbIndicePM->setCurrentIndex(d->cbIndicePM->findData(QStringLiteral("2")));
            d->edtTaxaPM->setText(QLatin1String(taxa));
            d->edtMesIni->setText(QString::number(mesIni));
            d->edtMesFim->setText(QString::number(mesIni + 11));
            d->btnAceitaAjuste->click();
            // A result other than mrOk after the accept click means the dialog's own checks
            // refused the line and left it open.
            recusada = d->modalResult() != mrOk;
            // Cancelling ends the modal loop of a refused dialog, so the caller's insert then gets
            // the cancel result and adds no line.
            if (recusada)
                d->btnCancelaAjuste->click();
            return d->modalResult();
        });
    }
    // Same pattern for the promotion dialog: dates are typed as dd/MM/yyyy text, and an empty end
    // leaves the promotion open.
    void promocao(const char *nome, const char *inicio, const char *fim)
    {
        modais.quando<TfrmDlgPlanosProm>([=, this](TfrmDlgPlanosProm *d) {
            d->edtPromocao->setText(QString::fromUtf8(nome));
            d->edtInicio->setText(QLatin1String(inicio));
            d->edtFim->setText(QLatin1String(fim));
            d->btnAceitaAjuste->click();
            recusada = d->modalResult() != mrOk;
            if (recusada)
                d->btnCancelaAjuste->click();
            return d->modalResult();
        });
    }
    // updateRecord pushes each text into the dataset record, not only into the widget. activated
    // is emitted by hand because setCurrentIndex alone does not emit it, and the modality's
    // consequences are tied to it, such as modality 1 disabling the promotion button.
    void dadosDoPlano(TfrmCadPlanosCapitDet *d, const QString &proc, int modalidade)
    {
        for (auto [e, t] : {std::pair{d->txtNumProc, proc}, std::pair{d->txtNome, QStringLiteral("Sorte Já")}}) {
            e->setText(t);
            e->updateRecord();
        }
        d->dbTiposPlanosModalidades->setCurrentIndex(d->dbTiposPlanosModalidades->findData(modalidade));
        emit d->dbTiposPlanosModalidades->activated(d->dbTiposPlanosModalidades->currentIndex());
    }
    // Queue of answers for modal dialogs; the two helpers above add to it.
    qortest::ModaisDeTeste modais;
    // Outcome of the last line or promotion dialog answered by a helper; stays false until one
    // runs.
    bool recusada = false;
};

} // namespace

// Two passes with the same process, name and modality: the first posts plan 7 with its period,
// index line and promotion, and the second, proposed as code 8, is refused with the duplicate
// message and adds nothing.
TEST_F(PlanosCapit, InclusaoGravaPlanoEListasJuntosERecusaDuplicado)
{
    // The list starts empty even though plan 6 exists, because that plan is of another type.
    auto *f = TfrmCadPlanosCapit::Abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    for (int vez = 0; vez < 2; ++vez) {
        bool visto = false;
        qortest::noDialogo<TfrmCadPlanosCapitDet>([&](TfrmCadPlanosCapitDet *d) {
            visto = true;
            EXPECT_FALSE(d->dbPercentualCedido->isEnabled());
            EXPECT_TRUE(d->txtCodigo->isVisibleTo(d));
            // The second pass proposes 8 because the first post took 7.
            EXPECT_EQ(d->txtCodigo->text(), QString::number(7 + vez));
            dadosDoPlano(d, QStringLiteral("CAP-1"), kModalidadeIncentivo);
            // Adds a period row; only its start (column 0) is typed, so its end stays empty.
            d->btnInsertDateClick();
            d->grdPeriodoComercializacao->item(0, 0)->setText(QStringLiteral("01/02/2023"));
            linhaDeIndices(1, "0,5");
            d->btnInserirProvMatClick();
            EXPECT_FALSE(recusada);
            promocao("Verão", "01/01/2024", "31/03/2024");
            d->btnInserirPlanPromClick();
            EXPECT_FALSE(recusada);
            // The grid shows the index's sigla, not its code '2'.
            EXPECT_EQ(d->grdProvMat->item(0, 0)->text(), QStringLiteral("IPCA"));
            EXPECT_EQ(d->grdPromocao->rowCount(), 1);
            // Nothing of the lists reaches a table before the plan's post.
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoIndices")), vez);
        });
        // The callback runs while this dialog is open; the dialog is posted once the callback
        // returns, since the calls that end the dialog inside their callback pass false.
        f->fraFiltroCadastro->btnInsereClick();
        // Without this check, a dialog that never opened would pass silently.
        ASSERT_TRUE(visto);
    }
    EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Já existe um plano cadastrado com este Número de processo e este nome")))
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    // tpCodigo 3 is the type the register stores its plans under; tpbnid 1 is the only bonus type
    // seeded.
    EXPECT_EQ(linhas(QStringLiteral("SELECT plnCodigo, tpmdID, tpbnid, plnSituPlano FROM Planos WHERE entCodigo = '21001' AND tpCodigo = 3")),
              QStringLiteral("7|4|1|N"));
    // One period row for plan 7 with an empty cancellation column.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLNCODIGO, PERCANCELAMENTO FROM Periodo")), QStringLiteral("7|"));
    // "0,5" typed with a decimal comma is stored as 0.5, the months 1 to 12 come from the helper,
    // and PLIPERCINDICE 100 was never typed, so it is the value the plan gives by default.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLNCODIGO, TPLICODIGOINDICE, PLITAXA, PLIMESINI, PLIMESFIM, PLIPERCINDICE FROM PlanoIndices")),
              QStringLiteral("7|2|0.5|1|12|100"));
    // ppmId 1 because no promotion existed anywhere before.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ppmId, PLNCODIGO, ppmPromocao FROM PlanosPromocao")), QStringLiteral("1|7|Verão"));
    ASSERT_EQ(f->sqlCadastro->recordCount(), 1);

    // Its lists refuse the delete, the first of them named; without them the
    // plan goes with its provisions of every month.
    sql(QStringLiteral("INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES "
                       "('21001', '2024-01-01', 7, 1, 5), ('21001', '2024-02-01', 7, 1, 6)"));
    // Two months of provisions for plan 7 are inserted first, so the second delete can show that
    // every month goes. Yes answers the delete confirmation.
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    // With periods, lines and promotions all present, only the period list is named, as the first
    // check to refuse.
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("Este plano não pode ser excluído pois existem registros vinculados de Período de Comercialização")));
    EXPECT_EQ(f->sqlCadastro->recordCount(), 1);
    // The lists are emptied with SQL, so the next delete meets no linked records.
    sql(QStringLiteral("DELETE FROM Periodo; DELETE FROM PlanoIndices; DELETE FROM PlanosPromocao"));
    mensagens.queueAnswer(MsgResult::Yes);
    f->fraFiltroCadastro->btnDeleta->click();
    EXPECT_EQ(f->sqlCadastro->recordCount(), 0);
    // Both months of ValoresProvTit went with the plan.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ValoresProvTit")), 0);
}

// Plan 7 is seeded with one TR line for months 1 to 12 and two promotions: id 40 belongs to
// another company and plan, and id 3 belongs to this plan.
TEST_F(PlanosCapit, EdicaoDasListas)
{
    sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, tpmdID) VALUES "
                       "('21001', 7, 3, 'CAP-1', 'Sorte', 4);"
                       "INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, TPLICODIGOINDICE, PLIMESINI, PLIMESFIM, PLIPERCINDICE) VALUES "
                       "('21001', 7, '1', 1, 12, 100);"
                       "INSERT INTO PlanosPromocao (ppmId, ENTCODIGO, PLNCODIGO, ppmPromocao, ppmDataInicio) VALUES "
                       "(40, '11001', 2, 'De outra empresa', '2024-01-01'), (3, '21001', 7, 'Natal', '2023-12-01')"));
    auto *f = TfrmCadPlanosCapit::Abre();
    ASSERT_NE(f, nullptr);
    // The ORDER BY clauses keep the joined results stable for exact comparison.
    const QString indices = QStringLiteral("SELECT PLIMESINI, TPLICODIGOINDICE FROM PlanoIndices ORDER BY PLIMESINI");
    const QString promocoes = QStringLiteral("SELECT ppmId, ppmPromocao FROM PlanosPromocao ORDER BY ppmId");

    // A start month already used is refused in the line's dialog, which stays
    // open; a refused promotion likewise; Cancel then writes nothing.
    qortest::noDialogo<TfrmCadPlanosCapitDet>(
        [&](TfrmCadPlanosCapitDet *d) {
            // The stored line is loaded into the grid with its sigla.
            ASSERT_EQ(d->grdProvMat->rowCount(), 1);
            EXPECT_EQ(d->grdProvMat->item(0, 0)->text(), QStringLiteral("TR"));
            // Start month 1 is already taken by the stored line, so the dialog refuses it with
            // kMsgMesInicioCota.
            linhaDeIndices(1, "1");
            d->btnInserirProvMatClick();
            EXPECT_TRUE(recusada);
            EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgMesInicioCota)));
            // A rate that is not a number is refused as well; only `recusada` is checked for it.
            linhaDeIndices(13, "abc");
            d->btnInserirProvMatClick();
            EXPECT_TRUE(recusada);
            linhaDeIndices(13, "1");
            d->btnInserirProvMatClick();
            EXPECT_FALSE(recusada);
            // End 01/03 before start 01/04 is refused in the promotion dialog.
            promocao("Páscoa", "01/04/2024", "01/03/2024");
            d->btnInserirPlanPromClick();
            EXPECT_TRUE(recusada);
            EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("O fim da promoção não pode ser anterior ao seu início.")));
            promocao("", "01/04/2024", "");
            d->btnInserirPlanPromClick();
            EXPECT_TRUE(mensagens.texts().contains(QStringLiteral("Digite o nome da promoção.")));
            EXPECT_EQ(d->grdProvMat->rowCount(), 2);
            // The callback cancels through the navigator itself, which is why false is passed
            // below.
            d->DBNavigatorQor1->BtnClick(NavigateBtn::nbCancel);
        },
        false);
    f->fraFiltroCadastro->btnEditaClick();
    // After the cancel, only the seeded line is stored.
    EXPECT_EQ(linhas(indices), QStringLiteral("1|1"));

    // A period whose end comes before its start: the message, nothing written.
    mensagens.clear();
    // The line itself is valid, but the period's end comes before its start, so the post is
    // refused with both dates in the message as typed, and the index line is not written either.
    qortest::noDialogo<TfrmCadPlanosCapitDet>([&](TfrmCadPlanosCapitDet *d) {
        linhaDeIndices(13, "1");
        d->btnInserirProvMatClick();
        d->btnInsertDateClick();
        d->grdPeriodoComercializacao->item(0, 0)->setText(QStringLiteral("01/06/2024"));
        d->grdPeriodoComercializacao->item(0, 1)->setText(QStringLiteral("01/05/2024"));
    });
    f->fraFiltroCadastro->btnEditaClick();
    EXPECT_TRUE(mensagens.texts().contains(
        QStringLiteral("O fim do período de comercialização (01/05/2024) não pode ser anterior ao seu início (01/06/2024).")))
        << mensagens.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhas(indices), QStringLiteral("1|1"));
    // No period row was written by the refused post.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo")), 0);

    // A new line and promotion are posted with the plan, the promotion
    // numbered above every company's.
    qortest::noDialogo<TfrmCadPlanosCapitDet>([&](TfrmCadPlanosCapitDet *d) {
        // Start 13 is free again because the refused post wrote nothing.
        linhaDeIndices(13, "1");
        d->btnInserirProvMatClick();
        promocao("Páscoa", "01/04/2024", "");
        d->btnInserirPlanPromClick();
    });
    f->fraFiltroCadastro->btnEditaClick();
    // Both lines are stored now; 13 carries index code 2 from the helper.
    EXPECT_EQ(linhas(indices), QStringLiteral("1|1;13|2"));
    // The new promotion gets 41, one above the highest id of any company (40), not of this plan
    // (3).
    EXPECT_EQ(linhas(promocoes), QStringLiteral("3|Natal;40|De outra empresa;41|Páscoa"));

    // Another modality takes every promotion of the plan away, said first;
    // a line removed (after its question) goes with the same post.
    mensagens.clear();
    qortest::noDialogo<TfrmCadPlanosCapitDet>([&](TfrmCadPlanosCapitDet *d) {
        // Modality 1 disables the promotion button at once; the plan's promotions are removed only
        // when the plan is posted.
        dadosDoPlano(d, QStringLiteral("CAP-1"), 1);
        EXPECT_FALSE(d->btnInserirPlanProm->isEnabled());
        // Row 0 is the month-1 line, as the stored result afterwards shows.
        d->grdProvMat->setCurrentCell(0, 0);
        // Yes answers the removal question; the line is gone from the grid before any post.
        mensagens.queueAnswer(MsgResult::Yes);
        d->btnExcluirProvMatClick();
        EXPECT_EQ(d->grdProvMat->rowCount(), 1);
    });
    f->fraFiltroCadastro->btnEditaClick();
    // The promotions message is among those shown by this post.
    EXPECT_TRUE(mensagens.texts().contains(QString::fromUtf8(kMsgPromocoesRemovidas)));
    // Only this plan's promotion 3 and the new 41 went; 40 of the other company stays.
    EXPECT_EQ(linhas(promocoes), QStringLiteral("40|De outra empresa"));
    EXPECT_EQ(linhas(indices), QStringLiteral("13|2"));
}

// With December 2001 as the reference month, the new plan's dialog hides the code field and the
// line dialog offers no index at all.
TEST_F(PlanosCapit, AntesDe2002SemCodigoNemIndices)
{
    // The month must exist in MesesReferencia before it can be selected.
    sql(QStringLiteral("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2001-12-01')"));
    seleciona(kCap, 6, QDate(2001, 12, 1));
    auto *f = TfrmCadPlanosCapit::Abre();
    ASSERT_NE(f, nullptr);
    bool visto = false;
    qortest::noDialogo<TfrmCadPlanosCapitDet>(
        [&](TfrmCadPlanosCapitDet *d) {
            visto = true;
            EXPECT_FALSE(d->txtCodigo->isVisibleTo(d));
            // Nested answer for the line dialog opened from inside the plan dialog; it only checks
            // the empty combo and cancels.
            modais.quando<TfrmDlgProvMat>([](TfrmDlgProvMat *l) {
                EXPECT_EQ(l->cbIndicePM->count(), 0);
                return int(mrCancel);
            });
            d->btnInserirProvMatClick();
        },
        false);
    f->fraFiltroCadastro->btnInsereClick();
    EXPECT_TRUE(visto);
}

// The check functions run without the database; an empty result means accepted, and anything else
// is the refusal message.
TEST(PlanosCapitConferencias, PeriodosLinhasEPromocoes)
{
    const QDate d1(2024, 1, 1), d2(2024, 6, 1);
    struct CasoPeriodo {
        const char *nome;
        QList<PeriodoComercializacao> periodos;
        bool aceito;
    };
    // An open end is accepted, while a missing start, an end before the start, or two periods with
    // the same start are refused, even when one of the two is open.
    const QList<CasoPeriodo> periodos = {
        {"aberto", {{d1, {}}}, true},
        {"fechado", {{d1, d2}}, true},
        {"sem início", {{{}, d2}}, false},
        {"fim antes do início", {{d2, d1}}, false},
        {"dois com o mesmo início", {{d1, {}}, {d1, d2}}, false},
    };
    for (const CasoPeriodo &c : periodos)
        EXPECT_EQ(ConferePeriodos(c.periodos).isEmpty(), c.aceito) << c.nome;

    // The months are QVariant, so a missing start can be given as an invalid QVariant.
    auto linha = [](QVariant ini, QVariant fim) {
        LinhaIndices l;
        l.mesIni = ini;
        l.mesFim = fim;
        return l;
    };
    // Stored lines start at 1 and 13.
    const QList<LinhaIndices> atuais = {linha(1, 12), linha(13, 24)};
    struct CasoLinha {
        const char *nome;
        LinhaIndices l;
        // Index of the line being edited, or -1 for a new one; the edited line's own start is not
        // counted as taken, e.g. start 13 with exceto 1 is accepted.
        int exceto;
        bool aceito;
    };
    const QList<CasoLinha> linhasCaso = {
        {"mês novo", linha(25, 36), -1, true},
        {"mês de outra linha", linha(13, 30), -1, false},
        {"a própria linha editada", linha(13, 30), 1, true},
        {"sem mês de início", linha(QVariant(), 3), -1, false},
        {"término antes do início", linha(30, 29), -1, false},
    };
    for (const CasoLinha &c : linhasCaso)
        EXPECT_EQ(ConfereLinhaIndices(atuais, c.l, c.exceto).isEmpty(), c.aceito) << c.nome;

    // The fields are in the order id, name, start, end. A name of only a space is refused like an
    // empty one, and so are a missing start and an end before the start.
    EXPECT_TRUE(ConferePromocao({0, QStringLiteral("A"), d1, {}}).isEmpty());
    EXPECT_FALSE(ConferePromocao({0, QStringLiteral(" "), d1, {}}).isEmpty());
    EXPECT_FALSE(ConferePromocao({0, QStringLiteral("A"), {}, d2}).isEmpty());
    EXPECT_FALSE(ConferePromocao({0, QStringLiteral("A"), d2, d1}).isEmpty());
}

// Loading and saving the lists directly: a list with a repeated start month throws EQorError, and
// a valid list replaces what is stored rather than merging with it.
TEST_F(PlanosCapit, ListasRecusadasNaoTocamAsGravadas)
{
    // Only list rows are seeded; no Planos row exists for plan 7, and loading does not need one.
    sql(QStringLiteral("INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) VALUES ('21001', 7, 1);"
                       "INSERT INTO Periodo (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO) VALUES ('21001', 7, '2020-01-01')"));
    ListasPlanoCapit l = CarregaListasPlanoCapit(*base.con, kCap, 7);
    ASSERT_EQ(l.indices.size(), 1);
    ASSERT_EQ(l.periodos.size(), 1);
    // The stored text date comes back as a QDate.
    EXPECT_EQ(l.periodos[0].inicio, QDate(2020, 1, 1));
    // Repeating the only line gives two lines that both start at month 1.
    l.indices << l.indices[0];
    EXPECT_THROW(GravaListasPlanoCapit(*base.con, kCap, 7, l), EQorError);
    l.indices.removeLast();
    l.periodos.clear();
    l.promocoes << Promocao{0, QStringLiteral("P"), QDate(2024, 1, 1), {}};
    // Periods now empty, the original single line, and one new promotion with id 0.
    GravaListasPlanoCapit(*base.con, kCap, 7, l);
    // The stored period is deleted because the saved period list is empty.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM Periodo")), QStringLiteral("0"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLIMESINI FROM PlanoIndices")), QStringLiteral("1"));
    // Id 0 was replaced by 1, the next free number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ppmId, ppmPromocao FROM PlanosPromocao")), QStringLiteral("1|P"));
}
