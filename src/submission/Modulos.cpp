/*
 * Feeds the module-selection window. It lists the modules linked to the forms in force and each
 * module's forms, turns the user's picks into the "id," string the reload reads, and fills the
 * responsibility statement template. The ids of the forms in force arrive as text and are reduced
 * to integers before they reach SQL text; the module id is bound. Module 19, modules 13 and 14,
 * and form 212 are offered only when the company's operations carry the matching flag.
 */
#include "submission/Modulos.h"

#include "platform/Database.h"

#include <algorithm>

namespace qor::envio {

namespace {

constexpr int kModuloPrevidencia = 19;
constexpr int kQuadroVidaIndividual = 212;

// The ids in force as a list the statement can carry: each one read as a
// number, so nothing else than digits ever reaches the text.
QString listaDeIds(const QStringList &quadros)
{
    // Entries that are not numbers are dropped without notice. Example: " 7", "x", "12" give
    // "7,12"; if none is a number, the result is empty.
    QStringList ids;
    for (const QString &q : quadros) {
        bool ok = false;
        const int id = q.trimmed().toInt(&ok);
        if (ok)
            ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

bool ofertado(int modulo, Operacoes operacoes)
{
    if (modulo == kModuloPrevidencia)
        return operacoes.testFlag(opPrevidencia);
    // Every module other than 19, 13 and 14 is always offered.
    if (modulo == 13 || modulo == 14)
        return operacoes.testFlag(opVidaIndividual);
    return true;
}

} // namespace

QString ItemModulo::texto() const
{
    // Example: id 3 with description "X" gives "03 X"; IdDoItem reads these first two characters
    // back.
    return QStringLiteral("%1 %2").arg(id, 2, 10, QLatin1Char('0')).arg(descricao);
}

QList<ItemModulo> ModulosDisponiveis(db::Connection &c, const QStringList &quadrosVigentes, Operacoes operacoes)
{
    const QString ids = listaDeIds(quadrosVigentes);
    // An empty id list returns early, so the statement never runs with an empty IN ( ).
    if (ids.isEmpty())
        return {};
    // Despite the left joins, the WHERE on mr.Quaid keeps only modules linked to at least one form
    // in force.
    const db::Rows r = c.select(
        QStringLiteral(" Select Distinct(Qm.QmDid) AS QmDid, Qm.QmDescricao ")
        + QStringLiteral(" from  QuadrosModulos Qm left join(ModulosRecargas  Mr left join  ")
        + QStringLiteral(" (QUADROS q left join QuadrosMercado qme on q.quaid = qme.quaid) on MR.quaid = Q.quaid) ")
        + QStringLiteral(" on qm.Qmdid = mr.Qmdid ") + QStringLiteral(" Where mr.Quaid in ( ") + ids + QStringLiteral(" )"));
    QList<ItemModulo> lista;
    for (const auto &linha : r.rows) {
        ItemModulo m;
        m.id = linha.value(0).toInt();
        m.descricao = linha.value(1).toString();
        // The operations filter runs after the fetch, on each row.
        if (ofertado(m.id, operacoes))
            lista << m;
    }
    // The engine gives a distinct list in no promised order; the user sees
    // the modules by id, every time.
    std::stable_sort(lista.begin(), lista.end(), [](const ItemModulo &a, const ItemModulo &b) { return a.id < b.id; });
    return lista;
}

QList<QuadroDoModulo> QuadrosDoModulo(db::Connection &c, int modulo, const QStringList &quadrosVigentes,
                                      Operacoes operacoes)
{
    const QString ids = listaDeIds(quadrosVigentes);
    if (ids.isEmpty())
        return {};
    QString sql = QStringLiteral(" SELECT DISTINCT(Q.QUANUM), Q.QUANOME, ") + QStringLiteral(" Q.QUASUBNOME FROM (QUADROS Q LEFT JOIN ")
                  + QStringLiteral(" (MODULOSRECARGAS MR LEFT JOIN QUADROSMODULOS QM ") + QStringLiteral(" ON MR.QMDID = QM.QMDID) ")
                  + QStringLiteral(" ON Q.QUAID = MR.QUAID) ") + QStringLiteral(" WHERE MR.QMDID = :id AND Q.QUAID IN ( ") + ids
                  + QStringLiteral(" )");
    // Form 212 appears only when the company operates individual life.
    if (!operacoes.testFlag(opVidaIndividual))
        sql += QStringLiteral(" and q.quaid <> %1 ").arg(kQuadroVidaIndividual);
    sql += QStringLiteral(" ORDER BY Q.QUANUM ");
    const db::Rows r = c.select(sql, {{QStringLiteral("id"), modulo}});
    QList<QuadroDoModulo> lista;
    for (const auto &linha : r.rows) {
        QuadroDoModulo q;
        q.numero = linha.value(0).toString();
        const QString sub = linha.value(2).toString();
        // A non-empty subname is shown instead of the name.
        q.descricao = sub.isEmpty() ? linha.value(1).toString() : sub;
        lista << q;
    }
    return lista;
}

int IdDoItem(const QString &texto)
{
    // Text that does not start with a number gives 0.
    return texto.left(2).trimmed().toInt();
}

QString MontaModulosSelecionados(const QStringList &itens)
{
    QString r;
    for (const QString &item : itens) {
        const int id = IdDoItem(item);
        // Entries that give 0 are skipped. Example: "03 A" and "01 B" give "03,01,", with the
        // trailing comma TabelasDosModulos skips.
        if (id > 0)
            r += QStringLiteral("%1,").arg(id, 2, 10, QLatin1Char('0'));
    }
    return r;
}

QString CodigoComDigito(const QString &empresa)
{
    // Example: "12345" gives "1234-5".
    return empresa.left(4) + QLatin1Char('-') + empresa.mid(4, 1);
}

QString PreencheTermo(QString modelo, const QString &nomeEmpresa, const QString &empresa, const QDate &mes)
{
    static const char *const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Replaces only the first occurrence of each marker.
    auto troca = [&modelo](const QString &marca, const QString &valor) {
        const int i = int(modelo.indexOf(marca));
        if (i >= 0)
            modelo.replace(i, marca.size(), valor);
    };
    troca(QStringLiteral("<<ENTNOME>>"), nomeEmpresa + QLatin1Char('.'));
    troca(QStringLiteral("<<ENTCODIGOQOR>>"), CodigoComDigito(empresa) + QLatin1Char('.'));
    // An invalid month turns both date markers into empty text; the year is padded to four digits.
    troca(QStringLiteral("<<MRFMESANO_MMMM>>"), mes.isValid() ? QString::fromUtf8(kMeses[mes.month() - 1]) : QString());
    troca(QStringLiteral("<<MRFMESANO_YYYY>>"), mes.isValid() ? QStringLiteral("%1").arg(mes.year(), 4, 10, QLatin1Char('0')) : QString());
    return modelo;
}

QString TextoTermoResponsabilidade(const QString &nomeEmpresa, const QString &empresa, const QDate &mes)
{
    static const QString kModelo = QStringLiteral(
        "Anexo das normas da ZORPA que instituem o Formulário de Informações Periódicas e o seu Termo de "
        "Responsabilidade\n\n"
        "TERMO DE RESPONSABILIDADE\n\n"
        "1. <<ENTNOME>>\n"
        "2. <<ENTCODIGOQOR>>\n"
        "3. Sobre as informações enviadas a respeito das operações da empresa no mês de <<MRFMESANO_MMMM>> de "
        "<<MRFMESANO_YYYY>>, a empresa declara que:\n"
        "a) todas as operações estão registradas em seus livros legais e refletidas no balancete mensal ou no "
        "balanço semestral;\n"
        "b) foram observados os princípios contábeis previstos em lei e nas normas da ZORPA;\n"
        "c) as provisões técnicas são de sua responsabilidade e foram calculadas na forma da lei;\n"
        "d) os ativos garantidores das provisões técnicas são de sua propriedade, estão vinculados à ZORPA e "
        "foram avaliados na forma da lei;\n"
        "e) não há outro fato relevante a informar;\n"
        "f) as exceções relevantes estão informadas em anexo;\n"
        "g) os novos alertas relevantes do mês estão justificados, e os não justificados correspondem a "
        "operações normais, sem erros de preenchimento;\n"
        "h) as informações enviadas são de sua inteira responsabilidade, sujeitando-se às penalidades "
        "previstas em lei.");
    return PreencheTermo(kModelo, nomeEmpresa, empresa, mes);
}

} // namespace qor::envio
