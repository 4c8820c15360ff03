#pragma once
// Crosstab reports built at run time: the crosstab query (one value column
// per row of a key query) and the layout of its columns on the report's
// column-header, detail and summary bands.

#include "framework/RelatBase.h"

namespace qor {

struct TParametrosRecord {
    QString Nome;
    QVariant Valor;
    db::FieldType Tipo = db::FieldType::Unknown;
};
using TParametrosConsultas = QList<TParametrosRecord>;

// Appends one parameter (equal names are not replaced).
void AdicionaParametroConsulta(TParametrosConsultas &lista, const QString &nome, const QVariant &valor,
                               db::FieldType tipo);

// Quadro ids whose FROM text ends with "in " and takes the list of keys.
bool QuadroComListaDeChaves(int quaID);

// The crosstab SQL. The key query (parameters set in list order) gives one
// key per value column (key in its first field, label in its second). Each
// value column is "<funcao>(CASE WHEN <pivot> = <key> THEN <valor> ELSE 0
// END) AS <ID_key | [label]>"; text keys are quoted with their quotes
// doubled, numeric keys written as numbers. The data part reads
// "SELECT <linha> as ColunaPivot, ..." and the total row "SELECT 'Total' as
// ColunaPivot, ..." so callers may still edit those pieces. With the total
// row the two parts are joined by UNION ALL under an order column, so the
// "Total" row always comes last and appears only when there are data rows;
// the helper columns are named OrdemPivot, OrdemPivot1, ... An empty key
// list makes the "in" list "( NULL )", which selects nothing.
// A failing key query raises the data-access error.
QString MontaConsultaPivot(db::Connection &conexao, const QString &expressaoLinha, const QString &colunaPivot,
                           const QString &expressaoValor, const QString &funcao, const QString &consultaChaves,
                           const QString &textoFrom, const QString &textoGroupBy, const QString &textoOrderBy,
                           int quaID, const TParametrosConsultas &parametros, bool linhaTotal, bool colunaTotal,
                           bool nomesChaves);

// True for the helper columns MontaConsultaPivot adds for the ordering.
bool ColunaDeOrdemPivot(const QString &nomeCampo);

// Spreading of n value columns with at most N per line.
struct DistribuicaoColunas {
    int linhas = 1;
    int colunasPorLinha = 0;
};
DistribuicaoColunas DistribuiColunas(int n, int maximoPorLinha);

// The title of a value column: for a name beginning "ID" the text after its
// third character is looked up in the header query's second field and that
// row's first field is the title; otherwise (or not found) the name.
QString TituloColunaPivot(const QString &nomeCampo, db::Query *consultaTitulos);

// Breaks a text into lines of at most `colunas` characters at blanks and
// hyphens (a longer word stays whole).
QString QuebraTexto(const QString &texto, int colunas);

// Lays the crosstab's columns out on the bands. Raises qor::Exception
// "Erro na configuração: Cabeçalho ou Detalhe ausente." without the
// column-header or detail band. Opens the pivot and header queries when
// closed; makes the pivot query the report's rows when it has none.
void MontaColunasPivot(TfrmRelat &relatorio, const QString &titulo, db::Query *consultaPivot,
                       report::Band *bandaSumario, report::Band *bandaDetalhe, report::Band *bandaCabecalho,
                       int colunasPorLinha, db::Query *consultaTitulos);

// Finds the report's last column-header, detail and summary bands and calls
// MontaColunasPivot.
void MontaRelatorioPivot(TfrmRelat &relatorio, const QString &titulo, db::Query *consultaPivot,
                         int colunasPorLinha, db::Query *consultaTitulos);

} // namespace qor
