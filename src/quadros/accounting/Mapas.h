#pragma once
// The demonstrative maps by line of business ("Mapas Demonstrativos"): the
// field-row quadros of ValoresMovRamos, keyed by line (ramCodigo) and group of
// lines (graCodigo), their outline, the lists of groups and lines a company
// operates, and the read-only totals of every line and field.
//
// The values are written only by the field-row engine (framework/
// QuadroCampos.h) through DescritorMapa; this unit reads.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::contabil {

inline constexpr int kQuadroMapas = 143;
inline constexpr const char *kValidaQuadrosMapas = "26,25,24,46,20,23,19,18,17,16,22,45,21,133,143,157,158,206,274,318,321";
inline constexpr const char *kMsgSemRamos = "Não foram selecionados ramos de operação no quadro de dados cadastrais.";
inline constexpr const char *kMsgForaVigenciaMapa = "Este quadro não está vigente no período de referência selecionado.";
inline constexpr const char *kMsgSoTrimestral =
    "Este quadro só está disponível nos meses de março, junho, setembro e dezembro.";

// One quadro of the maps window.
struct QuadroMapa {
    int quaID = 0;
    QString linhaOutline;  // the outline's text
    QString tituloPagina;  // caption of its page
    int ajuda = 0;         // help topic
    bool contratos = false; // a reinsurance-movement quadro (grids per contract)
};

// The twenty quadros, in the order in which the outline tests them.
const QList<QuadroMapa> &QuadrosDosMapas();

struct ListaQuadrosMapas {
    QList<QuadroMapa> quadros; // outline lines, in the order of the quadros in force
    QString ids;               // their ids joined by ","
};
// The quadros of the window in force, in the order of `quadrosVigentes`.
ListaQuadrosMapas MontaListaQuadros(const QStringList &quadrosVigentes);

// The field-row descriptor of a map quadro (extra keys ramCodigo, graCodigo;
// the fields RamosCamposExcluidos marks for the line are read-only; quadros
// 2 to 7 number their rows from December 2013).
DescritorQuadro DescritorMapa(int quaID);

// Quadro 100 only in the last month of a quarter.
bool QuadroMapaDisponivel(int quaID, const QDate &mes);

struct Item {
    QString codigo;
    QString nome;
};

// Lines operated by the company in the month that are in force.
int ContaRamosOperados(db::Connection &c, const QString &empresa, const QDate &mes);
// Groups with an operated line, by name (line validity not tested).
QList<Item> GruposDaEmpresa(db::Connection &c, const QString &empresa, const QDate &mes);
// Operated lines of a group in force in the month, by code.
QList<Item> RamosDoGrupo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &grupo);

// The maps by reinsurance group ("Mapas Demonstrativos por Grupos"): the same
// pattern over ValoresResMovGrupos, keyed by the group (grrCodigo) alone.
inline constexpr int kQuadroMapasGrupos = 326;
inline constexpr const char *kValidaQuadrosMapasGrupos = "326,327,328,329,330,332,333";
inline constexpr const char *kMsgSemGrupos =
    "A empresa não possui os Grupos em que Opera selecionados, favor preencher em Dados Cadastrais";
// The ten quadros of the group window, in the order in which its outline
// tests them.
const QList<QuadroMapa> &QuadrosDosMapasGrupos();
// The quadros of `quadros` in force, in the order of `quadrosVigentes`.
ListaQuadrosMapas MontaListaQuadros(const QStringList &quadrosVigentes, const QList<QuadroMapa> &quadros);
// Descriptor of a group map quadro (extra key grrCodigo; 2R to 8R number
// their rows from December 2013, 52R never).
DescritorQuadro DescritorMapaGrupo(int quaID);
// Up to December 2008 every reinsurance group, by name; later the groups the
// company operates in the month, by code.
QList<Item> GruposResseguro(db::Connection &c, const QString &empresa, const QDate &mes);
// Whether the group window may open: up to December 2008 always, later only
// with a group operated in the month.
bool PodeAbrirMapasGrupos(db::Connection &c, const QString &empresa, const QDate &mes);

// The totals window's grid: every line in force (rows) by every field of
// every map quadro listed and named "MAPAS DEMONSTRATIVOS" (columns).
struct TotaisMapas {
    QStringList cabecalhos;     // "Quadro " + number, one per value column
    QStringList titulos;        // field titles, one per value column
    QStringList rotulos;        // "graCodigo - ramNome" per row
    QList<QStringList> valores; // per row, one text per value column ("#,##0.00")
    QStringList totais;         // per value column
};
// `ids`: the window's quadro-id list text. An empty or unusable list gives an
// empty grid without running any statement.
TotaisMapas CalculaTotaisMapas(db::Connection &c, const QString &empresa, const QDate &mes, int mercado,
                               const QString &ids);

} // namespace qor::contabil
