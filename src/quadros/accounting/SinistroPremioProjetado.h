#pragma once
// Quadro 82 (id 309), projected premiums and claims of an insurer per group,
// branch and operating region, with the kind of technical note and the start
// month of the projections per group and branch.
//
// Values: ValoresSinPremProjetados (value column sppValor), written through
// the field-row engine, premiums from the fields of cmpGrupamento 0, claims
// from cmpGrupamento 1. Start data: SinPremProjetadosDataInicio, one row per
// company, month, group and branch while the branch has a value in some
// region.
//
// GravaRamo writes both grids and the start data in one transaction; Apaga
// removes every region of a branch and its start data in one transaction.
// Both raise EQorError with the user's message and leave the tables as they
// were on any failure.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::contabil {

inline constexpr int kQuadro82 = 309;
inline constexpr const char *kTituloQ82 = "Quadro 82 - Sinistros / Prêmios Projetados";
inline constexpr const char *kMsgSemNTA = "Indicar o tipo de NTA para o ramo de seguros selecionado.";
inline constexpr const char *kMsgMesInicio =
    "Informar um valor válido para o mês de início das projeções, para o ramo de seguros selecionado.";
inline constexpr const char *kMsgMesInicioAnterior =
    "Atenção: o mês de início das projeções é anterior ao mês de referência do QOR.";
inline constexpr const char *kMsgApagaRamo =
    "Serão excluídos todos os dados de projeções relativos a este ramo, em todas as regiões de operação. Confirma?";
inline constexpr const char *kMsgSemDadosQ82 =
    "Não foram preenchidas informações sobre Quadro 82 - Sinistros / Prêmios Projetados.";

// grupamento 0: premiums; 1: claims. Extra keys RegOperacao, ramCodigo, graCodigo.
DescritorQuadro DescritorQ82(int grupamento);

// The six kinds of technical note, as the list shows them.
QStringList TiposNTA();
// The list entry of a stored kind (by its first two characters); -1 when none.
int IndiceTipoNTA(const QString &armazenado);

struct ItemQ82 {
    QString codigo;
    QString nome;
};
// Groups with a branch (whatever the company operates), by name.
QList<ItemQ82> GruposQ82(db::Connection &c);
// Branches of a group in force in the month, by code.
QList<ItemQ82> RamosQ82(db::Connection &c, const QString &grupo, const QDate &mes);

struct RamoQ82 {
    QString empresa;
    QDate mes;
    QString grupo;
    QString ramo;
};

struct DataInicioQ82 {
    bool existe = false;
    QString tipoNTA;
    QDate inicio;
};
DataInicioQ82 LeDataInicio(db::Connection &c, const RamoQ82 &r);
bool RamoTemValores(db::Connection &c, const RamoQ82 &r);

// The start month typed as "mm/yyyy"; an invalid date when it is not one.
QDate MesInicioDoTexto(const QString &texto);

// Checks the kind and start month (EQorError with kMsgSemNTA / kMsgMesInicio),
// then in one transaction saves the two engines' changes and keeps the start
// data in step: deleted when the branch has no value left, else written.
// Returns true when the start data were written.
bool GravaRamo(db::Connection &c, const RamoQ82 &r, QuadroCampos &premios, QuadroCampos &sinistros,
               const QString &tipoNTA, const QString &mesInicio);

// Every region's values of the branch and its start data, in one transaction.
void ApagaRamo(db::Connection &c, const RamoQ82 &r);

// The printed quadro: one block per group, branch and region, premiums and
// claims of that same key side by side.
struct BlocoQ82 {
    QString grupo, ramo, nomeRamo, regiao, tipoNTA;
    QDate inicio;
    QList<double> premios;   // one per premium field
    QList<double> sinistros; // one per claim field
};
struct RelatorioQ82 {
    QStringList titulosPremios, titulosSinistros;
    QList<BlocoQ82> blocos;
    QList<double> totalPremios, totalSinistros;
    bool semDados = true; // nothing stored for the company and month
};
RelatorioQ82 DadosRelatorioQ82(db::Connection &c, const QString &empresa, const QDate &mes);

} // namespace qor::contabil
