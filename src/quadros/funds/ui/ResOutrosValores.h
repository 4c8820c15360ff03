#pragma once
// Quadros 75A to 75D: the field-row grid of the results and other values of
// the fund chosen above it ("CNPJ do FIE :") and, in 75B and 75D, of the fund
// of quotas paired with it ("CNPJ do FIFE :"). What was typed is saved before
// another fund, company or month is shown and on closing. "Apagar" asks, then
// deletes the fund's values of the quadro at once. 75A and 75B serve every
// plan type: opened for another type, the window saves and shows that type's
// values.

#include "components/ui/PainelQuadroCampos.h"
#include "quadros/funds/ResOutrosValores.h"

class QComboBox;
class QLabel;

namespace qor {

class TFrmResOutrosValoresBase : public TfrmQuadroCampos {
    Q_OBJECT
public:
    TFrmResOutrosValoresBase(fundos::MembroResOutros membro, int tpCodigo, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    void btnApagaClick() override;
    // The user picked a fund (or a fund of quotas).
    void cmbCGCClick();
    void cmbCnpjFiqeClick();
    // Opened again for a plan type: save, then show that type's funds and values.
    void defineTipo(int tpCodigo);

    int tpCodigo() const { return m_tp; }
    QString fundo() const;
    QString par() const;

    QComboBox *cmbCGC = nullptr;
    QComboBox *cmbCnpjFiqe = nullptr;

protected:
    QVariantList extrasAtuais() const override;
    // EQorError when the member has no fund for the company and month.
    static void VerificaAbertura(fundos::MembroResOutros membro, int tpCodigo);
    // The plan type a window being created takes.
    static int s_tipoAbertura;

private:
    void carregaFundos();
    void carregaPares();
    void mostraFundo();

    fundos::MembroResOutros m_membro;
    int m_tp;
};

class TFrmResOutrosValores : public TFrmResOutrosValoresBase {
    Q_OBJECT
public:
    explicit TFrmResOutrosValores(QWidget *parent = nullptr);
    static TFrmResOutrosValores *Abre(int tpCodigo);
};

class TFrmResOutrosValoresFIFE : public TFrmResOutrosValoresBase {
    Q_OBJECT
public:
    explicit TFrmResOutrosValoresFIFE(QWidget *parent = nullptr);
    static TFrmResOutrosValoresFIFE *Abre(int tpCodigo);
};

class TFrmResOutrosValoresFIE : public TFrmResOutrosValoresBase {
    Q_OBJECT
public:
    explicit TFrmResOutrosValoresFIE(QWidget *parent = nullptr);
    static TFrmResOutrosValoresFIE *Abre();
};

class TFrmResOutrosValoresFIF : public TFrmResOutrosValoresBase {
    Q_OBJECT
public:
    explicit TFrmResOutrosValoresFIF(QWidget *parent = nullptr);
    static TFrmResOutrosValoresFIF *Abre();
};

} // namespace qor
