#pragma once
// The small registers of Quadro 1 that only some companies fill: the
// ratings of an admitted reinsurer, the accounts in foreign currency, the
// representation office and the civil-liability policies (by the first
// character of the company code), the appeal body and the associates of a
// self-regulatory entity. Each is a numbered register with its checks; the
// associates' delete is guarded by the supervision plans of the month.

#include "registration/Registro.h"

namespace qor::cadastro {

struct ItemLista;

const DescritorRegistro &RegistroContasMoedaEstrangeira();
const DescritorRegistro &RegistroRatings();
const DescritorRegistro &RegistroRepresentacao();
const DescritorRegistro &RegistroApolices();
const DescritorRegistro &RegistroInstanciaRecursal();
const DescritorRegistro &RegistroAssociados();

// The minimum balances an admitted reinsurer (prefix "4") may choose.
inline constexpr double kSaldosResseguradorAdmitido[2] = {1000000, 5000000};

// `inserindo`: a new row (the same bank, branch and account of the month
// is refused only then); `prefixo`: first character of the company code.
ErroCampo VerificaConta(db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha,
                        bool inserindo, QChar prefixo);
ErroCampo VerificaRating(const QVariantMap &linha);
ErroCampo VerificaRepresentacao(const QVariantMap &linha);
ErroCampo VerificaApolice(const QVariantMap &linha);
ErroCampo VerificaMembroInstancia(db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha,
                                  bool inserindo);
ErroCampo VerificaAssociado(const QVariantMap &linha);

// Deletes an associate unless a supervision plan of the month uses it.
void ExcluiAssociado(db::Connection &c, const QString &empresa, const QDate &mes, int assid);

QList<ItemLista> Bancos(db::Connection &c);
QList<ItemLista> AgenciasRating(db::Connection &c);
QList<ItemLista> RatingsDaAgencia(db::Connection &c, const QVariant &agencia);
QList<ItemLista> UFsPorNome(db::Connection &c);
QList<ItemLista> SeguradorasAtivas(db::Connection &c);          // text "0" + code + " - " + name
QList<ItemLista> PessoasMenosEmpresa(db::Connection &c, const QString &empresa, const QDate &mes);
QList<ItemLista> CategoriasDaEmpresa(db::Connection &c, const QString &empresa);
QList<ItemLista> TiposAssociado(db::Connection &c);
QList<ItemLista> CompanhiasRegistro(db::Connection &c);         // extra = rsscodigo
QString CodigoCompanhia(db::Connection &c, const QVariant &rssid);

} // namespace qor::cadastro
