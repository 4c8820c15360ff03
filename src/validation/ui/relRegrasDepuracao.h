#pragma once
// The trace report of the rules: the value rules in force in the month, each
// with its texts and expressions and one line per field it uses; and its
// filter dialog (one rule number, or every rule in force). Previewed.

#include "framework/RelatBase.h"
#include "framework/ui/FormQOR.h"
#include "platform/report/DataSource.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qor::validation {

class TfrmrelRegrasDepuracao : public TfrmRelat {
    Q_OBJECT
public:
    explicit TfrmrelRegrasDepuracao(db::Connection *conexao = nullptr);
    // Rules numbered nreg1..nreg2 for the company and month.
    void Prepara(const QString &empresa, const QDate &mes, int nreg1, int nreg2);

    report::MemoryDataSource Linhas;
    report::Band *qrbGrupo = nullptr;
    report::Band *qrbRegra = nullptr;
    report::Band *qrbDetalhe = nullptr;
    report::Label *lblMes = nullptr;
};

// Previews the report for the selected company, the month and the rule
// number (0 for every rule in force).
void ImprimeDepuracao(const QDate &mes, int regra = 0);

class TfrmrelRegrasDepuracaoFiltro : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmrelRegrasDepuracaoFiltro(QWidget *parent = nullptr);
    void setNumero(int regra);

    QLineEdit *edtNumero = nullptr;
    QCheckBox *chkTodas = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnSair = nullptr;

    void Imprimir();
};

} // namespace qor::validation
