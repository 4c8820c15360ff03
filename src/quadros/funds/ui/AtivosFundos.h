#pragma once
// The fund asset register windows: the asset register window over a fund
// register descriptor, with the choice of the fund ("CNPJ do FIE:") and, from
// April 2009, of its fund of quotas ("CNPJ do FIFE:") above the pages. The
// pages list the chosen fund's positions; a new position is written under it.
// One thin class per register, as the menu opens each on its own; the FIE
// register's choice of fund of quotas ends with an empty entry, for the
// fund's positions entered without one.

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
    // "ComboBox1" in the FIE register.
    QComboBox *cmbCGCFundoFIQE = nullptr;

protected:
    // EQorError when the company has no plans with funds for the register.
    static void VerificaAbertura(fundos::MembroAtivos membro);
    // The opener of every member: its check, then its one window.
    template <class T>
    static T *AbreMembro()
    {
        VerificaAbertura(T::kMembro);
        return ShowOrCreateForm<T>();
    }

private:
    void carregaFundos();
    void cmbCGCFundoClick();
    void aplicaFundo();
    void layoutPorMes();
    void carregaCotas(const QStringList &cotas);

    fundos::MembroAtivos m_membroFundo;
    bool m_cotasCarregadas = false;
};

class TFrmAtivosFundosPGBL : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::PGBL;
    explicit TFrmAtivosFundosPGBL(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosPGBL *Abre() { return AbreMembro<TFrmAtivosFundosPGBL>(); }
};

class TFrmAtivosFundosPAGP : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::PAGP;
    explicit TFrmAtivosFundosPAGP(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosPAGP *Abre() { return AbreMembro<TFrmAtivosFundosPAGP>(); }
};

class TFrmAtivosFundosPRGP : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::PRGP;
    explicit TFrmAtivosFundosPRGP(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosPRGP *Abre() { return AbreMembro<TFrmAtivosFundosPRGP>(); }
};

class TFrmAtivosFundosVGBL : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::VGBL;
    explicit TFrmAtivosFundosVGBL(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosVGBL *Abre() { return AbreMembro<TFrmAtivosFundosVGBL>(); }
};

class TFrmAtivosFundosVAGP : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::VAGP;
    explicit TFrmAtivosFundosVAGP(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosVAGP *Abre() { return AbreMembro<TFrmAtivosFundosVAGP>(); }
};

class TFrmAtivosFundosVRGP : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::VRGP;
    explicit TFrmAtivosFundosVRGP(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosVRGP *Abre() { return AbreMembro<TFrmAtivosFundosVRGP>(); }
};

class TFrmAtivosFundosVRSA : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::VRSA;
    explicit TFrmAtivosFundosVRSA(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosVRSA *Abre() { return AbreMembro<TFrmAtivosFundosVRSA>(); }
};

class TFrmAtivosFundosPRSA : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::PRSA;
    explicit TFrmAtivosFundosPRSA(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosPRSA *Abre() { return AbreMembro<TFrmAtivosFundosPRSA>(); }
};

class TFrmAtivosFundosPRIPREV : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::PRIPrev;
    explicit TFrmAtivosFundosPRIPREV(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosPRIPREV *Abre() { return AbreMembro<TFrmAtivosFundosPRIPREV>(); }
};

class TFrmAtivosFundosPRIVI : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::PRIVida;
    explicit TFrmAtivosFundosPRIVI(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosPRIVI *Abre() { return AbreMembro<TFrmAtivosFundosPRIVI>(); }
};

class TFrmAtivosFundos : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::Todos;
    explicit TFrmAtivosFundos(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundos *Abre() { return AbreMembro<TFrmAtivosFundos>(); }
};

class TFrmAtivosFundosFIE : public TFrmAtivosFundosRegistro {
    Q_OBJECT
public:
    static constexpr fundos::MembroAtivos kMembro = fundos::MembroAtivos::FIE;
    explicit TFrmAtivosFundosFIE(QWidget *parent = nullptr) : TFrmAtivosFundosRegistro(kMembro, parent) {}
    static TFrmAtivosFundosFIE *Abre() { return AbreMembro<TFrmAtivosFundosFIE>(); }
};

} // namespace qor
