/*
 * Defines the detail dialogs of the registration window's registers. Each one builds its controls
 * in the constructor through the TfrmRegistroDet helpers. FormShow fills the combos from the main
 * connection and then loads the row, and atualiza keeps the derived controls in step as the
 * navigator moves. Before a post, completaLinha derives the remaining field values from the
 * controls, and verifica hands the row to the register's own check. The contacts dialog skips the
 * posting path: it writes through GravaContato and closes.
 */
#include "registration/ui/RegistrosCadastroDet.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/GlobalUi.h"
#include "platform/Database.h"
#include "registration/Dependencias.h"
#include "registration/Pessoas.h"
#include "registration/RegistrosMercado.h"
#include "registration/Colegiados.h"
#include "framework/ui/DBNavigatorQor.h"
#include "framework/ui/QorContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qor {

using namespace cadastro;

namespace {

// Every lookup in this file goes through the main connection of the current selection.
db::Connection &con() { return *selecao().ConexaoPrincipal(); }

// Keeps only letters and digits. Example: "12345-678" becomes "12345678", and an untouched mask
// "_____-___" becomes "", which completaLinha stores as null.
QString semMascara(const QString &t)
{
    QString s;
    for (const QChar ch : t)
        if (ch.isLetterOrNumber())
            s += ch;
    return s;
}

} // namespace

// ---------------------------------------------------------------------------
// Dependencies
TfrmCadastraisDepenDet::TfrmCadastraisDepenDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisDepenDet"));
    setWindowTitle(QStringLiteral("Dependências"));
    resize(560, 560);
    // The check box is bound, but its click also writes the field at once, so the rules for
    // country and UF act on the new value.
    chkDepExterior = caixa("chkDepExterior", "depExterior", QStringLiteral("Dependência no exterior"));
    txtPais = texto("txtPais", "depPais", QStringLiteral("País:"), 60);
    cmbUF = combo("cmbUF", "ufSigla", QStringLiteral("UF:"), {});
    cmbTipo = combo("cmbTipo", "tdpCodigo", QStringLiteral("Tipo:"), {});
    texto("txtCGC", "depCGC", QStringLiteral("CNPJ/CPF:"), 14);
    texto("txtNome", "depNome", QStringLiteral("Nome:"), 120);
    texto("txtEndereco", "depEndereco", QStringLiteral("Endereço:"), 120);
    texto("txtBairro", "depBairro", QStringLiteral("Bairro:"), 60);
    texto("txtCidade", "depCidade", QStringLiteral("Cidade:"), 60);
    txtCEP = texto("txtCEP", "depCEP", QStringLiteral("CEP:"), 9);
    // The mask puts a dash in the displayed text, and completaLinha strips it before storing.
    txtCEP->setInputMask(QStringLiteral("99999-999;_"));
    texto("txtDDD", "depDDD", QStringLiteral("DDD:"), 4);
    texto("txtTelefone", "depTelefone", QStringLiteral("Telefone:"), 20);
    texto("txtFax", "depFax", QStringLiteral("Fax:"), 20);
    texto("txtGerente", "depGerente", QStringLiteral("Responsável:"), 60);
    // The two occurrence boxes are not bound to the row. completaLinha turns them into
    // depAlteracao.
    grpOcorrencia = new QGroupBox(QStringLiteral("Ocorrência"), corpo);
    grpOcorrencia->setObjectName(QStringLiteral("grpOcorrencia"));
    auto *l = new QHBoxLayout(grpOcorrencia);
    chkInstalacao = new QCheckBox(QStringLiteral("Instalação"), grpOcorrencia);
    chkInstalacao->setObjectName(QStringLiteral("chkInstalacao"));
    chkEncerramento = new QCheckBox(QStringLiteral("Encerramento"), grpOcorrencia);
    chkEncerramento->setObjectName(QStringLiteral("chkEncerramento"));
    l->addWidget(chkInstalacao);
    l->addWidget(chkEncerramento);
    linha(QString(), grpOcorrencia);
    connect(chkDepExterior, &QCheckBox::clicked, this, [this] {
        if (editando())
            DataSource1()->setValue(QStringLiteral("depExterior"), chkDepExterior->isChecked());
        chkDepExteriorClick(false);
    });
    // The two occurrences exclude each other.
    connect(chkInstalacao, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            chkEncerramento->setChecked(false);
    });
    connect(chkEncerramento, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            chkInstalacao->setChecked(false);
    });
}

DescritorRegistro TfrmCadastraisDepenDet::descritor() const { return RegistroDependencias(); }

void TfrmCadastraisDepenDet::FormShow()
{
    // Both combos are filled before CarregaCampos, so the row's keys can find their items.
    preenche(cmbUF, ListaUFs(con(), mes()));
    preenche(cmbTipo, TiposDependencia(con()));
    // A new row starts as domestic, so chkDepExteriorClick(true) enables UF and disables the
    // country field.
    if (inserindo())
        DataSource1()->setValue(QStringLiteral("depExterior"), false);
    CarregaCampos();
    chkDepExteriorClick(true);
    atualiza();
}

void TfrmCadastraisDepenDet::atualiza()
{
    db::Query *q = DataSource1();
    if (!q)
        return;
    CarregaCampos();
    // The stored letter is compared in upper case: "I" ticks installation, "E" ticks closing, and
    // anything else, including null, ticks neither.
    const QString alt = q->value(QStringLiteral("depAlteracao")).toString().toUpper();
    chkInstalacao->setChecked(alt == QLatin1String("I"));
    chkEncerramento->setChecked(alt == QLatin1String("E"));
    grpOcorrencia->setEnabled(editando());
    chkDepExteriorClick(true);
}

void TfrmCadastraisDepenDet::chkDepExteriorClick(bool mostrando)
{
    // The guard stops CarregaCampos, called inside this method, from re-entering it.
    if (m_ajustando)
        return;
    m_ajustando = true;
    const bool exterior = chkDepExterior->isChecked();
    const bool ed = editando();
    // Only a user click while editing changes the row. Abroad clears both country and UF, and
    // domestic sets the country to "Brasil". With mostrando true the method only sets which
    // controls are enabled.
    if (ed && !mostrando) {
        if (exterior) {
            DataSource1()->setValue(QStringLiteral("depPais"), QVariant());
            DataSource1()->setValue(QStringLiteral("ufSigla"), QVariant());
        } else {
            DataSource1()->setValue(QStringLiteral("depPais"), QStringLiteral("Brasil"));
        }
        CarregaCampos();
    }
    // The country field is editable only for an abroad dependency while editing, and UF only for a
    // domestic one.
    txtPais->setEnabled(exterior && ed);
    txtPais->setReadOnly(!(exterior && ed));
    DefineCorControle(txtPais, exterior && ed);
    cmbUF->setEnabled(!exterior && ed);
    DefineCorControle(cmbUF, !exterior && ed);
    m_ajustando = false;
}

void TfrmCadastraisDepenDet::completaLinha()
{
    db::Query *q = DataSource1();
    // Installation takes precedence if both were ticked. Neither stores null.
    q->setValue(QStringLiteral("depAlteracao"), chkInstalacao->isChecked() ? QVariant(QStringLiteral("I"))
                                                : chkEncerramento->isChecked() ? QVariant(QStringLiteral("E"))
                                                                               : QVariant());
    const QString cep = semMascara(txtCEP->text());
    q->setValue(QStringLiteral("depCEP"), cep.isEmpty() ? QVariant() : QVariant(cep));
    q->setValue(QStringLiteral("depExterior"), chkDepExterior->isChecked());
}

ErroCampo TfrmCadastraisDepenDet::verifica(const QVariantMap &linha, bool) { return VerificaDependencia(linha); }

// ---------------------------------------------------------------------------
// Accounts in foreign currency
TfrmCadastraisContasMoedaEstrangeiraDet::TfrmCadastraisContasMoedaEstrangeiraDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisContasMoedaEstrangeiraDet"));
    setWindowTitle(QStringLiteral("Contas Moeda Estrangeira"));
    resize(520, 300);
    // The bank, agency and account number come first. The minimum-balance control that follows
    // depends on the company.
    cmbBanco = combo("cmbBanco", "cmeInstBancaria", QStringLiteral("Instituição Bancária:"), {});
    txtAgencia = texto("txtAgencia", "cmeAgencia", QStringLiteral("Agência:"), 20);
    txtConta = texto("txtConta", "cmeNumConta", QStringLiteral("Núm. Conta:"), 30);
    // Agency and account accept only ASCII letters and digits, with no separators.
    const QRegularExpression alnum(QStringLiteral("[A-Za-z0-9]*"));
    txtAgencia->setValidator(new QRegularExpressionValidator(alnum, txtAgencia));
    txtConta->setValidator(new QRegularExpressionValidator(alnum, txtConta));
    // For a company whose code starts with '4', the minimum balance is one of two fixed amounts
    // keyed by kSaldosResseguradorAdmitido. Any other company types the amount into a numeric
    // field.
    const bool admitida = selecao().EmpresaSelecionada().startsWith(QLatin1Char('4'));
    if (admitida) {
        cmbSaldo = combo("cmbSaldo", "cmeSaldoMinimo", QStringLiteral("Saldo Mínimo Inicial  ($)"),
                         {ItemLista{kSaldosResseguradorAdmitido[0], QStringLiteral("1.000.000,00"), {}},
                          ItemLista{kSaldosResseguradorAdmitido[1], QStringLiteral("5.000.000,00"), {}}});
    } else {
        txtSaldo = numero("txtSaldo", "cmeSaldoMinimo", QStringLiteral("Saldo Mínimo Inicial  ($)"));
    }
    chkVinculado = caixa("chkVinculado", "cmeVinculadoZorpa", QStringLiteral("Vinculado à Zorpa"));
}

DescritorRegistro TfrmCadastraisContasMoedaEstrangeiraDet::descritor() const { return RegistroContasMoedaEstrangeira(); }

void TfrmCadastraisContasMoedaEstrangeiraDet::FormShow()
{
    preenche(cmbBanco, Bancos(con()));
    if (inserindo())
        DataSource1()->setValue(QStringLiteral("cmeVinculadoZorpa"), false);
    CarregaCampos();
    carregaNumeros();
    // The linked flag can be changed only while editing, and never for a company whose code starts
    // with '3'.
    chkVinculado->setEnabled(editando() && !empresa().startsWith(QLatin1Char('3')));
}

void TfrmCadastraisContasMoedaEstrangeiraDet::completaLinha() {}

ErroCampo TfrmCadastraisContasMoedaEstrangeiraDet::verifica(const QVariantMap &linha, bool inserindo)
{
    // The check also gets the company code's first character, or a null QChar when the code is
    // empty.
    return VerificaConta(con(), empresa(), mes(), linha, inserindo, empresa().isEmpty() ? QChar() : empresa().at(0));
}

// ---------------------------------------------------------------------------
// Ratings
TfrmCadastraisRessegAdmitidasDet::TfrmCadastraisRessegAdmitidasDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisRessegAdmitidasDet"));
    setWindowTitle(QStringLiteral("Rating "));
    resize(440, 180);
    cmbAgencia = combo("cmbAgencia", "rraAgenciaRating", QStringLiteral("Agência:"), {});
    cmbRating = combo("cmbRating", "rraRating", QStringLiteral("Rating: "), {});
    // Picking an agency rebuilds the rating list for that agency and clears the row's rating.
    connect(cmbAgencia, &QComboBox::activated, this, [this] { agenciaEscolhida(); });
}

DescritorRegistro TfrmCadastraisRessegAdmitidasDet::descritor() const { return RegistroRatings(); }

void TfrmCadastraisRessegAdmitidasDet::FormShow()
{
    // The ratings offered always follow the agency of the row shown.
    connect(DataSource1(), &db::Query::fieldChanged, this, [this](const QString &campo) {
        // Any change to the agency field refills the ratings from the new value. The rating combo
        // is enabled only while editing and when it has entries.
        if (campo.compare(QLatin1String("rraAgenciaRating"), Qt::CaseInsensitive) == 0) {
            preenche(cmbRating, RatingsDaAgencia(con(), DataSource1()->value(QStringLiteral("rraAgenciaRating"))));
            cmbRating->setEnabled(editando() && cmbRating->count() > 0);
        }
    });
    // The base FormShow follows, which reloads the numbers and calls atualiza.
    TfrmRegistroDet::FormShow();
}

void TfrmCadastraisRessegAdmitidasDet::atualiza()
{
    preenche(cmbAgencia, AgenciasRating(con()));
    // The agency is loaded first and the ratings are filled for it. Only then is the whole row
    // loaded, so the rating key finds its item in the new list.
    CarregaCampos(QStringLiteral("rraAgenciaRating"));
    preenche(cmbRating, RatingsDaAgencia(con(), DataSource1()->value(QStringLiteral("rraAgenciaRating"))));
    CarregaCampos();
    cmbRating->setEnabled(editando() && cmbRating->count() > 0);
}

void TfrmCadastraisRessegAdmitidasDet::agenciaEscolhida()
{
    preenche(cmbRating, RatingsDaAgencia(con(), cmbAgencia->currentData()));
    // While editing, the old rating is cleared from the row, since it may not belong to the new
    // agency.
    if (editando())
        DataSource1()->setValue(QStringLiteral("rraRating"), QVariant());
    cmbRating->setCurrentIndex(-1);
    cmbRating->setEnabled(editando() && cmbRating->count() > 0);
}

ErroCampo TfrmCadastraisRessegAdmitidasDet::verifica(const QVariantMap &linha, bool) { return VerificaRating(linha); }

// ---------------------------------------------------------------------------
// Representation
TfrmCadastraisRepresentacaoDet::TfrmCadastraisRepresentacaoDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisRepresentacaoDet"));
    setWindowTitle(QStringLiteral("Representação"));
    resize(520, 400);
    texto("txtRua", "repRua", QStringLiteral("Endereço:"), 120);
    texto("txtBairro", "RepBairro", QStringLiteral("Bairro:"), 60);
    texto("txtCidade", "repCidade", QStringLiteral("Cidade:"), 60);
    combo("cmbUF", "repUF", QStringLiteral("UF:"), UFsPorNome(con()));
    texto("txtCEP", "repCEP", QStringLiteral("CEP:"), 9);
    texto("txtDDD", "repDDD", QStringLiteral("DDD:"), 4);
    texto("txtTelefone", "repTelefone", QStringLiteral("Telefone:"), 20);
    texto("txtFax", "repFax", QStringLiteral("Fax:"), 20);
    texto("txtEmail", "repEmail", QStringLiteral("E-mail:"), 80);
    // Display only: the country is fixed and is not bound to a field.
    somenteLeitura("txtPais", QStringLiteral("País:"))->setText(QStringLiteral("Brasil"));
}

DescritorRegistro TfrmCadastraisRepresentacaoDet::descritor() const { return RegistroRepresentacao(); }
// The stored country code is always "29", whatever was typed, matching the fixed "Brasil" shown.
void TfrmCadastraisRepresentacaoDet::completaLinha() { DataSource1()->setValue(QStringLiteral("repPais"), QStringLiteral("29")); }
ErroCampo TfrmCadastraisRepresentacaoDet::verifica(const QVariantMap &linha, bool) { return VerificaRepresentacao(linha); }

// ---------------------------------------------------------------------------
// Civil-liability policies
TfrmCadastraisApoliceRespCivilDet::TfrmCadastraisApoliceRespCivilDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisApoliceRespCivilDet"));
    setWindowTitle(QStringLiteral("Apólice de Responsabilidade Civil"));
    resize(520, 300);
    texto("txtNumero", "arcNumero", QStringLiteral("Número da Apólice:"), 18);
    combo("cmbSeguradora", "arcSeguradora", QStringLiteral("Seguradora:"), SeguradorasAtivas(con()));
    txtValor = numero("txtValor", "arcValorSegurado", QStringLiteral("Valor Segurado:"));
    txtFranquia = numero("txtFranquia", "arcFranquia", QStringLiteral("Franquia:"));
    data("dteInicio", "arcVigenciaIni", QStringLiteral("Início Vigência"));
    data("dteFim", "arcVigenciaFim", QStringLiteral("Fim Vigência:"));
}

DescritorRegistro TfrmCadastraisApoliceRespCivilDet::descritor() const { return RegistroApolices(); }

void TfrmCadastraisApoliceRespCivilDet::completaLinha() {}

ErroCampo TfrmCadastraisApoliceRespCivilDet::verifica(const QVariantMap &linha, bool) { return VerificaApolice(linha); }

// ---------------------------------------------------------------------------
// Appeal body
TfrmCadastraisInstanciaDet::TfrmCadastraisInstanciaDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisInstanciaDet"));
    setWindowTitle(QStringLiteral("Instância Recursal"));
    resize(480, 200);
    // Only people other than the company itself are offered. Their document number comes from the
    // item's extra value.
    cmbNome = combo("cmbNome", "Pesid", QStringLiteral("Nome:"), {});
    txtCPFCNPJ = somenteLeitura("txtCPFCNPJ", QStringLiteral("CNPJ/CPF:"));
    caixa("chkRepresentante", "ItrRepresentante", QStringLiteral("Representante dos Consumidores"));
    // Picking a name refreshes the read-only document field.
    connect(cmbNome, &QComboBox::activated, this, [this] { atualiza(); });
}

DescritorRegistro TfrmCadastraisInstanciaDet::descritor() const { return RegistroInstanciaRecursal(); }

void TfrmCadastraisInstanciaDet::FormShow()
{
    preenche(cmbNome, PessoasMenosEmpresa(con(), empresa(), mes()));
    if (inserindo())
        DataSource1()->setValue(QStringLiteral("ItrRepresentante"), false);
    CarregaCampos();
    atualiza();
}

void TfrmCadastraisInstanciaDet::atualiza()
{
    // With no selection the field is blank. Otherwise it shows the matching person's extra value
    // formatted by FormataCPFCNPJ, read from a fresh query.
    const int i = cmbNome->currentIndex();
    QString doc;
    if (i >= 0)
        for (const ItemLista &p : PessoasMenosEmpresa(con(), empresa(), mes()))
            if (p.chave == cmbNome->currentData())
                doc = FormataCPFCNPJ(p.extra);
    txtCPFCNPJ->setText(doc);
}

ErroCampo TfrmCadastraisInstanciaDet::verifica(const QVariantMap &linha, bool inserindo)
{
    return VerificaMembroInstancia(con(), empresa(), mes(), linha, inserindo);
}

// ---------------------------------------------------------------------------
// Associates
TfrmCadastraisAssociadosDet::TfrmCadastraisAssociadosDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmCadastraisAssociadosDet"));
    setWindowTitle(QStringLiteral("Associados"));
    resize(520, 280);
    // Which of the person and company combos is shown, and which fields are editable, follows the
    // selected type's key.
    cmbTipo = combo("cmbTipo", "tpaid", QStringLiteral("Tipo de Associado:"), {});
    cmbPessoa = combo("cmbPessoa", "PESID", QStringLiteral("Nome:"), {});
    cmbCompanhia = combo("cmbCompanhia", "rssid", QStringLiteral("Companhia:"), {});
    txtCPFCNPJ = texto("txtCPFCNPJ", "asscpfcnpj", QStringLiteral("CNPJ/CPF:"), 14);
    txtCodigo = texto("txtCodigo", "assCodZORPA", QStringLiteral("Código ZORPA:"), 50);
    cmbCategoria = combo("cmbCategoria", "catid", QStringLiteral("Categoria:"), {});
    // A user pick of type passes mostrando false, which clears the dependent fields of a row being
    // inserted.
    connect(cmbTipo, &QComboBox::activated, this, [this] { tipoEscolhido(false); });
    connect(cmbPessoa, &QComboBox::activated, this, [this] { nomeEscolhido(); });
    connect(cmbCompanhia, &QComboBox::activated, this, [this] { nomeEscolhido(); });
}

DescritorRegistro TfrmCadastraisAssociadosDet::descritor() const { return RegistroAssociados(); }

void TfrmCadastraisAssociadosDet::FormShow()
{
    preenche(cmbTipo, TiposAssociado(con()));
    preenche(cmbPessoa, PessoasMenosEmpresa(con(), empresa(), mes()));
    preenche(cmbCompanhia, CompanhiasRegistro(con()));
    preenche(cmbCategoria, CategoriasDaEmpresa(con(), empresa()));
    CarregaCampos();
    tipoEscolhido(true);
}

void TfrmCadastraisAssociadosDet::atualiza()
{
    CarregaCampos();
    tipoEscolhido(true);
}

void TfrmCadastraisAssociadosDet::tipoEscolhido(bool mostrando)
{
    const int tipo = cmbTipo->currentData().toInt();
    const bool ed = editando();
    // Dependent fields are cleared only when inserting and the user changed the type. An edited
    // row keeps its stored values.
    if (ed && inserindo() && !mostrando) {
        DataSource1()->setValue(QStringLiteral("asscpfcnpj"), QVariant());
        DataSource1()->setValue(QStringLiteral("assCodZORPA"), QVariant());
        DataSource1()->setValue(QStringLiteral("PESID"), QVariant());
        DataSource1()->setValue(QStringLiteral("rssid"), QVariant());
        CarregaCampos();
    }
    // Type key 2 shows the company combo and lets the document be typed. Any other key shows the
    // person combo and locks the document.
    const bool companhia = tipo == 2;
    cmbPessoa->setVisible(!companhia);
    cmbCompanhia->setVisible(companhia);
    cmbPessoa->setEnabled(ed && !companhia);
    cmbCompanhia->setEnabled(ed && companhia);
    txtCPFCNPJ->setReadOnly(!(ed && companhia));
    DefineCorControle(txtCPFCNPJ, ed && companhia);
    // The code can be typed only for type keys 1 and 4.
    const bool codigo = tipo == 1 || tipo == 4;
    txtCodigo->setReadOnly(!(ed && codigo));
    DefineCorControle(txtCodigo, ed && codigo);
}

void TfrmCadastraisAssociadosDet::nomeEscolhido()
{
    if (!editando())
        return;
    // For type 2 the code comes from CodigoCompanhia for the chosen company. For the other types
    // the chosen person's document is copied into asscpfcnpj.
    if (cmbTipo->currentData().toInt() == 2) {
        DataSource1()->setValue(QStringLiteral("assCodZORPA"), CodigoCompanhia(con(), cmbCompanhia->currentData()));
    } else {
        for (const ItemLista &p : PessoasMenosEmpresa(con(), empresa(), mes()))
            if (p.chave == cmbPessoa->currentData())
                DataSource1()->setValue(QStringLiteral("asscpfcnpj"), p.extra);
    }
    CarregaCampos();
}

void TfrmCadastraisAssociadosDet::completaLinha()
{
    db::Query *q = DataSource1();
    const int tipo = q->value(QStringLiteral("tpaid")).toInt();
    // Only the key of the matching kind survives, so the row never holds both a person and a
    // company. For type 2 the code is also recomputed from the company.
    if (tipo == 2) {
        q->setValue(QStringLiteral("PESID"), QVariant());
        q->setValue(QStringLiteral("assCodZORPA"), CodigoCompanhia(con(), q->value(QStringLiteral("rssid"))));
    } else {
        q->setValue(QStringLiteral("rssid"), QVariant());
        if (tipo != 1 && tipo != 4)
            q->setValue(QStringLiteral("assCodZORPA"), QVariant());
    }
}

ErroCampo TfrmCadastraisAssociadosDet::verifica(const QVariantMap &linha, bool) { return VerificaAssociado(linha); }

// ---------------------------------------------------------------------------
// Contacts
TfrmContatosDet::TfrmContatosDet(QWidget *parent)
    : TfrmRegistroDet(parent)
{
    setObjectName(QStringLiteral("frmContatosDet"));
    setWindowTitle(QStringLiteral("Cadastro de Contatos"));
    resize(480, 220);
    // These combos are not bound through VinculaCampo. FormShow fills them and sets their
    // selection by hand, and the post reads them directly.
    txtPessoa = new QComboBox(corpo);
    txtPessoa->setObjectName(QStringLiteral("txtPessoa"));
    linha(QStringLiteral("Pessoa:"), txtPessoa);
    txtCPF = somenteLeitura("txtCPF", QStringLiteral("CPF:"));
    txtTipoContato = new QComboBox(corpo);
    txtTipoContato->setObjectName(QStringLiteral("txtTipoContato"));
    linha(QStringLiteral("Tipo Contato:"), txtTipoContato);
    cmbUF = new QComboBox(corpo);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    linha(QStringLiteral("UF:"), cmbUF);
    connect(txtTipoContato, &QComboBox::activated, this, [this] { txtTipoContatoClick(); });
    connect(txtPessoa, &QComboBox::activated, this, [this] {
        txtCPF->setText(FormataCPFCNPJ(txtPessoa->currentData(Qt::UserRole + 1).toString()));
    });
}

// An empty descriptor. The post never reaches the base numbering because this class overrides the
// navigator's post handling.
DescritorRegistro TfrmContatosDet::descritor() const { return {}; }

void TfrmContatosDet::FormShow()
{
    db::Query *q = DataSource1();
    {
        QSignalBlocker b(txtPessoa);
        txtPessoa->clear();
        for (const ItemLista &i : PessoasDoCorpo(con(), empresa(), mes(), QStringLiteral("F"))) {
            txtPessoa->addItem(i.texto, i.chave);
            // Each item's UserRole+1 holds its extra value: the person's document here, and below
            // the type's flag that decides whether UF is required.
            txtPessoa->setItemData(txtPessoa->count() - 1, i.extra, Qt::UserRole + 1);
        }
        txtTipoContato->clear();
        for (const ItemLista &i : TiposContatoDoMes(con(), mes(), selecao().mercado())) {
            txtTipoContato->addItem(i.texto, i.chave);
            txtTipoContato->setItemData(txtTipoContato->count() - 1, i.extra, Qt::UserRole + 1);
        }
        preenche(cmbUF, ListaUFs(con(), mes()));
    }
    // For an existing row the old key of person, contact type and UF is kept, so GravaContato can
    // replace that row. The three combos are then pointed at its values.
    if (!inserindo() && q && q->recordCount() > 0) {
        m_chaveAntiga = QVariantList{q->value(QStringLiteral("pesID")), q->value(QStringLiteral("tpcID")),
                                     q->value(QStringLiteral("UfSigla"))};
        txtPessoa->setCurrentIndex(txtPessoa->findData(q->value(QStringLiteral("pesID"))));
        txtTipoContato->setCurrentIndex(txtTipoContato->findData(q->value(QStringLiteral("tpcID"))));
        cmbUF->setCurrentIndex(cmbUF->findData(q->value(QStringLiteral("UfSigla"))));
    } else {
        // On insert, person and contact type start unselected.
        txtPessoa->setCurrentIndex(-1);
        txtTipoContato->setCurrentIndex(-1);
    }
    txtCPF->setText(FormataCPFCNPJ(txtPessoa->currentData(Qt::UserRole + 1).toString()));
    for (QWidget *w : {static_cast<QWidget *>(txtPessoa), static_cast<QWidget *>(txtTipoContato)})
        w->setEnabled(editando());
    txtTipoContatoClick();
}

void TfrmContatosDet::txtTipoContatoClick()
{
    // UF is editable only when the type's extra value is "S" and the dialog is editing.
    const bool obrigatoria = txtTipoContato->currentData(Qt::UserRole + 1).toString() == QLatin1String("S");
    const bool ed = editando();
    cmbUF->setEnabled(ed && obrigatoria);
    DefineCorControle(cmbUF, ed && obrigatoria);
    if (!ed)
        return;
    // The UF passed to UfDoContato is the old row's UF only when UF is required and the row is not
    // new. Otherwise it is empty.
    const QString atual = m_chaveAntiga ? m_chaveAntiga->value(2).toString() : QString();
    const QString uf = UfDoContato(obrigatoria, obrigatoria ? (inserindo() ? QString() : atual) : QString());
    cmbUF->setCurrentIndex(cmbUF->findData(uf));
}

void TfrmContatosDet::DBNavigatorQor1BeforeAction(NavigateBtn button)
{
    if (button != NavigateBtn::nbPost) {
        // Buttons other than post go straight to the base class. The TfrmRegistroDet checks and
        // numbering are skipped on every path.
        TfrmNovoModelCadDetalhe::DBNavigatorQor1BeforeAction(button);
        return;
    }
    // Unselected combos become a null key or an empty UF. UfDoContato then adjusts the UF
    // according to whether the type requires one.
    Contato c{txtPessoa->currentIndex() >= 0 ? txtPessoa->currentData() : QVariant(),
              txtTipoContato->currentIndex() >= 0 ? txtTipoContato->currentData() : QVariant(),
              cmbUF->currentIndex() >= 0 ? cmbUF->currentData().toString() : QString()};
    const bool obrigatoria = txtTipoContato->currentData(Qt::UserRole + 1).toString() == QLatin1String("S");
    c.uf = UfDoContato(obrigatoria, c.uf);
    const ErroCampo e = VerificaContato(c);
    if (!e.ok()) {
        // A failed check shows information and not an error. The focus goes to the type combo when
        // the failing field is "tpcID", otherwise to the person combo.
        showInformation(e.mensagem);
        (e.campo == QLatin1String("tpcID") ? txtTipoContato : txtPessoa)->setFocus();
        throw EAbortNavegacao();
    }
    // antigo is set only for a row that existed when the dialog opened, and it carries that row's
    // old key.
    std::optional<Contato> antigo;
    if (m_chaveAntiga)
        antigo = Contato{m_chaveAntiga->value(0), m_chaveAntiga->value(1), m_chaveAntiga->value(2).toString()};
    try {
        // EQorError is shown and the post is aborted, which keeps the dialog open. Any other
        // exception passes on unchanged.
        GravaContato(con(), empresa(), mes(), c, antigo);
    } catch (const EQorError &err) {
        showError(err.message());
        throw EAbortNavegacao();
    }
    // The list is a join the page reads again; nothing is posted through it.
    Close();
    throw EAbortNavegacao();
}

} // namespace qor
