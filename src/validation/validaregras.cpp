/*
 * Keeps the named values of a validation parameter set and expands ":NAME" markers in rule
 * expressions into literal text. It also builds the result entries that rules produce.
 * `TParametros` stores values under upper-cased names. `SubstituiParametros` walks an expression
 * and copies quoted and #-delimited literals untouched. Each marker becomes the `Literal` of a
 * stored value, a moved month, or text built from the shareholding links. `leLigacoes` reads those
 * links on each call and `percorrePessoas` walks them; the shareholder and holding lists are
 * cached in the set until `Limpa`. The results part fills `TInfoRegra` lists and numbers them in a
 * fixed order.
 */
#include "validation/validaregras.h"

#include "framework/Global.h"
#include "platform/Connection.h"
#include "validation/Consulta.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace qor::validation {

namespace {

// The company and month a set speaks for: its own ENTCODIGO and MRFMESANO
// (a set without them speaks for no company).
QString empresaDoConjunto(const TParametros &p)
{
    const QVariant v = p.Valor(QStringLiteral("ENTCODIGO"));
    return v.isNull() ? QString() : v.toString();
}

QDate mesDoConjunto(const TParametros &p)
{
    const QVariant v = p.Valor(QStringLiteral("MRFMESANO"));
    if (v.isNull())
        return QDate();
    // Accepts a date, a date-time, or text whose first ten characters are an ISO date; anything
    // else gives an invalid date.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// "#MM/dd/yyyy#", written by hand: every rule pastes the month, and the
// locale-aware date formatting is by far the slowest part of an expansion.
QString literalData(const QDate &d)
{
    // An invalid date still gives a delimited literal, the empty "##".
    if (!d.isValid())
        return QStringLiteral("##");
    const int y = d.year();
    // Only four-digit years go through the hand-written path; other years fall back to
    // `QDate::toString`.
    if (y < 1000 || y > 9999)
        return QLatin1Char('#') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
    // Twelve characters: '#', two month digits, '/', two day digits, '/', four year digits, '#'.
    // For a year 4321, the digits are 4321/1000 = 4, 4321/100%10 = 3, 4321/10%10 = 2 and 4321%10 =
    // 1.
    char b[12];
    const int m = d.month(), dia = d.day();
    b[0] = '#';
    b[1] = char('0' + m / 10);
    b[2] = char('0' + m % 10);
    b[3] = '/';
    b[4] = char('0' + dia / 10);
    b[5] = char('0' + dia % 10);
    b[6] = '/';
    b[7] = char('0' + y / 1000);
    b[8] = char('0' + y / 100 % 10);
    b[9] = char('0' + y / 10 % 10);
    b[10] = char('0' + y % 10);
    b[11] = '#';
    return QString::fromLatin1(b, 12);
}

QDate comoData(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
}

// The shareholding links of the company in the month, read at once: for
// each person, its shareholders (acionistas) or its holdings, in the order
// read, ids as integers whatever the storage gave. A link to shareholder 0
// (a deleted person) is left out when semZero is set.
QHash<qlonglong, QList<qlonglong>> leLigacoes(db::Connection &c, const QString &empresa, const QDate &mes,
                                             bool acionistas, bool semZero)
{
    QHash<qlonglong, QList<qlonglong>> ligadas;
    const db::Rows r = c.select(
        QStringLiteral("SELECT pesIDAcionista, pesIDParticipada FROM ParticipacoesAcionarias "
                       "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}});
    for (const auto &linha : r.rows) {
        // Rows with either id NULL are skipped.
        if (linha.at(0).isNull() || linha.at(1).isNull())
            continue;
        const qlonglong acionista = linha.at(0).toLongLong(), participada = linha.at(1).toLongLong();
        if (semZero && acionista == 0)
            continue;
        // With `acionistas`, each holding is keyed to its list of shareholders; otherwise each
        // shareholder is keyed to its list of holdings.
        if (acionistas)
            ligadas[participada].append(acionista);
        else
            ligadas[acionista].append(participada);
    }
    return ligadas;
}

// Depth first from person 0, in the order the links were read, calling
// visita(from, to) for each link; the person `to` is followed when it
// answers true. A loop over links read once: a chain of holdings may be
// thousands of links long.
template <typename Visita>
void percorrePessoas(const QHash<qlonglong, QList<qlonglong>> &ligadas, Visita visita)
{
    // Each stack level keeps the person, a copy of its links and the index of the next link to
    // try.
    struct Nivel {
        qlonglong pessoa;
        QList<qlonglong> ligadas;
        qsizetype proxima = 0;
    };
    std::vector<Nivel> pilha;
    pilha.push_back({0, ligadas.value(0)});
    while (!pilha.empty()) {
        // `de` and `para` are copied out of `n` before `push_back`, which may move the stack's
        // elements and leave `n` dangling.
        Nivel &n = pilha.back();
        // When every link of a level has been tried, the level is dropped and the walk goes on
        // with its parent.
        if (n.proxima == n.ligadas.size()) {
            pilha.pop_back();
            continue;
        }
        const qlonglong de = n.pessoa, para = n.ligadas.at(n.proxima++);
        // A false answer prunes: the person is not followed from this link.
        if (visita(de, para))
            pilha.push_back({para, ligadas.value(para)});
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TParametros

TParametros::TParametros() = default;

// Besides dropping the values, clears both caches so the next request reads the links again. The
// lists fall back to "0".
void TParametros::Limpa()
{
    m_valores.clear();
    AcionistasCalculado = false;
    ParticipadasCalculado = false;
    m_listaAcionistas = QStringLiteral("0");
    m_listaParticipadas = QStringLiteral("0");
}

// Merges into this set. Cache flags and lists are overwritten from `outro`. `QuadrosVigentes` is
// taken only if this set has none. Values are taken only for names this set does not already hold,
// so this set's own values win.
void TParametros::Copia(const TParametros *outro)
{
    if (!outro)
        return;
    AcionistasCalculado = outro->AcionistasCalculado;
    ParticipadasCalculado = outro->ParticipadasCalculado;
    m_listaAcionistas = outro->m_listaAcionistas;
    m_listaParticipadas = outro->m_listaParticipadas;
    if (!QuadrosVigentes)
        QuadrosVigentes = outro->QuadrosVigentes;
    for (auto it = outro->m_valores.cbegin(); it != outro->m_valores.cend(); ++it)
        if (!m_valores.contains(it.key()))
            m_valores.insert(it.key(), it.value());
}

// Names are stored upper-cased. Lookups are therefore case-insensitive, and `SubstituiParametros`
// can search its upper-cased marker names directly.
void TParametros::Define(const QString &nome, const QVariant &valor)
{
    m_valores.insert(nome.toUpper(), valor);
}

bool TParametros::Existe(const QString &nome) const
{
    return m_valores.contains(nome.toUpper());
}

QVariant TParametros::Valor(const QString &nome) const
{
    return m_valores.value(nome.toUpper());
}

QStringList TParametros::Nomes() const
{
    return m_valores.keys();
}

// Renders a value as expression text. NULL or invalid gives NULL. Text is quoted with inner quotes
// doubled, so a'b becomes 'a''b'. Dates go between '#', booleans become true or false, and numbers
// are written bare.
QString TParametros::Literal(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
    switch (valor.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: {
        QString t = valor.toString();
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    case QMetaType::QDate:
        return literalData(valor.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A date-time at midnight is written as a date alone.
        if (dt.time() == QTime(0, 0))
            return literalData(dt.date());
        return QLatin1Char('#') + dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QLatin1Char('#');
    }
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return valor.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest round-trip form: 0.1 is written "0.1", not with seventeen digits.
        return QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
    default: {
        // Anything else is written as quoted text, never pasted raw.
        QString t = valor.toString();
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    }
}

QVariant MesDeslocado(const QDate &base, int n, bool cruzaAno)
{
    QVariant r;
    if (cruzaAno)
        DeslocaMes(n, r, base);
    else
        DeslocaMesNoAno(n, r, base);
    // A null result from the month-shift helpers becomes an invalid QVariant, which `Literal`
    // writes as NULL. Any other result becomes a QDate, so `Literal` writes it as a date literal.
    if (r.isNull())
        return QVariant();
    return QVariant(comoData(r));
}

QString TParametros::listaPessoas(db::Connection &conexao, bool acionistas)
{
    const auto ligadas = leLigacoes(conexao, empresaDoConjunto(*this), mesDoConjunto(*this), acionistas, false);
    // Person 0 is listed and marked seen first, so the list is never empty and the walk never
    // re-enters the root.
    QList<qlonglong> lista{0};
    QSet<qlonglong> vistos{0};
    // Each person followed once: a cycle of holdings ends.
    percorrePessoas(ligadas, [&](qlonglong, qlonglong id) {
        if (vistos.contains(id))
            return false;
        vistos.insert(id);
        lista.append(id);
        return true;
    });
    QStringList partes;
    for (qlonglong id : lista)
        partes.append(QString::number(id));
    // Ids joined by commas in depth-first order. For example, links 0→5, 5→7 and 0→9 give
    // "0,5,7,9".
    return partes.join(QLatin1Char(','));
}

QString TParametros::ListaAcionistas(db::Connection &conexao)
{
    // Computed at most once per set until `Limpa` clears the flag; `Copia` carries the cached text
    // and flag over.
    if (!AcionistasCalculado) {
        m_listaAcionistas = listaPessoas(conexao, true);
        AcionistasCalculado = true;
    }
    return m_listaAcionistas;
}

QString TParametros::ListaParticipadas(db::Connection &conexao)
{
    if (!ParticipadasCalculado) {
        m_listaParticipadas = listaPessoas(conexao, false);
        ParticipadasCalculado = true;
    }
    return m_listaParticipadas;
}

QString TParametros::CondicaoRamoAcionistas(db::Connection &conexao)
{
    // `semZero` drops the links whose shareholder is person 0.
    const auto ligadas = leLigacoes(conexao, empresaDoConjunto(*this), mesDoConjunto(*this), true, true);
    // Links are deduplicated as (shareholder, holding) pairs, not persons. A person reached by two
    // different links is walked again, and a cycle ends only when a pair repeats.
    QSet<QPair<qlonglong, qlonglong>> vistos;
    QStringList pares;
    percorrePessoas(ligadas, [&](qlonglong participada, qlonglong acionista) {
        const QPair<qlonglong, qlonglong> par(acionista, participada);
        if (vistos.contains(par))
            return false;
        vistos.insert(par);
        pares.append(QStringLiteral("(pesIDAcionista = %1 AND pesIDParticipada = %2)").arg(acionista).arg(participada));
        return true;
    });
    // With no links the condition becomes "1=0", which is always false.
    if (pares.isEmpty())
        return QStringLiteral("1=0");
    return QLatin1Char('(') + pares.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Expansion of ":NAME" markers. Besides the names of the set:
//   MRFMESANO_n / MRFMESANO_Xn / MRFMESANO_Yn   the month moved by n (X, Y
//       read as "-"); with Y the move crosses years, without it -1 from
//       January is NULL;
//   MRFMESANOLRTRIMANTERIOR_n                   the same from that parameter;
//   ...ENTCODIGO_...                            an empty text;
//   XACIONISTAS, XPARTICIPADAS                  shareholder / holding id lists;
//   XRAMOACIONISTAS                             the shareholding edges condition;
//   XQUADROSVIGENTES                            the quadros in force;
// any other name disappears with its colon. Text inside single or double
// quotes and date literals between "#" is copied as it is.
QString TParametros::SubstituiParametros(db::Connection &conexao, const QString &expressao)
{
    // The whole expression is upper-cased, quoted text included, so markers match the stored
    // names. The trailing space is copied to the output.
    const QString src = expressao.toUpper() + QLatin1Char(' ');
    QString out;
    out.reserve(src.size() + 64);
    // `base` is shared by all markers of one call: once a month marker sets it, later month
    // markers without a month of their own reuse it.
    QDate base(1899, 12, 30);
    const int n = src.size();
    int i = 0;
    while (i < n) {
        const QChar c = src.at(i);
        // Inside '…' or "…", a doubled delimiter does not close the literal. A '#' literal has no
        // escape and ends at the next '#'.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            int j = i + 1;
            while (j < n) {
                if (src.at(j) == c) {
                    if (c != QLatin1Char('#') && j + 1 < n && src.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j >= n) { // unterminated: copy the rest as it is
                out += src.mid(i);
                break;
            }
            // The copy includes both delimiters.
            out += QStringView(src).mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c != QLatin1Char(':')) {
            // Plain text up to the next marker or literal, copied in one piece.
            int j = i + 1;
            while (j < n) {
                const QChar d = src.at(j);
                if (d == QLatin1Char(':') || d == QLatin1Char('\'') || d == QLatin1Char('"') || d == QLatin1Char('#'))
                    break;
                ++j;
            }
            out += QStringView(src).mid(i, j - i);
            i = j;
            continue;
        }
        int j = i + 1;
        while (j < n && detail::ehCaractereNome(src.at(j)))
            ++j;
        const QString nome = src.mid(i + 1, j - i - 1);
        i = j;
        // A colon with no name after it is dropped.
        if (nome.isEmpty())
            continue;
        // Stored names come first: a stored value named like one of the special forms below
        // replaces it.
        if (const auto it = m_valores.constFind(nome); it != m_valores.cend()) {
            out += Literal(it.value());
        } else if (nome.contains(QLatin1String("MRFMESANO_"))) {
            const QString sufixo = nome.mid(10);
            QString t = sufixo;
            t.replace(QLatin1Char('X'), QLatin1Char('-')).replace(QLatin1Char('Y'), QLatin1Char('-'));
            bool ok = false;
            int desloc = t.toInt(&ok);
            if (!ok)
                desloc = 0;
            const QVariant mes = m_valores.value(QStringLiteral("MRFMESANO"));
            if (!mes.isNull())
                base = comoData(mes);
            out += Literal(MesDeslocado(base, desloc, sufixo.contains(QLatin1Char('Y'))));
        } else if (nome.contains(QLatin1String("MRFMESANOLRTRIMANTERIOR_"))) {
            // 24 is the length of "MRFMESANOLRTRIMANTERIOR_"; the suffix is read as in the branch
            // above.
            const QString sufixo = nome.mid(24);
            QString t = sufixo;
            t.replace(QLatin1Char('X'), QLatin1Char('-')).replace(QLatin1Char('Y'), QLatin1Char('-'));
            bool ok = false;
            int desloc = t.toInt(&ok);
            if (!ok)
                desloc = 0;
            if (!m_valores.value(QStringLiteral("MRFMESANO")).isNull())
                base = comoData(m_valores.value(QStringLiteral("MRFMESANOLRTRIMANTERIOR")));
            out += Literal(MesDeslocado(base, desloc, sufixo.contains(QLatin1Char('Y'))));
        } else if (nome.contains(QLatin1String("ENTCODIGO_"))) {
            // Any name containing ENTCODIGO_ becomes empty quoted text.
            out += QStringLiteral("''");
        } else if (nome == QLatin1String("XACIONISTAS")) {
            out += ListaAcionistas(conexao);
        } else if (nome == QLatin1String("XPARTICIPADAS")) {
            out += ListaParticipadas(conexao);
        } else if (nome == QLatin1String("XRAMOACIONISTAS")) {
            out += CondicaoRamoAcionistas(conexao);
        } else if (nome == QLatin1String("XQUADROSVIGENTES")) {
            // Without a `QuadrosVigentes` function the marker expands to nothing.
            if (QuadrosVigentes)
                out += QuadrosVigentes(conexao, empresaDoConjunto(*this), mesDoConjunto(*this));
        }
        // any other name: nothing
    }
    return out;
}

// ---------------------------------------------------------------------------
// Results

QString TInfoRegra::Descricao() const
{
    // Entries with operands ('V') read as "op1 operator op2". The others read as the detail
    // followed by the problem in parentheses.
    if (Tipo == QLatin1Char('V'))
        return TextoOp1 + QLatin1Char(' ') + TextoOperador + QLatin1Char(' ') + TextoOp2;
    return Detalhe + QStringLiteral(" (") + Problema + QLatin1Char(')');
}

void ResultadosValidacao::Limpa()
{
    ErrosComOperandos.clear();
    ErrosSemOperandos.clear();
    AlertasComOperandos.clear();
    AlertasSemOperandos.clear();
    TextosErro.clear();
    FalhasRegras.clear();
    // `DataInvalida` is reset along with the lists.
    DataInvalida = false;
}

int ResultadosValidacao::Total() const
{
    // Counts only the four rule lists; `TextosErro` and `FalhasRegras` are not included.
    return int(ErrosComOperandos.size() + ErrosSemOperandos.size() + AlertasComOperandos.size()
               + AlertasSemOperandos.size());
}

void AdicionaComOperandos(TListaRegra &lista, int regId, const QVariant &pivot,
                          const QString &textoOp1, const QString &textoOp2,
                          const QString &textoPivot, const QString &textoOperador,
                          const QVariant &valorOp1, const QVariant &valorOp2,
                          std::shared_ptr<TParametros> parametros, const QString &warning)
{
    TInfoRegra e;
    // 'V' marks an entry with operands. `AdicionaSemOperandos` uses 'C' for an alert and 'O' for
    // an error.
    e.Tipo = QLatin1Char('V');
    e.RegId = regId;
    e.Pivot = pivot;
    e.TextoOp1 = textoOp1;
    e.TextoOp2 = textoOp2;
    e.TextoPivot = textoPivot;
    e.TextoOperador = textoOperador;
    e.ValorOp1 = valorOp1;
    e.ValorOp2 = valorOp2;
    // The entry holds a share of the parameter set that produced it.
    e.Parametros = std::move(parametros);
    e.Warning = warning;
    lista.push_back(std::move(e));
}

void AdicionaSemOperandos(TListaRegra &lista, bool alerta, int regId, const QVariant &pivot,
                          const QVariant &cmpId, const QString &titulo, const QString &detalhe,
                          const QString &problema)
{
    TInfoRegra e;
    e.Tipo = alerta ? QLatin1Char('C') : QLatin1Char('O');
    e.RegId = regId;
    e.Pivot = pivot;
    e.CmpId = cmpId;
    e.Titulo = titulo;
    e.Detalhe = detalhe;
    e.Problema = problema;
    lista.push_back(std::move(e));
}

QString FormataValorOperando(const QVariant &valor, int casasDecimais)
{
    // NULL, invalid and unlisted types (bool, char, …) all give empty text.
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FormataValorCasas(valor.toDouble(), casasDecimais);
    case QMetaType::QDate:
        // Dates and date-times are shown as day/month/year, without the time.
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QString:
        return valor.toString();
    default:
        return QString();
    }
}

void NumeraResultados(ResultadosValidacao &r, int ultimo)
{
    // Numbering continues from `ultimo` across the lists in this order: errors with operands,
    // errors without, alerts with, alerts without. With `ultimo` 10, two operand errors and one
    // alert without operands get 11, 12 and 13.
    int seq = ultimo;
    for (auto *lista : {&r.ErrosComOperandos, &r.ErrosSemOperandos, &r.AlertasComOperandos,
                        &r.AlertasSemOperandos})
        for (TInfoRegra &e : *lista)
            e.Sequencia = ++seq;
}

} // namespace qor::validation
