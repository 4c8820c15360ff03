#pragma once
// "Quadro 68 - Mapas por vigência": a group, a line and a map field chosen on
// the left, the amounts of their row by term band on the right with the
// band totals and the totals of the two columns. What was typed is saved
// under the keys it was shown for before another group, line or field is
// shown, on "Validar", before a change of company or month, and on closing.
//
// TfrmMapasVigencia: the four-band layout (quadro id 211);
// TFrmMapasVigencia2003: the eight-band layout (quadro id 241).

#include "framework/ui/FormQOR.h"
#include "quadros/accounting/MapasVigencia.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qor {

class TZORPAFloatEdit;

class TfrmMapasVigenciaBase : public TFormQORMDI {
    Q_OBJECT
public:
    void DoChangeFilter() override;

    void AbreMapa();
    void GravaMapa();
    void outCamposClick();
    void cmbGruposClick();
    void cmbRamosClick();
    void btnValidarClick();

    const contabil::LayoutMapasVigencia &layout() const { return m_layout; }
    // The value edits of a band (coluna 0: issued in the month, 1: before,
    // 2: the band total).
    TZORPAFloatEdit *edit(int faixa, int coluna) const;

    QComboBox *cmbGrupos = nullptr;
    QComboBox *cmbRamos = nullptr;
    QListWidget *outCampos = nullptr;
    QWidget *pnlDados = nullptr;
    TZORPAFloatEdit *txtMesTotal = nullptr;
    TZORPAFloatEdit *txtAnteriorTotal = nullptr;
    TZORPAFloatEdit *txtTotal = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    // `mantemRamo`: after a change of company or month the line chosen
    // before stays chosen when the new list has it.
    TfrmMapasVigenciaBase(const contabil::LayoutMapasVigencia &layout, bool mantemRamo, QWidget *parent);
    void FormClose(CloseAction &action) override;

private:
    contabil::ChaveMapaVigencia chaveAtual() const;
    void carregaRamos(const QString &preferido);
    void mostraTotais();
    void volta();

    const contabil::LayoutMapasVigencia &m_layout;
    bool m_mantemRamo;
    QList<QList<TZORPAFloatEdit *>> m_edits;
    contabil::ChaveMapaVigencia m_mostrada; // the keys of the values shown
    QStringList m_textos;                   // their texts as loaded
    bool m_carregado = false;
    bool m_atualizando = false;
};

class TfrmMapasVigencia : public TfrmMapasVigenciaBase {
    Q_OBJECT
public:
    explicit TfrmMapasVigencia(QWidget *parent = nullptr);
    // Refuses with a warning when the company operates no line in force.
    static TfrmMapasVigencia *Abre();
};

class TFrmMapasVigencia2003 : public TfrmMapasVigenciaBase {
    Q_OBJECT
public:
    explicit TFrmMapasVigencia2003(QWidget *parent = nullptr);
    static TFrmMapasVigencia2003 *Abre();
};

} // namespace qor
