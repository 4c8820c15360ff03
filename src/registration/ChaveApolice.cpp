/*
 * Reads and writes the company's policy and endorsement numbering scheme for a month, and checks a
 * chosen sequence of elements. ElementosChave fills the pickers from the reference table.
 * VerificaSequenciaChave judges the texts the boxes show. LeChaveApolice loads the saved row, and
 * GravaChaveApolice replaces it. Both find the row through the same company, month and kind key,
 * so a read after a write returns what was written.
 */
#include "registration/ChaveApolice.h"

#include "framework/Global.h"
#include "platform/Database.h"
#include "registration/Cadastro.h"
#include "registration/Pessoas.h"

namespace qor::cadastro {

namespace {

// Policies use five element positions and endorsements six; this count sets how many values are
// read, written and compared.
int posicoes(bool endosso) { return endosso ? 6 : 5; }

// The kind parameter is the text "1" for endorsements and "0" for policies, matching chpTipoReg.
db::ParamList chaveTipo(const QString &empresa, const QDate &mes, bool endosso)
{
    return {db::Param(QStringLiteral("e"), ftString, empresa), db::Param(QStringLiteral("m"), ftDateTime, mes),
            db::Param(QStringLiteral("t"), ftString, endosso ? QStringLiteral("1") : QStringLiteral("0"))};
}

} // namespace

QList<ItemLista> ElementosChave(db::Connection &c, bool endosso)
{
    QList<ItemLista> l;
    const QString sql = endosso ? QStringLiteral("SELECT ccaid, ccaValor FROM cmpchaveapolice ORDER BY ccaid")
                                : QStringLiteral("SELECT ccaid, ccaValor FROM cmpchaveapolice WHERE ccaOrigem = 'C' ORDER BY ccaid");
    for (const auto &r : c.select(sql).rows)
        l.append(ItemLista{r.value(0), r.value(1).toString(), QString()});
    return l;
}

// The duplicate test skips the 'Não Aplicável' text and empty boxes, so several boxes may show
// either. Only the clicked box is compared with the others.
QString VerificaSequenciaChave(int posicao, const QStringList &valores, bool endosso)
{
    const QString na = QString::fromUtf8(kNaoAplicavel);
    const QString escolhido = valores.value(posicao);
    if (escolhido != na && !escolhido.isEmpty())
        for (int i = 0; i < valores.size(); ++i)
            if (i != posicao && valores.at(i) == escolhido)
                return QStringLiteral("Informação já selecionada");
    // Flags are built for six positions even for policies. A missing sixth value gives an empty
    // text, not the 'Não Aplicável' one, so it flags "0". The prefix cut below then ignores it.
    QString flags;
    for (int i = 0; i < 6; ++i)
        flags += valores.value(i) == na ? QStringLiteral("1,") : QStringLiteral("0,");
    // n covers the flag digits of the used positions plus the commas between them. Policy example:
    // 5*2-1 = 9, so "1,1,0,0,0" is compared with the first 9 characters of each allowed pattern.
    const int n = posicoes(endosso) * 2 - 1;
    static const char *permitidos[] = {"1,1,1,1,1,1", "1,1,1,1,1,0", "1,1,1,1,0,0", "1,1,1,0,0,0", "1,1,0,0,0,0", "1,0,0,0,0,0",
                                       "0,1,1,1,1,1", "0,0,1,1,1,1", "0,0,0,1,1,1", "0,0,0,0,1,1", "0,0,0,0,0,1", "0,0,0,0,0,0"};
    for (const char *p : permitidos)
        if (flags.left(n) == QLatin1String(p).left(n))
            return QString();
    return QStringLiteral("A informação 'Não Aplicável' está em uma sequência incorreta.");
}

// With no saved row, every position gets kElementoPadrao and obs stays empty. Otherwise the first
// 5 or 6 columns and the OBS column (index 6) are taken.
ChaveApolice LeChaveApolice(db::Connection &c, const QString &empresa, const QDate &mes, bool endosso)
{
    ChaveApolice ch;
    const db::Rows r = c.select(QStringLiteral("SELECT CCAID1, CCAID2, CCAID3, CCAID4, CCAID5, CCAID6, OBS FROM chaveapolice "
                                               "WHERE ENTCODIGO = :e AND MRFMESANO = :m AND chpTipoReg = :t"),
                                chaveTipo(empresa, mes, endosso));
    for (int i = 0; i < posicoes(endosso); ++i)
        ch.elementos << (r.isEmpty() ? QVariant(kElementoPadrao) : r.rows.first().value(i));
    if (!r.isEmpty())
        ch.obs = r.rows.first().value(6).toString();
    return ch;
}

void GravaChaveApolice(db::Connection &c, const QString &empresa, const QDate &mes, bool endosso, const ChaveApolice &ch)
{
    db::ParamList p = chaveTipo(empresa, mes, endosso);
    // All six CCAID parameters are always bound. Positions beyond the kind's count are written as
    // null, so a policy row has CCAID6 null.
    for (int i = 0; i < 6; ++i) {
        QVariant v = i < posicoes(endosso) ? ch.elementos.value(i) : QVariant();
        // An endorsement box left empty takes the default element.
        if (endosso && vazio(v))
            v = kElementoPadrao;
        p << db::Param(QStringLiteral("c%1").arg(i + 1), db::FieldType::Integer, vazio(v) ? QVariant() : QVariant(v.toInt()));
    }
    p << db::Param(QStringLiteral("obs"), ftString, ch.obs);
    // The delete and insert share one transaction, so a failed insert does not leave the month
    // without its row.
    TransacaoPropria t(c);
    c.execute(QStringLiteral("DELETE FROM chaveapolice WHERE ENTCODIGO = :e AND MRFMESANO = :m AND chpTipoReg = :t"),
              chaveTipo(empresa, mes, endosso));
    c.execute(QStringLiteral("INSERT INTO chaveapolice (ENTCODIGO, MRFMESANO, chpTipoReg, CCAID1, CCAID2, CCAID3, CCAID4, CCAID5, "
                             "CCAID6, OBS) VALUES (:e, :m, :t, :c1, :c2, :c3, :c4, :c5, :c6, :obs)"),
              p);
    t.commit();
}

} // namespace qor::cadastro
