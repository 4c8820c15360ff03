#pragma once
// Release notes: the list "Atualizações das Publicações " and the note viewer
// "Atualizações" with the start-up switch "Ativar na próxima Inicialização".

#include "app/MenuModelComandos.h"
#include "framework/ui/FormQOR.h"

#include <QDate>
#include <QList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qor {

using NotaAtualizacao = menu::NotaAtualizacao;

// The notes, newest first (the list's rows) and the current one.
QList<NotaAtualizacao> &NotasAtualizacao();
int &NotaAtual();
// Re-reads the notes from the main connection.
void RecarregaNotasAtualizacao();

class TfrmAtualizacoes : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmAtualizacoes(QWidget *parent = nullptr);
    ~TfrmAtualizacoes() override;

    static TfrmAtualizacoes *instancia();
    // Shows the current note.
    void MostraNota();

    QLabel *lblBase = nullptr;
    QLabel *lblCompilacao = nullptr;
    QLabel *lblData = nullptr;
    QPlainTextEdit *memTexto = nullptr;
    QCheckBox *chkAtivar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;

private:
    bool m_mostraOriginal = false;
    int m_maior = 0;
};

class TfrmSelAtualizacao : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmSelAtualizacao(QWidget *parent = nullptr);
    ~TfrmSelAtualizacao() override;

    // The Help command: brings an open list to the front, or loads the notes
    // and shows the list (or says there are none).
    static void Abre();
    static TfrmSelAtualizacao *instancia();

    void Preenche();
    void AbreNota(int row);

    QTableWidget *grdAtualizacoes = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override { action = CloseAction::Free; }
};

// Start-up: when CONSTS asks for it and there are notes, the newest one is
// shown maximised. True when the viewer opened.
bool MostraAtualizacoesInicio();

} // namespace qor
