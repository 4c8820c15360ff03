/*
 * Loads the field rows of one quadro for one set of keys, keeps the values typed since next to the
 * stored ones, and writes back only the rows that differ. sqlFonte and parametrosFonte build the
 * read from the descriptor and the keys, and carrega turns its records into LinhaCampo rows and
 * decides which are read-only. defineTexto and defineValor change valor or valor2, and alterado
 * and linhasAlteradas compare them with carregado. grava opens a transaction when none is open,
 * then calls escreve and confirmaGravacao. carrega must run first: before it there are no rows and
 * grava does nothing.
 */
#include "framework/QuadroCampos.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace qor {

namespace {

// Null equals only Null, and two non-null values compare as doubles. So 0 and Null differ
// (clearing a stored 0 counts as a change), while 1 and 1.0 are equal.
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toDouble() == b.toDouble();
}

// Every value is held as a double or Null, so the comparison above and the Float parameters of the
// save see one type.
QVariant numeroOuNulo(const QVariant &v) { return v.isNull() ? QVariant() : QVariant(v.toDouble()); }

// The message gives the digits allowed before the comma as 15 minus the decimals, which is 13 for
// a field with 2 decimals. With an empty text, the quoted value is left out.
EQorError grandeDemais(const QString &valor, const LinhaCampo &l)
{
    return EQorError(QStringLiteral("O valor %1do campo \"%2\" é grande demais: o campo aceita até %3 dígitos antes da "
                                    "vírgula.")
                         .arg(valor.isEmpty() ? QString() : QLatin1Char('"') + valor + QStringLiteral("\" "), l.titulo)
                         .arg(15 - l.casasDecimais));
}

} // namespace

// Takes the last era that has started by the month, which is the one in force only because eras
// are ascending. With eras from January and July, March gets January's era; before the first era,
// it is the descriptor's quaID without numbering.
EraQuadro DescritorQuadro::eraDoMes(const QDate &mes) const
{
    EraQuadro e{QDate(), quaID, false};
    for (const EraQuadro &era : eras)
        if (era.inicio <= mes)
            e = era;
    return e;
}

bool LinhaCampo::alterada() const { return !mesmoValor(valor, carregado) || !mesmoValor(valor2, carregado2); }

QuadroCampos::QuadroCampos(DescritorQuadro descritor)
    : m_d(std::move(descritor))
{
}

QString QuadroCampos::chavesWhere() const
{
    QString w = QStringLiteral("entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno");
    // Each extra key column compares to a parameter of its own name, which parametrosChave
    // supplies by position from ChaveQuadro::extras.
    for (const QString &k : m_d.chavesExtras)
        w += QStringLiteral(" AND %1 = :%1").arg(k);
    return w;
}

db::ParamList QuadroCampos::parametrosChave(const ChaveQuadro &chave) const
{
    db::ParamList p{db::Param(QStringLiteral("entCodigo"), db::FieldType::String, chave.empresa),
                    db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, chave.mes)};
    for (int i = 0; i < m_d.chavesExtras.size(); ++i)
        p.append(db::Param(m_d.chavesExtras[i], chave.extras.value(i)));
    return p;
}

QString QuadroCampos::sqlFonte() const
{
    QString valores = m_d.colunaValor;
    // The value columns are aliased vdrValor and vdrValor2 whatever the table calls them, so
    // carrega reads fixed names.
    QString colunas = QStringLiteral("V.%1 AS vdrValor").arg(m_d.colunaValor);
    if (!m_d.colunaValor2.isEmpty()) {
        valores += QStringLiteral(", ") + m_d.colunaValor2;
        colunas += QStringLiteral(", V.%1 AS vdrValor2").arg(m_d.colunaValor2);
    }
    // A model reads its fields through ModelosCampos, using the model's title when it has one and
    // the model's order; grupamento and the field filters below apply only to the other form.
    if (m_d.modelo.isValid())
        return QStringLiteral(
                   "SELECT B.cmpID, B.cmpNome, IIF(MC.cpdTitulo IS NOT NULL, MC.cpdTitulo, B.cmpTitulo) AS cmpTitulo, "
                   "B.cmpFormatacao, B.cmpObrigatorio, B.cmpHelpText, B.cmpCasasDecimais, VG.cmpNumero, %1 "
                   "FROM ((ModelosCampos MC INNER JOIN bib_DefCampos B ON B.cmpID = MC.cmpID) "
                   "INNER JOIN VigenciaCampos VG ON B.cmpID = VG.cmpID) "
                   "LEFT JOIN (SELECT cmpID, %2 FROM %3 WHERE %4) AS V ON V.cmpID = B.cmpID "
                   "WHERE MC.modID = :modID AND VG.vgcInicioVigencia <= :mrfMesAno AND VG.vgcFimVigencia >= :mrfMesAno "
                   "AND MC.cpdInicioVigencia <= :mrfMesAno AND MC.cpdFimVigencia >= :mrfMesAno "
                   "AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = :quaID "
                   "AND QM.quaInicioVigencia <= :mrfMesAno AND QM.quaFimVigencia >= :mrfMesAno "
                   "AND QM.vpcVersao = B.vpcVersao) ORDER BY MC.cpdOrder, B.cmpID")
            .arg(colunas, valores, m_d.tabela, chavesWhere());
    // The LEFT JOIN keeps every field in force even when it has no stored row; such a field gets
    // Null values.
    QString sql = QStringLiteral(
                      "SELECT B.cmpID, B.cmpNome, B.cmpTitulo, B.cmpFormatacao, B.cmpObrigatorio, B.cmpHelpText, "
                      "B.cmpCasasDecimais, VG.cmpNumero, %1 "
                      "FROM (bib_DefCampos B INNER JOIN VigenciaCampos VG ON B.cmpID = VG.cmpID) "
                      "LEFT JOIN (SELECT cmpID, %2 FROM %3 WHERE %4) AS V ON V.cmpID = B.cmpID "
                      "WHERE B.quaID = :quaID AND VG.vgcInicioVigencia <= :mrfMesAno "
                      "AND VG.vgcFimVigencia >= :mrfMesAno")
                      .arg(colunas, valores, m_d.tabela, chavesWhere());
    if (m_d.grupamento.isValid())
        sql += QStringLiteral(" AND B.cmpGrupamento = :cmpGrupamento");
    if (m_d.filtroSuperNormal.isValid())
        sql += m_d.filtroSuperNormal.toBool() ? QStringLiteral(" AND B.cmpFiltroSuperNormal <> 0")
                                              : QStringLiteral(" AND (B.cmpFiltroSuperNormal IS NULL OR B.cmpFiltroSuperNormal = 0)");
    if (m_d.soSuperNormal)
        sql += QStringLiteral(" AND B.cmpSuperNormal <> 0");
    if (m_d.versaoDoMercado)
        sql += QStringLiteral(" AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = B.quaID "
                              "AND QM.quaInicioVigencia <= :mrfMesAno AND QM.quaFimVigencia >= :mrfMesAno "
                              "AND (QM.vpcVersao = B.vpcVersao OR (QM.vpcVersao IS NULL AND B.vpcVersao IS NULL)))");
    return sql + QStringLiteral(" ORDER BY VG.cmpNumero, B.cmpID");
}

db::ParamList QuadroCampos::parametrosFonte(const ChaveQuadro &chave) const
{
    db::ParamList p = parametrosChave(chave);
    // quaID comes from the era of the load's month, so the same descriptor reads another catalogue
    // quadro once a new era starts.
    p.append(db::Param(QStringLiteral("quaID"), db::FieldType::Integer, m_d.eraDoMes(chave.mes).quaID));
    if (m_d.grupamento.isValid())
        p.append(db::Param(QStringLiteral("cmpGrupamento"), db::FieldType::Integer, m_d.grupamento));
    if (m_d.modelo.isValid())
        p.append(db::Param(QStringLiteral("modID"), db::FieldType::Integer, m_d.modelo));
    return p;
}

void QuadroCampos::carrega(db::Connection &c, const ChaveQuadro &chave)
{
    // Everything is read before m_linhas changes, so a failing select or callback leaves the
    // previous load as it was.
    const db::Rows r = c.select(sqlFonte(), parametrosFonte(chave));
    QSet<int> excluidos, anulados;
    if (m_d.camposExcluidos)
        excluidos = m_d.camposExcluidos(c, chave);
    if (m_d.camposAnulados)
        anulados = m_d.camposAnulados(c, chave);
    QList<LinhaCampo> linhas;
    linhas.reserve(r.count());
    const bool doisValores = !m_d.colunaValor2.isEmpty();
    for (int i = 0; i < r.count(); ++i) {
        LinhaCampo l;
        l.cmpID = r.value(i, QStringLiteral("cmpID")).toInt();
        l.cmpNome = r.value(i, QStringLiteral("cmpNome")).toString();
        l.titulo = r.value(i, QStringLiteral("cmpTitulo")).toString();
        l.helpText = r.value(i, QStringLiteral("cmpHelpText")).toString();
        l.formatacao = r.value(i, QStringLiteral("cmpFormatacao")).toInt();
        l.obrigatorio = r.value(i, QStringLiteral("cmpObrigatorio")).toInt() != 0;
        l.numero = r.value(i, QStringLiteral("cmpNumero")).toInt();
        const QVariant casas = r.value(i, QStringLiteral("cmpCasasDecimais"));
        // A Null decimal count means 2; any other count is clamped to 0..10, the range
        // limiteDoCampo uses.
        l.casasDecimais = casas.isNull() ? 2 : qBound(0, casas.toInt(), 10);
        const bool anulado = anulados.contains(l.cmpID);
        l.somenteLeitura = !chave.quadroVigente || m_d.somenteLeitura || m_d.camposSomenteLeitura.contains(l.cmpID)
                           || excluidos.contains(l.cmpID) || anulado;
        l.carregado = numeroOuNulo(r.value(i, QStringLiteral("vdrValor")));
        if (doisValores)
            l.carregado2 = numeroOuNulo(r.value(i, QStringLiteral("vdrValor2")));
        // An anulado row starts empty while carregado keeps the stored value, so the row counts as
        // changed and the next save deletes that value.
        l.valor = anulado ? QVariant() : l.carregado;
        l.valor2 = anulado ? QVariant() : l.carregado2;
        linhas.append(l);
    }
    m_linhas = std::move(linhas);
    m_chave = chave;
    m_carregado = true;
}

int QuadroCampos::indiceDoCampo(int cmpID) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].cmpID == cmpID)
            return i;
    return -1;
}

bool QuadroCampos::numeraTitulos() const { return m_d.eraDoMes(m_chave.mes).numeraTitulos; }

// Fifteen significant digits minus the decimals: 2 decimals give 10^13, so 9999999999999.99 fits
// and 10000000000000 does not.
double QuadroCampos::limiteDoCampo(int casasDecimais) { return std::pow(10.0, 15 - qBound(0, casasDecimais, 10)); }

QVariant QuadroCampos::converte(const LinhaCampo &l, const QString &texto) const
{
    return ConverteTexto(texto, l.titulo, l.casasDecimais);
}

QVariant QuadroCampos::ConverteTexto(const QString &texto, const QString &titulo, int casasDecimais)
{
    // l only carries the title and decimals into the error messages.
    LinhaCampo l;
    l.titulo = titulo;
    l.casasDecimais = casasDecimais;
    if (texto.trimmed().isEmpty())
        return QVariant();
    double v = 0;
    try {
        v = TextoParaValor(texto.trimmed());
    } catch (const std::exception &) {
        // A well-formed number beyond what an amount holds is too large, not wrong.
        static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
        // With the dots (thousand separators) removed, a text that still reads as a number, such
        // as a very long run of digits, is reported as too large rather than as not a number.
        if (numero.match(QString(texto).remove(QLatin1Char('.'))).hasMatch())
            throw grandeDemais(texto, l);
        throw EQorError(QStringLiteral("O valor \"%1\" do campo \"%2\" não é um número válido.").arg(texto, l.titulo));
    }
    // Parsing alone does not bound the value, so a parsed number at or beyond the field's limit is
    // also too large.
    if (std::fabs(v) >= limiteDoCampo(l.casasDecimais))
        throw grandeDemais(texto, l);
    return v;
}

void ExigeMesAberto(db::Connection &c, const QString &empresa, const QDate &mes)
{
    // The month counts as open when Entidades has a row for the company and month.
    const int aberto = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :entCodigo "
                                               "AND mrfMesAno = :mrfMesAno"),
                                {db::Param(QStringLiteral("entCodigo"), db::FieldType::String, empresa),
                                 db::Param(QStringLiteral("mrfMesAno"), db::FieldType::Date, mes)})
                           .toInt();
    if (aberto == 0)
        throw EQorError(MensagemMesFechado(empresa, mes));
}

void QuadroCampos::defineTexto(int linha, const QString &texto, int coluna)
{
    const LinhaCampo &l = m_linhas.at(linha);
    // The text is converted before the row is touched, so a conversion error leaves the row
    // unchanged.
    defineValor(linha, converte(l, texto), coluna);
}

void QuadroCampos::defineValor(int linha, const QVariant &valor, int coluna)
{
    LinhaCampo &l = m_linhas[linha];
    const QVariant novo = numeroOuNulo(valor);
    QVariant &alvo = coluna == 2 ? l.valor2 : l.valor;
    // An unchanged value returns before the read-only check, so writing back what a read-only row
    // already holds raises nothing.
    if (mesmoValor(alvo, novo))
        return;
    if (l.somenteLeitura)
        throw EQorError(QStringLiteral("O campo \"%1\" não pode ser alterado neste quadro.").arg(l.titulo));
    // The limit is checked here as well, for values that did not come from text.
    if (!novo.isNull() && std::fabs(novo.toDouble()) >= limiteDoCampo(l.casasDecimais))
        throw grandeDemais(QString(), l);
    alvo = novo;
}

void QuadroCampos::limpa()
{
    for (LinhaCampo &l : m_linhas) {
        if (l.somenteLeitura)
            continue;
        l.valor = QVariant();
        l.valor2 = QVariant();
    }
}

void QuadroCampos::desfaz()
{
    for (LinhaCampo &l : m_linhas) {
        l.valor = l.carregado;
        l.valor2 = l.carregado2;
    }
}

bool QuadroCampos::alterado() const
{
    for (const LinhaCampo &l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

QList<int> QuadroCampos::linhasAlteradas() const
{
    QList<int> r;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].alterada())
            r.append(i);
    return r;
}

QString MensagemMesFechado(const QString &empresa, const QDate &mes)
{
    return QStringLiteral("O mês %1 não está aberto para a empresa %2; nada foi gravado.")
        .arg(mes.toString(QStringLiteral("MM/yyyy")), empresa);
}

void QuadroCampos::grava(db::Connection &c)
{
    if (!m_carregado || !alterado())
        return;
    {
        std::optional<db::Transaction> t;
        try {
            // Inside a transaction the caller already holds, the rows are written in that
            // transaction and the commit is left to the caller.
            if (!c.inTransaction())
                t.emplace(c);
        } catch (const std::exception &e) {
            throw EQorError(QStringLiteral("Não foi possível gravar os valores do quadro; nenhuma alteração foi gravada.\n")
                            + TextoErro(e));
        }
        // When escreve throws, neither the commit nor confirmaGravacao runs, so the typed values
        // stay pending.
        escreve(c);
        if (t)
            t->commit();
    }
    // Runs only after the block closes, once any commit has returned.
    confirmaGravacao();
}

void QuadroCampos::confirmaGravacao()
{
    for (LinhaCampo &l : m_linhas) {
        l.carregado = l.valor;
        l.carregado2 = l.valor2;
    }
}

void QuadroCampos::escreve(db::Connection &c)
{
    const QList<int> alteradas = linhasAlteradas();
    if (!m_carregado || alteradas.isEmpty())
        return;
    // Checked before anything is written, so a quadro out of force writes nothing.
    if (!m_chave.quadroVigente)
        throw EQorError(QStringLiteral("Este quadro se encontra fora do período de vigência ou não é válido para o "
                                       "mercado atual.")
                        + QStringLiteral(" Nada foi gravado."));
    const db::ParamList chave = parametrosChave(m_chave);
    const QString where = chavesWhere();
    // Each column's placeholder has the column's own name, so the key parameters, cmpID and the
    // value parameters fill the insert by name.
    QStringList colunas{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
    colunas += m_d.chavesExtras;
    colunas << QStringLiteral("cmpID") << m_d.colunaValor;
    if (!m_d.colunaValor2.isEmpty())
        colunas << m_d.colunaValor2;
    QStringList marcadores;
    for (const QString &col : colunas)
        marcadores << QLatin1Char(':') + col;
    const QString sqlDelete = QStringLiteral("DELETE FROM %1 WHERE %2 AND cmpID = :cmpID").arg(m_d.tabela, where);
    const QString sqlInsert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_d.tabela, colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
    try {
        // The open-month check runs before any row is written; its EQorError passes through
        // unchanged, while any other failure is wrapped.
        ExigeMesAberto(c, m_chave.empresa, m_chave.mes);
        for (int i : alteradas) {
            const LinhaCampo &l = m_linhas[i];
            db::ParamList p = chave;
            p.append(db::Param(QStringLiteral("cmpID"), db::FieldType::Integer, l.cmpID));
            // The stored row of each changed field is deleted; a new one is inserted only when at
            // least one of the two values is non-null, so clearing both removes the row.
            c.execute(sqlDelete, p);
            if (l.valor.isNull() && l.valor2.isNull())
                continue;
            p.append(db::Param(m_d.colunaValor, db::FieldType::Float, l.valor));
            if (!m_d.colunaValor2.isEmpty())
                p.append(db::Param(m_d.colunaValor2, db::FieldType::Float, l.valor2));
            c.execute(sqlInsert, p);
        }
    } catch (const EQorError &) {
        throw;
    } catch (const std::exception &e) {
        throw EQorError(QStringLiteral("Não foi possível gravar os valores do quadro; nenhuma alteração foi gravada.\n")
                        + TextoErro(e));
    }
}

} // namespace qor
