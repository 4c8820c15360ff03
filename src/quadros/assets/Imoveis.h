#pragma once
// The real-estate register (Imoveis: the properties of a company, not kept
// per month) and the quadro 21 totals (AtivosLivres).
//
// Properties: numbering per company, the checks before a property is stored,
// the list a real-estate position may pick from (one property backs at most
// one linked or free row of a company and month), and the delete, refused
// while any asset row or the older quarterly questionnaire names the
// property; the check and the delete run in one transaction.
//
// Quadro 21: the kinds offered, the name of their register page, the
// duplicate test of a new row and the delete of one row. Every value bound.

#include "quadros/assets/Bens.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::ativos {

// The company's highest imoCodigo plus 1 (1 for the first).
int ProximoImoCodigo(db::Connection &c, const QString &empresa);
// Properties of the company with that RGI, the property itself left out
// (imoCodigoProprio, -1 for a new one).
int ContaRGI(db::Connection &c, const QString &empresa, const QString &rgi, int imoCodigoProprio);
// The question asked when the RGI is already stored.
QString PerguntaRGIDuplicado(int quantidade);
// The first failing check of a property: federation unit, then RGI.
ErroCampo VerificaImovel(const QString &ufSigla, const QString &rgi);
// The federation units in force in the month, in alphabetical order.
QStringList UFsVigentes(db::Connection &c, const QDate &mes);

// Why the property may not be deleted; empty when it may.
QString MotivoNaoExcluirImovel(db::Connection &c, const QString &empresa, int imoCodigo);
// Deletes the property after the same test in one transaction; EQorError
// with the reason when refused.
void ExcluiImovel(db::Connection &c, const QString &empresa, int imoCodigo);

// The register's list: the company's properties by RGI.
void AbreListaImoveis(db::Query &q, const QString &empresa);

struct Imovel {
    int codigo = 0;
    QString entCodigo;
    QString rgi, endereco, bairro, cidade, uf, cep, cartorio;
    QVariant metragem;
    QDate aquisicao;
};
// The properties a real-estate position of the company and month may name:
// those no linked or free row of the month uses, plus `imoCodigoAtual` (the
// row's own, -1 for none), by RGI and address.
QList<Imovel> ImoveisDisponiveis(db::Connection &c, const QString &empresa, const QDate &mes, int imoCodigoAtual);
// One property (an empty one when it does not exist).
Imovel LeImovel(db::Connection &c, const QString &empresa, int imoCodigo);

// ---------------------------------------------------------------------------
// Quadro 21
// ---------------------------------------------------------------------------
struct TipoQ21 {
    QString codigo;
    QString nome;
    QString indicador;
};
// Kinds in force in the month whose indicator is not 'S', by code.
QList<TipoQ21> TiposQ21(db::Connection &c, const QDate &mes);
// Whether the company's month already has a row of the kind and situation.
bool Q21JaInformado(db::Connection &c, const QString &empresa, const QDate &mes, const QString &bemCodigo,
                    const QString &situacao);
// The page's list of one situation, with bemNome, bemIndicador and the
// calculated TipoNome.
void AbreListaQ21(db::Query &q, const QString &empresa, const QDate &mes, const QString &situacao);
void ExcluiQ21(db::Connection &c, const QString &empresa, const QDate &mes, const QString &bemCodigo,
               const QString &situacao);

} // namespace qor::ativos
