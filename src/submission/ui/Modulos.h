#pragma once
// The reload of a month already sent ("Tipo de Transmissão"): a total reload,
// or a partial one restricted to chosen modules, transmitted directly (after
// the term of responsibility) or written to a removable drive.

#include "framework/ui/FormQOR.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QCheckBox;
class QPushButton;
class QTableWidget;

namespace qor::envio {

class TfrmModulos : public TFormQOR {
    Q_OBJECT
public:
    enum class Canal { Transmissao, Disco };

    explicit TfrmModulos(Canal canal, QWidget *parent = nullptr);

    // Created, shown modally and freed by its menu items.
    static void Abre(Canal canal);

    // What "Transmitir" starts once the choice is made; the program's own
    // (term, trace and direct transmission; or the disk window) unless a test
    // gives its own.
    void setInicioEnvio(std::function<void(Canal)> inicio) { m_inicio = std::move(inicio); }

    void EscolheTipo(int indice);      // 0 total, 1 partial
    void MostraQuadros(int linha);     // the quadros of the available module in that row
    void IncluiModulo();               // the current available module moves to the chosen list
    void RetiraModulo();               // the current chosen module goes back to its place
    void Transmite();

    QComboBox *cboTTransmissao;
    QListWidget *DGModulos;
    QListWidget *lbModulosSel;
    QTableWidget *dGridQuadros;
    QPushButton *btnSel, *btnNSel, *btnTransmitir, *btnSair;
    QLabel *Label5;

protected:
    void FormShow() override;

private:
    void estadoInicial();
    void habilitaListas(bool sim);

    Canal m_canal;
    QStringList m_mestre;              // every item offered, in its order
    std::function<void(Canal)> m_inicio;
};

// The term of responsibility, accepted before a reload is transmitted.
class TfrmTermoResponsabilidade : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmTermoResponsabilidade(QWidget *parent = nullptr);

    // Shows the term of the selected company and month; true when the user
    // agreed and chose "Continuar".
    static bool Aceito();

    void Preenche(const QString &nomeEmpresa, const QString &empresa, const QDate &mes);

    QPlainTextEdit *mmTermo;
    QCheckBox *chkConcorda;
    QPushButton *btnContinuar, *btnCancelar;
};

} // namespace qor::envio
