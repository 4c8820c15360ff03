#pragma once
// The outline of the registration window as data: its 23 items with their
// page, quadro and help context, the notice pages, and the rules that decide
// whether an item's page is available (which enables "Validar") and which
// page is shown for it. Pure functions of the selection.

#include "registration/Cadastro.h"

#include <QList>
#include <QString>

namespace qor::cadastro {

struct ItemCadastro {
    int item;            // 1..23
    const char *texto;   // outline text
    const char *pagina;  // page name; empty for item 6 (it selects item 7)
    int quadro;          // 0 for none
    int ajuda;           // help context
    int pai;             // parent item, 0 for a top item
};

const QList<ItemCadastro> &ItensCadastro();
const ItemCadastro *ItemCadastroDe(int item);
// The item of an outline by its number; nullptr when it has none.
const ItemCadastro *ItemDe(const QList<ItemCadastro> &itens, int item);

// Notice pages.
inline constexpr const char *kPagVigencia = "Vigência";
inline constexpr const char *kPagNaoMercado = "NaoMercadoAtual";
inline constexpr const char *kPagSeguros = "Seguros";
inline constexpr const char *kPagNaoCorretores = "NaoDisponCorretoresResseg";
inline constexpr const char *kPagSemLucro = "AcionistasPrevSemLucro";
inline constexpr const char *kPagPreparacao = "Preparação de dados";

// The label of a notice page.
QString TextoAviso(const QString &pagina);
// Every notice page with its label, in the notebook's order.
QStringList PaginasAviso();

struct PaginaResolvida {
    int item = 0;          // the item whose page is shown (6 becomes 7)
    bool disponivel = false;
    QString pagina;        // page shown
    QString titulo;        // caption after " Quadro 1 - Dados Cadastrais - "
};

// Whether the item is available and which page the outline shows for it.
// `semFinsLucrativos`: the row's entFinsLucrativos is "S".
PaginaResolvida ResolvePagina(int item, const SelecaoCadastro &sel, bool semFinsLucrativos);

// " Quadro 1 - Dados Cadastrais - " + title.
QString TituloPainel(const QString &titulo);

// Administrator dialog generation by month (newer from 01/03/2017).
bool DialogoAdministradorNovo(const QDate &mes);

} // namespace qor::cadastro
