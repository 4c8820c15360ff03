/*
 * Keeps the two shareholding trees of a company and month, shareholders and held companies, in two
 * tables. ParticipacoesAcionarias holds one row per unit: the person at the node, the person on
 * the parent side, the share quantities and, in the shareholder tree, the corporate-act process.
 * RelacionamentoAcionista holds the parent-to-child edges between unit ids, with unit 0 as the
 * root. MontaOrganograma reads both into a flat depth-first list. InsereUnidade, AlteraUnidade and
 * ExcluiUnidade write rows and edges inside one TransacaoPropria and keep the share totals on the
 * held company's Pessoas row. The other functions read or set person flags, names and the
 * candidate lists the dialogs offer.
 */
#include "registration/Participacoes.h"
#include "registration/PaginasDadosCadastrais.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Administradores.h"
#include "registration/Pessoas.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace qor::cadastro {

namespace {

// Parameters e, m and t, in this order. Queries keyed only by company and month take the first two
// through mid(0, 2) or at(0) and at(1).
db::ParamList chave(const QString &empresa, const QDate &mes, Organograma tipo)
{
    return {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
            db::Param(QStringLiteral("t"), db::FieldType::Integer, int(tipo))};
}

// An absent quantity is written as NULL, and opcional reads NULL back as absent, so an empty field
// survives a round trip instead of becoming zero.
QVariant numero(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }
std::optional<double> opcional(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Node person and parent-side person columns of a tree.
QString colNo(Organograma t) { return t == Organograma::Acionistas ? QStringLiteral("pesIDAcionista") : QStringLiteral("pesIDParticipada"); }
// In the shareholder tree the node is the shareholder and the parent side the held company; in the
// other tree the roles swap. Every query and insert picks its columns through these two.
QString colPai(Organograma t) { return t == Organograma::Acionistas ? QStringLiteral("pesIDParticipada") : QStringLiteral("pesIDAcionista"); }

// Next id as MAX + 1 within the query's filter, or 1 when the filter matches no row and MAX yields
// NULL. Example: units 1, 2 and 5 give 6.
int proximo(db::Connection &c, const QString &sql, const db::ParamList &p)
{
    const QVariant v = c.scalar(sql, p);
    return v.isNull() ? 1 : v.toInt() + 1;
}

// The held company's Pessoas row gets the totals.
void gravaTotais(db::Connection &c, const QString &empresa, const QDate &mes, int pesID, const Acoes &t)
{
    c.execute(QStringLiteral("UPDATE Pessoas SET pesQtdTotalOrdinaria = :a, pesQtdTotalPreferencialSDV = :b, "
                             "pesQtdTotalPreferencialCDV = :c WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p"),
              {db::Param(QStringLiteral("a"), db::FieldType::Float, numero(t.on)),
               db::Param(QStringLiteral("b"), db::FieldType::Float, numero(t.pnSemVoto)),
               db::Param(QStringLiteral("c"), db::FieldType::Float, numero(t.pnComVoto)),
               db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
               db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID)});
}

// The company whose shares the unit counts: the parent side in the shareholder tree, the node
// itself in the held-company tree. Its Pessoas row carries the totals.
int detentora(const Unidade &u) { return u.tipo == Organograma::Acionistas ? u.pessoaPai : u.pessoa; }

} // namespace

QList<NoOrganograma> MontaOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo)
{
    const db::ParamList p = chave(empresa, mes, tipo);
    // Edges in rloid order, so children come out in the order they were linked.
    const db::Rows arestas = c.select(QStringLiteral("SELECT unoid, UNOIDFILHA FROM RelacionamentoAcionista WHERE ENTCODIGO = :e "
                                                     "AND mrfmesano = :m AND tpoid = :t ORDER BY rloid, UNOIDFILHA"),
                                      p);
    QList<NoOrganograma> nos;
    // No edge means no tree at all, not even the root.
    if (arestas.isEmpty())
        return nos;
    struct Info {
        int pessoa, pessoaPai;
        QString nome;
    };
    QHash<int, Info> unidades;
    // LEFT JOIN, so a unit whose person row is gone still appears, with an empty name.
    const db::Rows u = c.select(QStringLiteral("SELECT p.unoid, p.%1, p.%2, pe.pesRazaoSocial FROM ParticipacoesAcionarias p "
                                               "LEFT JOIN Pessoas pe ON (pe.entCodigo = p.entCodigo AND pe.mrfMesAno = p.mrfMesAno "
                                               "AND pe.pesID = p.%1) WHERE p.entCodigo = :e AND p.mrfMesAno = :m AND p.tpoid = :t")
                                    .arg(colNo(tipo), colPai(tipo)),
                                p);
    for (const auto &l : u.rows)
        unidades.insert(l.value(0).toInt(), Info{l.value(1).toInt(), l.value(2).toInt(), l.value(3).toString()});
    QHash<int, QList<int>> filhos;
    for (const auto &l : arestas.rows)
        filhos[l.value(0).toInt()].append(l.value(1).toInt());

    const QString nome = c.scalar(QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m"),
                                  p.mid(0, 2))
                             .toString();
    // The root is the company itself: unit 0, person 0, its name cut to 35 characters, level 0 and
    // parent index -1.
    nos.append(NoOrganograma{0, 0, 0, nome.left(35), 0, -1});
    // Seeded with 0, so an edge pointing back at the root is ignored.
    QSet<int> vistos{0};
    // Depth first without recursion: a deep or looping tree costs no stack.
    struct Pendente {
        int unidade, pai, nivel;
    };
    QList<Pendente> pilha;
    const QList<int> raiz = filhos.value(0);
    // Children are pushed in reverse so the first child is popped first, giving preorder in edge
    // order. Example: edges 0→2, 0→5 and 2→7 yield root, 2 (level 1), 7 (level 2), 5 (level 1).
    for (auto it = raiz.crbegin(); it != raiz.crend(); ++it)
        pilha.append(Pendente{*it, 0, 1});
    while (!pilha.isEmpty()) {
        const Pendente p2 = pilha.takeLast();
        // A unit already placed is skipped, so a unit reached twice appears once and a cycle ends.
        // A unit without its ParticipacoesAcionarias row is dropped, together with everything
        // reachable only through it.
        if (vistos.contains(p2.unidade) || !unidades.contains(p2.unidade))
            continue;
        vistos.insert(p2.unidade);
        const Info &i = unidades[p2.unidade];
        // pai is the index in nos of the parent node, not its unit id.
        nos.append(NoOrganograma{p2.unidade, i.pessoa, i.pessoaPai, i.nome, p2.nivel, p2.pai});
        const int indice = int(nos.size()) - 1;
        const QList<int> f = filhos.value(p2.unidade);
        for (auto it = f.crbegin(); it != f.crend(); ++it)
            pilha.append(Pendente{*it, indice, p2.nivel + 1});
    }
    return nos;
}

QStringList TextoOrganograma(const QList<NoOrganograma> &nos)
{
    QStringList l;
    for (const NoOrganograma &n : nos)
        l << QString(n.nivel, QLatin1Char('\t')) + n.texto;
    return l;
}

double Percentual(double quantidade, double total)
{
    // A zero, negative or NaN total gives 0 instead of dividing.
    if (!(total > 0))
        return 0;
    // The percentage scaled to four decimals in long double: x = quantity × 100 / total × 10000.
    const long double x = static_cast<long double>(quantidade) * 100.0L / static_cast<long double>(total) * 10000.0L;
    const long double base = std::floor(x);
    const long double resto = x - base;
    long double r;
    // An exact half (within 1e-7) rounds to the even neighbour, anything else to the nearest.
    // Example: 1 of 400000 gives x = 2.5, base 2 is even, so 0.0002; 7 of 2000000 gives x = 3.5,
    // base 3 is odd, so 0.0004.
    if (std::fabs(resto - 0.5L) < 1e-7L)
        r = std::fmod(base, 2.0L) == 0 ? base : base + 1;
    else
        r = std::round(x);
    return double(r / 10000.0L);
}

std::optional<double> LeQuantidade(const QString &texto, const QString &titulo)
{
    // A blank field means no quantity (stored as NULL), which differs from zero; zero itself is
    // accepted.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    double v = 0;
    try {
        v = TextoParaValor(texto.trimmed());
    } catch (const std::exception &) {
        throw EQorError(QStringLiteral("\"%1\" não é uma quantidade válida em %2.").arg(texto.trimmed(), titulo));
    }
    if (v < 0)
        throw EQorError(QStringLiteral("A quantidade em %1 não pode ser negativa.").arg(titulo));
    return v;
}

QString VerificaAcoes(const Acoes &q, const Acoes &t)
{
    struct Par {
        const std::optional<double> &q, &t;
        const char *titulo;
    };
    const Par pares[] = {{q.on, t.on, "Ações ON"},
                         {q.pnSemVoto, t.pnSemVoto, "Ações PN sem direito a voto"},
                         {q.pnComVoto, t.pnComVoto, "Ações PN com direito a voto"}};
    // Checked class by class in the order ON, PN without vote, PN with vote, and only where both
    // values are present and the total is positive. The first excess wins, and an equal quantity
    // (100%) passes. Example: 150 ON over a total of 100 returns the ON message.
    for (const Par &p : pares)
        if (p.q && p.t && *p.t > 0 && *p.q > *p.t)
            return QStringLiteral("A quantidade de %1 não pode ser maior que o total (percentual acima de 100%).")
                .arg(QString::fromUtf8(p.titulo));
    return QString();
}

int InsereUnidade(db::Connection &c, const QString &empresa, const QDate &mes, const Unidade &u)
{
    // These checks run before the transaction opens, so a refusal touches nothing.
    if (u.pessoa <= 0)
        throw EQorError(QString::fromUtf8(kMsgEscolhaPessoa));
    if (u.pessoa == u.pessoaPai)
        throw EQorError(QStringLiteral("Uma pessoa não pode ser acionista ou participada de si mesma."));
    const QString msg = VerificaAcoes(u.quantidades, u.totais);
    if (!msg.isEmpty())
        throw EQorError(msg);
    const db::ParamList p = chave(empresa, mes, u.tipo);
    TransacaoPropria t(c);
    // The same node and parent-side pair may appear only once per tree. The test runs inside the
    // transaction with the inserts.
    db::ParamList dup = p;
    dup << db::Param(QStringLiteral("no"), db::FieldType::Integer, u.pessoa)
        << db::Param(QStringLiteral("pai"), db::FieldType::Integer, u.pessoaPai);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = :e AND mrfMesAno = :m AND tpoid = :t "
                                "AND %1 = :no AND %2 = :pai")
                     .arg(colNo(u.tipo), colPai(u.tipo)),
                 dup)
            .toInt()
        > 0)
        throw EQorError(u.tipo == Organograma::Acionistas ? QStringLiteral("Esta pessoa já é acionista desta empresa.")
                                                          : QStringLiteral("Esta empresa já é participada desta pessoa."));
    // Unit ids and edge ids are numbered separately, each per company, month and tree.
    const int unidade = proximo(c, QStringLiteral("SELECT MAX(unoid) FROM ParticipacoesAcionarias WHERE entCodigo = :e "
                                                  "AND mrfMesAno = :m AND tpoid = :t"),
                                p);
    const int aresta = proximo(c, QStringLiteral("SELECT MAX(rloid) FROM RelacionamentoAcionista WHERE ENTCODIGO = :e "
                                                 "AND mrfmesano = :m AND tpoid = :t"),
                               p);
    // The edge hangs the new unit under unidadePai; 0 puts it directly under the root.
    db::ParamList pa = p;
    pa << db::Param(QStringLiteral("r"), db::FieldType::Integer, aresta)
       << db::Param(QStringLiteral("pai"), db::FieldType::Integer, u.unidadePai)
       << db::Param(QStringLiteral("u"), db::FieldType::Integer, unidade);
    c.execute(QStringLiteral("INSERT INTO RelacionamentoAcionista (ENTCODIGO, mrfmesano, rloid, tpoid, unoid, UNOIDFILHA) "
                             "VALUES (:e, :m, :r, :t, :pai, :u)"),
              pa);
    // The columns are filled by tree: in the shareholder tree the node person is pesIDAcionista,
    // in the other it is pesIDParticipada. ATSID is kept only in the shareholder tree and written
    // as NULL otherwise.
    const bool acionistas = u.tipo == Organograma::Acionistas;
    db::ParamList pu = p;
    pu << db::Param(QStringLiteral("u"), db::FieldType::Integer, unidade)
       << db::Param(QStringLiteral("ac"), db::FieldType::Integer, acionistas ? u.pessoa : u.pessoaPai)
       << db::Param(QStringLiteral("pa"), db::FieldType::Integer, acionistas ? u.pessoaPai : u.pessoa)
       << db::Param(QStringLiteral("q1"), db::FieldType::Float, numero(u.quantidades.on))
       << db::Param(QStringLiteral("q2"), db::FieldType::Float, numero(u.quantidades.pnSemVoto))
       << db::Param(QStringLiteral("q3"), db::FieldType::Float, numero(u.quantidades.pnComVoto))
       << db::Param(QStringLiteral("ats"), db::FieldType::Integer, acionistas ? u.atsid : QVariant());
    c.execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, tpoid, unoid, pesIDAcionista, "
                             "pesIDParticipada, prtQtdAcaoON, prtQtdAcaoPreferencialSDV, prtQtdAcaoPreferencialCDV, ATSID) "
                             "VALUES (:e, :m, :t, :u, :ac, :pa, :q1, :q2, :q3, :ats)"),
              pu);
    // The totals from the dialog overwrite the held company's totals, which every unit under that
    // company shares.
    gravaTotais(c, empresa, mes, detentora(u), u.totais);
    // Reached only when every statement above succeeded, so the edge, the unit and the totals are
    // committed together.
    t.commit();
    return unidade;
}

void AlteraUnidade(db::Connection &c, const QString &empresa, const QDate &mes, const Unidade &u)
{
    // Only the quantities, ATSID and the totals change; the persons and the tree position of a
    // unit stay as inserted.
    const QString msg = VerificaAcoes(u.quantidades, u.totais);
    if (!msg.isEmpty())
        throw EQorError(msg);
    db::ParamList p = chave(empresa, mes, u.tipo);
    p << db::Param(QStringLiteral("u"), db::FieldType::Integer, u.unidade)
      << db::Param(QStringLiteral("q1"), db::FieldType::Float, numero(u.quantidades.on))
      << db::Param(QStringLiteral("q2"), db::FieldType::Float, numero(u.quantidades.pnSemVoto))
      << db::Param(QStringLiteral("q3"), db::FieldType::Float, numero(u.quantidades.pnComVoto))
      << db::Param(QStringLiteral("ats"), db::FieldType::Integer,
                   u.tipo == Organograma::Acionistas ? u.atsid : QVariant());
    TransacaoPropria t(c);
    const int n = c.execute(QStringLiteral("UPDATE ParticipacoesAcionarias SET prtQtdAcaoON = :q1, prtQtdAcaoPreferencialSDV = :q2, "
                                           "prtQtdAcaoPreferencialCDV = :q3, ATSID = :ats WHERE entCodigo = :e AND mrfMesAno = :m "
                                           "AND tpoid = :t AND unoid = :u"),
                            p);
    // Zero rows means the unit was deleted in the meantime; the totals are then not written.
    if (n != 1)
        throw EQorError(QStringLiteral("A participação não foi encontrada; ela pode ter sido excluída."));
    gravaTotais(c, empresa, mes, detentora(u), u.totais);
    t.commit();
}

Unidade LeUnidade(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo, int unidade)
{
    db::ParamList p = chave(empresa, mes, tipo);
    p << db::Param(QStringLiteral("u"), db::FieldType::Integer, unidade);
    const db::Rows r = c.select(QStringLiteral("SELECT pesIDAcionista, pesIDParticipada, prtQtdAcaoON, prtQtdAcaoPreferencialSDV, "
                                               "prtQtdAcaoPreferencialCDV, ATSID FROM ParticipacoesAcionarias WHERE entCodigo = :e "
                                               "AND mrfMesAno = :m AND tpoid = :t AND unoid = :u"),
                                p);
    if (r.isEmpty())
        throw EQorError(QStringLiteral("A participação não foi encontrada; ela pode ter sido excluída."));
    const auto &l = r.rows.first();
    Unidade u;
    u.tipo = tipo;
    u.unidade = unidade;
    const bool acionistas = tipo == Organograma::Acionistas;
    // Mapped back from columns to node and parent side the same way InsereUnidade mapped them.
    u.pessoa = (acionistas ? l.value(0) : l.value(1)).toInt();
    u.pessoaPai = (acionistas ? l.value(1) : l.value(0)).toInt();
    u.quantidades = Acoes{opcional(l.value(2)), opcional(l.value(3)), opcional(l.value(4))};
    u.atsid = l.value(5);
    const db::Rows t = c.select(QStringLiteral("SELECT pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV "
                                               "FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p"),
                                {p.at(0), p.at(1), db::Param(QStringLiteral("p"), db::FieldType::Integer, detentora(u))});
    // Without the held company's row, the totals keep their default.
    if (!t.isEmpty())
        u.totais = Acoes{opcional(t.rows.first().value(0)), opcional(t.rows.first().value(1)), opcional(t.rows.first().value(2))};
    return u;
}

QString NomePessoa(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    // An empty string when the person has no row.
    return c.scalar(QStringLiteral("SELECT pesRazaoSocial FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p"),
                    {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                     db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID)})
        .toString();
}

Acoes TotaisPessoa(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    const db::Rows t = c.select(QStringLiteral("SELECT pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV "
                                               "FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p"),
                                {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                                 db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID)});
    // No row gives a default Acoes.
    if (t.isEmpty())
        return {};
    return Acoes{opcional(t.rows.first().value(0)), opcional(t.rows.first().value(1)), opcional(t.rows.first().value(2))};
}

void ExcluiUnidade(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo, int unidade, int pessoa,
                   int pessoaPai)
{
    const db::ParamList p = chave(empresa, mes, tipo);
    TransacaoPropria t(c);
    // A shareholder used in the risk questionnaire is refused before anything is deleted. The
    // check applies to the shareholder tree only.
    if (tipo == Organograma::Acionistas && AcionistaUsadoQuestionarioRiscos(c, empresa, mes, pessoa))
        throw EQorError(QString::fromUtf8(kMsgAcionistaQuestionario));
    // Child units of the tree whose unit row meets the condition.
    auto unidades = [&](const QString &condicao, const db::ParamList &extra) {
        QSet<int> r;
        // The condition is appended to the join, so it can test the unit's persons through P.
        for (const auto &l : c.select(QStringLiteral("SELECT RLO.UNOIDFILHA FROM RelacionamentoAcionista RLO, ParticipacoesAcionarias P "
                                                     "WHERE RLO.ENTCODIGO = :e AND RLO.mrfmesano = :m AND RLO.tpoid = :t "
                                                     "AND P.entCodigo = RLO.ENTCODIGO AND P.mrfMesAno = RLO.mrfmesano "
                                                     "AND P.tpoid = RLO.tpoid AND P.unoid = RLO.UNOIDFILHA AND ")
                                          + condicao,
                                      p + extra)
                                 .rows)
            r.insert(l.value(0).toInt());
        return r;
    };
    const db::Param pNo(QStringLiteral("no"), db::FieldType::Integer, pessoa);
    // The unit itself is taken only if it still holds this node person, so a stale unit id deletes
    // nothing.
    QSet<int> excluir = unidades(QStringLiteral("RLO.UNOIDFILHA = :u AND P.%1 = :no").arg(colNo(tipo)),
                                 {db::Param(QStringLiteral("u"), db::FieldType::Integer, unidade), pNo});
    // The reverse holding of the same pair in the same tree.
    excluir += unidades(QStringLiteral("P.%1 = :pai AND P.%2 = :no").arg(colNo(tipo), colPai(tipo)),
                        {db::Param(QStringLiteral("pai"), db::FieldType::Integer, pessoaPai), pNo});
    // Nothing matched: the transaction commits with no change.
    if (excluir.isEmpty()) {
        t.commit();
        return;
    }
    // Everything below a deleted unit goes with it: nothing is left that the
    // tree could no longer reach.
    QHash<int, QList<int>> filhos;
    for (const auto &l : c.select(QStringLiteral("SELECT unoid, UNOIDFILHA FROM RelacionamentoAcionista WHERE ENTCODIGO = :e "
                                                 "AND mrfmesano = :m AND tpoid = :t"),
                                  p)
                             .rows)
        filhos[l.value(0).toInt()].append(l.value(1).toInt());
    // Closure over the children. Unit 0, the root, is never added, and units already in the set
    // are not queued again, so a cycle ends.
    QList<int> fila(excluir.cbegin(), excluir.cend());
    while (!fila.isEmpty()) {
        const int u = fila.takeLast();
        for (int f : filhos.value(u))
            if (f != 0 && !excluir.contains(f)) {
                excluir.insert(f);
                fila.append(f);
            }
    }
    for (int u : std::as_const(excluir)) {
        db::ParamList pu = p;
        pu << db::Param(QStringLiteral("u"), db::FieldType::Integer, u);
        // Both the edge into the unit and the edges out of it are deleted, then its unit row. The
        // held company's totals on Pessoas are left as they were.
        c.execute(QStringLiteral("DELETE FROM RelacionamentoAcionista WHERE ENTCODIGO = :e AND mrfmesano = :m AND tpoid = :t "
                                 "AND (UNOIDFILHA = :u OR unoid = :u)"),
                  pu);
        c.execute(QStringLiteral("DELETE FROM ParticipacoesAcionarias WHERE entCodigo = :e AND mrfMesAno = :m AND tpoid = :t "
                                 "AND unoid = :u"),
                  pu);
    }
    t.commit();
}

FlagsPessoa LeFlags(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    const db::Rows r = c.select(QStringLiteral("SELECT pesAcionistaPulverizada, pesAcionistaNaoPreenchida, pesParticipPulverizada, "
                                               "pesParticipNaoPreenchida FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m "
                                               "AND pesID = :p"),
                                {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                                 db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID)});
    FlagsPessoa f;
    // No person row: every flag stays at the FlagsPessoa default.
    if (r.isEmpty())
        return f;
    // Any non-zero stored value reads as set.
    auto b = [&](int i) { return r.rows.first().value(i).toInt() != 0; };
    f.acionistaPulverizada = b(0);
    f.acionistaNaoPreenchida = b(1);
    f.participPulverizada = b(2);
    f.participNaoPreenchida = b(3);
    return f;
}

void DefineFlag(db::Connection &c, const QString &empresa, const QDate &mes, int pesID, Organograma lado,
                FlagParticipacao flag, bool valor, bool dialogo)
{
    const bool acionistas = lado == Organograma::Acionistas;
    const QString col = acionistas ? (flag == FlagParticipacao::Pulverizado ? QStringLiteral("pesAcionistaPulverizada")
                                                                            : QStringLiteral("pesAcionistaNaoPreenchida"))
                                   : (flag == FlagParticipacao::Pulverizado ? QStringLiteral("pesParticipPulverizada")
                                                                            : QStringLiteral("pesParticipNaoPreenchida"));
    // par is the other flag of the same side. Setting one flag clears it, so this function never
    // leaves both set.
    const QString par = acionistas ? (flag == FlagParticipacao::Pulverizado ? QStringLiteral("pesAcionistaNaoPreenchida")
                                                                            : QStringLiteral("pesAcionistaPulverizada"))
                                   : (flag == FlagParticipacao::Pulverizado ? QStringLiteral("pesParticipNaoPreenchida")
                                                                            : QStringLiteral("pesParticipPulverizada"));
    const db::ParamList p = {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                             db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID)};
    // Only setting a flag is checked; clearing goes through without checks.
    if (valor) {
        // The months kept as a plain list have links without tree.
        const QString arvore = AcionistasEmLista(mes) ? QString()
            : acionistas                             ? QStringLiteral(" AND tpoid = 3")
                                                     : QStringLiteral(" AND tpoid = 4");
        // On the shareholder side it counts rows where the person is the held company, on the
        // other side rows where it is the shareholder. From 08/2006 only rows of tree 3 or 4
        // count, the same tree ids PessoasParaUnidade uses.
        const int n = c.scalar((acionistas ? QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = :e "
                                                            "AND mrfMesAno = :m AND pesIDParticipada = :p")
                                           : QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE entCodigo = :e "
                                                            "AND mrfMesAno = :m AND pesIDAcionista = :p"))
                                   + arvore,
                               p)
                          .toInt();
        if (n > 0) {
            // The flag's label for the message. The held-company side calls the not-applicable
            // flag "Sem Participação", except in the dialog.
            QString nome = flag == FlagParticipacao::Pulverizado ? QStringLiteral("Pulverizado")
                : acionistas || dialogo                         ? QStringLiteral("Preenchimento não aplicável")
                                                                 : QStringLiteral("Sem Participação");
            throw EQorError(QStringLiteral("Não é possível definir \"%1\" enquanto existirem %2")
                                .arg(nome, acionistas ? QStringLiteral("acionistas") : QStringLiteral("empresas participadas")));
        }
    }
    // Example: setting Pulverizado on the shareholder side writes pesAcionistaPulverizada = true
    // and pesAcionistaNaoPreenchida = 0; clearing it writes only the first column.
    c.execute(QStringLiteral("UPDATE Pessoas SET %1 = :v%2 WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p")
                  .arg(col, valor ? QStringLiteral(", %1 = 0").arg(par) : QString()),
              p + db::ParamList{db::Param(QStringLiteral("v"), db::FieldType::Boolean, valor)});
}

bool PessoaFisica(db::Connection &c, const QString &empresa, const QDate &mes, int pesID)
{
    // A case-insensitive "F"; a missing person or any other nature gives false.
    return c.scalar(QStringLiteral("SELECT pesNatureza FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m AND pesID = :p"),
                    {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                     db::Param(QStringLiteral("p"), db::FieldType::Integer, pesID)})
               .toString()
               .compare(QLatin1String("F"), Qt::CaseInsensitive)
        == 0;
}

QList<ItemLista> ProcessosAtoSocietario(db::Connection &c, const QString &empresa)
{
    QList<ItemLista> l;
    // The company's processes across all months, ordered by act description and then number. Each
    // ItemLista carries the id, the description and the process number.
    for (const auto &r : c.select(QStringLiteral("SELECT P.ATSID, A.ATODESCRICAO, P.ATSNUMPROCESSO FROM ATOSOCIETARIOPROCESSO P "
                                                 "INNER JOIN ATOSOCIETARIO A ON (P.ATOID = A.ATOID) WHERE P.entCodigo = :e "
                                                 "ORDER BY A.ATODESCRICAO, P.ATSNUMPROCESSO"),
                                  {db::Param(QStringLiteral("e"), ftString, empresa)})
                             .rows)
        l.append(ItemLista{r.value(0), r.value(1).toString(), r.value(2).toString()});
    return l;
}

QList<ItemLista> PessoasParaUnidade(db::Connection &c, const QString &empresa, const QDate &mes, Organograma tipo, int pessoaPai)
{
    const bool acionistas = tipo == Organograma::Acionistas;
    // Candidates exclude the parent-side person, id 0 (the person the tree's root carries) and
    // anyone already linked to that parent in the same tree. A held company must also be a legal
    // person ("J").
    const QString sql = acionistas
        ? QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m "
                         "AND pesID <> :pai AND pesID <> 0 AND pesID NOT IN (SELECT pesIDAcionista FROM ParticipacoesAcionarias "
                         "WHERE entCodigo = :e AND mrfMesAno = :m AND tpoid = 3 AND pesIDParticipada = :pai) ORDER BY pesRazaoSocial")
        : QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas WHERE entCodigo = :e AND mrfMesAno = :m "
                         "AND pesID <> :pai AND pesID <> 0 AND UCase(pesNatureza) = 'J' AND pesID NOT IN (SELECT pesIDParticipada "
                         "FROM ParticipacoesAcionarias WHERE entCodigo = :e AND mrfMesAno = :m AND tpoid = 4 "
                         "AND pesIDAcionista = :pai) ORDER BY pesRazaoSocial");
    QList<ItemLista> l;
    for (const auto &r : c.select(sql, {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
                                        db::Param(QStringLiteral("pai"), db::FieldType::Integer, pessoaPai)})
                             .rows)
        l.append(ItemLista{r.value(0), r.value(1).toString(), r.value(2).toString()});
    return l;
}

} // namespace qor::cadastro
