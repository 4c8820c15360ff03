#pragma once
// The engine of the field-row quadros: the quadros whose rows are the fields
// of the catalogue (bib_DefCampos with VigenciaCampos) and whose values live
// in a value table keyed by company, month, any extra key columns and cmpID.
//
// What it owns: the rows of one load (the fields of the quadro in force in the
// month, with the value stored for the load's keys), the values typed since,
// and the save of the changed rows.
//
// Adding a quadro: write one DescritorQuadro and hand it to a QuadroCampos
// (or to the window panel built on it). Fill in
//   - quaID: the catalogue id of the quadro's fields (eras may change it by
//     month, together with the numbering of the titles);
//   - tabela and colunaValor (colunaValor2 for a second value per row): the
//     value table and its value columns;
//   - chavesExtras: the key columns besides entCodigo, mrfMesAno and cmpID, in
//     the order in which ChaveQuadro::extras gives their values;
//   - grade: the field-row grid the window shows;
//   - optional: grupamento (only the fields of one cmpGrupamento),
//     versaoDoMercado (only fields of a version of the quadro in force),
//     camposSomenteLeitura and camposExcluidos (rows shown but never written),
//     camposAnulados (rows kept empty).
// Table and column names come from descriptors in the program, never from
// input; every value is bound.
//
// Saving: only rows whose value changed are written, each as a delete of the
// stored row followed by an insert when the new value is not empty, all in one
// transaction; any failure rolls the whole save back and raises EQorError, the
// typed values stay pending. A save is refused, with nothing written, when the
// quadro is out of force for the company's market and month or the month is
// not open for the company. Nothing is signalled: the window that saved
// reloads what it shows.

#include "framework/Global.h"
#include "platform/Database.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qor {

enum class TipoGradeCampos {
    Tipo1, // a title and one number per row
    Tipo3, // a title and two numbers (value and count)
};

// From `inicio` on, the quadro's fields are those of `quaID` and the titles
// are numbered or not.
struct EraQuadro {
    QDate inicio;
    int quaID = 0;
    bool numeraTitulos = false;
};

struct ChaveQuadro;

struct DescritorQuadro {
    int quaID = 0;
    QString tabela;
    QString colunaValor = QStringLiteral("vdrValor");
    QString colunaValor2;
    QStringList chavesExtras;
    TipoGradeCampos grade = TipoGradeCampos::Tipo1;
    // Ascending by start; before the first, quaID without numbering.
    QList<EraQuadro> eras;
    // Only the fields of this cmpGrupamento (a quadro split over two grids).
    QVariant grupamento;
    // Only fields whose vpcVersao is the version of a QuadrosMercado row of
    // the quadro in force in the month (a quadro without versions, Null on
    // both sides, keeps all its fields).
    bool versaoDoMercado = false;
    // The rows are the fields a publication model (ModelosCampos.modID) takes
    // from the fields of a QuadrosMercado version of quaID in force, with the
    // model's titles and in its order.
    QVariant modelo;
    // Only the fields whose cmpFiltroSuperNormal is this: a quadro whose
    // flagged fields are the items of another key instead of rows.
    QVariant filtroSuperNormal;
    // Only the fields whose values are kept one row per field (cmpSuperNormal
    // set): the catalogue of a quadro may also name fields kept elsewhere.
    bool soSuperNormal = false;
    // Every row read-only (a quadro shown through another's values).
    bool somenteLeitura = false;
    // Fields shown but never editable.
    QList<int> camposSomenteLeitura;
    // Fields that do not apply to the keys of a load (shown read-only).
    std::function<QSet<int>(db::Connection &, const ChaveQuadro &)> camposExcluidos;
    // Fields that must stay empty for the keys of a load: shown empty and
    // read-only; the next save removes a value stored for them.
    std::function<QSet<int>(db::Connection &, const ChaveQuadro &)> camposAnulados;

    // The era in force in the month.
    EraQuadro eraDoMes(const QDate &mes) const;
};

// The keys of one load.
struct ChaveQuadro {
    QString empresa;
    QDate mes;
    QVariantList extras;         // one value per DescritorQuadro::chavesExtras
    bool quadroVigente = true;   // the quadro is in force for the company's market and month
};

struct LinhaCampo {
    int cmpID = 0;
    QString cmpNome;
    QString titulo;
    QString helpText;
    int formatacao = 0;
    int numero = 0;
    bool obrigatorio = false;
    int casasDecimais = 2;
    bool somenteLeitura = false;
    QVariant carregado, carregado2; // as stored (Null: no row)
    QVariant valor, valor2;         // as typed since (Null: empty)

    bool alterada() const;
};

class QuadroCampos {
public:
    explicit QuadroCampos(DescritorQuadro descritor);

    const DescritorQuadro &descritor() const { return m_d; }

    // The statement and parameters of the rows (columns cmpID, cmpNome,
    // cmpTitulo, cmpFormatacao, cmpObrigatorio, cmpHelpText, cmpCasasDecimais,
    // cmpNumero, vdrValor and, with a second column, vdrValor2).
    QString sqlFonte() const;
    db::ParamList parametrosFonte(const ChaveQuadro &chave) const;

    // Reads the rows for the keys; the typed values are dropped.
    void carrega(db::Connection &c, const ChaveQuadro &chave);
    bool carregado() const { return m_carregado; }
    const ChaveQuadro &chave() const { return m_chave; }
    const QList<LinhaCampo> &linhas() const { return m_linhas; }
    int indiceDoCampo(int cmpID) const;
    bool numeraTitulos() const;

    // A typed text ("1.234,56"; empty clears). Raises EQorError with the
    // field's title when the text is no number, too large for the field, or
    // the row is read-only; the row keeps its previous value then.
    void defineTexto(int linha, const QString &texto, int coluna = 1);
    void defineValor(int linha, const QVariant &valor, int coluna = 1);
    // Empties every editable row.
    void limpa();
    // Back to the values of the load.
    void desfaz();

    bool alterado() const;
    QList<int> linhasAlteradas() const;

    // Writes the changed rows (see the header); afterwards they count as loaded.
    void grava(db::Connection &c);
    // The two halves of grava for a save that writes more in the caller's
    // transaction: escreve writes the changed rows (the caller's transaction
    // must be open); after the caller's commit, confirmaGravacao makes them
    // count as loaded. After a rollback the rows simply stay changed.
    void escreve(db::Connection &c);
    void confirmaGravacao();

    // Largest magnitude a field with that many decimals holds without losing
    // digits (fifteen significant digits).
    static double limiteDoCampo(int casasDecimais);
    // A typed text as a number (Null when empty) for a field of that title
    // and decimals; EQorError as defineTexto.
    static QVariant ConverteTexto(const QString &texto, const QString &titulo, int casasDecimais = 2);

private:
    QString chavesWhere() const;
    db::ParamList parametrosChave(const ChaveQuadro &chave) const;
    QVariant converte(const LinhaCampo &l, const QString &texto) const;

    DescritorQuadro m_d;
    ChaveQuadro m_chave;
    QList<LinhaCampo> m_linhas;
    bool m_carregado = false;
};

// Message of a save refused because the month is not open for the company.
QString MensagemMesFechado(const QString &empresa, const QDate &mes);
// EQorError with that message when the company has no row for the month.
void ExigeMesAberto(db::Connection &c, const QString &empresa, const QDate &mes);

} // namespace qor
