/*
 * Declares the per-plan window engine and its class tree. Each of the four movement classes fixes
 * the movement in the engine's constructor and offers an Abre that only forwards to the engine's
 * opener. Each of the five family leaves adds no code of its own, only a distinct type. The opener
 * picks the leaf by the quadro's suffix and shows it through ShowOrCreateForm, so one family's
 * window for a movement is reused while another family gets a window of its own. The buttons and
 * grids are public members that the engine's methods create, wire and enable.
 */
#pragma once
// Quadros 102 to 117: contributions, benefits, redemptions and technical
// provisions per plan, for five product families. One window engine
// (TfrmPorPlano) with a plan box and the field-row grids of the quadro window
// engine (values and quantities, or values alone for the provisions); four
// classes by movement and one subclass per family, so that each family has
// its own window. The grids are saved together before another plan is
// loaded, on "Validar", after a change of company or month and on closing.

#include "framework/ui/FormQOR.h"
#include "quadros/pension/QuadrosPlano.h"

class QComboBox;
class QPushButton;
class QStackedWidget;

namespace qor {

class PainelQuadroCampos;

// The engine holds a plan box, a stacked widget showing either a notice or the grids, and the
// save, load and validate buttons. The quadro it serves comes from the opener.
class TfrmPorPlano : public TFormQORMDI {
    Q_OBJECT
public:
    // Takes the pending open request only if it is for the same movement. The movement classes
    // call this constructor; it is not called with a quadro directly.
    TfrmPorPlano(previdencia::MovimentoPlano movimento, QWidget *parent = nullptr);

    // Opens the family's window of the movement (nothing for a type and
    // situation no window serves).
    static TfrmPorPlano *Abre(previdencia::MovimentoPlano movimento, int TipoPlano, const QString &Situacao, bool PlanosNovos);

    // Saves the grids, refills the plan box for the new company, switches the page and reloads.
    void DoChangeFilter() override;
    // Loads every grid for the company, the month and the current plan, then disables undo.
    void CarregaGrades();
    // Saves all grids in one call.
    void GravaGrades();
    // Saves, then loads, in that order.
    void cmbPlanoClick();
    void btnApagaPrevidClick();
    void btnDesfazClick();
    void btnValidarPrevClick();

    const previdencia::QuadroPorPlano &quadro() const { return m_quadro; }

    QComboBox *cmbPlano = nullptr;
    QStackedWidget *bokNatureza = nullptr;
    QList<PainelQuadroCampos *> grades; // grpPrevValor (, grpPrevQtd)
    QPushButton *btnApagaPrevid = nullptr;
    // Null for provisions windows, which have no undo button, so every use checks it first.
    QPushButton *btnDesfaz = nullptr;
    QPushButton *btnValidarPrev = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;

private:
    // Sets the title, base quadro and validation list. Abre also calls it on a window that already
    // existed.
    void aplica(const previdencia::QuadroPorPlano &q);
    previdencia::MovimentoPlano m_movimento;
    // The quadro the window serves, replaced each time Abre shows this window.
    previdencia::QuadroPorPlano m_quadro;
};

// Contribution windows: the movement is fixed here, and Abre only supplies it.
class TfrmContribuicoesSuper : public TfrmPorPlano {
    Q_OBJECT
public:
    explicit TfrmContribuicoesSuper(QWidget *parent = nullptr) : TfrmPorPlano(previdencia::MovimentoPlano::Contribuicoes, parent) {}
    static TfrmPorPlano *Abre(int TipoPlano, const QString &Situacao, bool PlanosNovos)
    {
        return TfrmPorPlano::Abre(previdencia::MovimentoPlano::Contribuicoes, TipoPlano, Situacao, PlanosNovos);
    }
};
// A family leaf exists only as a separate type, so that ShowOrCreateForm keeps one window per
// family.
class TfrmContribuicoesSuperPN : public TfrmContribuicoesSuper {
    Q_OBJECT
public:
    explicit TfrmContribuicoesSuperPN(QWidget *parent = nullptr) : TfrmContribuicoesSuper(parent) {}
};
class TfrmContribuicoesSuperPB : public TfrmContribuicoesSuper {
    Q_OBJECT
public:
    explicit TfrmContribuicoesSuperPB(QWidget *parent = nullptr) : TfrmContribuicoesSuper(parent) {}
};
class TfrmContribuicoesSuperVI : public TfrmContribuicoesSuper {
    Q_OBJECT
public:
    explicit TfrmContribuicoesSuperVI(QWidget *parent = nullptr) : TfrmContribuicoesSuper(parent) {}
};
class TfrmContribuicoesSuperPGBL : public TfrmContribuicoesSuper {
    Q_OBJECT
public:
    explicit TfrmContribuicoesSuperPGBL(QWidget *parent = nullptr) : TfrmContribuicoesSuper(parent) {}
};
class TfrmContribuicoesSuperVGBL : public TfrmContribuicoesSuper {
    Q_OBJECT
public:
    explicit TfrmContribuicoesSuperVGBL(QWidget *parent = nullptr) : TfrmContribuicoesSuper(parent) {}
};

// Benefit windows: the movement is fixed here, and Abre only supplies it.
class TfrmBeneficiosPagosSuper : public TfrmPorPlano {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagosSuper(QWidget *parent = nullptr) : TfrmPorPlano(previdencia::MovimentoPlano::Beneficios, parent) {}
    static TfrmPorPlano *Abre(int TipoPlano, const QString &Situacao, bool PlanosNovos)
    {
        return TfrmPorPlano::Abre(previdencia::MovimentoPlano::Beneficios, TipoPlano, Situacao, PlanosNovos);
    }
};
// Family leaf; its own type gives it its own window.
class TfrmBeneficiosPagosSuperPN : public TfrmBeneficiosPagosSuper {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagosSuperPN(QWidget *parent = nullptr) : TfrmBeneficiosPagosSuper(parent) {}
};
class TfrmBeneficiosPagosSuperPB : public TfrmBeneficiosPagosSuper {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagosSuperPB(QWidget *parent = nullptr) : TfrmBeneficiosPagosSuper(parent) {}
};
class TfrmBeneficiosPagosSuperVI : public TfrmBeneficiosPagosSuper {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagosSuperVI(QWidget *parent = nullptr) : TfrmBeneficiosPagosSuper(parent) {}
};
class TfrmBeneficiosPagosSuperPGBL : public TfrmBeneficiosPagosSuper {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagosSuperPGBL(QWidget *parent = nullptr) : TfrmBeneficiosPagosSuper(parent) {}
};
class TfrmBeneficiosPagosSuperVGBL : public TfrmBeneficiosPagosSuper {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagosSuperVGBL(QWidget *parent = nullptr) : TfrmBeneficiosPagosSuper(parent) {}
};

// Redemption windows: the movement is fixed here, and Abre only supplies it.
class TFrmResgatesPagosSuper : public TfrmPorPlano {
    Q_OBJECT
public:
    explicit TFrmResgatesPagosSuper(QWidget *parent = nullptr) : TfrmPorPlano(previdencia::MovimentoPlano::Resgates, parent) {}
    static TfrmPorPlano *Abre(int TipoPlano, const QString &Situacao, bool PlanosNovos)
    {
        return TfrmPorPlano::Abre(previdencia::MovimentoPlano::Resgates, TipoPlano, Situacao, PlanosNovos);
    }
};
// Family leaf; its own type gives it its own window.
class TfrmResgatesPagosSuperPN : public TFrmResgatesPagosSuper {
    Q_OBJECT
public:
    explicit TfrmResgatesPagosSuperPN(QWidget *parent = nullptr) : TFrmResgatesPagosSuper(parent) {}
};
class TfrmResgatesPagosSuperPB : public TFrmResgatesPagosSuper {
    Q_OBJECT
public:
    explicit TfrmResgatesPagosSuperPB(QWidget *parent = nullptr) : TFrmResgatesPagosSuper(parent) {}
};
class TfrmResgatesPagosSuperVI : public TFrmResgatesPagosSuper {
    Q_OBJECT
public:
    explicit TfrmResgatesPagosSuperVI(QWidget *parent = nullptr) : TFrmResgatesPagosSuper(parent) {}
};
class TfrmResgatesPagosSuperPGBL : public TFrmResgatesPagosSuper {
    Q_OBJECT
public:
    explicit TfrmResgatesPagosSuperPGBL(QWidget *parent = nullptr) : TFrmResgatesPagosSuper(parent) {}
};
class TfrmResgatesPagosSuperVGBL : public TFrmResgatesPagosSuper {
    Q_OBJECT
public:
    explicit TfrmResgatesPagosSuperVGBL(QWidget *parent = nullptr) : TFrmResgatesPagosSuper(parent) {}
};

// Provisions windows, with the values grid only and no undo button. Abre supplies the movement.
class TFrmProvisoesMat : public TfrmPorPlano {
    Q_OBJECT
public:
    explicit TFrmProvisoesMat(QWidget *parent = nullptr) : TfrmPorPlano(previdencia::MovimentoPlano::Provisoes, parent) {}
    static TfrmPorPlano *Abre(int TipoPlano, const QString &Situacao, bool PlanosNovos)
    {
        return TfrmPorPlano::Abre(previdencia::MovimentoPlano::Provisoes, TipoPlano, Situacao, PlanosNovos);
    }
};
// Family leaf; its own type gives it its own window.
class TfrmProvisoesMatPN : public TFrmProvisoesMat {
    Q_OBJECT
public:
    explicit TfrmProvisoesMatPN(QWidget *parent = nullptr) : TFrmProvisoesMat(parent) {}
};
class TfrmProvisoesMatPB : public TFrmProvisoesMat {
    Q_OBJECT
public:
    explicit TfrmProvisoesMatPB(QWidget *parent = nullptr) : TFrmProvisoesMat(parent) {}
};
class TfrmProvisoesMatVI : public TFrmProvisoesMat {
    Q_OBJECT
public:
    explicit TfrmProvisoesMatVI(QWidget *parent = nullptr) : TFrmProvisoesMat(parent) {}
};
class TfrmProvisoesMatPGBL : public TFrmProvisoesMat {
    Q_OBJECT
public:
    explicit TfrmProvisoesMatPGBL(QWidget *parent = nullptr) : TFrmProvisoesMat(parent) {}
};
class TfrmProvisoesMatVGBL : public TFrmProvisoesMat {
    Q_OBJECT
public:
    explicit TfrmProvisoesMatVGBL(QWidget *parent = nullptr) : TFrmProvisoesMat(parent) {}
};

} // namespace qor
