/*
 * Runs quadros 49, 49A and 49B of fund profitability for one plan type, listing the type's funds
 * of the selected company and month by CNPJ. The opener stores quadro and type in file-level
 * variables that the constructor and ChaveInstancia read, so quadro 49 has one window for both
 * types and each 49A or 49B type its own. The row read for a fund is kept in m_original under key
 * m_carregada; GravaAtual writes the typed values only when they differ from it, before another
 * fund, type, company or month is loaded, on Validar and on closing. Closing may be refused when
 * BloqueioRentab names a field to complete.
 */
#include "quadros/pension/ui/PGBLRentab.h"

#include "components/ui/LinhaBotoes.h"
#include "components/ui/ZORPAEdits.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "quadros/pension/ui/Comum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace previdencia;

namespace {

// What the opener hands to the window it creates, and the key it is found by.
int g_rentabQuadro = kQuadro49;
// The default type 4 with quadro 49 is a combination combinacaoRentab accepts.
int g_rentabTipo = 4;

// The type's name placed in the 49A and 49B titles; an unknown code gives an empty name.
QString nomeTipoRentab(int tpCodigo)
{
    switch (tpCodigo) {
    case 4: return QStringLiteral("PGBL");
    case 5: return QStringLiteral("PAGP");
    case 6: return QStringLiteral("PRGP");
    case 7: return QStringLiteral("VGBL");
    case 8: return QStringLiteral("VAGP");
    case 9: return QStringLiteral("VRGP");
    case 15: return QStringLiteral("PRSA");
    case 16: return QStringLiteral("PRI");
    case 17: return QStringLiteral("VRSA");
    case 18: return QStringLiteral("PRI");
    default: return QString();
    }
}

// Any id other than 49 and 49A gets the 49B title, which relies on Abre admitting only those three
// ids.
QString tituloRentab(int quaID, int tpCodigo)
{
    if (quaID == kQuadro49)
        return QStringLiteral("Quadro 49 - PGBL/PAGP/PRGP/VGBL/VAGP/VRGP - Rentabilidade");
    if (quaID == kQuadro49A)
        return QStringLiteral("Quadro 49A - %1 - Rentabilidade - Período de Diferimento").arg(nomeTipoRentab(tpCodigo));
    return QStringLiteral("Quadro 49B - %1 - Rentabilidade - Período de Benefício").arg(nomeTipoRentab(tpCodigo));
}

// The combinations the menus offer; any other opens nothing.
bool combinacaoRentab(int quaID, int tpCodigo)
{
    // Example: (49, 5) is refused, (49A, 16) is refused, while (49B, 16) is accepted.
    if (quaID == kQuadro49)
        return tpCodigo == 4 || tpCodigo == 7;
    if (quaID == kQuadro49A)
        return QList<int>{4, 5, 6, 7, 8, 9, 15, 17}.contains(tpCodigo);
    if (quaID == kQuadro49B)
        return QList<int>{4, 5, 6, 7, 8, 9, 15, 16, 17, 18}.contains(tpCodigo);
    return false;
}

QVariant valorEdit(const TZORPAFloatEdit *e)
{
    // Blank or whitespace-only text is a null value, so a cleared field differs from a typed zero.
    if (e->text().trimmed().isEmpty())
        return {};
    return e->Value();
}

void mostraValor(TZORPAFloatEdit *e, const QVariant &v)
{
    // A null value clears the field instead of showing 0.
    if (v.isNull())
        e->clear();
    else
        e->setValue(v.toDouble());
}

bool mesmoValor(const QVariant &a, const QVariant &b)
{
    // Two nulls match, a null and a value never do; two values match when their text forms are
    // equal.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

// Binds the numeric edit to a column of table PGBLRent through the two data properties.
TZORPAFloatEdit *novoNumero(QWidget *dono, const char *nome, const char *coluna, int casas)
{
    auto *e = new TZORPAFloatEdit(dono);
    e->setObjectName(QLatin1String(nome));
    e->setDecimalPlaces(casas);
    e->setProperty(kPropDataField, QLatin1String(coluna));
    e->setProperty(kPropDataTable, QStringLiteral("PGBLRent"));
    return e;
}

} // namespace

TfrmPGBLRentab::TfrmPGBLRentab(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmPGBLRentab"));
    auto *raiz = new QVBoxLayout(this);
    // The fund box heads the values it chooses; the group itself needs no caption.
    grpFundo = new QGroupBox(this);
    grpFundo->setObjectName(QStringLiteral("grpFundo"));
    auto *topo = new QHBoxLayout;
    cmbCGC = new QComboBox(this);
    cmbCGC->setObjectName(QStringLiteral("cmbCGC"));
    cmbCGC->setMinimumWidth(170);
    topo->addWidget(new QLabel(QStringLiteral("CNPJ do fundo:"), this));
    topo->addWidget(cmbCGC);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto *g = new QGridLayout(grpFundo);
    txtValorPL = novoNumero(grpFundo, "txtValorPL", "pbrtValorPatrLiq", 2);
    g->addWidget(new QLabel(QStringLiteral("Valor do PL:"), grpFundo), 0, 0);
    g->addWidget(txtValorPL, 0, 1);
    lblCETIP = new QLabel(QStringLiteral("Código CETIP:"), grpFundo);
    txtCETIP = new TZORPAEdit(grpFundo);
    txtCETIP->setObjectName(QStringLiteral("txtCETIP"));
    txtCETIP->setMaxLength(10);
    txtCETIP->setProperty(kPropDataField, QStringLiteral("pbrtCodCetip"));
    txtCETIP->setProperty(kPropDataTable, QStringLiteral("PGBLRent"));
    connect(txtCETIP, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText moves the cursor to the end, so its position is restored after upper-casing.
        if (t != t.toUpper()) {
            const int pos = txtCETIP->cursorPosition();
            txtCETIP->setText(t.toUpper());
            txtCETIP->setCursorPosition(pos);
        }
    });
    g->addWidget(lblCETIP, 1, 0);
    g->addWidget(txtCETIP, 1, 1);
    lblFIC = new QLabel(grpFundo);
    lblFIC->setObjectName(QStringLiteral("lblFIC"));
    lblMnemonico = new QLabel(grpFundo);
    lblMnemonico->setObjectName(QStringLiteral("lblMnemonico"));
    // Shown only once a fund's registry data has been read in cmbCGCClick.
    lblFIC->hide();
    lblMnemonico->hide();
    g->addWidget(lblFIC, 0, 2);
    g->addWidget(lblMnemonico, 1, 2);

    auto *cotas = new QGroupBox(QStringLiteral("Cotas"), grpFundo);
    auto *gc = new QGridLayout(cotas);
    txtQtdCotas = novoNumero(cotas, "txtQtdCotas", "pbrtQtdCotas", 5);
    txtCotasResgatadas = novoNumero(cotas, "txtCotasResgatadas", "pbrtQtdCotasResg", 5);
    txtValorCota = novoNumero(cotas, "txtValorCota", "pbrtValorCota", 5);
    gc->addWidget(new QLabel(QStringLiteral("Quantidade"), cotas), 0, 0);
    gc->addWidget(txtQtdCotas, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Resgatadas"), cotas), 1, 0);
    gc->addWidget(txtCotasResgatadas, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Valor"), cotas), 2, 0);
    gc->addWidget(txtValorCota, 2, 1);
    auto *rentab = new QGroupBox(QStringLiteral("Rentabilidade"), grpFundo);
    auto *gr = new QGridLayout(rentab);
    txtRentabAno = novoNumero(rentab, "txtRentabAno", "pbrtRentabAno", 5);
    txtRentabMes = novoNumero(rentab, "txtRentabMes", "pbrtRentabMes", 5);
    gr->addWidget(new QLabel(QStringLiteral("No ano"), rentab), 0, 0);
    gr->addWidget(txtRentabAno, 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("No mês"), rentab), 1, 0);
    gr->addWidget(txtRentabMes, 1, 1);
    gr->setRowStretch(2, 1);
    g->addWidget(cotas, 2, 0, 1, 2);
    g->addWidget(rentab, 2, 2);
    raiz->addWidget(grpFundo, 1);

    auto *taxa = new QHBoxLayout;
    lblTaxa = new QLabel(QStringLiteral("Taxa de Administração :"), this);
    txtTaxaIndexadoraPlano = novoNumero(this, "txtTaxaIndexadoraPlano", "pbrtTaxaIndexadoraPlano", 5);
    taxa->addWidget(lblTaxa);
    taxa->addWidget(txtTaxaIndexadoraPlano);
    taxa->addStretch(1);
    raiz->addLayout(taxa);

    auto *botoes = new LinhaBotoes(this);
    btnValidar = botoes->validar([this] { btnValidarClick(); });
    btnApaga = botoes->apagar([this] { btnApagaClick(); });
    btnSair = botoes->sair([this] { Close(); });
    raiz->addLayout(botoes);
    connect(cmbCGC, &QComboBox::activated, this, [this] { ExecutaProtegido([this] { cmbCGCClick(); }); });

    // Reads the values Abre stored; a window built without Abre gets quadro 49 with type 4.
    configura(g_rentabQuadro, g_rentabTipo);
}

QString TfrmPGBLRentab::ChaveInstancia()
{
    // Quadro 49 keys on its id alone, so PGBL and VGBL share one window; the others key on
    // "quadro/type", e.g. kQuadro49A with type 5 gives "<id>/5".
    if (g_rentabQuadro == kQuadro49)
        return QString::number(kQuadro49);
    return QStringLiteral("%1/%2").arg(g_rentabQuadro).arg(g_rentabTipo);
}

void TfrmPGBLRentab::configura(int quaID, int tpCodigo)
{
    m_quaID = quaID;
    m_tpCodigo = tpCodigo;
    setWindowTitle(tituloRentab(quaID, tpCodigo));
    // Wide enough for the caption (drawn bold in the title bar), which names
    // the quadro, plan type and period.
    resize(qMax(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) * 5 / 4 + 120), sizeHint().height());
    setValidaQuadros(QString::number(quaID));
    setQuadroBase(quaID);
    // The administration fee exists only in 49A and 49B.
    lblTaxa->setVisible(quaID != kQuadro49);
    txtTaxaIndexadoraPlano->setVisible(quaID != kQuadro49);
}

TfrmPGBLRentab *TfrmPGBLRentab::Abre(int quaID, int tpCodigo)
{
    // An unlisted combination returns nullptr silently; a combination without funds raises the
    // error instead.
    if (!combinacaoRentab(quaID, tpCodigo))
        return nullptr;
    const EstadoSelecao s = selecao().estado();
    if (!HaFundosRentab(conexaoPrincipal(), s.EmpresaSelecionada, s.MesReferenciaSelecionado, tpCodigo))
        throw EQorError(QStringLiteral("Não há planos cadastrados"));
    // Set before the lookup and the creation, since ChaveInstancia and the constructor both read
    // them.
    g_rentabQuadro = quaID;
    g_rentabTipo = tpCodigo;
    auto *aberta = qobject_cast<TfrmPGBLRentab *>(FindOpenForm(QStringLiteral("qor::TfrmPGBLRentab"), ChaveInstancia()));
    TfrmPGBLRentab *f = ShowOrCreateForm<TfrmPGBLRentab>();
    // Only an open quadro 49 window can differ in type, since other keys include the type: its
    // pending values are saved under the old type, then it is reconfigured and reloads its funds.
    if (f && f == aberta && f->m_tpCodigo != tpCodigo) {
        // Quadro 49 serves both families: the other type reads its own funds.
        f->GravaAtual();
        f->configura(quaID, tpCodigo);
        f->DoChangeFilter();
    }
    return f;
}

ChaveRentab TfrmPGBLRentab::chave() const
{
    ChaveRentab k;
    k.empresa = selecao().EmpresaSelecionada();
    k.mes = selecao().MesReferenciaSelecionado();
    k.fundo = cmbCGC->currentData().toString();
    k.quaID = m_quaID;
    k.tpCodigo = m_tpCodigo;
    return k;
}

QList<TZORPAFloatEdit *> TfrmPGBLRentab::numeros() const
{
    // The fee edit is included, so clearing covers it while FormClose skips it explicitly.
    return {txtValorPL, txtQtdCotas, txtValorCota, txtCotasResgatadas, txtRentabAno, txtRentabMes, txtTaxaIndexadoraPlano};
}

ValoresRentab TfrmPGBLRentab::valoresDigitados() const
{
    ValoresRentab v;
    v.valorPL = valorEdit(txtValorPL);
    v.qtdCotas = valorEdit(txtQtdCotas);
    v.valorCota = valorEdit(txtValorCota);
    v.qtdCotasResg = valorEdit(txtCotasResgatadas);
    v.rentabAno = valorEdit(txtRentabAno);
    v.rentabMes = valorEdit(txtRentabMes);
    // An empty CETIP code stays null rather than an empty string.
    if (!txtCETIP->text().trimmed().isEmpty())
        v.codCetip = txtCETIP->text().trimmed().toUpper();
    // In quadro 49 the fee is left out, since its edit is hidden there.
    if (m_quaID != kQuadro49)
        v.taxa = valorEdit(txtTaxaIndexadoraPlano);
    return v;
}

void TfrmPGBLRentab::mostra(const std::optional<ValoresRentab> &v)
{
    // With no stored row, a default-constructed ValoresRentab is shown.
    const ValoresRentab vv = v.value_or(ValoresRentab{});
    mostraValor(txtValorPL, vv.valorPL);
    mostraValor(txtQtdCotas, vv.qtdCotas);
    mostraValor(txtValorCota, vv.valorCota);
    mostraValor(txtCotasResgatadas, vv.qtdCotasResg);
    mostraValor(txtRentabAno, vv.rentabAno);
    mostraValor(txtRentabMes, vv.rentabMes);
    mostraValor(txtTaxaIndexadoraPlano, vv.taxa);
    txtCETIP->setText(vv.codCetip.toString());
}

bool TfrmPGBLRentab::modificado() const
{
    // Nothing loaded means nothing to write, whatever the fields hold.
    if (!m_temCarregada)
        return false;
    const ValoresRentab d = valoresDigitados();
    // Without a stored row, any value typed counts as a change.
    if (!m_original)
        return !d.vazio();
    const ValoresRentab &o = *m_original;
    return !mesmoValor(d.valorPL, o.valorPL) || !mesmoValor(d.qtdCotas, o.qtdCotas) || !mesmoValor(d.valorCota, o.valorCota)
           || !mesmoValor(d.qtdCotasResg, o.qtdCotasResg) || !mesmoValor(d.rentabAno, o.rentabAno)
           || !mesmoValor(d.rentabMes, o.rentabMes) || !mesmoValor(d.codCetip, o.codCetip)
           || (m_quaID != kQuadro49 && !mesmoValor(d.taxa, o.taxa));
}

void TfrmPGBLRentab::GravaAtual()
{
    if (!modificado())
        return;
    ValoresRentab v = valoresDigitados();
    // Quadro 49 hides the fee, so a stored fee is written back unchanged instead of the hidden
    // edit's value.
    if (m_quaID == kQuadro49 && m_original)
        v.taxa = m_original->taxa;
    // Written under the key that was loaded, not the combo's current fund, which cmbCGCClick has
    // already changed when it calls this.
    GravaRentab(conexaoPrincipal(), m_carregada, v);
    // The written values become the baseline for the next comparison.
    m_original = v;
}

void TfrmPGBLRentab::cmbCGCClick()
{
    Espera espera;
    // Saves the previous fund while m_carregada still names it.
    GravaAtual();
    const ChaveRentab k = chave();
    const bool comCetip = RentabComCetip(k.mes);
    lblCETIP->setVisible(comCetip);
    txtCETIP->setVisible(comCetip);
    // No fund selected: nothing is loaded and every field and label is cleared.
    if (k.fundo.isEmpty()) {
        m_temCarregada = false;
        m_original.reset();
        mostra(std::nullopt);
        lblFIC->hide();
        lblMnemonico->hide();
        return;
    }
    m_original = LeRentab(conexaoPrincipal(), k);
    m_carregada = k;
    m_temCarregada = true;
    mostra(m_original);
    // The FIC and mnemonic come from the fund registry only for months that use it; an empty
    // mnemonic stays hidden.
    if (RentabPeloRegistroFundos(k.mes)) {
        const FundoCotas fc = LeFundoCotas(conexaoPrincipal(), k.empresa, k.fundo, k.tpCodigo);
        lblFIC->setText(fc.fic);
        lblMnemonico->setText(fc.mnemonico);
        lblFIC->show();
        lblMnemonico->setVisible(!fc.mnemonico.isEmpty());
    } else {
        lblFIC->hide();
        lblMnemonico->hide();
    }
}

void TfrmPGBLRentab::DoChangeFilter()
{
    Espera espera;
    // What was typed belongs to the company and month it was loaded for.
    try {
        GravaAtual();
    } catch (const std::exception &e) {
        showError(TextoErro(e));
    }
    // Cleared after the save, so cmbCGCClick's own save cannot write the previous fund again, even
    // after a failed save.
    m_temCarregada = false;
    const EstadoSelecao s = selecao().estado();
    const QStringList fundos = FundosRentab(conexaoPrincipal(), s.EmpresaSelecionada, s.MesReferenciaSelecionado, m_tpCodigo);
    {
        const QSignalBlocker b(cmbCGC);
        cmbCGC->clear();
        for (const QString &f : fundos)
            cmbCGC->addItem(FormataCPFCNPJ(f), f);
        cmbCGC->setCurrentIndex(fundos.isEmpty() ? -1 : 0);
    }
    // With no funds the fields cannot be edited.
    grpFundo->setEnabled(!fundos.isEmpty());
    txtTaxaIndexadoraPlano->setEnabled(!fundos.isEmpty());
    cmbCGCClick();
}

void TfrmPGBLRentab::btnApagaClick()
{
    // No-op without a loaded fund, or when nothing is stored and nothing is typed.
    if (!m_temCarregada)
        return;
    if (!m_original && valoresDigitados().vazio())
        return;
    for (TZORPAFloatEdit *e : numeros())
        e->clear();
    txtCETIP->clear();
    // The stored row is deleted only if one was read; resetting m_original makes later typing
    // count as a new row.
    if (m_original)
        ExcluiRentab(conexaoPrincipal(), m_carregada);
    m_original.reset();
}

void TfrmPGBLRentab::btnValidarClick()
{
    GravaAtual();
    TfrmConfigValidacao::Executa(ValidaQuadros());
}

void TfrmPGBLRentab::FormClose(CloseAction &action)
{
    // A window without a fund has nothing to complete and may always close.
    if (m_temCarregada) {
        // True when CETIP and every numeric field except the fee are blank.
        bool vazios = txtCETIP->text().trimmed().isEmpty();
        for (TZORPAFloatEdit *e : numeros())
            if (e != txtTaxaIndexadoraPlano && !e->text().trimmed().isEmpty())
                vazios = false;
        // The field BloqueioRentab names gets the focus and the close is cancelled until it is
        // filled.
        const BloqueioFechamento b =
            BloqueioRentab(m_quaID, m_carregada.mes, vazios, txtValorPL->text(), txtCETIP->text());
        if (b.campo != CampoRentab::Nenhum) {
            showInformation(b.mensagem);
            if (b.campo == CampoRentab::ValorPL)
                txtValorPL->setFocus();
            else
                txtCETIP->setFocus();
            action = CloseAction::None;
            return;
        }
        // All fields blank in a month not read from the fund registry: the window closes without
        // writing.
        if (vazios && !RentabPeloRegistroFundos(m_carregada.mes))
            return;
    }
    try {
        GravaAtual();
    } catch (const std::exception &e) {
        // A failed save keeps the window open with its values.
        showError(TextoErro(e));
        action = CloseAction::None;
    }
}

} // namespace qor
