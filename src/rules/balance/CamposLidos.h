#pragma once
// The fields a balance-sheet rule reads, as field sums, each read once per
// run: the rules of a family are rows of a table whose expressions ask this
// reader for values and titles, so no rule repeats the reading.

#include "rules/Convencoes.h"

#include <QHash>

namespace qor::rules {

// Quadro ids of the balance-sheet family and their value tables.
namespace quadros {
constexpr int Q28 = 41, Q22A = 34, Q22P = 35, Q16 = 33, Q3 = 17, Q4 = 372, Q3R = 328, Q4R = 373, Q110 = 400, Q112 = 402;
}
// The value table of a quadro the balance-sheet rules read; any other
// quadro is the rule's failure.
QString TabelaDoQuadro(int quaId);

class CamposLidos {
public:
    explicit CamposLidos(TForm1 &f) : m_f(f) {}

    // The field's sum for the company at the month validated, or at `mes`
    // (the field in force at that month).
    const TInfoContaPreenchida &campo(int quaId, int cmpId, const QDate &mes = QDate());
    double v(int quaId, int cmpId, const QDate &mes = QDate()) { return campo(quaId, cmpId, mes).Valor; }
    QString t(int quaId, int cmpId, const QDate &mes = QDate()) { return campo(quaId, cmpId, mes).Titulo; }
    // A quadro 28 line of the month: its value, its title.
    double operator()(int linha) { return v(quadros::Q28, linha); }
    QString titulo(int linha) { return t(quadros::Q28, linha); }
    // The line's id when it is in force in the month, else 0.
    int id(int linha)
    {
        const TInfoContaPreenchida &c = campo(quadros::Q28, linha);
        return c.Vigente ? c.CmpID : 0;
    }
    TForm1 &form() const { return m_f; }

private:
    struct Chave {
        int qua, cmp;
        QDate mes;
        bool operator==(const Chave &o) const { return qua == o.qua && cmp == o.cmp && mes == o.mes; }
    };
    friend size_t qHash(const Chave &c, size_t seed) { return qHashMulti(seed, c.qua, c.cmp, c.mes); }

    TForm1 &m_f;
    QHash<Chave, TInfoContaPreenchida> m_lidos;
};

} // namespace qor::rules
