#pragma once
// Mathematical provisions by process (quadros 43, 60, 64, 74) and by process
// and fund (64A, 74A): the plan (and fund) chosen in the group "Processo:",
// a value and a number per provision field in a field-row grid. What was
// typed is saved under the plan, fund, company and month it was typed for
// before the choice moves, on "Validar", on closing and before a change of
// company or month; without a plan the grid is read only.

#include "framework/ui/FormQOR.h"
#include "quadros/pension/ProvMat.h"

class QPushButton;

namespace qor {

class CascataPlanos;
class PainelQuadroCampos;

class TfrmProvMatBase : public TFormQORMDI {
    Q_OBJECT
public:
    TfrmProvMatBase(bool porFundo, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    void CarregaGrade();
    void GravaGrade();
    void btnApagarClick();
    void btnValidarClick();

    const previdencia::QuadroProvMat &quadro() const { return m_quadro; }

    CascataPlanos *grpProcesso = nullptr;
    PainelQuadroCampos *grpProv = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnApagar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    void aplica(const previdencia::QuadroProvMat &q);

private:
    previdencia::QuadroProvMat m_quadro;
};

class TfrmProvMat : public TfrmProvMatBase {
    Q_OBJECT
public:
    explicit TfrmProvMat(QWidget *parent = nullptr);
    static QString ChaveInstancia();
    static TfrmProvMat *Abre(bool PlanosNovos);
    static TfrmProvMat *AbreBloqueados();
    static TfrmProvMat *AbrePorTipo(int TipoPlano);
};

class TfrmProvMatFundo : public TfrmProvMatBase {
    Q_OBJECT
public:
    explicit TfrmProvMatFundo(QWidget *parent = nullptr);
    static QString ChaveInstancia();
    static TfrmProvMatFundo *Abre(int TipoPlano);
};

} // namespace qor
