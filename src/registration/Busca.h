#pragma once
// The statements behind the two pickers of the person register: the company
// picker of the shareholding pages (persons a given person does not hold or
// is not held by yet) and the generic search dialog "Busca".

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::cadastro {

// The picker's list for the given direction and month: ":Entidade",
// ":MesAno", ":Pessoa1", ":Pessoa2" and ":Impedir" are its parameters
// (Impedir "F" for participated companies, "S" for shareholders).
QString SqlEscolhePessoa(bool participada, const QDate &mes);
inline QString ImpedirDe(bool participada) { return participada ? QStringLiteral("F") : QStringLiteral("S"); }

// One display column of the search: "column,title,width,mask" cut at the
// commas (the last three optional).
struct ColunaBusca {
    QString coluna;
    QString titulo;
    int largura = 0;
    QString mascara;
};
ColunaBusca LeColunaBusca(const QString &texto);

// The alias of a table expression ("Pessoas P" -> "P"), empty without one.
QString AliasDe(const QString &tabela);

// The search statement: the display columns and the key columns not among
// them; the condition (extra condition, then the company and month tests when
// asked) and the order by `ordem` (display column names; the display
// columns when empty).
QString MontaSqlBusca(const QString &tabela, bool filtroEmpresa, bool filtroMes, const QStringList &chaves,
                      const QList<ColunaBusca> &colunas, const QString &condicao, const QStringList &ordem = {});

} // namespace qor::cadastro
