#pragma once
// Data routines behind the shell's small dialogs: the lists of the company
// and month choice, the company name change, and the release notes.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qor::db {
class Connection;
}

namespace qor::menu {

// Every company with the name of its latest month, by name.
QList<QPair<QString, QString>> ListaEmpresas(db::Connection &c);
// The months of one company, ascending.
QList<QDate> MesesDaEmpresa(db::Connection &c, const QString &empresa);

struct DadosEmpresaMes {
    bool existe = false;
    QString nome;
    QString cnpj;
};
DadosEmpresaMes LeEmpresaMes(db::Connection &c, const QString &empresa, const QDate &mes);

// New name and CNPJ of the company for that month only: the Entidades row
// and the company's own person (pesID 0) of the month, in one transaction
// (nothing changes when either statement fails). Returns the rows of
// Entidades changed (0 when the company has no such month).
int MudaNomeEmpresa(db::Connection &c, const QString &empresa, const QDate &mes,
                    const QString &nome, const QString &cnpj);

// One release note (Atualizacoes).
struct NotaAtualizacao {
    int atuID = 0;
    QString compilacao;   // AtuVersaoCompilacao
    QString base;         // AtuVersaoBase
    QDate data;           // atuData
    QString texto;        // atuTexto
};
// Every note, newest first.
QList<NotaAtualizacao> LeNotasAtualizacao(db::Connection &c);
// How many notes there are.
int ContaAtualizacoes(db::Connection &c);

// True when PlanoFiscalizacao holds a row for the company and month.
bool TemPlanoFiscalizacao(db::Connection &c, const QString &empresa, const QDate &mes);

// Release notes and the start-up flag of CONSTS.
bool MostraAtualizacaoAtivo(db::Connection &c);
void GravaMostraAtualizacao(db::Connection &c, bool ativo);
int MaiorAtualizacao(db::Connection &c);   // 0 when there are none
QString VersaoTabelasFixas(db::Connection &c);

} // namespace qor::menu
