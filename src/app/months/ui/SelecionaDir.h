#pragma once
// "Selecionar diretório na rede": points the program at the folder that holds
// the shared database, switches the main connection to it and remembers the
// folder for the next start.
#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace qor::meses {

inline constexpr const char *kMsgBaseNaoEncontradaDir =
    "O banco de dados não pode ser encontrado no diretório especificado.";
inline constexpr const char *kMsgErroConexaoDir =
    "Erro ao conectar com o banco de dados no diretório especificado.\r\r";

class TfrmSelecionaDir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelecionaDir(QWidget *parent = nullptr);

    // Kept from the caller; the dialog behaves the same in every mode.
    int Modo = 0;

    // The folder accepted by "&Selecionar", always ending with "/"; empty
    // while none was accepted.
    QString diretorio() const { return m_diretorio; }

    // "&Selecionar": checks the folder, switches the main connection and the
    // stored PathBase. False when the dialog stays open (no database there).
    bool btnSelecionarClick();
    // "&Buscar...": the folder browser.
    void btnBuscarClick();

    // The folder browser (replaceable for tests): the folder chosen, or
    // empty text when cancelled.
    using EscolhaPastaFn = std::function<QString(QWidget *parent, const QString &inicial)>;
    static void DefineEscolhaPasta(EscolhaPastaFn fn);   // empty: the system's dialog

    // The typed folder with exactly one trailing "/" (a trailing "\" counts
    // as separator too).
    static QString NormalizaPasta(const QString &texto);

    QLineEdit *txtDiretorio = nullptr;
    QPushButton *btnBuscar = nullptr;
    QPushButton *btnSelecionar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Fills the edit with the folder of the main connection's database.
    void PreencheAtual();

    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_diretorio;
};

// Shows the dialog modally; the folder chosen when it closed with OK, else
// empty text.
QString SelecionaDiretorioRede(int modo = 0, QWidget *parent = nullptr);

} // namespace qor::meses
