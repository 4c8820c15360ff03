#pragma once
// The backup window: writes a copy of the database file, or puts a copy back
// in place of it. One modal window with a page per operation and a page with
// the animation while the file is copied.

#include "framework/ui/FormQOR.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace qor::db {
class Connection;
}

namespace qor::meses {

// What a file dialog is asked for.
struct PedidoArquivo {
    bool salvar = false;     // save dialog (asks before overwriting) or open dialog
    QString titulo;
    QString nome;            // initial file name
};

// Shows the file dialog of the backup files; returns the chosen file, empty
// when cancelled. Replaceable, so that tests answer the dialog.
using EscolheArquivoFn = std::function<QString(QWidget *pai, const PedidoArquivo &pedido)>;
void DefineEscolheArquivo(EscolheArquivoFn fn);   // empty: the real dialog
QString EscolheArquivo(QWidget *pai, const PedidoArquivo &pedido);

inline constexpr const char *kFiltroBackup = "Backup do QOR (*.fbk);;Todos arquivos (*.*)";

class TfrmBackup : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget *parent = nullptr);

    // Opens the window on its page "Gera", modally.
    static void AbreGeracaoBackup();
    // Opens the window on its page "Recupera", modally; true after a
    // successful restore.
    static bool AbreRecuperacaoBackup();

    // Shows one of the pages "Gera", "Recupera", "Animacao".
    void MostraPagina(const QString &nome);
    QString paginaAtual() const;

    // Closes the other windows after the question; false when the user said
    // No.
    bool PreparaBase();

    bool animando() const { return m_animando; }
    void IniciaAnimacao(const QString &texto);
    void ParaAnimacao();

    // The main connection (from the process-wide selection unless set).
    void setConexao(db::Connection *c) { m_conexao = c; }

    QStackedWidget *pgcBackup = nullptr;
    QWidget *Gera = nullptr;
    QWidget *Recupera = nullptr;
    QWidget *Animacao = nullptr;
    QLineEdit *edtArquivoGera = nullptr;
    QToolButton *btnDiretorioGera = nullptr;
    QPushButton *btnGerarBackup = nullptr;
    QPushButton *btnSairGera = nullptr;
    QLineEdit *edtArquivoRecupera = nullptr;
    QToolButton *btnDiretorioRecupera = nullptr;
    QPushButton *btnRecuperarBackup = nullptr;
    QPushButton *btnSairRecupera = nullptr;
    QLabel *lblAnimacao = nullptr;
    QProgressBar *aniCopia = nullptr;

public slots:
    void btnDiretorioGeraClick();
    void btnDiretorioRecuperaClick();
    void btnGerarBackupClick();
    void btnRecuperarBackupClick();
    void btnSairClick();

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    CloseAction defaultCloseAction() const override { return CloseAction::Free; }

private:
    db::Connection &conexao();
    void fecha(int resultado);

    db::Connection *m_conexao = nullptr;
    bool m_animando = false;
    bool m_fechado = false;
};

} // namespace qor::meses
