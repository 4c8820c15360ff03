/*
 * Builds SQL text for the person register's pickers; nothing here touches the database, and the
 * caller binds the named parameters. SqlEscolhePessoa nests a shareholding subquery inside the
 * person query. MontaSqlBusca assembles the search from parsed column specs, using the table alias
 * to qualify its filters and to avoid repeating key columns.
 */
#include "registration/Busca.h"

namespace qor::cadastro {

QString SqlEscolhePessoa(bool participada, const QDate &mes)
{
    // From the cutoff month on, the subquery also keeps only the tpoid that matches the direction.
    const bool arvore = mes >= QDate(2006, 8, 1);
    // For participated companies, the subquery lists whom Pessoa1 already holds; otherwise it
    // lists who already holds Pessoa1. Those ids are left out of the result.
    QString interna = participada
        ? QStringLiteral("SELECT pesIDParticipada FROM ParticipacoesAcionarias WHERE entCodigo = :Entidade "
                         "AND mrfMesAno = :MesAno AND pesIDAcionista = :Pessoa1")
        : QStringLiteral("SELECT pesIDAcionista FROM ParticipacoesAcionarias WHERE entCodigo = :Entidade "
                         "AND mrfMesAno = :MesAno AND pesIDParticipada = :Pessoa1");
    if (arvore)
        interna += participada ? QStringLiteral(" AND tpoid = 4") : QStringLiteral(" AND tpoid = 3");
    // NULL nature is tested on its own because NULL <> :Impedir is not true in SQL, and persons
    // with no nature would otherwise drop out.
    return QStringLiteral("SELECT entCodigo, mrfMesAno, pesID, pesCPFCGC, pesRazaoSocial FROM Pessoas "
                          "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND pesID <> :Pessoa2 "
                          "AND (pesNatureza IS NULL OR pesNatureza <> :Impedir) AND pesID NOT IN (")
        + interna + QStringLiteral(") ORDER BY pesRazaoSocial");
}

ColunaBusca LeColunaBusca(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char(','));
    ColunaBusca c;
    // QStringList::value gives an empty string past the end, so missing parts stay empty, and a
    // missing or non-numeric width becomes 0. For example, "pesID, Código, 80" gives column pesID,
    // title Código, width 80 and no mask.
    c.coluna = p.value(0).trimmed();
    c.titulo = p.value(1).trimmed();
    c.largura = p.value(2).trimmed().toInt();
    c.mascara = p.value(3).trimmed();
    return c;
}

QString AliasDe(const QString &tabela)
{
    const QString t = tabela.trimmed();
    const int i = t.indexOf(QLatin1Char(' '));
    return i < 0 ? QString() : t.mid(i + 1).trimmed();
}

namespace {
QString semAlias(const QString &coluna)
{
    const int i = coluna.indexOf(QLatin1Char('.'));
    // "P.pesID" gives "pesID"; a name without a dot is returned as it is.
    return i < 0 ? coluna : coluna.mid(i + 1);
}
} // namespace

QString MontaSqlBusca(const QString &tabela, bool filtroEmpresa, bool filtroMes, const QStringList &chaves,
                      const QList<ColunaBusca> &colunas, const QString &condicao, const QStringList &ordem)
{
    QStringList lista;
    QStringList nomes;
    for (const ColunaBusca &c : colunas) {
        lista << c.coluna;
        // Names are compared without alias and in lower case, so a key "pesid" is not added again
        // when "P.pesID" is already displayed.
        nomes << semAlias(c.coluna).toLower();
    }
    for (const QString &k : chaves)
        if (!nomes.contains(semAlias(k).toLower()))
            lista << k;
    const QString alias = AliasDe(tabela);
    // With table "Pessoas P" the filters read "P.entCodigo = :Entidade" and "P.mrfMesAno =
    // :MesAno"; without an alias they stay unqualified.
    const QString prefixo = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList cond;
    if (!condicao.trimmed().isEmpty())
        cond << condicao;
    if (filtroEmpresa)
        cond << prefixo + QStringLiteral("entCodigo = :Entidade");
    if (filtroMes)
        cond << prefixo + QStringLiteral("mrfMesAno = :MesAno");
    QStringList ordemCols = ordem;
    if (ordemCols.isEmpty())
        for (const ColunaBusca &c : colunas)
            ordemCols << c.coluna;
    // The WHERE clause is left out when there are no conditions, and an extra condition made only
    // of blanks does not count as one.
    return QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") + tabela
        + QStringLiteral("\n") + (cond.isEmpty() ? QString() : QStringLiteral("WHERE ") + cond.join(QStringLiteral(" AND ")))
        + QStringLiteral("\nORDER BY ") + ordemCols.join(QStringLiteral(", "));
}

} // namespace qor::cadastro
