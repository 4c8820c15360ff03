#pragma once
// The asset register windows as data: each window (linked assets of new
// plans, of blocked plans, free assets, total assets) is a list of pages, and
// each page names the rows it lists (a Fatia), its quadro and the member of
// the position dialog that edits them. The windows and dialogs read only
// these descriptors, so a register of other rows (the fund registers) is one
// more descriptor, not another window.

#include "quadros/assets/Bens.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::ativos {

enum class TipoPagina { Titulos, Acoes, Imoveis, Outras, AtivosTotais };

// How a dialog offers the asset group.
enum class EscolhaGrupo {
    PorEra,     // groups 2 and 3 before InicioGrupoUnico(), group 0 after
    GrupoZero,  // group 0 always, not editable
    SemGrupo,   // no group controls; rows get group 0
};

// One member of a position dialog family.
struct MembroDialogo {
    QString classe;          // the member's class name
    QString titulo;          // caption
    int quadro = 0;
    QString operacao;        // bmvOperacaoVinculada written on insert
    QString situacao;        // bmvSituPlano written on insert
    EscolhaGrupo grupos = EscolhaGrupo::PorEra;
    // The id of a new row: ProximoBmvIDAcoes (0 in an empty month) or
    // ProximoBmvID (1).
    bool numeraComoAcoes = false;
    QList<int> negociacaoFora;    // negotiation types not offered
    bool temVaR = false;
    QList<int> tiposVaR;          // kinds whose VaR may be typed
    QString rotuloVaR = QStringLiteral("Percentual do VAR:");
    bool valorCompra = false;     // total-assets bonds
    bool valorCobertura = false;  // real estate: the coverage edit shows
    bool coberturaEditavel = false;
    // Fund registers: the fund written into a new row, and the fund of
    // quotas chosen with it (empty: none).
    QString funCGC;
    QString cnpjfiqe;
    // Fund registers: a new row always names the company as the fund's
    // holder, even with no fund chosen; the kinds of every group are offered.
    bool registroDeFundo = false;
    QStringList tiposFora;        // kinds not offered
    bool semDataCompra = false;   // the FIE funds' bonds have no purchase date
    QString tabela = QStringLiteral("BensVinculados");
};

struct PaginaRegistro {
    QString linha;           // outline text
    QString tituloProprio;   // title bar text when the composed one does not apply
    TipoPagina tipo = TipoPagina::Titulos;
    Fatia fatia;             // rows listed (not used by quadro 21)
    int quadro = 0;
    MembroDialogo dialogo;
    QString situacaoQ21;     // quadro 21 page: atlSituPlano of its rows
};

struct MembroRegistro {
    QString classe;          // window class name
    QString caption;
    int quadroBase = 0;
    QString validaQuadros;
    QList<PaginaRegistro> paginas;
};

MembroRegistro RegistroVinculadosNovos();
MembroRegistro RegistroVinculadosBloqueados();
MembroRegistro RegistroLivres();
// The blocked real-estate page is there only for the companies that keep new
// and blocked plans apart.
MembroRegistro RegistroAtivosTotais(bool empresaEspecial);

// The page title: the outline text up to its first "-", " - ", the caption,
// " - " and the rest.
QString TituloPagina(const QString &linha, const QString &caption);

} // namespace qor::ativos
