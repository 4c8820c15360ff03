#pragma once
// The fund asset register windows: the asset register window over a fund
// register descriptor, with the choice of the fund ("CNPJ do FIE:") and, from
// April 2009, of its fund of quotas ("CNPJ do FIFE:") above the pages. The
// pages list the chosen fund's positions; a new position is written under it.
// One class per plan type, as the menu opens each on its own.

#include "quadros/assets/ui/BensRegistro.h"
#include "quadros/funds/AtivosFundos.h"

class QComboBox;
class QFrame;

namespace qor {

class TFrmAtivosFundosRegistro : public TFrmBensRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosFundosRegistro(fundos::MembroAtivos membro, QWidget *parent = nullptr);

    void DoChangeFilter() override;
    ativos::MembroRegistro descritorAtual() const override;

    QString fundoSelecionado() const;
    QString fundoCotasSelecionado() const;

    QFrame *PnlCNPJFundo = nullptr;
    QLabel *lblCGCFundo = nullptr;
    QComboBox *cmbCGCFundo = nullptr;
    QLabel *lblCGCFundoFIQE = nullptr;
    QComboBox *cmbCGCFundoFIQE = nullptr;

protected:
    // EQorError when the company has no plans with funds for the register.
    static void VerificaAbertura(fundos::MembroAtivos membro);

private:
    void carregaFundos();
    void cmbCGCFundoClick();
    void aplicaFundo();
    void layoutPorMes();

    fundos::MembroAtivos m_membroFundo;
};

class TFrmAtivosFundosVRSA : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosFundosVRSA(QWidget *parent = nullptr);
    static TFrmAtivosFundosVRSA *Abre();
};

class TFrmAtivosFundosPRSA : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosFundosPRSA(QWidget *parent = nullptr);
    static TFrmAtivosFundosPRSA *Abre();
};

class TFrmAtivosFundosPRIPREV : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosFundosPRIPREV(QWidget *parent = nullptr);
    static TFrmAtivosFundosPRIPREV *Abre();
};

class TFrmAtivosFundosPRIVI : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosFundosPRIVI(QWidget *parent = nullptr);
    static TFrmAtivosFundosPRIVI *Abre();
};

class TFrmAtivosFundos : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosFundos(QWidget *parent = nullptr);
    static TFrmAtivosFundos *Abre();
};

} // namespace qor
