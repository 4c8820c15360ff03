#pragma once
// The windows of the movements by process (quadros 40 to 42, 57 to 59, 61 to
// 63 and 71 to 73): a plan is chosen through four boxes (process, plan kind,
// regime, indexer) and its one value row of the month is edited in fixed
// edits bound to the row. One class per movement; each opens one window per
// plan type and situation.
//
// The row of a plan is saved when the choice moves to another plan, on
// "Validar" and on closing; a row is stored only once something was typed
// for it. A change of company or month drops what was typed and reads the
// lists and the row again, so that no window keeps a plan of another company.
// A pick in the indexer box stays picked: only a change above it reloads
// that box.

#include "framework/ui/FormQOR.h"
#include "quadros/pension/BasePlanBen.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qor {

namespace db {
class Query;
}
class CascataPlanos;
class TZORPADBEdit;

class TfrmBasePlanBen : public TFormQORMDI {
    Q_OBJECT
public:
    TfrmBasePlanBen(previdencia::MovimentoProcesso movimento, QWidget *parent = nullptr);
    ~TfrmBasePlanBen() override;

    // Checks the plans of the family and opens (or raises) the window of the
    // type and situation; nothing for a type the movement does not serve.
    static TfrmBasePlanBen *Abre(previdencia::MovimentoProcesso movimento, int TipoPlano, const QString &Situacao,
                                 bool PlanosNovos);

    void DoChangeFilter() override;

    // The boxes of the group "Processo:" (see CascataPlanos).
    void cmbProcessosClick();
    void cmbPlanosClick();
    void cmbRegimesClick();
    void cmbIndexadorClick();
    void btnValidarClick();
    virtual void btnApagarClick() = 0;

    // The plan of the current choice, 0 when none matches.
    int CodigoPlano() const;
    const previdencia::QuadroProcesso &quadro() const { return m_quadro; }
    db::Query *valores() const { return m_valores; }
    // Ends the pending edit of the value row: posted when something was
    // typed, else dropped.
    void TerminaEdicao();

    CascataPlanos *grpProcesso = nullptr;
    QComboBox *cmbProcessos = nullptr;
    QComboBox *cmbPlanos = nullptr;
    QComboBox *cmbRegimes = nullptr;
    QComboBox *cmbIndexador = nullptr;
    QLabel *lblPlanos = nullptr;
    QLabel *lblRegimes = nullptr;
    QLabel *lblPlanoAtivo = nullptr;
    QLineEdit *txtPlanoAtivo = nullptr;
    QStackedWidget *pnlEntrada = nullptr;
    QLabel *pnlSemPlano = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnApagar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormClose(CloseAction &action) override;
    // The edit of a value column, bound to the row; `largura` in characters.
    TZORPADBEdit *edicao(const QString &coluna, int largura = 10);
    // The area the subclass lays its edits on.
    QWidget *areaEdicao() const { return m_area; }
    virtual void aplica(const previdencia::QuadroProcesso &q);
    // Reads the row of the resolved plan (a new row when it has none).
    void carregaLinha();
    // Empties the value columns of the row but those kept.
    void esvaziaLinha(const QStringList &mantidas = {});

private:
    previdencia::MovimentoProcesso m_movimento;
    previdencia::QuadroProcesso m_quadro;
    db::Query *m_valores = nullptr;
    QWidget *m_area = nullptr;
    QList<TZORPADBEdit *> m_edicoes;
    // The keys of the row on screen (its insert takes them).
    QString m_empresaLinha;
    QDate m_mesLinha;
    int m_planoLinha = 0;
};

class TfrmContribuicoes : public TfrmBasePlanBen {
    Q_OBJECT
public:
    explicit TfrmContribuicoes(QWidget *parent = nullptr);
    static QString ChaveInstancia();
    static TfrmBasePlanBen *Abre(bool PlanosNovos);
    static TfrmBasePlanBen *AbreBloqueados();
    static TfrmBasePlanBen *AbrePorTipo(int TipoPlano);
    void btnApagarClick() override;

    QLabel *lblValor = nullptr;
    QLabel *lblTempo = nullptr;

protected:
    void aplica(const previdencia::QuadroProcesso &q) override;
};

class TfrmBeneficiosPagos : public TfrmBasePlanBen {
    Q_OBJECT
public:
    explicit TfrmBeneficiosPagos(QWidget *parent = nullptr);
    static QString ChaveInstancia();
    static TfrmBasePlanBen *Abre(bool PlanosNovos);
    static TfrmBasePlanBen *AbreBloqueados();
    static TfrmBasePlanBen *AbrePorTipo(int TipoPlano);
    void btnApagarClick() override;
};

class TfrmResgatesPagos : public TfrmBasePlanBen {
    Q_OBJECT
public:
    explicit TfrmResgatesPagos(QWidget *parent = nullptr);
    static QString ChaveInstancia();
    static TfrmBasePlanBen *Abre(bool PlanosNovos);
    static TfrmBasePlanBen *AbreBloqueados();
    static TfrmBasePlanBen *AbrePorTipo(int TipoPlano);
    void btnApagarClick() override;

    QStackedWidget *bokResgates = nullptr; // tabPGBL, tabVGBL

protected:
    void aplica(const previdencia::QuadroProcesso &q) override;
};

} // namespace qor
