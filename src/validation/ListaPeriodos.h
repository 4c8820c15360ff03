#pragma once
// Stretches of months in which a set of periods stays the same: the parcels
// of a total enter and leave force at different months, and each stretch in
// which the same parcels are in force gets a sum rule of its own.
//
// Periods are pairs of months (first days), both ends inclusive.

#include <QDate>
#include <QList>

namespace qor::validation {

struct TPeriodo {
    QDate Inicio;
    QDate Fim;
    bool operator==(const TPeriodo &o) const { return Inicio == o.Inicio && Fim == o.Fim; }
};

// The first day of the month n months after the date's month (n may be
// negative).
QDate SomaMeses(int n, const QDate &data);

class TListaPeriodos {
public:
    // Into the input list, kept sorted by start, then end; a period already
    // present is not inserted twice.
    void Insere(const QDate &inicio, const QDate &fim);
    // Builds the result list from the input list, which it changes on the way.
    void Separa();

    const QList<TPeriodo> &Entrada() const { return m_entrada; }
    const QList<TPeriodo> &Resultado() const { return m_resultado; }

private:
    QList<TPeriodo> m_entrada;
    QList<TPeriodo> m_resultado;
};

} // namespace qor::validation
