// The supervision-fee map (quadro 92): states declared per activity against
// the states ticked, at most 26 states, and the amount paid against the
// total by the payment due date.

#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

namespace qor::rules {

namespace {

using validation::detail::data;

// Pairs the MapaTaxaFiscalizacao column that holds the declared number of states (declarada) with
// the boolean MapaTaxaFiscalizacaoUFs column ticked once per state (marca), plus the labels used
// in the reports of rules 7195 and 7199.
struct Atividade {
    const char *declarada;
    const char *marca;
    QString textoDeclarada, textoMarcadas;
};

const QList<Atividade> &atividades()
{
    const QString sel = QStringLiteral("Quantidade de Ufs onde opera (exceto matriz) selecionadas no ");
    // Built once, on the first call. Its order is significant: marcadas() and regra7195 read
    // result columns by position, so entry i must match column i in both queries.
    static const QList<Atividade> l = {
        {"MtfNumUfsPessoas", "MtuPessoas", QStringLiteral("Nº de Ufs para o ramo de Pessoas"), sel + QStringLiteral("ramo de Pessoas")},
        {"MtfNumUfsDanos", "MtuDanos", QStringLiteral("Nº de Ufs para o ramo de Danos"), sel + QStringLiteral("ramo de Danos")},
        {"MtfNumUfsTodosRamos", "MtuTodosRamos", QStringLiteral("Nº de Ufs para o ramo de Todos os Ramos"),
         sel + QStringLiteral("ramo de Todos os Ramos")},
        {"MtfNumUfsCapit", "MtuCapit", QStringLiteral("Nº de Ufs para o mercado de Capitalização"),
         sel + QStringLiteral("mercado de Capitalização")},
        {"MtfNumUfsPrev", "MtuPrev", QStringLiteral("Nº de Ufs para o mercado de Previdencia"),
         sel + QStringLiteral("mercado de Previdencia")},
    };
    return l;
}

// The states ticked per activity, in the order of atividades().
QList<int> marcadas(TForm1 &f)
{
    QStringList colunas;
    // One COUNT subquery per activity, selected from CONSTS, so the result is a single row with
    // one count per activity in atividades() order.
    for (const Atividade &a : atividades())
        colunas << QStringLiteral("(SELECT COUNT(*) FROM MapaTaxaFiscalizacaoUFs WHERE EntCodigo = :ENTCODIGO AND MrfMesAno = "
                                  ":MES AND %1 = True)")
                       .arg(QLatin1String(a.marca));
    const db::Rows r = Consulta(f, QStringLiteral("SELECT %1 FROM CONSTS").arg(colunas.join(QStringLiteral(", "))));
    QList<int> l;
    for (int i = 0; i < atividades().size(); ++i)
        l << int(NumeroOuZero(r.value(0, i)));
    return l;
}

void regra7195(TForm1 &f)
{
    QStringList colunas;
    for (const Atividade &a : atividades())
        colunas << QLatin1String(a.declarada);
    // Only the first row, the one with the lowest MtfID, is compared with the ticked counts.
    const db::Rows mapa = Consulta(f, QStringLiteral("SELECT %1 FROM MapaTaxaFiscalizacao WHERE entcodigo = :ENTCODIGO AND "
                                                     "mrfmesano = :MES ORDER BY MtfID")
                                          .arg(colunas.join(QStringLiteral(", "))));
    const QList<int> m = marcadas(f);
    for (int i = 0; i < atividades().size(); ++i) {
        const int declarada = int(NumeroOuZero(mapa.value(0, i)));
        // Example: 3 states declared for Pessoas and 3 ticked gives no report; 3 declared and 5
        // ticked reports 3 "deveria ser igual a" 5. Each mismatching activity gets its own report.
        if (declarada == m.at(i))
            continue;
        PreencheOperandos(f, atividades().at(i).textoDeclarada, declarada, QStringLiteral("deveria ser igual a"), m.at(i),
                 QStringLiteral("Qtd de Ufs onde opera (exceto matriz) selecionadas."));
        Reporta(f);
    }
}

void regra7199(TForm1 &f)
{
    const QList<int> m = marcadas(f);
    for (int i = 0; i < atividades().size(); ++i) {
        // 26 states are still accepted; 27 ticked for any activity is reported against the limit
        // of 26.
        if (m.at(i) <= 26)
            continue;
        PreencheOperandos(f, atividades().at(i).textoMarcadas, m.at(i), QStringLiteral("deveria ser menor ou igual a"), 26,
                 QStringLiteral("Quantidade de Ufs máxima permitida."));
        Reporta(f);
    }
}

// When verifica is false, rules 7197 and 7198 do nothing. vencimento is set only when verifica is
// true, and pagamento stays empty when the GRU date is null.
struct Pagamento {
    bool verifica = false;
    QDate vencimento;
    std::optional<QDate> pagamento;
    double pago = 0, total = 0;
};

// The payment due date follows from the map's month and the fee activity:
// activity 8 pays in the months after February, May, August and November,
// every other activity after the quarter's last month.
Pagamento pagamento(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT Ataid, mrfmesano, MtfDataGRUPagamento, MtfValorPagoGRU, MtfTotal FROM "
                                                  "MapaTaxaFiscalizacao WHERE entcodigo = :ENTCODIGO AND mrfmesano = :MES "
                                                  "ORDER BY MtfID"));
    Pagamento p;
    if (r.isEmpty())
        return p;   // no map: nothing paid, nothing due
    const QDate mes = data(r.value(0, 1));
    if (!mes.isValid())
        throw ErroRegra(QStringLiteral("O mês do mapa da taxa de fiscalização não é uma data válida."));
    // Ataid 8 shifts the month by one before the quarter test, so February (2+1=3) qualifies and
    // March (3+1=4) does not.
    const int desloca = NumeroOuZero(r.value(0, 0)) == 8 ? 1 : 0;
    const int m = mes.month() + desloca;
    // Example: another activity in March gives m=3 and a due date of 10 April. Activity 8 in
    // November gives m=12 and a due date of 10 January of the next year. Activity 8 in December
    // gives m=13, which fails here before QDate is built.
    if (m % 3 != 0)
        return p;
    p.verifica = true;
    p.vencimento = QDate(mes.year(), m, 10).addMonths(1);
    // A null GRU date leaves pagamento unset. A non-null value that does not convert to a valid
    // date stops the rule with ErroRegra.
    if (!r.value(0, 2).isNull()) {
        const QDate d = data(r.value(0, 2));
        if (!d.isValid())
            throw ErroRegra(QStringLiteral("A data de pagamento da GRU não é uma data válida."));
        p.pagamento = d;
    }
    p.pago = NumeroOuZero(r.value(0, 3));
    p.total = NumeroOuZero(r.value(0, 4));
    return p;
}

void regra7197(TForm1 &f)
{
    const Pagamento p = pagamento(f);
    // Applies to payments with no date or made on or before the due date: the amount paid must
    // equal the total. Example: paid 100 on 8 April against a total of 120, due 10 April, is
    // reported.
    if (!p.verifica || (p.pagamento && *p.pagamento > p.vencimento) || p.pago == p.total)
        return;
    PreencheOperandos(f, QStringLiteral("O valor de Valor Pago(R$)."), p.pago, QStringLiteral("deveria ser igual a"), p.total,
             QStringLiteral("O valor do campo total."));
    Reporta(f);
}

void regra7198(TForm1 &f)
{
    const Pagamento p = pagamento(f);
    // Applies only to payments dated after the due date, which must exceed the total. Example: 130
    // paid on 15 April against 120 passes; 120 is reported.
    if (!p.verifica || !p.pagamento || *p.pagamento <= p.vencimento || p.pago > p.total)
        return;
    PreencheOperandos(f, QStringLiteral("O valor pago informado."), p.pago, QStringLiteral("deveria ser maior do que"), p.total,
             QStringLiteral("O valor do campo total."));
    Reporta(f);
}

} // namespace

void RegistraMapaTaxa()
{
    RegistraRotina(7195, regra7195);
    RegistraRotina(7197, regra7197);
    RegistraRotina(7198, regra7198);
    RegistraRotina(7199, regra7199);
}

} // namespace qor::rules
