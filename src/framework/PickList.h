#pragma once
// The quadro pick list offered by the validation options and by the report
// selection: the statement that lists the quadros, their grouping into
// parents and children, and where each check box goes. Window-free, so the
// frame that shows the list stays thin.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qor {
namespace db { class Connection; }

// What the pick list needs of the current selection.
struct SelecaoListaQuadros {
    QStringList quadrosVigentes; // ids of the quadros in force, decimal text
    QDate mesReferencia;         // first day of the selected month
    int mercado = 0;             // market of the selected company
    int operacoes = 0;           // operation flags of the selected company
    bool relatorio = false;      // keep out the quadros not meant for reports
};

// The list of quadros with the sector that answers for each and its e-mail
// (columns QUANOME, lotacao, email), by quadro number.
QString SqlQuadrosSetores();

// The statement, one text per line, in the order the lines are joined.
QStringList MontaSQLListaQuadros(const SelecaoListaQuadros &sel);
// The lines joined with line breaks.
QString MontaSQLListaQuadrosTexto(const SelecaoListaQuadros &sel);

// One record of the statement above.
struct RegistroQuadro {
    int quaId = 0;
    QVariant quaNum;     // Null when the quadro has no number
    QString quaNome;
    QVariant quaSubNome; // Null (or empty) when the quadro is not part of a group
};

// Runs the statement (both flags bound as False) and reads its records.
QList<RegistroQuadro> LeQuadrosLista(db::Connection &con, const SelecaoListaQuadros &sel);

struct TFilho {
    QString caption;
    QString id;
    bool checked = false;
};

struct TPai {
    QString caption;
    QString id;          // empty for a group parent
    bool checked = false;
    QList<TFilho> filhos;
    int altura = 16;     // height of the block: 16 per row
    bool grupo() const { return id.isEmpty(); }
    int linhas() const { return 1 + int(filhos.size()); }
};

// Whether an id is in the comma-separated list: equal to one item exactly
// (blanks are not trimmed), or the list is empty.
bool IdNaLista(const QString &id, const QString &lista);

// Groups the records: a record without sub-name is a parent of its own; a
// record with one opens a group that takes every following record of the same
// name that has a sub-name.
QList<TPai> AgrupaQuadros(const QList<RegistroQuadro> &registros, const QString &lista);

// Position and size of one check box of the list, in creation order (each
// parent followed by its children).
struct PosicaoCaixa {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 14;
    bool filho = false;
    int pai = 0; // index of the parent in the list of parents
};

// Lays the boxes out in two columns. larguraTexto gives a caption's width in
// pixels; without it every caption counts as half the client width.
QList<PosicaoCaixa> CalculaLayoutLista(const QList<TPai> &pais, int larguraCliente,
                                       const std::function<int(const QString &)> &larguraTexto);

} // namespace qor
