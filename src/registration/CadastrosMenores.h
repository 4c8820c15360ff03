#pragma once
// The small registers of the Cadastros menu: the microinsurance correspondent
// and insurance representative contracts and the reload identifications of
// the company's month, and the corporate-act processes of the company (kept
// for every month). Each is a register descriptor with its checks; every
// value is bound.

#include "registration/Registro.h"

#include <QList>

namespace qor::cadastro {

struct ItemLista;

// The two contract registers share their shape: a legal person of the month
// and a contract number (upper case), unique per person and month.
enum class TipoContrato { Microsseguro, RepresentanteSeguros };
const DescritorRegistro &RegistroContratos(TipoContrato tipo);
// The nine services of a microinsurance correspondent: column and caption.
struct ServicoMicrosseguro {
    const char *coluna;
    const char *titulo;
};
const QList<ServicoMicrosseguro> &ServicosMicrosseguro();
// Legal persons of the month (extra = CNPJ).
QList<ItemLista> PessoasJuridicas(db::Connection &c, const QString &empresa, const QDate &mes);
// The checks before a post; `numeroAnterior` is the number shown when an
// existing contract was opened.
ErroCampo VerificaContrato(db::Connection &c, TipoContrato tipo, const QString &empresa, const QDate &mes,
                           const QVariantMap &linha, const QString &cnpj, bool inserindo, const QString &numeroAnterior);

const DescritorRegistro &RegistroControleRecarga();
ErroCampo VerificaControleRecarga(const QVariantMap &linha);

// Corporate-act processes: keyed over the whole table, listed for every month.
QString SqlListaAtosSocietarios();
// Opens the company's processes on the dataset with its write statements.
void AbreListaAtosSocietarios(db::Query &q, const QString &empresa);
QList<ItemLista> AtosSocietarios(db::Connection &c);
int ProximoAtoSocietario(db::Connection &c);
ErroCampo VerificaAtoSocietario(const QVariantMap &linha);
void ExcluiAtoSocietario(db::Connection &c, const QString &empresa, int atsID);

} // namespace qor::cadastro
