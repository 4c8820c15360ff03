#pragma once
// The shares of a contract's participants in its covered lines (by line), in
// its groups (by group) or in the whole contract (global coverage), as the
// contract dialog's participation page edits them. The matrix holds a value
// for every participant and every line of the dialog's lists; only ticked
// participants and ticked lines are shown and saved. A value below 0 is "not
// informed" and is never saved.
//
// Grid positions are 1-based: row r is the r-th ticked participant, column k
// the k-th ticked line (global coverage: the single column 1).
//
// Transactions: Grava rewrites the contract's participation rows as a whole
// in one transaction (inside the caller's when one is open).

#include "quadros/reinsurance/Contratos.h"

#include <QList>
#include <QString>

#include <optional>

namespace qor::resseguro {

inline constexpr double kNaoInformado = -10000;

struct ParticipanteMatriz {
    int rsgID = 0;
    QString nome;
    bool marcado = false;
};

struct RamoMatriz {
    QString chave; // "graCodigo;ramCodigo" (by line) or grrCodigo (by group)
    QString nome;
    bool marcado = false;
};

class MatrizParticipacao {
public:
    // Sizes the matrix for the lists and marks every cell not informed.
    void monta(Geracao g, const QList<ParticipanteMatriz> &participantes, const QList<RamoMatriz> &ramos, bool global);
    // Fills the cells from the stored rows of the contract; rows of a
    // participant or line outside the lists are ignored.
    void carrega(db::Connection &c, const QString &empresa, const QDate &mes, int crsID);
    // Rewrites the contract's participation rows from the ticked cells.
    void grava(db::Connection &c, const QString &empresa, const QDate &mes, int crsID) const;

    void marcaParticipante(int indice, bool marcado) { m_participantes[indice].marcado = marcado; }
    void marcaRamo(int indice, bool marcado) { m_ramos[indice].marcado = marcado; }

    int linhas() const;  // ticked participants
    int colunas() const; // ticked lines, 1 for global coverage
    QString tituloColuna(int coluna) const;
    QString nomeLinha(int linha) const;
    double valor(int linha, int coluna) const;
    void defineValor(int linha, int coluna, double v);
    QString texto(int linha, int coluna) const; // empty when not informed

    // The sum of the informed shares of every grid column, and the message
    // refusing a column whose shares pass 100 % (empty when all are fine).
    QList<double> totais() const;
    QString verificaTotais() const;

    // Any informed cell among the ticked participants and lines.
    bool temValor() const;

    // A typed cell: thousands dots dropped, a comma as the decimal mark;
    // empty gives kNaoInformado, a text that is no number nothing.
    static std::optional<double> converte(const QString &texto);
    static QString formata(double v);

private:
    int slotRamo(int coluna) const;
    int slotParticipante(int linha) const;
    double &celula(int ramo, int participante) { return m_valores[ramo * m_participantes.size() + participante]; }
    double celula(int ramo, int participante) const { return m_valores[ramo * m_participantes.size() + participante]; }

    Geracao m_geracao = Geracao::PorRamo;
    bool m_global = false;
    QList<ParticipanteMatriz> m_participantes;
    QList<RamoMatriz> m_ramos;
    QList<double> m_valores;
};

} // namespace qor::resseguro
