/*
 * Runs the field-row windows of quadros 75A to 75D for the fund picked in the combos. Each
 * window's key is the company, the month and the extras that ExtrasResOutros derives from member,
 * plan type, fund and paired fund. mostraFundo completes that key and reloads the panel. Every
 * change of fund, pair, filter or plan type calls Grava first, so typed values are saved under the
 * key they were loaded with. The Abre functions check that funds exist, then give the plan type to
 * a new window through s_tipoAbertura or to an open one through defineTipo.
 */
#include "quadros/funds/ui/ResOutrosValores.h"
#include "quadros/funds/ui/PaginasQuadros.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/funds/AtivosFundos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace qor {

using namespace fundos;

// The 75A and 75B constructors read this because ShowOrCreateForm builds a window with its parent
// only; Abre sets it just before.
int TFrmResOutrosValoresBase::s_tipoAbertura = 0;


TFrmResOutrosValoresBase::TFrmResOutrosValoresBase(MembroResOutros membro, int tpCodigo, QWidget *parent)
    : TfrmQuadroCampos(DescritorResOutros(membro), CaptionResOutros(membro, tpCodigo), parent)
    , m_membro(membro)
    , m_tp(tpCodigo)
{
    const DescricaoResOutros d = Descricao(membro);
    // The object name is the class name from the description without its first character.
    setObjectName(d.classe.mid(1));
    setQuadroBase(d.quadro);
    setValidaQuadros(QString::number(d.quadro));
    resize(555, 460);
    btnImprimir->hide();
    btnApaga->setToolTip(QStringLiteral("Limpar todos os campos digitados"));

    auto *g = new QGroupBox(this);
    g->setObjectName(QStringLiteral("grpFundos"));
    auto *l = new QGridLayout(g);
    l->setContentsMargins(6, 4, 6, 4);
    cmbCGC = new QComboBox(g);
    cmbCGC->setObjectName(QStringLiteral("cmbCGC"));
    cmbCGC->setMinimumWidth(170);
    l->addWidget(new QLabel(QStringLiteral("CNPJ do FIE :"), g), 0, 0);
    l->addWidget(cmbCGC, 0, 1);
    // Only pair members get the second combo. Elsewhere cmbCnpjFiqe stays null and par() returns
    // an empty string.
    if (d.porPar) {
        cmbCnpjFiqe = new QComboBox(g);
        cmbCnpjFiqe->setObjectName(QStringLiteral("cmbCnpjFiqe"));
        cmbCnpjFiqe->setMinimumWidth(170);
        l->addWidget(new QLabel(QStringLiteral("CNPJ do FIFE :"), g), 1, 0);
        l->addWidget(cmbCnpjFiqe, 1, 1);
        connect(cmbCnpjFiqe, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbCnpjFiqeClick(); }); });
    }
    l->setColumnStretch(2, 1);
    insereAcimaDaGrade(g);
    connect(cmbCGC, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbCGCClick(); }); });
}

QString TFrmResOutrosValoresBase::fundo() const { return cmbCGC->currentData().toString(); }
QString TFrmResOutrosValoresBase::par() const { return cmbCnpjFiqe ? cmbCnpjFiqe->currentData().toString() : QString(); }

QVariantList TFrmResOutrosValoresBase::extrasAtuais() const
{
    return ExtrasResOutros(m_membro, selecao().EmpresaSelecionada(), m_tp, fundo(), par());
}

void TFrmResOutrosValoresBase::carregaFundos()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // With no connection the fund combo is emptied. The pair combo is refilled afterwards because
    // its list depends on the chosen fund.
    ListaFundosNoCombo(cmbCGC, c ? FundosResOutros(*c, m_membro, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), m_tp)
                           : QStringList());
    carregaPares();
}

void TFrmResOutrosValoresBase::carregaPares()
{
    if (!cmbCnpjFiqe)
        return;
    db::Connection *c = selecao().ConexaoPrincipal();
    ListaFundosNoCombo(cmbCnpjFiqe, c && !fundo().isEmpty() ? FundosDeCotas(*c, fundo()) : QStringList());
    // The pair combo is enabled whenever the fund combo has entries, whatever the pair list holds.
    cmbCnpjFiqe->setEnabled(cmbCGC->count() > 0);
}

void TFrmResOutrosValoresBase::mostraFundo()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (c && !fundo().isEmpty()) {
        ChaveQuadro k;
        k.empresa = selecao().EmpresaSelecionada();
        k.mes = selecao().MesReferenciaSelecionado();
        k.extras = extrasAtuais();
        // The key built from the selection and the current extras goes to CompletaComZeros before
        // recarrega loads the panel.
        CompletaComZeros(*c, painel()->motor().descritor(), k);
    }
    recarrega();
    qorContext().applyFieldHints(this);
}

void TFrmResOutrosValoresBase::DoChangeFilter()
{
    Espera espera;
    // What was typed belongs to the fund, company and month it was loaded with.
    try {
        // A failed save is shown, but the window still moves to the new selection.
        Grava();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    carregaFundos();
    mostraFundo();
    if ((m_membro == MembroResOutros::Q75C || m_membro == MembroResOutros::Q75D) && cmbCGC->count() == 0) {
        showError(QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados"));
        // A zero timer defers the close, so the window closes after DoChangeFilter has returned
        // rather than during it.
        QTimer::singleShot(0, this, [this] { Close(); });
    }
}

void TFrmResOutrosValoresBase::cmbCGCClick()
{
    Grava();
    carregaPares();
    mostraFundo();
}

void TFrmResOutrosValoresBase::cmbCnpjFiqeClick()
{
    Grava();
    mostraFundo();
}

void TFrmResOutrosValoresBase::btnApagaClick()
{
    db::Connection *c = selecao().ConexaoPrincipal();
    // Nothing happens without a connection, a fund or a loaded panel. The deletion uses the key
    // the panel holds, and the panel is reloaded afterwards.
    if (!c || fundo().isEmpty() || !painel()->carregado())
        return;
    if (!askYesNo(QStringLiteral("Confirma a exclusão de todos os valores deste fundo no quadro?")))
        return;
    ApagaValores(*c, painel()->motor().descritor(), painel()->motor().chave());
    recarrega();
}

void TFrmResOutrosValoresBase::defineTipo(int tpCodigo)
{
    // If the type is the same there is nothing to save or reload. A window just created by Abre
    // already has the type through s_tipoAbertura, so this returns at once.
    if (tpCodigo == m_tp)
        return;
    // The values typed for the type shown are saved under it first.
    Grava();
    m_tp = tpCodigo;
    const QString caption = CaptionResOutros(m_membro, m_tp);
    setWindowTitle(caption);
    pnlNomePagina->setText(QLatin1Char(' ') + caption);
    carregaFundos();
    mostraFundo();
}

void TFrmResOutrosValoresBase::VerificaAbertura(MembroResOutros membro, int tpCodigo)
{
    db::Connection *c = selecao().ConexaoPrincipal();
    if (!c)
        throw EQorError(QStringLiteral("Nenhuma base de dados aberta."));
    if (!PossuiFundosResOutros(*c, membro, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), tpCodigo))
        throw EQorError(QStringLiteral("Não há Planos com Fundos de Investimentos cadastrados"));
}

// ===========================================================================
TFrmResOutrosValores::TFrmResOutrosValores(QWidget *parent)
    : TFrmResOutrosValoresBase(MembroResOutros::Q75A, s_tipoAbertura, parent)
{
}

TFrmResOutrosValores *TFrmResOutrosValores::Abre(int tpCodigo)
{
    // The check throws before any window is shown and before s_tipoAbertura changes.
    VerificaAbertura(MembroResOutros::Q75A, tpCodigo);
    s_tipoAbertura = tpCodigo;
    TFrmResOutrosValores *f = ShowOrCreateForm<TFrmResOutrosValores>();
    // An open window showing another type is switched by defineTipo; a newly created one already
    // has the type.
    if (f)
        f->defineTipo(tpCodigo);
    return f;
}

TFrmResOutrosValoresFIFE::TFrmResOutrosValoresFIFE(QWidget *parent)
    : TFrmResOutrosValoresBase(MembroResOutros::Q75B, s_tipoAbertura, parent)
{
}

TFrmResOutrosValoresFIFE *TFrmResOutrosValoresFIFE::Abre(int tpCodigo)
{
    VerificaAbertura(MembroResOutros::Q75B, tpCodigo);
    s_tipoAbertura = tpCodigo;
    TFrmResOutrosValoresFIFE *f = ShowOrCreateForm<TFrmResOutrosValoresFIFE>();
    if (f)
        f->defineTipo(tpCodigo);
    return f;
}

TFrmResOutrosValoresFIE::TFrmResOutrosValoresFIE(QWidget *parent) : TFrmResOutrosValoresBase(MembroResOutros::Q75C, 0, parent) {}

TFrmResOutrosValoresFIE *TFrmResOutrosValoresFIE::Abre()
{
    VerificaAbertura(MembroResOutros::Q75C, 0);
    return ShowOrCreateForm<TFrmResOutrosValoresFIE>();
}

TFrmResOutrosValoresFIF::TFrmResOutrosValoresFIF(QWidget *parent) : TFrmResOutrosValoresBase(MembroResOutros::Q75D, 0, parent) {}

TFrmResOutrosValoresFIF *TFrmResOutrosValoresFIF::Abre()
{
    VerificaAbertura(MembroResOutros::Q75D, 0);
    return ShowOrCreateForm<TFrmResOutrosValoresFIF>();
}

} // namespace qor
