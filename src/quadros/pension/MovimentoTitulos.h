#pragma once
// Capitalisation title movements per plan and start of validity (the first
// day of the month the titles started): quadro 101 keeps one value per
// catalogue field (ValoresMovimentoTitulos, two field-row grids of the quadro
// window engine), the older quadro 56 one row of fixed columns
// (MovimentoTitulos). A quadro 101 start exists while a row carries it.
//
// Every value is bound; each change of a start's rows is one transaction.

#include "framework/QuadroCampos.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace qor::previdencia {

inline constexpr int kQuadro56 = 205;
inline constexpr int kQuadro101 = 384;
// The field whose empty row makes a new quadro 101 start exist.
inline constexpr int kCampoInicioQ101 = 12800;

inline constexpr const char *kMsgInicioVazio = "O início de vigência do título deve ser preenchido";
inline constexpr const char *kMsgInicioInvalido = "Formato de data inválido";
inline constexpr const char *kMsgInicioRepetido = "Inicio de Vigência já cadastrado.";
inline constexpr const char *kMsgInicioRepetidoQ56 = "Início de vigência já cadastrado para este plano.";
inline constexpr const char *kMsgRemoveInicio =
    "Os dados relativos a este início de vigência serão excluídos. Deseja prosseguir?";

// The start typed as "mm/yyyy" (the dialog's text): its first day, or
// EQorError with kMsgInicioVazio or kMsgInicioInvalido.
QDate InicioVigenciaDigitado(const QString &texto);

// The grid of quadro 101 holding the fields of cmpGrupamento 0 or 1; keys
// plnCodigo and vmtInicioVigTitulo.
DescritorQuadro DescritorMovTitulosQ101(int grupamento);

// The starts of the plan in the month, ascending.
QList<QDate> IniciosQ101(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo);
// False (nothing written) when the plan already has the start in the month.
bool IncluiInicioQ101(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo, const QDate &inicio);
// Removes every value of the start (both grids).
void ExcluiInicioQ101(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo, const QDate &inicio);

// Quadro 56: its value columns with their captions, in the window's order.
struct ColunaMovTitulo {
    const char *coluna;
    const char *rotulo;
    bool inteiro;
};
const QList<ColunaMovTitulo> &ColunasMovTitulo();

struct MovimentoTitulo {
    QDate inicio;
    QVariantMap valores;   // column -> value, Null when empty
};
QList<MovimentoTitulo> MovimentosQ56(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo);
// Inserts the row (`inicioOriginal` invalid) or updates the row of that
// start. EQorError kMsgInicioRepetidoQ56 when another row of the plan has
// the start already; nothing is written then.
void GravaMovimentoQ56(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo,
                       const QDate &inicioOriginal, const MovimentoTitulo &m);
void ExcluiMovimentoQ56(db::Connection &c, const QString &empresa, const QDate &mes, int plnCodigo, const QDate &inicio);

} // namespace qor::previdencia
