#pragma once
// The bodies of Quadro 1 kept as one row per company and month (body id 1)
// with a list of responsible members: the independent actuarial and
// accounting auditors, the risk manager, the compliance manager and the
// internal auditor. Each is a descriptor; the engine reads and writes the
// body row, lists the persons its pickers offer and keeps its member register
// with the risk manager's guards.
//
// GravaCorpo writes the row (insert or update) in one transaction;
// ExcluiMembro runs its guards and the delete in one transaction. Guards
// raise EQorError with their message and change nothing.

#include "registration/Registro.h"

#include <QList>

namespace qor::cadastro {

struct ItemLista;

struct TextoCorpo {
    const char *coluna;
    const char *titulo;
    int tamanho;
};

struct DescritorColegiado {
    int item;                 // outline item of its page
    const char *pagina;
    const char *tabela;
    const char *colId;        // body id column (always 1)
    const char *colPessoa;    // the firm or company
    const char *colResp;      // the technician or manager
    const char *naturezaPessoa; // "" any person but the company itself, "J"
    const char *naturezaResp;   // "" or "F"
    bool opcaoVazia;          // the pickers also offer an empty entry
    QList<TextoCorpo> textos; // edited in place on the page
    const char *tituloPessoa; // group/label captions
    const char *tituloResp;
    // Members.
    const char *tabelaMembros;
    const char *colMembro;    // member id
    const char *colCorpoMembro;
    const char *naturezaMembro; // "" (any but the company) or "F"
    QList<TextoCorpo> textosMembro;
    const char *tituloMembros;  // caption of the member dialog
    bool guardasRiscos;         // the risk questionnaire guards apply
};

// The five bodies, in the outline's order (items 19 to 23).
const QList<DescritorColegiado> &Colegiados();
const DescritorColegiado *ColegiadoDoItem(int item);

// The member register of a body (first member 1; the list joins the person's
// name, CPF/CNPJ, phone and e-mail and leaves out members without a person).
DescritorRegistro RegistroMembros(const DescritorColegiado &d);

// The body row of the company and month, empty when there is none.
QVariantMap LeCorpo(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes);
// Writes the body row (id 1) with the values given (the person columns and
// the texts; absent keys are stored empty).
void GravaCorpo(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes,
                const QVariantMap &valores);

// Persons a picker offers: the month's persons but the company itself,
// natural ("F"), legal ("J") or any (""), by name; extra = CPF/CNPJ.
QList<ItemLista> PessoasDoCorpo(db::Connection &c, const QString &empresa, const QDate &mes, const QString &natureza);

// CPF/CNPJ, phone, e-mail and address of a person of the month (empty texts
// when none); the state and country as their names in the reference tables.
struct ContatoPessoa {
    QString documento, telefone, email;
    QString endereco, bairro, cep, cidade, uf, ddd, pais, ddi;
};
ContatoPessoa LeContatoPessoa(db::Connection &c, const QString &empresa, const QDate &mes, const QVariant &pesID);

// The risk manager's guard: the stored manager may not change while the
// risk questionnaire names it; the message, empty when it may.
QString MotivoNaoTrocarGestor(db::Connection &c, const QString &empresa, const QDate &mes, const QString &gestorAnterior);

// The checks of a member before a post: a person and not one already a
// member of the body in the month.
ErroCampo VerificaMembro(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes,
                         const QVariantMap &linha, bool inserindo);

// Deletes one member after the guards of its body.
void ExcluiMembro(db::Connection &c, const DescritorColegiado &d, const QString &empresa, const QDate &mes, int membro,
                  int pesID);

} // namespace qor::cadastro
