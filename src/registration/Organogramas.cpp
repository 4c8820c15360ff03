/*
 * Maintains per company, month and chart type a tree of organisational units. Units and their
 * siglas live in UnidadesOrganogramas, and each parent link is a row of
 * RelacionamentosOrganogramas naming child and parent. Units are found by sigla, compared in upper
 * case, and ids are taken as the scope's maximum plus one. Insert, change and delete each run in a
 * TransacaoPropria that is committed only after every statement has run. Reading the tree walks
 * the links depth first from unit 1 into a flat list, where each node points to its parent by list
 * index.
 */
#include "registration/Organogramas.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"

#include <QHash>
#include <QSet>

namespace qor::cadastro {

namespace {

// Short placeholder names :e, :m and :t, which every statement below uses for company, month and
// chart type.
db::ParamList chaveOrganograma(const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo)
{
    return {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
            db::Param(QStringLiteral("t"), db::FieldType::Integer, int(tipo))};
}

// The next id is counted within the company, month and type, not over the whole table. An empty
// scope gives 1, and a maximum of 4 gives 5.
int proximoId(db::Connection &c, const QString &tabela, const QString &coluna, const db::ParamList &p)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE entcodigo = :e AND mrfmesano = :m AND tpoid = :t")
                                    .arg(coluna, tabela),
                                p);
    // MAX over no rows is null, which is why the empty case is tested before converting.
    return v.isNull() ? 1 : v.toInt() + 1;
}

// Whitespace-only text counts as empty. The sigla is checked first, so only its message shows when
// both are blank.
void verificaTextos(const QString &sigla, const QString &descricao)
{
    if (sigla.trimmed().isEmpty())
        throw EQorError(QStringLiteral("O preenchimento da sigla é obrigatório!"));
    if (descricao.trimmed().isEmpty())
        throw EQorError(QStringLiteral("O preenchimento da descrição é obrigatório!"));
}

} // namespace

QList<NoOrganograma> MontaOrganogramaUnidades(db::Connection &c, const QString &empresa, const QDate &mes,
                                              TipoOrganogramaUnidades tipo)
{
    const db::ParamList p = chaveOrganograma(empresa, mes, tipo);
    // Links come back by rloid, so each parent's children keep the order in which they were
    // linked.
    const db::Rows rel = c.select(QStringLiteral("SELECT unoid, unoidfilha FROM RelacionamentosOrganogramas WHERE entcodigo = :e "
                                                 "AND mrfmesano = :m AND tpoid = :t ORDER BY rloid, unoidfilha"),
                                  p);
    QList<NoOrganograma> nos;
    // With no links at all, the result is empty, even when units exist.
    if (rel.isEmpty())
        return nos;
    QHash<int, QString> siglas;
    for (const auto &l : c.select(QStringLiteral("SELECT unoid, unosigla FROM UnidadesOrganogramas WHERE entcodigo = :e "
                                                 "AND mrfmesano = :m AND tpoid = :t"),
                                  p)
                             .rows)
        siglas.insert(l.value(0).toInt(), l.value(1).toString());
    QHash<int, QList<int>> filhos;
    for (const auto &l : rel.rows)
        filhos[l.value(0).toInt()].append(l.value(1).toInt());

    struct Pendente {
        int unidade, pai, nivel;
    };
    // Iterative depth-first walk from unit 1, which has no parent (-1) and sits at level 0. Only
    // units reachable from unit 1 through links are listed.
    QList<Pendente> pilha{Pendente{1, -1, 0}};
    QSet<int> vistos;
    while (!pilha.isEmpty()) {
        const Pendente a = pilha.takeLast();
        // A unit reached a second time is skipped. Each unit therefore appears once, under the
        // first parent that reaches it, and a loop in the links cannot run forever.
        if (vistos.contains(a.unidade))
            continue;
        vistos.insert(a.unidade);
        // pai is the index of the parent node in this list, not a unit id.
        nos.append(NoOrganograma{a.unidade, 0, 0, siglas.value(a.unidade), a.nivel, a.pai});
        const int indice = int(nos.size()) - 1;
        const QList<int> f = filhos.value(a.unidade);
        // Children are pushed in reverse so the first child is popped first, which gives a
        // pre-order in link order. For example, 1→{2,3} and 2→{4} yield 1, 2, 4, 3 at levels 0, 1,
        // 2, 1.
        for (auto it = f.crbegin(); it != f.crend(); ++it)
            pilha.append(Pendente{*it, indice, a.nivel + 1});
    }
    return nos;
}

int ContaRelacoesUnidades(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM RelacionamentosOrganogramas WHERE entcodigo = :e AND mrfmesano = :m "
                                   "AND tpoid = :t"),
                    chaveOrganograma(empresa, mes, tipo))
        .toInt();
}

UnidadeOrganograma LeUnidadePorSigla(db::Connection &c, const QString &empresa, const QDate &mes,
                                     TipoOrganogramaUnidades tipo, const QString &sigla)
{
    db::ParamList p = chaveOrganograma(empresa, mes, tipo);
    // The input is upper-cased and compared with the upper-cased stored sigla, so the match
    // ignores case. The input is not trimmed here. If several units match, the lowest unoid wins.
    p << db::Param(QStringLiteral("s"), ftString, sigla.toUpper());
    const db::Rows r = c.select(QStringLiteral("SELECT unoid, unosigla, unodescricao FROM UnidadesOrganogramas WHERE entcodigo = :e "
                                               "AND mrfmesano = :m AND tpoid = :t AND UCase(unosigla) = :s ORDER BY unoid"),
                                p);
    // Callers read id 0 as "no such unit".
    if (r.isEmpty())
        return {};
    const auto &l = r.rows.first();
    return {l.value(0).toInt(), l.value(1).toString(), l.value(2).toString()};
}

int InsereUnidadeOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo,
                             const QString &siglaPai, const QString &sigla, const QString &descricao)
{
    // Validation runs before the transaction opens, so blank text never starts one.
    verificaTextos(sigla, descricao);
    const QString s = sigla.trimmed().toUpper();
    TransacaoPropria t(c);
    // The duplicate check runs inside the transaction, together with the inserts that follow it.
    if (LeUnidadePorSigla(c, empresa, mes, tipo, s).id != 0)
        throw EQorError(QStringLiteral("Esta sigla já existe no Organograma!"));
    const db::ParamList p = chaveOrganograma(empresa, mes, tipo);
    // An empty parent sigla gives parent 0. A parent sigla that is not found gives the same 0,
    // because the lookup reports id 0.
    const int pai = siglaPai.isEmpty() ? 0 : LeUnidadePorSigla(c, empresa, mes, tipo, siglaPai).id;
    const int id = proximoId(c, QStringLiteral("UnidadesOrganogramas"), QStringLiteral("unoid"), p);
    const int rlo = proximoId(c, QStringLiteral("RelacionamentosOrganogramas"), QStringLiteral("rloid"), p);
    c.execute(QStringLiteral("INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, unoid, tpoid, unosigla, unodescricao) "
                             "VALUES (:e, :m, :u, :t, :s, :d)"),
              p + db::ParamList{db::Param(QStringLiteral("u"), db::FieldType::Integer, id),
                                db::Param(QStringLiteral("s"), ftString, s),
                                db::Param(QStringLiteral("d"), ftString, descricao)});
    // The link row stores the new unit as unoidfilha and its parent as unoid. This is the
    // direction that MontaOrganogramaUnidades and ExcluiUnidadeOrganograma read.
    c.execute(QStringLiteral("INSERT INTO RelacionamentosOrganogramas (entcodigo, mrfmesano, rloid, tpoid, unoidfilha, unoid) "
                             "VALUES (:e, :m, :r, :t, :u, :p)"),
              p + db::ParamList{db::Param(QStringLiteral("r"), db::FieldType::Integer, rlo),
                                db::Param(QStringLiteral("u"), db::FieldType::Integer, id),
                                db::Param(QStringLiteral("p"), db::FieldType::Integer, pai)});
    t.commit();
    return id;
}

void AlteraUnidadeOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo,
                              const QString &siglaAtual, const QString &sigla, const QString &descricao)
{
    // A blank new sigla keeps the current one as it was given, without upper-casing it.
    const QString s = sigla.trimmed().isEmpty() ? siglaAtual : sigla.trimmed().toUpper();
    verificaTextos(s, descricao);
    TransacaoPropria t(c);
    const UnidadeOrganograma u = LeUnidadePorSigla(c, empresa, mes, tipo, siglaAtual);
    if (u.id == 0)
        throw EQorError(QStringLiteral("A unidade \"%1\" não existe mais no organograma.").arg(siglaAtual));
    // The test is case-sensitive, so "abc" → "ABC" still runs the lookup. The lookup finds the
    // same unit, and equal ids let the change through.
    if (s != siglaAtual) {
        const UnidadeOrganograma outra = LeUnidadePorSigla(c, empresa, mes, tipo, s);
        if (outra.id != 0 && outra.id != u.id)
            throw EQorError(QStringLiteral("Nome já existe na lista!"));
    }
    c.execute(QStringLiteral("UPDATE UnidadesOrganogramas SET unosigla = :s, unodescricao = :d WHERE unoid = :u "
                             "AND entcodigo = :e AND mrfmesano = :m AND tpoid = :t"),
              chaveOrganograma(empresa, mes, tipo)
                  + db::ParamList{db::Param(QStringLiteral("s"), ftString, s), db::Param(QStringLiteral("d"), ftString, descricao),
                                  db::Param(QStringLiteral("u"), db::FieldType::Integer, u.id)});
    t.commit();
}

int ExcluiUnidadeOrganograma(db::Connection &c, const QString &empresa, const QDate &mes, TipoOrganogramaUnidades tipo,
                             const QString &sigla)
{
    TransacaoPropria t(c);
    const UnidadeOrganograma u = LeUnidadePorSigla(c, empresa, mes, tipo, sigla);
    // An unknown sigla deletes nothing and returns 0 without committing.
    if (u.id == 0)
        return 0;
    const db::ParamList p = chaveOrganograma(empresa, mes, tipo);
    QHash<int, QList<int>> filhos;
    for (const auto &l : c.select(QStringLiteral("SELECT unoid, unoidfilha FROM RelacionamentosOrganogramas WHERE entcodigo = :e "
                                                 "AND mrfmesano = :m AND tpoid = :t"),
                                  p)
                             .rows)
        filhos[l.value(0).toInt()].append(l.value(1).toInt());
    QList<int> pendentes{u.id};
    QSet<int> removidas;
    // Collects the unit and all its descendants. The set stops a unit from being visited twice.
    while (!pendentes.isEmpty()) {
        const int id = pendentes.takeLast();
        if (removidas.contains(id))
            continue;
        removidas.insert(id);
        pendentes += filhos.value(id);
    }
    // Deleting each collected unit's link as child removes every link inside the subtree and the
    // one to its old parent. Any link naming a removed unit as parent belongs to a child that is
    // removed as well.
    for (const int id : std::as_const(removidas)) {
        const db::ParamList pu = p + db::ParamList{db::Param(QStringLiteral("u"), db::FieldType::Integer, id)};
        c.execute(QStringLiteral("DELETE FROM RelacionamentosOrganogramas WHERE unoidfilha = :u AND entcodigo = :e "
                                 "AND mrfmesano = :m AND tpoid = :t"),
                  pu);
        c.execute(QStringLiteral("DELETE FROM UnidadesOrganogramas WHERE unoid = :u AND entcodigo = :e AND mrfmesano = :m "
                                 "AND tpoid = :t"),
                  pu);
    }
    t.commit();
    // Counts the unit itself, so a unit with one child returns 2.
    return int(removidas.size());
}

} // namespace qor::cadastro
