/*
 * Writes the generated file to a removable drive or a chosen folder, without transmitting it. A
 * stacked widget holds two pages: page 0 picks the destination and page 1 shows validation and
 * generation progress. Gera validates the month, builds the parameters from the selection and from
 * Envio(), and passes GeraArquivo a progress object bound to the bar, the label and the cancel
 * flag. A guard object restores page 0 and the flags on every exit from Gera. FormClose refuses to
 * close while a run is active and frees the window otherwise.
 */
#include "submission/ui/GeraDisco.h"

#include "framework/Global.h"
#include "framework/Trace.h"
#include "framework/ui/GlobalUi.h"
#include "submission/EstadoEnvio.h"
#include "submission/Unidades.h"
#include "submission/ui/ContextoEnvio.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor::envio {

TfrmGeraDisco::TfrmGeraDisco(QWidget *parent) : TFormQOR(parent)
{
    setObjectName(QStringLiteral("frmGeraDisco"));
    setWindowTitle(QStringLiteral("Gera Disquete"));
    setPosicionarCentro(true);
    resize(440, 154);

    auto *raiz = new QVBoxLayout(this);
    ntbGeraDisco = new QStackedWidget(this);
    ntbGeraDisco->setObjectName(QStringLiteral("ntbGeraDisco"));
    raiz->addWidget(ntbGeraDisco);

    // Page 0: picking the destination and starting the run.
    auto *botoes = new QWidget(ntbGeraDisco);
    botoes->setObjectName(QStringLiteral("Botoes"));
    auto *lb = new QVBoxLayout(botoes);
    auto *linha = new QHBoxLayout;
    auto *lbl = new QLabel(QStringLiteral("Unidade de destino:"), botoes);
    cboUnidade = new QComboBox(botoes);
    cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
    cboUnidade->setMinimumWidth(240);
    btnPasta = new QPushButton(QStringLiteral("&Pasta..."), botoes);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnPasta->setToolTip(QStringLiteral("Escolhe a pasta onde o arquivo será gravado"));
    linha->addWidget(lbl);
    linha->addWidget(cboUnidade, 1);
    linha->addWidget(btnPasta);
    lb->addLayout(linha);
    auto *acoes = new QHBoxLayout;
    acoes->addStretch();
    btnGera = new QPushButton(QStringLiteral("&Gera"), botoes);
    btnGera->setObjectName(QStringLiteral("btnGera"));
    btnGera->setDefault(true);
    btnSair = new QPushButton(QStringLiteral("Sai&r"), botoes);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    acoes->addWidget(btnGera);
    acoes->addWidget(btnSair);
    lb->addStretch();
    lb->addLayout(acoes);
    ntbGeraDisco->addWidget(botoes);

    // Page 1: shown only while Gera runs.
    auto *animacao = new QWidget(ntbGeraDisco);
    animacao->setObjectName(QStringLiteral("Animacao"));
    auto *la = new QVBoxLayout(animacao);
    lblInfo = new QLabel(animacao);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    barGeracao = new QProgressBar(animacao);
    barGeracao->setObjectName(QStringLiteral("barGeracao"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), animacao);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    la->addWidget(lblInfo);
    la->addWidget(barGeracao);
    auto *lc = new QHBoxLayout;
    lc->addStretch();
    lc->addWidget(btnCancelar);
    la->addStretch();
    la->addLayout(lc);
    ntbGeraDisco->addWidget(animacao);

    // Removable drives are listed once, at construction. A folder picked later is added to the
    // same list.
    CarregaUnidades(UnidadesRemoviveis());

    connect(btnPasta, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta de destino do arquivo"));
        if (!p.isEmpty()) {
            const QString nativa = QDir::toNativeSeparators(p);
            // A folder is added only once, and choosing one enables Gera even when no removable
            // drive was found.
            if (cboUnidade->findText(nativa) < 0)
                cboUnidade->addItem(nativa);
            cboUnidade->setCurrentText(nativa);
            btnGera->setEnabled(true);
        }
    });
    connect(btnGera, &QPushButton::clicked, this, [this] { Gera(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });
    // Cancel only sets the flag. GeraArquivo sees it through the pointer given to ProgressoPara,
    // and a cancelled run reaches Gera as GeracaoCancelada.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { m_cancelado = true; });
}

void TfrmGeraDisco::CarregaUnidades(const QStringList &unidades)
{
    cboUnidade->clear();
    cboUnidade->addItems(unidades);
    // With no drives, nothing is selected and Gera stays disabled until a folder is chosen.
    cboUnidade->setCurrentIndex(unidades.isEmpty() ? -1 : 0);
    btnGera->setEnabled(!unidades.isEmpty());
    if (unidades.isEmpty())
        cboUnidade->setPlaceholderText(QStringLiteral("nenhuma unidade removível: escolha uma pasta"));
}

void TfrmGeraDisco::abre(int modo)
{
    TfrmGeraDisco *f = ShowOrCreateForm<TfrmGeraDisco>();
    if (!f)
        return;
    f->setModo(modo);
    // There is no Release here, because FormClose sets Free when the window closes.
    f->ShowModal();
}

void TfrmGeraDisco::AbreMensal() { abre(1); }
void TfrmGeraDisco::AbreAdministradores() { abre(2); }

bool TfrmGeraDisco::Gera()
{
    // The combo's text is used as typed, so an item or a folder both work. Blank text stops the
    // run before any state changes.
    const QString destino = cboUnidade->currentText().trimmed();
    if (destino.isEmpty()) {
        showWarning(QStringLiteral("Escolha a unidade ou a pasta em que o arquivo será gravado."));
        return false;
    }
    m_arquivo.clear();
    m_cancelado = false;
    m_trabalhando = true;
    // The destructor runs on every return and on exceptions. It clears m_trabalhando, goes back to
    // page 0 and turns off the wait state, so the window never stays stuck on the progress page.
    struct Fim {
        TfrmGeraDisco *f;
        ~Fim()
        {
            f->m_trabalhando = false;
            f->ntbGeraDisco->setCurrentIndex(0);
            AtivaEspera(false);
        }
    } fim{this};
    ntbGeraDisco->setCurrentIndex(1);
    barGeracao->setValue(0);
    lblInfo->setText(QStringLiteral("Processando as validações"));
    // Cancel stays disabled during validation and is enabled only once generation starts.
    btnCancelar->setEnabled(false);
    // Every generation validates the month again; an earlier verdict may be
    // about other data.
    if (!ValidaParaEnvio(false))
        return false;
    TraceLine(QStringLiteral("GD;ApresentaFormGeraDisco;F"));

    btnCancelar->setEnabled(true);
    ParametrosGeracao p = ParametrosDaSelecao();
    p.tipo = m_modo;
    p.paraTransmissao = false;
    // The native path shown in the combo is converted back to '/' separators for the generator.
    p.pastaDestino = QDir::fromNativeSeparators(destino);
    // The recharge mode, file type and selected modules come from the shared submission state, not
    // from this window.
    p.modoModulos = Envio().TipoRecarga;
    p.tipoArquivoEnvio = Envio().TipoArquivoEnvio;
    p.modulosSelecionados = Envio().ModulosSelecionados;
    try {
        const ResultadoGeracao r = TdmGeraArquivo::GeraArquivo(p, ProgressoPara(barGeracao, lblInfo, &m_cancelado));
        if (!r.erro.isEmpty()) {
            showError(r.erro);
            return false;
        }
        // m_arquivo is set only by a successful run. Every failure leaves it empty.
        m_arquivo = r.arquivo;
    } catch (const GeracaoCancelada &) {
        showInformation(QStringLiteral("Geração cancelada. Nenhum arquivo foi gravado."));
        return false;
    } catch (const std::exception &e) {
        showError(TextoErro(e));
        return false;
    }
    showInformation(QStringLiteral("Geração terminada com sucesso"));
    return true;
}

void TfrmGeraDisco::FormClose(CloseAction &action)
{
    if (m_trabalhando)
        throw EQorError(QStringLiteral("Aguarde o fim da geração do arquivo."));
    // Free destroys the instance, so the next abre builds a new window and lists the drives again.
    action = CloseAction::Free;
}

} // namespace qor::envio
