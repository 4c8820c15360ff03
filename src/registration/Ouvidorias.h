#pragma once
// The ombudsman register (quadro 278): the company's ombudsman offices of a
// month, the one current office across months, the homologation process of
// the office (market 5) or the placeholder process of the other markets, and
// the change log of every store.
//
// Reading never writes. A store is one transaction: the process row the
// office hangs from when there is none, the office, its log rows, and the
// current flags of the company's other offices (of this month and of the
// months before the latest one holding a current office). Refusals raise
// EQorError with their message and store nothing.

#include "registration/Registro.h"

#include <QList>
#include <QStringList>

namespace qor::cadastro {

struct ItemLista;

inline constexpr int kMercadoAutorregulador = 5;

// The list of the company's offices of a month, current first, then by name;
// the column names the windows and the checks read.
QString SqlListaOuvidorias();
// "Coletiva", "Própria", "Terceirizada" for "C", "P", "T"; upper case for the
// report; any other value as it stands.
QString NomeTipoOuvidoria(const QString &tipo, bool maiusculas = false);
// The latest month of the company that holds a current office (invalid when none).
QDate MesOuvidoriaAtual(db::Connection &c, const QString &empresa);
// Whether an office of `mes` flagged current is shown as current ("Sim").
bool OuvidoriaAtual(const QDate &mes, bool ouvAtual, const QDate &mesAtual);

// Persons offered: the company's persons of the month but the company itself,
// natural ("F") or legal ("J"), by name (extra = CPF/CNPJ).
QList<ItemLista> PessoasOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, const QString &natureza);
// The nature of the ombudsman for a type: before 03/2014 only an own office
// is a natural person; from then on a collective office too.
QString NaturezaOuvidor(const QString &tipo, const QDate &mes);
QList<ItemLista> CargosOuvidoria(db::Connection &c);

// What the dialog stores of an office.
struct Ouvidoria {
    int ouvID = 0;               // 0: new
    QVariant pesID;
    QString tipo = QStringLiteral("P");
    bool atual = true;
    QVariant cgoid;
    bool acumulaCargo = false;
    QVariant pesIDResponsavel;
    QString cxPostal, cepCxPostal, cidadeCxPostal, ufCxPostal;
    QString endereco, bairro, cidade, uf, cepEndereco, email, fax;
    QString site;
    QString ddd1, tel1, ddd2, tel2, ddd3, tel3;
};
Ouvidoria LeOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, int ouvID);

// The access channels: at least one, and each one used complete; the first
// telephone always. A new office is judged channel by channel in the order
// of its pages; an edited one first asks for any channel at all. Empty when
// the channels pass (market 5 has none to check).
QString VerificaCanais(const Ouvidoria &o, bool inserindo);

// The texts of the change log in their order, and their captions.
QStringList TextosLogOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, const Ouvidoria &o);
const QStringList &CamposLogOuvidoria();

// Stores the office (checks included: the same person twice in the month, an
// outsourced office without its responsible, the channels outside market 5).
// Returns its id.
int GravaOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, int mercado, const Ouvidoria &o);
// Deletes one office (its log stays).
void ExcluiOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, int ouvID);

// The company's homologation process of the ombudsman office.
struct ProcessoOuvidoria {
    int prcID = 0; // 0: none
    QString numero, carta;
    QDate data;
};
ProcessoOuvidoria LeProcessoOuvidoria(db::Connection &c, const QString &empresa, int tipo = 1);
// A number of 20 characters must be "99999.999999/9999-99"; any other
// length is stored as typed. The message, empty when it passes.
QString VerificaNumeroProcesso(const QString &numero);
void GravaProcessoOuvidoria(db::Connection &c, const QString &empresa, const QDate &mes, const QString &numero,
                            const QDate &data, const QString &carta);

// A new row of ProcessosZorpa (id over the whole table), written in the
// layout the database has (with or without the month column).
// Older databases keep no month on the process rows.
bool ProcessosTemMes(db::Connection &c);
int InsereProcesso(db::Connection &c, const QString &empresa, const QDate &mes, int tipo, const QVariant &numero,
                   const QVariant &carta, const QVariant &data);

} // namespace qor::cadastro
