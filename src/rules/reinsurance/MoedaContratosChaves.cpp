// An admitted reinsurer's foreign-currency account moves every day of the
// month; a health cession contract names the concentration entry alone; the
// keys of a policy or endorsement come in sequence, without repetition.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace qor::rules {

namespace {

using validation::detail::data;
using validation::detail::texto;

// Three rules on the month's reinsurance data; each writes the report fields of f.Variaveis and
// then calls Reporta once per finding. regra6721 runs only when PrefixoEmpresa gives '4'; it walks
// every calendar day of the reference month and reports each day with no foreign-currency
// movement. regra6751 reports each contract with crsCessaoAceite = 1 that has more than one
// registered reinsurer when one of them has code '09999'. regra5851 reads each policy or
// endorsement key row and reports repeated keys, a misplaced not-applicable block, and an
// all-not-applicable row without OBS. It uses sequenciaValida and names loaded from
// cmpchaveapolice.
void regra6721(TForm1 &f)
{
    if (PrefixoEmpresa(f) != QLatin1Char('4'))
        return;
    const QDate inicio = Mes(f);
    // One month on from the first day, minus a day, gives the last day of the month, so 28 to 31
    // days are walked.
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT mcmeDataDia FROM MovContMoedaEstrang WHERE entCodigo = "
                                                  ":ENTCODIGO AND mcmeDataDia >= :INICIO AND mcmeDataDia <= :FIM"),
                                {{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}});
    // A set of the dates present turns each day's test into a lookup rather than a query.
    QSet<QDate> dias;
    for (const auto &l : r.rows)
        dias.insert(data(l.at(0)));
    // One report per missing day, so a month with no movement at all reports every day.
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        if (dias.contains(d))
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp2 = QStringLiteral("Todos os dias devem possuir movimentação da Conta Estrangeira");
        v.TextoOperador = QString();
        v.Mensagem = QStringLiteral("Q83 - Movimentação de Contas Estrangeiras");
        v.Pivot = QStringLiteral(" ");
        v.TextoPivot = QStringLiteral("DIA SEM MOVIMENTAÇÃO: ") + d.toString(QStringLiteral("dd/MM/yyyy"));
        Reporta(f);
    }
}

// A health cession contract with the concentration entry names no other reinsurer.
void regra6751(TForm1 &f)
{
    // The COUNT joins through RessegZorpa, so only reinsurer rows with a register entry count
    // toward the more-than-one test.
    const db::Rows r = Consulta(
        f, QStringLiteral("SELECT C.crsID, C.crsNumero FROM ContratosResseguroR C WHERE C.entCodigo = :ENTCODIGO AND "
                          "C.mrfMesAno = :MES AND C.crsCessaoAceite = 1 AND (SELECT COUNT(*) FROM "
                          "ContratosResseguroResseguradorasR RR, RessegZorpa RZ WHERE RZ.rssID = RR.rsgID AND RR.entCodigo = "
                          "C.entCodigo AND RR.mrfMesAno = C.mrfMesAno AND RR.crsID = C.crsID) > 1 AND EXISTS (SELECT * FROM "
                          "ContratosResseguroResseguradorasR RR, RessegZorpa RZ WHERE RZ.rssID = RR.rsgID AND RR.entCodigo = "
                          "C.entCodigo AND RR.mrfMesAno = C.mrfMesAno AND RR.crsID = C.crsID AND RZ.rssCodigo = '09999') "
                          "ORDER BY C.crsID"));
    for (const auto &l : r.rows) {
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp2 = QStringLiteral("Contrato de Resseguro com mais de uma Resseguradora (Seguro Saúde)");
        v.TextoOperador = QString();
        v.Mensagem = QStringLiteral("Somente a empresa Concentração - Seguro Saúde deve estar selecionada neste Contrato");
        v.TextoPivot = QStringLiteral("Contrato de Resseguro: ") + texto(l.at(1));
        v.Pivot = QString();
        Reporta(f);
    }
}

// The not-applicable keys (7) form one block at the start or at the end,
// and at least one key is given but not all.
bool sequenciaValida(const QList<int> &k)
{
    const int n = int(k.size());
    int inicio = 0;
    while (inicio < n && k.at(inicio) == 7)
        ++inicio;
    int fim = 0;
    // Example: [3, 1, 7, 7, 7] gives inicio 0, fim 3 and three 7s in all, so it is valid. [7, 2,
    // 7, 1, 4] gives 1, 0 and 2, so it is not.
    while (fim < n && k.at(n - 1 - fim) == 7)
        ++fim;
    const int naoAplicaveis = int(std::count(k.begin(), k.end(), 7));
    // A sequence with no 7 at all fails too, as does an all-7 one, which regra5851 handles before
    // calling this.
    if (naoAplicaveis == 0 || naoAplicaveis == n)
        return false;
    return inicio == naoAplicaveis || fim == naoAplicaveis;
}

void regra5851(TForm1 &f)
{
    QHash<int, QString> nomes;
    // Read over f.Conexao() directly, with no entity or month filter, so the key names are shared
    // by every row.
    for (const auto &l : f.Conexao().select(QStringLiteral("SELECT ccaid, ccaValor FROM cmpchaveapolice")).rows)
        nomes.insert(int(NumeroOuZero(l.at(0))), texto(l.at(1)));
    const db::Rows r = Consulta(f, QStringLiteral("SELECT chpTipoReg, CCAID1, CCAID2, CCAID3, CCAID4, CCAID5, CCAID6, OBS FROM "
                                                  "chaveapolice WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MES ORDER BY "
                                                  "chpTipoReg"));
    for (const auto &l : r.rows) {
        // chpTipoReg 0 is a policy with five keys and anything else an endorsement with six. Null
        // keys become 0 and are compared like any other value.
        const bool endosso = NumeroOuZero(l.at(0)) != 0;
        const QString tipo = endosso ? QStringLiteral("Endosso") : QStringLiteral("Apólice");
        QList<int> k;
        for (int i = 1; i <= (endosso ? 6 : 5); ++i)
            k << int(NumeroOuZero(l.at(i)));
        // OBS is cut to 100 characters; only whether it is empty is tested.
        const QString obs = texto(l.at(7)).left(100);
        validation::TVariaveis &v = f.Variaveis;
        v.TextoOp2 = QStringLiteral("Sequência inválida");
        v.TextoOperador = QString();
        v.Pivot = QString();
        const bool todasNA = std::all_of(k.begin(), k.end(), [](int c) { return c == 7; });
        // An all-7 row needs only an OBS and skips the other checks.
        if (todasNA) {
            if (obs.isEmpty()) {
                v.Mensagem = QStringLiteral("Para sequência de chaves igual à Não Aplicável!");
                v.TextoPivot = QStringLiteral("O Campo OBS para o Tipo = ") + tipo + QStringLiteral(" deve ser preenchido");
                Reporta(f);
            }
            continue;
        }
        v.Mensagem = QStringLiteral("Valor do Campo repetido ou fora de sequência");
        QString nome;
        // Each non-7 key that appears again later is reported at its 1-based position: [2, 3, 2,
        // 7, 7] reports position 1. A key that appears three times is reported at each earlier
        // occurrence.
        for (int p = 0; p + 1 < k.size(); ++p) {
            if (k.at(p) == 7 || !k.mid(p + 1).contains(k.at(p)))
                continue;
            if (nomes.contains(k.at(p)))
                nome = nomes.value(k.at(p));
            v.TextoPivot = QStringLiteral("Para o Campo Sequência %1 = ").arg(p + 1) + nome + QStringLiteral(", Para o Tipo = ") + tipo;
            Reporta(f);
        }
        // This can report on the same row after the repetition reports.
        if (!sequenciaValida(k)) {
            v.TextoPivot = QStringLiteral("Para Campo Sequência = ") + nomes.value(7) + QStringLiteral(", Para o Tipo = ") + tipo;
            Reporta(f);
        }
    }
}

} // namespace

void RegistraMoedaContratosChaves()
{
    RegistraRotina(6721, regra6721);
    RegistraRotina(6751, regra6751);
    RegistraRotina(5851, regra5851);
}

} // namespace qor::rules
