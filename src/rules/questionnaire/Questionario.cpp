#include "rules/questionnaire/Questionario.h"

#include "rules/Convencoes.h"
#include "validation/Consulta.h"

#include <cmath>

namespace qor::rules::questionario {

namespace {

db::ParamList item(int qstid, int tqtid)
{
    return {{QStringLiteral("QST"), qstid}, {QStringLiteral("TQT"), tqtid}};
}

const QString kDoItem = QStringLiteral("FROM respostas R WHERE R.entcodigo = :ENTCODIGO AND R.mrfmesano = :MES "
                                       "AND R.qstid = :QST AND R.tqtid = :TQT");

// The number a typed answer holds, with a decimal point or comma.
std::optional<double> numeroDigitado(const QVariant &valor)
{
    QString t = validation::detail::texto(valor).trimmed();
    if (!t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

bool TemItem(TForm1 &f, int qstid, int tqtid)
{
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 ") + kDoItem, item(qstid, tqtid)).rows.isEmpty();
}

std::optional<QVariant> PrimeiroValor(TForm1 &f, int qstid, int tqtid)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT TOP 1 R.resvalor ") + kDoItem + QStringLiteral(" ORDER BY R.resid"),
                                item(qstid, tqtid));
    if (r.rows.isEmpty())
        return std::nullopt;
    const QVariant v = r.rows.first().at(0);
    return v.isNull() ? QVariant() : v;
}

int TamanhoLista(TForm1 &f, int qstid, int tqtid)
{
    const db::Rows r = Consulta(f, QStringLiteral("SELECT COUNT(*) ") + kDoItem, item(qstid, tqtid));
    return r.rows.isEmpty() ? 0 : r.rows.first().at(0).toInt();
}

bool Marcado(TForm1 &f, int qstid, int tqtid)
{
    return !Consulta(f, QStringLiteral("SELECT TOP 1 1 ") + kDoItem + QStringLiteral(" AND R.resvalor = 'S'"), item(qstid, tqtid))
                .rows.isEmpty();
}

std::optional<QString> SimNao(TForm1 &f, int qstid)
{
    const db::Rows r = Consulta(f,
                                QStringLiteral("SELECT S.rsnsimnao FROM RespostasSimNao S WHERE S.entcodigo = :ENTCODIGO AND "
                                               "S.mrfmesano = :MES AND S.qstid = :QST"),
                                {{QStringLiteral("QST"), qstid}});
    if (r.rows.isEmpty())
        return std::nullopt;
    return validation::detail::texto(r.rows.first().at(0));
}

bool RespondeuSim(TForm1 &f, int qstid)
{
    const std::optional<QString> s = SimNao(f, qstid);
    return s && s->compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

bool PortaConselho(TForm1 &f)
{
    return RespondeuSim(f, 231) || Marcado(f, 232, 307) || Marcado(f, 232, 308) || Marcado(f, 232, 309);
}

bool PortaComite(TForm1 &f)
{
    return PortaConselho(f) && RespondeuSim(f, 235);
}

int Inteiro(const QVariant &valor, int qstid, int tqtid)
{
    const std::optional<double> d = numeroDigitado(valor);
    if (!d || std::fabs(*d) > 2147483647.0)
        throw ErroRegra(QStringLiteral("A resposta \"%1\" do item %2 da questão %3 do Questionário Risco não é um número inteiro.")
                            .arg(validation::detail::texto(valor))
                            .arg(tqtid)
                            .arg(qstid));
    return int(ArredondaPar(*d));
}

std::optional<double> NumeroResposta(const QVariant &valor, int qstid, int tqtid)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    const std::optional<double> d = numeroDigitado(valor);
    if (!d)
        throw ErroRegra(QStringLiteral("A resposta \"%1\" do item %2 da questão %3 do Questionário Risco não é um número.")
                            .arg(validation::detail::texto(valor))
                            .arg(tqtid)
                            .arg(qstid));
    return d;
}

int InteiroOuZero(TForm1 &f, int qstid, int tqtid)
{
    const std::optional<QVariant> v = PrimeiroValor(f, qstid, tqtid);
    if (!v || !v->isValid())
        return 0;
    return Inteiro(*v, qstid, tqtid);
}

bool MarcaNaoZero(TForm1 &f, int qstid, int tqtid)
{
    const std::optional<QVariant> v = PrimeiroValor(f, qstid, tqtid);
    return v && !(v->isValid() && validation::detail::texto(*v) == QLatin1String("0"));
}

void ReportaQuestao(TForm1 &f, const QString &titulo, const QString &achado, const QString &contexto)
{
    validation::TVariaveis &v = f.Variaveis;
    v.Mensagem = titulo;
    v.TextoOp2 = achado;
    v.TextoOperador = QStringLiteral(" ");
    v.TextoPivot = contexto;
    Reporta(f);
}

} // namespace qor::rules::questionario
