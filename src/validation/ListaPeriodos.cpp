/*
 * Turns overlapping month periods into consecutive stretches. Insere keeps the input sorted and
 * without repeats. Separa trims each period against the last result and feeds any leftover back
 * through Insere, so the same walk meets it later.
 */
#include "validation/ListaPeriodos.h"

namespace qor::validation {

QDate SomaMeses(int n, const QDate &data)
{
    return QDate(data.year(), data.month(), 1).addMonths(n);
}

void TListaPeriodos::Insere(const QDate &inicio, const QDate &fim)
{
    const TPeriodo p{inicio, fim};
    qsizetype i = 0;
    for (; i < m_entrada.size(); ++i) {
        const TPeriodo &x = m_entrada.at(i);
        if (x == p)
            return;
        // The first entry that sorts after p is the insertion point, so equal starts are ordered
        // by end. A match found before that point returns without inserting.
        if (x.Inicio > p.Inicio || (x.Inicio == p.Inicio && x.Fim > p.Fim))
            break;
    }
    m_entrada.insert(i, p);
}

void TListaPeriodos::Separa()
{
    m_resultado.clear();
    if (m_entrada.isEmpty())
        return;
    QList<TPeriodo> &P = m_entrada;
    QList<TPeriodo> &R = m_resultado;
    R.append(P.first());
    qsizetype j = 0;
    // P grows while it is read: each leftover is handled in its turn.
    for (qsizetype i = 1; i < P.size(); ++i) {
        TPeriodo &p = P[i];
        TPeriodo &r = R[j];
        if (p == r)
            continue;
        TPeriodo sobra;
        // Only a period that starts inside the last result is cut. For example, Jan–Dec then
        // Apr–Jun gives Jan–Mar and Apr–Jun plus the leftover Jul–Dec, which is appended when its
        // own turn comes.
        if (r.Inicio <= p.Inicio && p.Inicio <= r.Fim) {
            if (p.Inicio == r.Inicio) {
                if (p.Fim >= r.Fim) {
                    p.Inicio = SomaMeses(1, r.Fim);
                } else {
                    // r keeps the shorter span, p becomes the rest of r.
                    p.Inicio = SomaMeses(1, p.Fim);
                    std::swap(p.Fim, r.Fim);
                }
            } else {
                if (p.Fim < r.Fim) {
                    sobra = {SomaMeses(1, p.Fim), r.Fim};
                } else if (p.Fim > r.Fim) {
                    sobra = {SomaMeses(1, r.Fim), p.Fim};
                    p.Fim = r.Fim;
                }
                r.Fim = SomaMeses(-1, p.Inicio);
            }
        }
        R.append(p);
        ++j;
        if (sobra.Inicio.isValid())
            Insere(sobra.Inicio, sobra.Fim);
    }
}

} // namespace qor::validation
