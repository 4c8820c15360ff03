// Reinsurance data of the month: the required data of the contracts by
// group, and the movements of quadros 51 (cessions by line), 51R (cessions
// by group) and 51AR (acceptances by group) naming a registered contract and
// a reinsurer in force in the regulator's register with an admissible type.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "rules/Relato.h"
#include "validation/Consulta.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace movimentosresseguro {

using validation::detail::data;
using validation::detail::logico;
using validation::detail::texto;

// Checks the month's reinsurance contracts and movements. Every finding goes through reporta,
// which passes the message, second text and pivot to Relata with a blank operator. regra8833
// reports each required contract field left empty. The movement rules come from a table of nine
// entries, one per test and quadro; executaMovimento switches on the test and runs it against the
// entry's Movimento record, whose table names are spliced into SQL. contratoRegistrado finds
// movements without a contract row and resseguradorInformado finds contracts whose rows name no
// reinsurer. resseguradorRegistrado loads the reinsurer register once per run and reports
// movements whose reinsurer is not admitted for the month.
void reporta(TForm1 &f, const QString &mensagem, const QString &texto2, const QString &pivot)
{
    Relata(f, {.operador = QStringLiteral(" "), .texto2 = texto2, .mensagem = mensagem, .pivot = pivot});
}

// The required data of each contract by group.
void regra8833(TForm1 &f)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT C.crsID, C.crsNumero, C.crsOperacao, C.crsCessaoAceite, "
                                                  "C.crsRamosCobertura, (SELECT COUNT(*) FROM ContratosResseguroGruposR G WHERE "
                                                  "G.entCodigo = C.entCodigo AND G.mrfMesAno = C.mrfMesAno AND G.crsID = C.crsID), "
                                                  "(SELECT COUNT(*) FROM ValoresTiposContrRsgR V WHERE V.entCodigo = C.entCodigo "
                                                  "AND V.mrfMesAno = C.mrfMesAno AND V.crsID = C.crsID) FROM ContratosResseguroR C "
                                                  "WHERE C.entCodigo = :ENTCODIGO AND C.mrfMesAno = :MES ORDER BY C.crsID"));
    const QString obrigatorio = QStringLiteral("Campo obrigatório não preenchido.");
    for (const auto &l : r.rows) {
        const QString pivot = QStringLiteral("Em Contratos de Resseguro. Código do contrato: ") + texto(l.at(1));
        if (l.at(2).isNull())
            reporta(f, QStringLiteral("Operação"), obrigatorio, pivot);
        if (l.at(3).isNull())
            reporta(f, QStringLiteral("Tipo de contrato"), obrigatorio, pivot);
        if (l.at(4).isNull())
            reporta(f, QStringLiteral("Cobertura"), obrigatorio, pivot);
        // Columns 5 and 6 are counts from the subqueries, so zero, not null, marks a missing group
        // or modality.
        if (NumeroOuZero(l.at(5)) == 0)
            reporta(f, QStringLiteral("Grupo"), QStringLiteral("Pelo menos um grupo deve ser preenchido. Campo obrigatório não preenchido."),
                    pivot);
        if (NumeroOuZero(l.at(6)) == 0)
            reporta(f, QStringLiteral("Modalidade - Tipo Resseguro"), obrigatorio, pivot);
    }
}

// The three movement quadros and their contract registers.
struct Movimento {
    // Table names are inserted into SQL text with arg, so they must be plain identifiers.
    const char *tabela, *contratos;
    const char *quadro;   // "(Q51)", "(Q51R)", "(Q51AR)"
    const char *pivot;
    // When set, the extra group and line columns are selected, and resseguradorRegistrado uses a
    // query that names Cessoes and ContratosResseguro directly, so this flag fits only kCessoes.
    bool porRamo;         // quadro 51: by group and line of business
};

const Movimento kCessoes{"Cessoes", "ContratosResseguro", "(Q51)",
                         "Em Mapas Demonstrativos - Movimentação de Resseguros - Repasse.", true};
const Movimento kRepasse{"ValoresMovResRepasse", "ContratosResseguroR", "(Q51R)",
                         "Em Quadro 51R - Movimentação de Resseguro - Repasse.", false};
const Movimento kAceite{"ValoresMovResAceite", "ContratosResseguroR", "(Q51AR)",
                        "Em Quadro 51AR - Movimentação de Resseguro - Aceite.", false};

enum class Teste { ContratoRegistrado, ResseguradorInformado, ResseguradorRegistrado };

struct RegraMovimento {
    int regra;
    const Movimento *movimento;
    Teste teste;
};

const std::vector<RegraMovimento> &regrasMovimento()
{
    // Each quadro is paired with each test. The vector is static, so the reference handed to
    // RegistraTabela stays valid.
    static const std::vector<RegraMovimento> t = {
        {8834, &kCessoes, Teste::ContratoRegistrado},     {8839, &kRepasse, Teste::ContratoRegistrado},
        {8842, &kAceite, Teste::ContratoRegistrado},      {8835, &kCessoes, Teste::ResseguradorInformado},
        {8840, &kRepasse, Teste::ResseguradorInformado},  {8843, &kAceite, Teste::ResseguradorInformado},
        {8836, &kCessoes, Teste::ResseguradorRegistrado}, {8841, &kRepasse, Teste::ResseguradorRegistrado},
        {8844, &kAceite, Teste::ResseguradorRegistrado},
    };
    return t;
}

void contratoRegistrado(TForm1 &f, const Movimento &m)
{
    // DISTINCT gives one report per contract ID, however many movement rows name it. No contract
    // row exists to supply a number, so the message shows the crsID.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT E.crsID FROM %1 E WHERE E.entCodigo = :ENTCODIGO AND "
                                                  "E.mrfMesAno = :MES AND NOT EXISTS (SELECT * FROM %2 C WHERE C.entCodigo = "
                                                  "E.entCodigo AND C.mrfMesAno = E.mrfMesAno AND C.crsID = E.crsID) ORDER BY "
                                                  "E.crsID")
                                       .arg(QLatin1String(m.tabela), QLatin1String(m.contratos)));
    for (const auto &l : r.rows)
        reporta(f, QString::fromUtf8(m.quadro) + QStringLiteral(" Contrato de Resseguro informado (CRSID: ") + texto(l.at(0))
                    + QLatin1Char(')'),
                QStringLiteral("Sem registro no Quadro de contratos de Resseguro."), QString::fromUtf8(m.pivot));
}

// The reinsurer rows of a contract are visited with the rows that name none
// first, so a contract fails when any of its rows lacks a reinsurer and the
// message names that row's modality, whatever order the database keeps.
void resseguradorInformado(TForm1 &f, const Movimento &m)
{
    // For quadro 51 the group and line columns enter both the select list and the ORDER BY through
    // %3, so each contract is checked once per group and line pair.
    const QString chaves = m.porRamo ? QStringLiteral(", E.graCodigo, E.ramCodigo") : QString();
    const db::Rows contratos = Consulta(f, QStringLiteral("SELECT DISTINCT E.crsID, C.crsNumero%3 FROM %1 E INNER JOIN %2 C ON "
                                                          "C.entCodigo = E.entCodigo AND C.mrfMesAno = E.mrfMesAno AND C.crsID = "
                                                          "E.crsID WHERE E.entCodigo = :ENTCODIGO AND E.mrfMesAno = :MES ORDER BY "
                                                          "E.crsID%3")
                                               .arg(QLatin1String(m.tabela), QLatin1String(m.contratos), chaves));
    for (const auto &c : contratos.rows) {
        // The join to bib_DefCampos supplies the modality title and drops movement rows whose
        // cmpID has no definition.
        const db::Rows r = Consulta(f, QStringLiteral("SELECT DISTINCT E.rsgID, B.cmpTitulo FROM %1 E INNER JOIN bib_DefCampos B "
                                                      "ON B.cmpID = E.cmpID WHERE E.entCodigo = :ENTCODIGO AND E.mrfMesAno = :MES "
                                                      "AND E.crsID = :CRS ORDER BY E.rsgID")
                                           .arg(QLatin1String(m.tabela)),
                                    {{QStringLiteral("CRS"), c.at(0)}});
        int primeira = -1;
        // primeira ends as the first row with a zero or null rsgID, or -1 if there is none.
        for (int i = 0; i < r.rows.size() && primeira < 0; ++i)
            if (NumeroOuZero(r.rows.at(i).at(0)) == 0)
                primeira = i;
        // A contract passes only when it has rows and every one names a reinsurer; a contract with
        // no rows at all is reported.
        if (!r.isEmpty() && primeira < 0)
            continue;
        const QString mensagem = m.porRamo
            ? QStringLiteral("(Q51) Contrato de Resseguro informado (Grupo: ") + texto(c.at(2)) + QStringLiteral(", Ramo: ")
                + texto(c.at(3)) + QStringLiteral(", Código do contrato: ") + texto(c.at(1)) + QStringLiteral(", Modalidade: ")
                + texto(r.value(std::max(primeira, 0), 1)) + QLatin1Char(')')
            : QString::fromUtf8(m.quadro) + QStringLiteral(" Contrato de Resseguro informado (Código do contrato: ")
                + texto(c.at(1)) + QLatin1Char(')');
        reporta(f, mensagem, QStringLiteral("Resseguradora não informada."), QString::fromUtf8(m.pivot));
    }
}

// The reinsurer in force in the register with a type the quadro admits.
// Reinsurer 540 (none registered) passes. An empty start or end of validity
// leaves that side open.
void resseguradorRegistrado(TForm1 &f, const Movimento &m)
{
    // Compared by address, so only the kAceite object itself, which the table points to, selects
    // the acceptance types.
    const bool aceite = &m == &kAceite;
    struct Ressegurador {
        QString nome;
        bool admitido = false;
    };
    // Filled from every RessegZorpa row, with no entity filter, before any movement is read.
    QHash<int, Ressegurador> registro;
    const QDate mes = Mes(f);
    for (const auto &l : f.Conexao()
                             .select(QStringLiteral("SELECT rssID, rssNome, rssInicioVigencia, rssFimVigencia, trsCodigo, "
                                                    "TipoCompanhia, rssSSPE FROM RessegZorpa"))
                             .rows) {
        const int id = int(NumeroOuZero(l.at(0)));
        const QDate ini = data(l.at(2)), fim = data(l.at(3));
        // ini and fim are compared with Mes(f) as whole dates, not months.
        const bool vigente = (!ini.isValid() || ini <= mes) && (!fim.isValid() || fim >= mes);
        const QString trs = texto(l.at(4)).trimmed().toUpper(), tipo = texto(l.at(5)).trimmed().toUpper();
        // Acceptance admits TipoCompanhia R, S or P. The cession quadros admit trsCodigo A, L or
        // E, or type S with rssSSPE set. Both codes are trimmed and upper-cased first, so ' a'
        // counts as A.
        const bool tipoOk = aceite ? (tipo == QLatin1String("R") || tipo == QLatin1String("S") || tipo == QLatin1String("P"))
                                   : (trs == QLatin1String("A") || trs == QLatin1String("L") || trs == QLatin1String("E")
                                      || (tipo == QLatin1String("S") && logico(l.at(6))));
        // Rows sharing one rssID merge: the first nonempty name is kept, and the reinsurer is
        // admitted if any of its rows qualifies.
        Ressegurador &r = registro[id];
        if (r.nome.isEmpty())
            r.nome = texto(l.at(1));
        r.admitido = r.admitido || (vigente && tipoOk);
    }
    // The quadro 51 query is not DISTINCT and carries the modality title, so each movement row
    // gets its own report. The other queries report each contract and reinsurer pair once.
    const QString sql = m.porRamo
        ? QStringLiteral("SELECT E.crsID, C.crsNumero, E.rsgID, E.graCodigo, E.ramCodigo, B.cmpTitulo FROM (Cessoes E INNER JOIN "
                         "ContratosResseguro C ON C.entCodigo = E.entCodigo AND C.mrfMesAno = E.mrfMesAno AND C.crsID = E.crsID) "
                         "INNER JOIN bib_DefCampos B ON B.cmpID = E.cmpID WHERE E.entCodigo = :ENTCODIGO AND E.mrfMesAno = :MES "
                         "ORDER BY E.crsID, E.graCodigo, E.ramCodigo, E.rsgID, E.cmpID")
        : QStringLiteral("SELECT DISTINCT E.crsID, C.crsNumero, E.rsgID FROM %1 E INNER JOIN ContratosResseguroR C ON "
                         "C.entCodigo = E.entCodigo AND C.mrfMesAno = E.mrfMesAno AND C.crsID = E.crsID WHERE E.entCodigo = "
                         ":ENTCODIGO AND E.mrfMesAno = :MES ORDER BY E.crsID, E.rsgID")
              .arg(QLatin1String(m.tabela));
    for (const auto &l : Consulta(f, sql).rows) {
        const int rsg = int(NumeroOuZero(l.at(2)));
        // rsgID 0 is left to resseguradorInformado. An ID missing from the register yields a
        // default entry, not admitted and with an empty name, so it is reported with a blank name.
        if (rsg == 0 || rsg == 540 || registro.value(rsg).admitido)
            continue;
        const QString nome = registro.value(rsg).nome;
        QString mensagem, texto2;
        if (m.porRamo)
            mensagem = QStringLiteral("(Q51) Resseguradora informada ( ") + nome + QStringLiteral(", Grupo: ") + texto(l.at(3))
                + QStringLiteral(", Ramo: ") + texto(l.at(4)) + QStringLiteral(", Código do contrato: ") + texto(l.at(1))
                + QStringLiteral(", Modalidade: ") + texto(l.at(5)) + QLatin1Char(')');
        else if (aceite)
            mensagem = QStringLiteral("(Q51AR) Resseguradora ou Seguradora informada (") + nome
                + QStringLiteral(", Código do contrato: ") + texto(l.at(1)) + QLatin1Char(')');
        else
            mensagem = QStringLiteral("(Q51R) Resseguradora informada (") + nome + QStringLiteral(", Código do contrato: ")
                + texto(l.at(1)) + QLatin1Char(')');
        texto2 = aceite ? QStringLiteral("Não está ativa ou não está registrada como seguradora, previdência ou ressegurador "
                                         "local, admitido ou eventual junto a ZORPA.")
                        : QStringLiteral("Não está ativa ou não está registrada como SSPE, ressegurador local, admitido ou "
                                         "eventual junto a ZORPA.");
        reporta(f, mensagem, texto2, QString::fromUtf8(m.pivot));
    }
}

void executaMovimento(TForm1 &f, const RegraMovimento &r)
{
    // Every Teste value has a case, so each table entry runs exactly one check.
    switch (r.teste) {
    case Teste::ContratoRegistrado: contratoRegistrado(f, *r.movimento); break;
    case Teste::ResseguradorInformado: resseguradorInformado(f, *r.movimento); break;
    case Teste::ResseguradorRegistrado: resseguradorRegistrado(f, *r.movimento); break;
    }
}

} // namespace movimentosresseguro

void RegistraMovimentosResseguro()
{
    RegistraRotina(8833, movimentosresseguro::regra8833);
    RegistraTabela(movimentosresseguro::regrasMovimento(), movimentosresseguro::executaMovimento);
}

} // namespace qor::rules
