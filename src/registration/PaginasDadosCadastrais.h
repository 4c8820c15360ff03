#pragma once
// The outline of the registration window of the months before 05/2014 as
// data: its 24 items with their page, quadro and help context, and the rules
// that decide whether an item is available (which enables "Validar") and
// which page is shown for it. The notice pages and the title are those of
// the newer window. Also the checks of the DPVAT dates that closing the
// window runs. Pure functions of the selection.

#include "registration/PaginasCadastro.h"

namespace qor::cadastro {

// The first month the newer window serves; the older one closes from it on.
inline const QDate kInicioCadastroAtual(2014, 5, 1);

const QList<ItemCadastro> &ItensDadosCadastrais();
const ItemCadastro *ItemDadosCadastraisDe(int item);

// Page names of the older window besides those of the newer one.
inline constexpr const char *kPagEmpresaOrganograma = "Empresa";
inline constexpr const char *kPagResseguradoras = "Resseguradoras";
inline constexpr const char *kPagRegioes = "Regiões";
inline constexpr const char *kPagContatos = "Contatos";
inline constexpr const char *kPagApoliceEndosso = "Apólice/Endosso";

// What the page switch knows besides the selection.
struct EstadoPaginaAntiga {
    bool semFinsLucrativos = false;  // entFinsLucrativos is "S"
    bool operaSeguros = false;       // pdeOperSeguros of the row
};

// The item is resolved as the outline does it: "Pessoal" (5) becomes
// "Administradores" (6), "Participações" (8) "Acionistas" (9) and
// "Organogramas" (13) "Empresa" (14). `carrega` tells that the page shown is
// the item's own page and its data is to be loaded.
struct PaginaAntiga : PaginaResolvida {
    bool carrega = false;
};
PaginaAntiga ResolvePaginaAntiga(int item, const SelecaoCadastro &sel, const EstadoPaginaAntiga &estado);

// "Operação com Resseguradoras" before 09/2008, "Operação com Companhias" from then.
QString TextoItemResseguradoras(const QDate &mes);
// From 09/2008 the page holds the lists of companies instead of the check list of reinsurers.
bool ListaDeCompanhias(const QDate &mes);
// Shareholdings are a list before 08/2006 and organograms from then.
bool AcionistasEmLista(const QDate &mes);
// The administrator dialog of the month: the second one from 10/2007.
bool DialogoAdministradorAntigo2(const QDate &mes);

// The order of the DPVAT dates (entry, start, exit; an invalid date is no
// date): the message of the first that fails, empty when all pass.
QString VerificaDatasDPVAT(const QDate &entrada, const QDate &inicio, const QDate &saida);

} // namespace qor::cadastro
