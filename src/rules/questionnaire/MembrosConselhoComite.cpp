// Risk questionnaire, questions 3 to 5: the persons named as external board
// members, president of the board and committee members, against the
// company's registers of the month (persons, statutory bodies, auditors,
// risk manager, accountant and actuary).
//
// The registers are read once per rule and the answers are matched with
// them in code: an answer is a person's id written as a whole number, never
// part of a statement.

#include "rules/Regras.h"
#include "rules/questionnaire/Questionario.h"
#include "validation/Consulta.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace membrosconselho {

using namespace questionario;
using validation::detail::texto;

// Question ids of questions 3, 4 and 5 in the questionnaire data.
constexpr int kQ3 = 233, kQ4 = 234, kQ5 = 235;
// Items of questions 3 and 4; the independent and non-independent lists share question kQ3.
constexpr int kIndependentes = 318, kNaoIndependentes = 320, kPresidente = 321;
constexpr int kComiteIndependentes = 327, kComiteNaoIndependentes = 329;

// Default finding text of foraDoCadastro.
const QString kFora = QStringLiteral("A pessoa informada nessa opção não consta no cadastro de pessoas física/jurídica");

// The registers of the company and month the rules match answers with.
struct Registros {
    // Keyed by id, so a duplicated pesID keeps one name. Ids NumeroOuZero cannot read become 0.
    QHash<int, QString> pessoas;   // pesid -> name
    struct Diretor {
        int pesid, cgsId, funcId;
        QString orgCargo;   // the position's body in Cargos
    };
    // One entry per Diretores row of the month. A person with several positions appears several
    // times, and the functions below loop over all of them.
    std::vector<Diretor> diretores;

    // Two queries per construction. Each rule builds its own after its gate, so a rule that leaves
    // early reads nothing.
    explicit Registros(TForm1 &f)
    {
        for (const auto &l : Consulta(f, QStringLiteral("SELECT pesID, pesRazaoSocial FROM Pessoas WHERE entCodigo = :ENTCODIGO "
                                                        "AND mrfMesAno = :MES ORDER BY pesID"))
                                 .rows)
            pessoas.insert(int(NumeroOuZero(l.at(0))), texto(l.at(1)));
        // The LEFT JOIN keeps positions with no Cargos row; their body is whatever texto gives for
        // the missing column, trimmed and upper-cased.
        for (const auto &l : Consulta(f, QStringLiteral("SELECT D.pesid, D.cgsID, D.funcid, C.orgCodigo FROM Diretores D LEFT "
                                                        "JOIN Cargos C ON C.cgsID = D.cgsID WHERE D.entCodigo = :ENTCODIGO AND "
                                                        "D.mrfMesAno = :MES"))
                                 .rows)
            diretores.push_back({int(NumeroOuZero(l.at(0))), int(NumeroOuZero(l.at(1))), int(NumeroOuZero(l.at(2))),
                                 texto(l.at(3)).trimmed().toUpper()});
    }
    // True only for positions 44, 45 or 46 held with function 11.
    bool efetivo(const Diretor &d) const { return (d.cgsId == 44 || d.cgsId == 45 || d.cgsId == 46) && d.funcId == 11; }
};

// The person an answer names: nothing for Null; a text that is no whole
// number is the rule's failure.
std::optional<int> pessoaDaResposta(const QVariant &v, int qst, int tqt)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return Inteiro(v, qst, tqt);
}

// Persons in the register: one finding per row that names nobody of it.
void foraDoCadastro(TForm1 &f, const Registros &reg, int qst, int tqt, const QString &titulo, const QString &achado = kFora,
                    bool soPrimeira = false)
{
    // With soPrimeira, only the first value is checked, so a second answer is never reported.
    QList<QVariant> valores = Valores(f, qst, tqt);
    if (soPrimeira && valores.size() > 1)
        valores = valores.mid(0, 1);
    for (const QVariant &v : valores) {
        // An answer with no person and an id absent from the register both give a finding; the
        // context shows the raw answer text.
        const std::optional<int> p = pessoaDaResposta(v, qst, tqt);
        if (!p || !reg.pessoas.contains(*p))
            ReportaQuestao(f, titulo, achado, QStringLiteral("Em Questionário Risco - Resposta: ") + texto(v));
    }
}

// The persons of a list that are in the register, in the order entered.
QList<int> pessoasDaLista(TForm1 &f, const Registros &reg, int qst, int tqt)
{
    // Answers not in the register are dropped silently, since foraDoCadastro reports them. Repeats
    // are kept, which repetidos depends on.
    QList<int> l;
    for (const QVariant &v : Valores(f, qst, tqt)) {
        const std::optional<int> p = pessoaDaResposta(v, qst, tqt);
        if (p && reg.pessoas.contains(*p))
            l << *p;
    }
    return l;
}

// A name listed more than once (two persons of the same name count as one).
void repetidos(TForm1 &f, const Registros &reg, int qst, int tqt, const QString &titulo)
{
    // Counted by register name. Ids 7 and 9 both named X count as X twice and give one finding;
    // one id listed three times also gives one finding.
    QMap<QString, int> vezes;
    for (int p : pessoasDaLista(f, reg, qst, tqt))
        ++vezes[reg.pessoas.value(p)];
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > 1)
            ReportaQuestao(f, titulo, QStringLiteral("A pessoa foi cadastrada nesse item mais de uma vez"),
                           QStringLiteral("Em Questionário Risco:  ") + it.key());
}

// A person of the first list also in the second.
void emAmbas(TForm1 &f, const Registros &reg, int qst, int primeira, int segunda, const QString &titulo)
{
    // The second list is not checked against the register; only a match with a registered person
    // of the first list is reported.
    QSet<int> outra;
    for (const QVariant &v : Valores(f, qst, segunda))
        if (const std::optional<int> p = pessoaDaResposta(v, qst, segunda))
            outra.insert(*p);
    // One finding per occurrence in the first list, so a person entered twice there is reported
    // twice.
    for (int p : pessoasDaLista(f, reg, qst, primeira))
        if (outra.contains(p))
            ReportaQuestao(f, titulo,
                           QStringLiteral("A pessoa indicada não pode estar cadastrada como Membros externos independentes e "
                                          "Membros externos não independentes ao mesmo tempo"),
                           QStringLiteral("Em Questionário Risco:  ") + reg.pessoas.value(p));
}

// ---- Roles a listed member may not hold -------------------------------------

struct Papel {
    // Each query returns one id column, which papeis reads as column 0.
    const char *sql;   // the role's persons of the company and month
    const char *achado;
};

// Order matters: papeis reads index 0 as the actuarial auditor and index 2 as the risk manager.
const Papel kPapeis[5] = {
    {"SELECT PesidResp FROM AuditorAtuarial WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES",
     "A pessoa informada não pode ser Auditor Atuarial Independente (Responsável Técnico) "},
    {"SELECT PesidResp FROM AuditorContabil WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES",
     "A pessoa informada não pode ser Auditor Contabil Independente (Responsável Técnico) "},
    {"SELECT pesidGestor FROM GestorRiscos WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES",
     "A pessoa informada não pode ser Gestor de Riscos "},
    {"SELECT pesIDContador FROM Entidades WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES",
     "A pessoa informada não pode ser Contador Responsável "},
    {"SELECT pesIDAtuario FROM Entidades WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MES",
     "A pessoa informada não pode ser Atuário Responsável "},
};

// For each row of the list, the five roles in order. The non-independent
// lists show a second blank in the actuarial auditor's context; the board's
// non-independent list names "o Gestor de Riscos".
void papeis(TForm1 &f, const Registros &reg, int qst, int tqt, const QString &titulo, bool naoIndependentes,
            bool gestorComArtigo)
{
    // The five queries run on every call, and empty id cells are skipped.
    QList<QSet<int>> ocupantes;
    for (const Papel &p : kPapeis) {
        QSet<int> s;
        for (const auto &l : Consulta(f, QString::fromLatin1(p.sql)).rows)
            if (!l.at(0).isNull())
                s.insert(int(NumeroOuZero(l.at(0))));
        ocupantes << s;
    }
    for (const QVariant &v : Valores(f, qst, tqt)) {
        // Answers outside the register are skipped here because foraDoCadastro reports them.
        const std::optional<int> pes = pessoaDaResposta(v, qst, tqt);
        if (!pes || !reg.pessoas.contains(*pes))
            continue;
        const QString nome = reg.pessoas.value(*pes);
        // A person holding several roles gets one finding per role, in table order. Example: a
        // person who is both risk manager and accountant gets the index 2 and index 3 findings.
        for (int i = 0; i < 5; ++i) {
            if (!ocupantes.at(i).contains(*pes))
                continue;
            QString achado = QString::fromUtf8(kPapeis[i].achado);
            if (i == 2 && gestorComArtigo)
                achado = QStringLiteral("A pessoa informada não pode ser o Gestor de Riscos ");
            const QString contexto = (i == 0 && naoIndependentes) ? QStringLiteral("Em Questionário Risco -  ")
                                                                  : QStringLiteral("Em Questionário Risco - ");
            ReportaQuestao(f, titulo, achado, contexto + nome);
        }
    }
}

// Listed members who hold a position of the body (`cgsID` 31, or a position
// of body "I" for the committee).
void diretoresDaLista(TForm1 &f, const Registros &reg, int qst, int tqt, const QString &titulo, bool porOrgao)
{
    // One finding per qualifying Diretores row, so a person with two such positions is reported
    // twice. porOrgao compares the trimmed, upper-cased body code with "I".
    for (int p : pessoasDaLista(f, reg, qst, tqt))
        for (const auto &d : reg.diretores)
            if (d.pesid == p && (porOrgao ? d.orgCargo == QLatin1String("I") : d.cgsId == 31))
                ReportaQuestao(f, titulo, QStringLiteral("A pessoa indicada não pode ser um diretor"),
                               QStringLiteral("Em Questionário Risco:  ") + reg.pessoas.value(p));
}

// Listed board members outside the effective board: each position but 31 of
// the person, or one empty position when the person has none.
void foraDoEfetivo(TForm1 &f, const Registros &reg, int tqt, const QString &titulo, bool aceitaOutroEfetivo)
{
    // The whole check depends on a yes to question 231.
    if (!RespondeuSim(f, 231))
        return;
    for (int p : pessoasDaLista(f, reg, kQ3, tqt)) {
        std::vector<Registros::Diretor> pares;
        bool algum = false, efetivoAlgum = false;
        for (const auto &d : reg.diretores) {
            if (d.pesid != p)
                continue;
            algum = true;
            efetivoAlgum = efetivoAlgum || reg.efetivo(d);
            // Position 31 is never weighed. A person whose only position is 31 leaves pares empty
            // and algum true, so nothing is reported.
            if (d.cgsId != 31)
                pares.push_back(d);
        }
        // A person without any position gets one placeholder with position 0. It is never
        // effective, so it gives exactly one finding.
        if (!algum)
            pares.push_back({p, 0, 0, QString()});
        for (const auto &d : pares) {
            // Example: a person holds positions 44/11 and 50/3. Without aceitaOutroEfetivo, the
            // 50/3 position gives a finding. With it, the 44/11 position makes efetivoAlgum true
            // and both positions are accepted.
            if (reg.efetivo(d) || (aceitaOutroEfetivo && efetivoAlgum))
                continue;
            ReportaQuestao(f, titulo, QStringLiteral("A pessoa indicada não faz parte do Conselho de Administração Efetivo"),
                           QStringLiteral("Em Questionário Risco:  ") + reg.pessoas.value(p));
        }
    }
}

// ---- The rules ---------------------------------------------------------------

void regra8492(TForm1 &f)
{
    // PortaConselho decides whether the board rules run; nothing is read when it is false.
    if (!PortaConselho(f))
        return;
    const Registros reg(f);
    foraDoCadastro(f, reg, kQ3, kIndependentes, QStringLiteral("Questão 3 - Membros externos independentes"));
    foraDoCadastro(f, reg, kQ3, kNaoIndependentes, QStringLiteral("Questão 3 -  Membros externos não independentes"));
}

void regra8429(TForm1 &f)
{
    if (!PortaComite(f))
        return;
    const Registros reg(f);
    foraDoCadastro(f, reg, kQ5, kComiteIndependentes, QStringLiteral("Questão 5 - Membro externos independentes"));
    // The non-independent list is checked only when the independent item exists.
    if (TemItem(f, kQ5, kComiteIndependentes))
        foraDoCadastro(f, reg, kQ5, kComiteNaoIndependentes, QStringLiteral("Questão 5 - Membro externos não independentes"));
}

void regra8494(TForm1 &f)
{
    if (!PortaConselho(f))
        return;
    const Registros reg(f);
    // Only the first answer of question 4 is checked, with a finding text of its own.
    foraDoCadastro(f, reg, kQ4, kPresidente,
                   QStringLiteral("Questão 4 -  Indique o nome do presidente do Conselho de Administração"),
                   QStringLiteral("A pessoa informada não consta no cadastro de pessoas física/jurídica"), true);
}

void regra8424(TForm1 &f)
{
    if (!PortaConselho(f))
        return;
    const Registros reg(f);
    // Cross-list duplicates are reported before repeats within each list.
    emAmbas(f, reg, kQ3, kIndependentes, kNaoIndependentes,
            QStringLiteral("Questão 3 - Campos: Membros externos independentes e Membros externos não independentes "));
    repetidos(f, reg, kQ3, kIndependentes, QStringLiteral("Questão 3 - Campo Membros externos independentes "));
    repetidos(f, reg, kQ3, kNaoIndependentes, QStringLiteral("Questão 3 - Campo Membros externos não independentes "));
}

void regra8432(TForm1 &f)
{
    if (!PortaComite(f))
        return;
    const Registros reg(f);
    repetidos(f, reg, kQ5, kComiteNaoIndependentes, QStringLiteral("Questão 5 - Campo Membros externos não independentes "));
    repetidos(f, reg, kQ5, kComiteIndependentes, QStringLiteral("Questão 5 - Campo Membros externos independentes "));
    emAmbas(f, reg, kQ5, kComiteIndependentes, kComiteNaoIndependentes,
            QStringLiteral("Questão 5 - Campos: Membros externos independentes e Membros externos não independentes "));
}

void regra8425(TForm1 &f)
{
    // Checks only that the item exists, not its content.
    if (PortaConselho(f) && !TemItem(f, kQ4, kPresidente))
        ReportaQuestao(f, QStringLiteral("Questão 4 "), QStringLiteral("Questão 4 não foi preenchida"),
                       QStringLiteral("Em Questionário Risco "));
}

void regra8426(TForm1 &f)
{
    if (!PortaConselho(f) || !RespondeuSim(f, 231))
        return;
    const Registros reg(f);
    const QList<int> presidentes = pessoasDaLista(f, reg, kQ4, kPresidente);
    bool preside = false, semCargo = false;
    // preside becomes true when any listed president holds position 44 with function 11. semCargo
    // becomes true when any listed president has no Diretores row.
    for (int p : presidentes) {
        bool algum = false;
        for (const auto &d : reg.diretores) {
            if (d.pesid != p)
                continue;
            algum = true;
            preside = preside || (d.cgsId == 44 && d.funcId == 11);
        }
        semCargo = semCargo || !algum;
    }
    const QString achado = QStringLiteral("A pessoa indicada nessa questão deve ser presidente do conselho de administração");
    // The two checks are independent and share the text. One listed president with no position
    // raises both findings, while an empty list (no registered president) raises only this one.
    if (!preside)
        ReportaQuestao(f, QStringLiteral("Questão 4 "), achado, QStringLiteral("Em Questionário Risco "));
    if (semCargo)
        ReportaQuestao(f, QStringLiteral("Questão 4 "), achado, QStringLiteral("Em Questionário Risco "));
}

void regra8423(TForm1 &f)
{
    if (!PortaConselho(f))
        return;
    const Registros reg(f);
    const QString tituloInd = QStringLiteral("Questão 3 - Campo: Membros externos independentes ");
    const QString tituloNao = QStringLiteral("Questão 3 - Campo: Membros externos não independentes ");
    // Director and effective-board checks run for both lists; the non-independent list accepts any
    // effective position of the person.
    diretoresDaLista(f, reg, kQ3, kIndependentes, tituloInd, false);
    foraDoEfetivo(f, reg, kIndependentes, tituloInd, false);
    diretoresDaLista(f, reg, kQ3, kNaoIndependentes, tituloNao, false);
    foraDoEfetivo(f, reg, kNaoIndependentes, tituloNao, true);
    // The role checks depend only on the independent item; the non-independent list passes
    // naoIndependentes and gestorComArtigo as true.
    if (!TemItem(f, kQ3, kIndependentes))
        return;
    papeis(f, reg, kQ3, kIndependentes, QStringLiteral("Questão 3 - Membro externos independentes"), false, false);
    papeis(f, reg, kQ3, kNaoIndependentes, QStringLiteral("Questão 3 - Membro externos não independentes"), true, true);
}

void regra8430(TForm1 &f)
{
    // Unlike regra8423, the whole rule stops without the independent item.
    if (!PortaComite(f) || !TemItem(f, kQ5, kComiteIndependentes))
        return;
    const Registros reg(f);
    const QString tituloInd = QStringLiteral("Questão 5 - Membro externos independentes");
    papeis(f, reg, kQ5, kComiteIndependentes, tituloInd, false, false);
    // Committee members are matched by body "I", not by position 31.
    diretoresDaLista(f, reg, kQ5, kComiteIndependentes, tituloInd, true);
    if (!TemItem(f, kQ5, kComiteNaoIndependentes))
        return;
    const QString tituloNao = QStringLiteral("Questão 5 - Membro externos não independentes");
    // For the committee, gestorComArtigo stays false, so only the actuarial auditor's context
    // spacing differs from the independent list.
    papeis(f, reg, kQ5, kComiteNaoIndependentes, tituloNao, true, false);
    diretoresDaLista(f, reg, kQ5, kComiteNaoIndependentes, tituloNao, true);
}

} // namespace membrosconselho

void RegistraMembrosConselhoComite()
{
    // Each rule is a separate routine under its number, and each builds its own Registros.
    RegistraRotina(8492, membrosconselho::regra8492);
    RegistraRotina(8429, membrosconselho::regra8429);
    RegistraRotina(8494, membrosconselho::regra8494);
    RegistraRotina(8425, membrosconselho::regra8425);
    RegistraRotina(8426, membrosconselho::regra8426);
    RegistraRotina(8424, membrosconselho::regra8424);
    RegistraRotina(8432, membrosconselho::regra8432);
    RegistraRotina(8423, membrosconselho::regra8423);
    RegistraRotina(8430, membrosconselho::regra8430);
}

} // namespace qor::rules
