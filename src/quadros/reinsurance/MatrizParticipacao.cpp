/*
 * Keeps a grid of participant shares per line in one flat list and maps the dialog's 1-based grid
 * positions onto it through the ticked flags. monta sizes and clears the grid and must be called
 * before carrega, which fills cells from stored rows. The dialog then reads and writes cells
 * through valor, defineValor and texto. grava checks the column totals and then rewrites the
 * stored rows. converte and formata turn a cell's Brazilian Portuguese text into a number and
 * back.
 */
#include "quadros/reinsurance/MatrizParticipacao.h"

#include "framework/Global.h"

#include <QLocale>

#include <algorithm>

namespace qor::resseguro {

namespace {

// Shares are typed with two decimals; a sum may differ from 100 by rounding.
constexpr double kToleranciaTotal = 0.000001;

// By group the key is grrCodigo alone. Otherwise it is "gra;ram": for example, gra "01" and ram
// "14" give "01;14", the same form the RamoMatriz keys use.
QString chaveLinha(Geracao g, const QVariant &gra, const QVariant &ram, const QVariant &grr)
{
    if (g == Geracao::PorGrupo)
        return grr.toString();
    return gra.toString() + QLatin1Char(';') + ram.toString();
}

} // namespace

void MatrizParticipacao::monta(Geracao g, const QList<ParticipanteMatriz> &participantes, const QList<RamoMatriz> &ramos,
                               bool global)
{
    m_geracao = g;
    m_global = global;
    m_participantes = participantes;
    // Global coverage replaces the given lines with one ticked column that has an empty key, so
    // colunas() is 1 and each participant has a single cell.
    m_ramos = global ? QList<RamoMatriz>{RamoMatriz{QString(), QStringLiteral("Participação"), true}} : ramos;
    m_valores = QList<double>(m_ramos.size() * m_participantes.size(), kNaoInformado);
}

void MatrizParticipacao::carrega(db::Connection &c, const QString &empresa, const QDate &mes, int crsID)
{
    const bool porRamo = m_geracao == Geracao::PorRamo;
    const db::Rows r = c.select(
        QStringLiteral("SELECT rsgID, rrsParticipacao, %1 FROM %2 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                       "AND crsID = :crsID ORDER BY rrsID")
            .arg(porRamo ? QStringLiteral("graCodigo, ramCodigo") : QStringLiteral("grrCodigo"), TabelaParticipacoes(m_geracao)),
        {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
         db::Param(QStringLiteral("crsID"), crsID)});
    for (int i = 0; i < r.count(); ++i) {
        const QVariant valor = r.value(i, 1);
        // NULL shares are skipped, so their cell stays not informed.
        if (valor.isNull())
            continue;
        int p = -1;
        // Linear search by rsgID; if an id appears twice in the list, the last match wins.
        for (int k = 0; k < m_participantes.size(); ++k)
            if (m_participantes[k].rsgID == r.value(i, 0).toInt())
                p = k;
        // In global mode every row goes to the single column, whatever line it names.
        int l = m_global ? 0 : -1;
        if (!m_global) {
            const QString chave = porRamo ? chaveLinha(m_geracao, r.value(i, 2), r.value(i, 3), {})
                                          : chaveLinha(m_geracao, {}, {}, r.value(i, 2));
            for (int k = 0; k < m_ramos.size(); ++k)
                if (m_ramos[k].chave.compare(chave, Qt::CaseInsensitive) == 0)
                    l = k;
        }
        // Rows whose participant or line is not in the lists are dropped.
        if (p >= 0 && l >= 0)
            celula(l, p) = valor.toDouble();
    }
}

void MatrizParticipacao::grava(db::Connection &c, const QString &empresa, const QDate &mes, int crsID) const
{
    // The totals are checked before any transaction starts, so a refused grid changes nothing.
    const QString msg = verificaTotais();
    if (!msg.isEmpty())
        throw EQorError(msg);
    // Opens an immediate transaction only when the connection has none. Inside a caller's
    // transaction, committing is left to the caller.
    std::optional<db::Transaction> t;
    if (!c.inTransaction())
        t.emplace(c, db::TransactionMode::Immediate);
    const QString tabela = TabelaParticipacoes(m_geracao);
    const db::ParamList chave = {db::Param(QStringLiteral("entCodigo"), empresa), db::Param(QStringLiteral("mrfMesAno"), mes),
                                 db::Param(QStringLiteral("ContratoID"), crsID)};
    // Deletes all of the contract's rows first. As a result, cells of unticked participants or
    // lines, and cells set back to not informed, disappear from storage.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :ContratoID")
                  .arg(tabela),
              chave);
    for (int linha = 1; linha <= linhas(); ++linha) {
        for (int coluna = 1; coluna <= colunas(); ++coluna) {
            const double v = valor(linha, coluna);
            // Cells that are not informed are skipped, but a share of 0 is written.
            if (v < 0)
                continue;
            db::ParamList p = chave;
            // Each inserted row gets its rrsID from NovoRrsID for this generation.
            p << db::Param(QStringLiteral("rrsID"), NovoRrsID(c, m_geracao))
              << db::Param(QStringLiteral("ResseguradoraID"), m_participantes[slotParticipante(linha)].rsgID)
              << db::Param(QStringLiteral("Participacao"), v);
            if (m_global) {
                c.execute(QStringLiteral("INSERT INTO %1 (rrsID, entCodigo, mrfMesAno, crsID, rsgID, rrsParticipacao) "
                                         "VALUES (:rrsID, :entCodigo, :mrfMesAno, :ContratoID, :ResseguradoraID, :Participacao)")
                              .arg(tabela),
                          p);
            } else if (m_geracao == Geracao::PorRamo) {
                // Splits the key back into its parts: part 0 is graCodigo and part 1 is ramCodigo.
                // A key without ';' gives an empty ramCodigo.
                const QStringList partes = m_ramos[slotRamo(coluna)].chave.split(QLatin1Char(';'));
                p << db::Param(QStringLiteral("graCodigo"), partes.value(0)) << db::Param(QStringLiteral("RamoCodigo"), partes.value(1));
                c.execute(QStringLiteral("INSERT INTO %1 (rrsID, entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, rrsParticipacao, "
                                         "graCodigo) VALUES (:rrsID, :entCodigo, :mrfMesAno, :ContratoID, :RamoCodigo, "
                                         ":ResseguradoraID, :Participacao, :graCodigo)")
                              .arg(tabela),
                          p);
            } else {
                p << db::Param(QStringLiteral("grrCodigo"), m_ramos[slotRamo(coluna)].chave);
                c.execute(QStringLiteral("INSERT INTO %1 (rrsID, entCodigo, mrfMesAno, crsID, grrCodigo, rsgID, rrsParticipacao) "
                                         "VALUES (:rrsID, :entCodigo, :mrfMesAno, :ContratoID, :grrCodigo, :ResseguradoraID, "
                                         ":Participacao)")
                              .arg(tabela),
                          p);
            }
        }
    }
    if (t)
        t->commit();
}

int MatrizParticipacao::linhas() const
{
    return int(std::count_if(m_participantes.begin(), m_participantes.end(), [](const auto &p) { return p.marcado; }));
}

int MatrizParticipacao::colunas() const
{
    return int(std::count_if(m_ramos.begin(), m_ramos.end(), [](const auto &r) { return r.marcado; }));
}

int MatrizParticipacao::slotRamo(int coluna) const
{
    // Maps a 1-based column to an index of m_ramos by counting ticked entries. With ticks false,
    // true, true: column 1 gives 1, column 2 gives 2 and column 3 gives -1.
    int n = 0;
    for (int k = 0; k < m_ramos.size(); ++k)
        if (m_ramos[k].marcado && ++n == coluna)
            return k;
    return -1;
}

int MatrizParticipacao::slotParticipante(int linha) const
{
    // The same counting maps a 1-based row to an index of m_participantes.
    int n = 0;
    for (int k = 0; k < m_participantes.size(); ++k)
        if (m_participantes[k].marcado && ++n == linha)
            return k;
    return -1;
}

QString MatrizParticipacao::tituloColuna(int coluna) const
{
    const int k = slotRamo(coluna);
    return k < 0 ? QString() : m_ramos[k].nome;
}

QString MatrizParticipacao::nomeLinha(int linha) const
{
    const int k = slotParticipante(linha);
    return k < 0 ? QString() : m_participantes[k].nome;
}

double MatrizParticipacao::valor(int linha, int coluna) const
{
    const int r = slotRamo(coluna), p = slotParticipante(linha);
    // Positions outside the ticked grid read as not informed.
    return r < 0 || p < 0 ? kNaoInformado : celula(r, p);
}

void MatrizParticipacao::defineValor(int linha, int coluna, double v)
{
    const int r = slotRamo(coluna), p = slotParticipante(linha);
    if (r >= 0 && p >= 0)
        celula(r, p) = v < 0 ? kNaoInformado : v;
}

QString MatrizParticipacao::texto(int linha, int coluna) const
{
    const double v = valor(linha, coluna);
    return v < 0 ? QString() : formata(v);
}

QList<double> MatrizParticipacao::totais() const
{
    QList<double> t;
    // One total for each ticked column, in grid order. Cells that are not informed add nothing, so
    // an all-empty column totals 0.
    for (int coluna = 1; coluna <= colunas(); ++coluna) {
        double soma = 0;
        for (int linha = 1; linha <= linhas(); ++linha) {
            const double v = valor(linha, coluna);
            if (v >= 0)
                soma += v;
        }
        t << soma;
    }
    return t;
}

QString MatrizParticipacao::verificaTotais() const
{
    const QList<double> t = totais();
    // Only the first column over the limit is reported. For example, 60 and 50 give 110, which is
    // above 100 plus the tolerance, and the message shows "110,00%". By contrast, 33,33 + 33,33 +
    // 33,34 passes even if the floating-point sum lands slightly above 100.
    for (int coluna = 1; coluna <= t.size(); ++coluna)
        if (t[coluna - 1] > 100 + kToleranciaTotal)
            return m_global ? QStringLiteral("A soma das participações no contrato (%1%) ultrapassa 100%.").arg(formata(t[coluna - 1]))
                            : QStringLiteral("A soma das participações em \"%1\" (%2%) ultrapassa 100%.")
                                  .arg(tituloColuna(coluna), formata(t[coluna - 1]));
    return {};
}

bool MatrizParticipacao::temValor() const
{
    // Only ticked cells count; values under unticked participants or lines are ignored.
    for (int linha = 1; linha <= linhas(); ++linha)
        for (int coluna = 1; coluna <= colunas(); ++coluna)
            if (valor(linha, coluna) >= 0)
                return true;
    return false;
}

std::optional<double> MatrizParticipacao::converte(const QString &texto)
{
    QString t = texto.trimmed();
    // Every dot is dropped as a thousands mark, so "1.234,56" reads as 1234.56 and "12.5" reads as
    // 125.
    t.remove(QLatin1Char('.'));
    if (t.isEmpty())
        return kNaoInformado;
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString MatrizParticipacao::formata(double v)
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    // Two decimals, a comma as the decimal mark and no grouping: 1234.5 becomes "1234,50", which
    // converte reads back unchanged.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 2);
}

} // namespace qor::resseguro
