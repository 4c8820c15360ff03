/*
 * Keeps one registry of coded rule routines, keyed by trimmed upper-cased name, and the TForm1
 * context those routines run against. RegistraRegra fills the registry and ProcuraRegra reads it.
 * ExecutaRegra names the running routine and clears the failure report before it calls the
 * routine. The routine calls IncluiErro for each failing row, and IncluiErro files the row in the
 * run's error or warning lists according to Metodo's kind and Warning flag. CriaQuery,
 * NuloParaZero and RetornaMercadosCap are helpers the routines use on the run's own connection.
 */
#include "validation/RegrasProgramadas.h"

#include "platform/Connection.h"
#include "platform/Query.h"
#include "validation/Consulta.h"

#include <QHash>

namespace qor::validation {

namespace {

// A function-local static is built on its first call, so routines registered from other units'
// start-up code find the map ready whatever order those units start in.
QHash<QString, RotinaRegra> &registro()
{
    static QHash<QString, RotinaRegra> r;
    return r;
}

// Upper case, so the key matches what ProcuraRegra looks up: number 12 gives "REGRA12", which
// "Regra12" or " regra12 " then find.
QString nomeRotina(int numero)
{
    return QStringLiteral("REGRA") + QString::number(numero);
}

} // namespace

void RegistraRegra(int numero, RotinaRegra rotina)
{
    registro().insert(nomeRotina(numero), std::move(rotina));
}

void RegistraRegra(const QString &nome, RotinaRegra rotina)
{
    // Normalised like the lookup key; inserting a name already present replaces its routine.
    registro().insert(nome.trimmed().toUpper(), std::move(rotina));
}

void RemoveRegra(int numero)
{
    registro().remove(nomeRotina(numero));
}

RotinaRegra ProcuraRegra(const QString &nome)
{
    return registro().value(nome.trimmed().toUpper());
}

bool ExecutaRegra(const QString &nome, TForm1 &contexto)
{
    const RotinaRegra rotina = ProcuraRegra(nome);
    if (!rotina)
        return false;
    // The name is stored as the caller wrote it, not normalised. RegId, TipoRegra and Warning keep
    // whatever the engine set before the dispatch.
    contexto.Metodo.Rotina = nome;
    // Every slot is reset, so a routine that files a row without setting, say, TextoOp2 gets an
    // empty text rather than the previous rule's.
    contexto.Variaveis = TVariaveis();
    rotina(contexto);
    return true;
}

TForm1::TForm1(db::Connection &conexao, TParametros &parametros, ResultadosValidacao &resultados,
               const QString &empresa, const QDate &mes, int mercado, quint16 operacoes)
    : m_conexao(conexao), m_parametros(parametros), m_resultados(resultados), m_empresa(empresa),
      m_mes(mes), m_mercado(mercado), m_operacoes(operacoes)
{
}

bool TForm1::IncluiErro(int regId, const QVariant &chave, int /*reservado*/,
                        const QString &textoOp1, const QString &textoOp2,
                        const QString &textoPivot, const QString &textoOperador,
                        const QVariant &valorOp1, const QVariant &valorOp2,
                        const QString &warning, const QString &mensagem)
{
    // The observer sees the arguments exactly as passed, including the ones the filing below
    // ignores.
    if (ObservaIncluiErro)
        ObservaIncluiErro({regId, chave, textoOp1, textoOp2, textoPivot, textoOperador, valorOp1, valorOp2,
                           warning, mensagem});
    const int n = Metodo.RegId;
    // Only an exact "N" makes errors; "n", an empty flag or any other text files warnings.
    const bool erro = Metodo.Warning == QLatin1String("N");
    if (Metodo.TipoRegra == QLatin1String("V")) {
        if (!textoOp2.isEmpty()) {
            // Errors pass an empty warning text; warnings pass the rule's own REGWARNING value.
            AdicionaComOperandos(erro ? m_resultados.ErrosComOperandos : m_resultados.AlertasComOperandos,
                                 n, chave, textoOp1, textoOp2, textoPivot, textoOperador, valorOp1,
                                 valorOp2, nullptr, erro ? QString() : Metodo.Warning);
        } else {
            // The second argument is true for warnings. Example: left text " Receita " and empty
            // pivot text give "Receita" as the middle text, filed under "(Regra n)".
            AdicionaSemOperandos(erro ? m_resultados.ErrosSemOperandos : m_resultados.AlertasSemOperandos,
                                 !erro, n, chave, QVariant(),
                                 QStringLiteral("(Regra %1)").arg(n),
                                 (textoOp1.trimmed() + QLatin1Char(' ') + textoPivot).trimmed(),
                                 QStringLiteral("Informação incorreta"));
        }
    } else {
        AdicionaSemOperandos(erro ? m_resultados.ErrosSemOperandos : m_resultados.AlertasSemOperandos,
                             !erro, n, chave, QVariant(), mensagem, textoPivot,
                             textoOp2.isEmpty() ? QStringLiteral("Campo obrigatório não preenchido")
                                                : textoOp2);
    }
    return false;
}

bool TForm1::IncluiErro()
{
    const TVariaveis &v = Variaveis;
    // The report's Pivot becomes the entry key, and Metodo supplies the rule id and warning flag.
    return IncluiErro(Metodo.RegId, v.Pivot, 0, detail::texto(v.TextoOp1), detail::texto(v.TextoOp2),
                      detail::texto(v.TextoPivot), detail::texto(v.TextoOperador), v.ValorOp1,
                      v.ValorOp2, Metodo.Warning, detail::texto(v.Mensagem));
}

std::unique_ptr<db::Query> TForm1::CriaQuery(const QString &nome, const QString &sql) const
{
    auto q = std::make_unique<db::Query>(&m_conexao);
    q->setObjectName(nome);
    q->setSql(sql);
    return q;
}

QVariant TForm1::NuloParaZero(const QVariant &valor)
{
    // A value that was never set and a database Null both become 0.
    if (!valor.isValid() || valor.isNull())
        return QVariant(0);
    return valor;
}

void TForm1::RetornaMercadosCap(const QString &prefixo, const QString &sufixo, QString &texto) const
{
    auto q = CriaQuery(QStringLiteral("QryMercadosAux"), QStringLiteral("select * from MercadosCapAdi"));
    q->open();
    texto = prefixo;
    for (q->first(); !q->eof(); q->next()) {
        const QString v = detail::texto(q->value(QStringLiteral("mercodigoCap")));
        // With prefix "(" and codes 1 and 2 this builds "(1, 2" followed by the suffix: the comma
        // is skipped only while nothing but the "(" has been written.
        if (texto == QLatin1String("("))
            texto += v;
        else
            texto += QStringLiteral(", ") + v;
    }
    texto += sufixo;
}

} // namespace qor::validation
