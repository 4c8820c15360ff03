#pragma once
// "Balanços / Demonstrações": the balance sheet and the financial statements
// of the company's month, an outline of quadros whose pages are field-row
// grids over ValoresBalanDemon (plan situation "N").
//
// What a node shows depends on the month: the half-yearly statements only in
// June and December, the market's own presentations only for that market.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace qor::contabil {

inline constexpr int kQuadroBalanco = 140;
inline constexpr const char *kValidaQuadrosBalanco =
    "140,6,34,128,7,35,129,8,36,130,37,38,66,40,41,44,222,223,338,370,438,439";
inline constexpr int kQuadroResultado = 36;
inline constexpr int kNoEmpresasLigadas = 20;
inline constexpr int kNoCarteiraAcoes = 23;
inline constexpr const char *kMsgSemItensBalanco =
    "Não há itens de balanço configurados para o mês de competência selecionado";

// The notice a node shows in place of its grid.
enum class AvisoBalanco {
    Nenhum,
    Semestral,       // "Esta tela somente está disponível para os meses de junho e dezembro"
    Vigencia,        // "O quadro não está mais disponível nesta data-base"
    SomenteFinsLucrativos,
    SomenteCapitalizacao,
    SomentePrevidencia,
    SomenteSeguros,
    SomenteSegurosPrevidencia,
    SomenteResseguradoras,
    SomenteSSPE,
    SemInfoLRS,      // quadros 141/142 out of force and no LRS in the month
};
QString TextoAviso(AvisoBalanco aviso);

struct NoBalanco {
    int no = 0;              // 1-based position in the outline
    QString texto;
    QString numero;          // "22A"; empty for headings
    int idFixo = 0;          // the id the in-force test uses
    bool titulo = false;     // a heading: selecting it selects the next node
    bool grade = true;       // a field-row page of ValoresBalanDemon
};

// The outline nodes this window shows (headings and field-row pages), with
// the texts of the month and market.
QList<NoBalanco> NosBalanco(const QDate &mes, int mercado, bool semFinsLucrativos);

// The month exists among the reference months.
bool ExisteMesReferencia(db::Connection &c, const QDate &mes);
// The company's month is not for profit (also when its row is missing).
bool SemFinsLucrativos(db::Connection &c, const QString &empresa, const QDate &mes);

// The id a node stands for: 222 / 223 in place of 37 / 38 for a for-profit
// pension company, else its fixed id.
int IdDoNo(const NoBalanco &no, int mercado, bool semFinsLucrativos);

// What the node shows: its grid (Nenhum) or a notice, by the quadros in
// force (ids as text), the month, the market and whether the month has LRS.
AvisoBalanco AvisoDoNo(const NoBalanco &no, int id, const QStringList &quadrosVigentes, const QDate &mes, int mercado,
                       bool semLRS = false);

// The balance sheet of the special-purpose companies (quadros 141, 142) is
// kept per LRS of the month.
bool QuadroPorLRS(int quaID);
struct ItemLRS {
    int infID = 0;
    QString codigo;
};
QList<ItemLRS> ListaLRS(db::Connection &c, const QString &empresa, const QDate &mes);

// The presentations of quadro 23 by market (23C, 23P, 23S, 23PS, 23SP,
// 23SS): the publication model of each; 0 for any other quadro.
int ModeloDoQuadro(int quaID);

// The changes in equity (quadros 24 and 24A) are kept per item: the items
// are the quadro's flagged fields, the rows its other fields.
bool QuadroMutacoes(int quaID);
struct ItemMutacao {
    int cmpID = 0;
    QString titulo;
};
QList<ItemMutacao> ItensMutacoes(db::Connection &c, int quaID, const QDate &mes);

// The descriptor of a statement quadro: rows numbered (quadro 28 only before
// December 2016); in the statements of quadros 25 to 28 some fields are
// fixed (read-only) and some kept empty. Quadros 141 and 142: ValoresBalanDemonSSPE
// by LRS (InfId), the fields of the market's version, rows not numbered.
DescritorQuadro DescritorBalanco(int quaID);

} // namespace qor::contabil
