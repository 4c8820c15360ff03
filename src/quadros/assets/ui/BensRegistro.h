#pragma once
// The asset register windows: an outline of quadros at the left, one list
// page per quadro at the right, each page a list frame over its slice of the
// asset table (or, for quadro 21, of AtivosLivres) with the page's position
// dialog. The window is built from a MembroRegistro descriptor; the members
// are the thin classes below, one open window each.
//
// After a dialog the page re-reads its rows and stands on the row just
// written (or, after a cancelled insertion, on the row it stood on). Deletes
// run through the engine with bound values.

#include "framework/ui/FormQOR.h"
#include "platform/Database.h"
#include "quadros/assets/Registros.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace qor {

class TFrameFiltroCadastro;

class TFrmBensRegistro : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TFrmBensRegistro(const ativos::MembroRegistro &membro, QWidget *parent = nullptr);

    void DoChangeFilter() override;

    // The register as it stands now (the total-assets window depends on the
    // selected company).
    virtual ativos::MembroRegistro descritorAtual() const { return m_membro; }

    // Selects an outline line (0-based) as a click does.
    void SelecionaLinha(int linha);
    int linhaAtual() const;
    // The page of a line, and its frame and dataset.
    int paginas() const { return m_paginas.size(); }
    TFrameFiltroCadastro *frame(int pagina) const;
    db::Query *dataset(int pagina) const;
    const ativos::PaginaRegistro &pagina(int i) const { return m_paginas.at(i).desc; }
    // True when the notebook shows the out-of-force page.
    bool mostrandoVigencia() const;
    QString tituloPagina() const;

    QListWidget *outPaginas = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    QLabel *pnlNomePagina = nullptr;
    QLabel *lblVigencia = nullptr;
    QPushButton *btnValidar = nullptr;
    QPushButton *btnSair = nullptr;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    // A band of controls between the title and the pages (the fund choice).
    void adicionaAcimaDasPaginas(QWidget *w);
    // Takes a descriptor whose pages may list other rows (another fund): the
    // pages are rebuilt only when their lines differ; the rows are not re-read.
    void aplicaDescritor(const ativos::MembroRegistro &m);
    // Re-reads every page.
    void reabreTodas();

private:
    struct Pagina {
        ativos::PaginaRegistro desc;
        TFrameFiltroCadastro *frame = nullptr;
        db::Query *dataset = nullptr;
    };
    void montaPaginas(const ativos::MembroRegistro &m);
    void reabre(int pagina);
    void localiza(int pagina, const QVariant &chave);
    void insere(int pagina);
    void edita(int pagina);
    void exclui(int pagina);
    void outlineClick();
    bool verificaVigencia(int linha);

    ativos::MembroRegistro m_membro;
    QList<Pagina> m_paginas;
    QVBoxLayout *m_direita = nullptr;
    QWidget *m_vigencia = nullptr;
    QVariant m_ultimo;   // key of the row to stand on after a dialog
};

class TFrmBensVinculadosPn : public TFrmBensRegistro {
    Q_OBJECT
public:
    explicit TFrmBensVinculadosPn(QWidget *parent = nullptr);
    static TFrmBensVinculadosPn *Abre();
};

class TFrmBensVinculadosPb : public TFrmBensRegistro {
    Q_OBJECT
public:
    explicit TFrmBensVinculadosPb(QWidget *parent = nullptr);
    static TFrmBensVinculadosPb *Abre();
};

class TFrmBensLivres : public TFrmBensRegistro {
    Q_OBJECT
public:
    explicit TFrmBensLivres(QWidget *parent = nullptr);
    static TFrmBensLivres *Abre();
};

class TFrmAtivosTotais : public TFrmBensRegistro {
    Q_OBJECT
public:
    explicit TFrmAtivosTotais(QWidget *parent = nullptr);
    static TFrmAtivosTotais *Abre();
    ativos::MembroRegistro descritorAtual() const override;
};

} // namespace qor
