#pragma once
// The detail of one finding with operands: for each operand the fields the
// rule reads, with their quadro and their value for the failing row.

#include "framework/ui/FormQOR.h"
#include "validation/validaregras.h"

#include <QDate>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace qor {
class TZorpaStringGridEx;
}

namespace qor::validation {

class TfrmValidacaoDetalhe : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmValidacaoDetalhe(QWidget *parent = nullptr);

    // Open the window for an error (or a warning) with operands of the
    // company and month given, show it modally and free it afterwards.
    static void MostraErro(const TInfoRegra &entrada, const QString &empresa, const QDate &mes);
    static void MostraAlerta(const TInfoRegraW &entrada, const QString &empresa, const QDate &mes);

    // Fills the window from the entry (the value queries may raise).
    void Preenche(const TInfoRegra &entrada, const QString &empresa, const QDate &mes);

    struct Lado {
        QGroupBox *grupo = nullptr;
        QPlainTextEdit *memo = nullptr;
        QLineEdit *valor = nullptr;
        QStackedWidget *paginas = nullptr;
        QWidget *pagPrincipal = nullptr, *pagLabels = nullptr, *pagVazia = nullptr;
        TZorpaStringGridEx *grade = nullptr;
        QLabel *lblQuadro = nullptr, *lblNomeQuadro = nullptr, *lblNomeCampo = nullptr, *lblValor = nullptr;
    };
    Lado Esquerdo, Direito;
    QLabel *lblRegra = nullptr;
    QLabel *lblOperador = nullptr;
    QPushButton *btnSair = nullptr;

private:
    void montaLado(Lado &lado, const QString &nome, const QString &titulo);
    // Returns the number of fields found for the side.
    int preencheLado(Lado &lado, int posicao, const TInfoRegra &entrada);

    // The standard parameters of the company and month shown.
    TParametros m_parametros;
};

} // namespace qor::validation
