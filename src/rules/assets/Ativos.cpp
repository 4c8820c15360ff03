// The registers of assets: the linked assets behind quadros 17 to 21, 17T
// to 20T and 46 to 48, and the assets of the investment funds behind
// quadros 46B to 48B. Quota values of quadro 20A against quadros 80 and 81,
// the columns each kind of position must fill, maturities before the month
// and an asset that quadro 48 may not hold.

#include "platform/Connection.h"
#include "rules/Convencoes.h"
#include "rules/Regras.h"
#include "validation/Consulta.h"

#include <QSet>

namespace qor::rules {

// Named, not anonymous: files of the area are also compiled together.
namespace ativos {

using validation::detail::data;
using validation::detail::inteiro;
using validation::detail::logico;
using validation::detail::texto;

// An asset type as the month sees it.
struct TipoBem {
    QString nome;
    QString indicador;
    // Chooses between the quota and the title wording of the quantity column in rotuloColuna.
    bool fundo = false;
};

// The asset types of the month: the version in force, else the latest one
// that started by then, else the earliest.
QHash<QString, TipoBem> tiposBens(TForm1 &f)
{
    // Reads the whole type table with nothing bound. Ordering by code and then start date makes
    // the versions of one code arrive oldest start first, and the grade test below depends on that
    // order.
    const db::Rows r = f.Conexao().select(QStringLiteral("SELECT bemCodigo, bemNome, bemIndicador, bemFundo, bemInicioVigencia, "
                                                         "bemFimVigencia FROM TiposBens ORDER BY bemCodigo, bemInicioVigencia"));
    const QDate m = Mes(f);
    QHash<QString, TipoBem> tipos;
    // Worked example, month March 2023: one version runs from January 2020 to December 2021 and
    // gets grade 2; an open version from January 2022 gets grade 3 and replaces it. With equal
    // grades 2 or 3, the later start wins. When no version has started (all grade 1), the first
    // one, the earliest, is kept.
    QHash<QString, int> grau;   // 3 in force, 2 started, 1 other
    for (const auto &l : r.rows) {
        // Codes are keyed trimmed and upper-cased, so every lookup elsewhere upper-cases its code
        // first.
        const QString codigo = texto(l.at(0)).trimmed().toUpper();
        const QDate inicio = data(l.at(4));
        const QDate fim = data(l.at(5));
        // A Null start counts as already started, and a Null end counts as still open.
        const bool comecou = !inicio.isValid() || inicio <= m;
        const int g = comecou && (!fim.isValid() || fim >= m) ? 3 : comecou ? 2 : 1;
        if (tipos.contains(codigo) && (grau.value(codigo) > g || (grau.value(codigo) == 1 && g == 1)))
            continue;
        tipos.insert(codigo, {texto(l.at(1)), texto(l.at(2)).trimmed().toUpper(), logico(l.at(3))});
        grau.insert(codigo, g);
    }
    return tipos;
}

// Looks only at the first character, upper-cased: 4 to 9, K, V, X or Z. So "4A" counts as a plan
// letter, and an empty register does not.
bool letraPlano(const QString &registro)
{
    if (registro.isEmpty())
        return false;
    const QChar c = registro.at(0).toUpper();
    return (c >= QLatin1Char('4') && c <= QLatin1Char('9')) || c == QLatin1Char('K') || c == QLatin1Char('V')
        || c == QLatin1Char('X') || c == QLatin1Char('Z');
}

// The plan type of a register letter: digits stand for themselves, V 15,
// X 16, Z 17, K 18.
QString tipoPlano(const QString &registro)
{
    // The letters are matched after trimming and upper-casing, so "v" gives 15. Any other value
    // comes back exactly as passed in, untrimmed.
    const QString r = registro.trimmed().toUpper();
    if (r == QLatin1String("V"))
        return QStringLiteral("15");
    if (r == QLatin1String("X"))
        return QStringLiteral("16");
    if (r == QLatin1String("Z"))
        return QStringLiteral("17");
    if (r == QLatin1String("K"))
        return QStringLiteral("18");
    return registro;
}

// ---- Quota values of quadro 20A against quadros 80 and 81 ------------------

double somaAvaliacao(TForm1 &f, const QString &fundo, const QString &registro)
{
    // Sums the valuation of the company's linked assets in the month for one fund CNPJ and one
    // operation letter. With no rows the SUM is Null, which reads as 0.
    return NumeroOuZero(Consulta(f, QStringLiteral("SELECT SUM(bmvValorAvaliacao) FROM BensVinculados WHERE entCodigo = "
                                                   ":ENTCODIGO AND mrfMesAno = :MES AND bmvCGCFundo = :FUNDO AND "
                                                   "bmvOperacaoVinculada = :REG"),
                                {{QStringLiteral("FUNDO"), fundo}, {QStringLiteral("REG"), registro}})
                            .value(0, 0));
}

void regra5650(TForm1 &f)
{
    // The joined rows are funds that have plan type 10 values and a position in asset 1188 this
    // month. Because bmvID is in the GROUP BY, a fund comes back once per such position, so it is
    // compared, and may be reported, once per row.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT VA.tpcodigo, VA.funcgc, VA.entcodigofun, B.bmvID FROM ValoresResOutros VA "
                                                  "INNER JOIN BensVinculados B ON VA.funcgc = B.bmvCGCFundo WHERE VA.entCodigo = "
                                                  ":ENTCODIGO AND VA.tpcodigo = 10 AND B.entCodigo = :ENTCODIGO AND B.mrfMesAno = "
                                                  ":MES AND B.bemCodigo = '1188' GROUP BY VA.tpcodigo, VA.funcgc, "
                                                  "VA.entcodigofun, B.bmvID ORDER BY VA.funcgc, VA.entcodigofun, B.bmvID"));
    for (const auto &l : r.rows) {
        const QString fundo = texto(l.at(1));
        const double a = somaAvaliacao(f, fundo, QStringLiteral("L"));
        // The right side is the fund's positions under letter A plus all of its vdrValor rows in
        // the month.
        const double b = somaAvaliacao(f, fundo, QStringLiteral("A"))
            + NumeroOuZero(Consulta(f, QStringLiteral("SELECT SUM(vdrValor) FROM ValoresResOutros WHERE entCodigo = :ENTCODIGO "
                                                      "AND mrfMesAno = :MES AND funcgc = :FUNDO"),
                                    {{QStringLiteral("FUNDO"), fundo}})
                               .value(0, 0));
        // Exact double equality with no tolerance. Sums of 100.00 and 100.00 pass; a one-cent
        // difference reports.
        if (a == b)
            continue;
        PreencheOperandos(f, QStringLiteral("Somatório dos valores declarados no quadro 20A para o bem 1188"), a,
                          QStringLiteral("deveria ser igual a"), b,
                          QStringLiteral("Somatório dos valores declarados nos quadros 80 e 81"));
        // The fund CNPJ is both the failure's key and its shown location.
        f.Variaveis.Pivot = fundo;
        f.Variaveis.TextoPivot = QStringLiteral("(Para CNPJ do Fundo ") + fundo + QLatin1Char(')');
        Reporta(f);
    }
}

// ---- Maturities before the month -------------------------------------------

bool excluidoVencimento(const QString &codigo)
{
    // Built once on the first call: the listed codes plus the inclusive ranges 5061–5067,
    // 5104–5108, 5204–5208 and 5300–5317. Codes in the set skip the maturity check. Lookups trim
    // the code but do not change its case.
    static const QSet<QString> s = [] {
        QSet<QString> c;
        for (const char *x : {"1189", "1190", "1191", "1192", "2089", "2090", "2101", "4406", "4407", "4408", "4409", "4410",
                              "4421", "4422", "4423", "4424", "4425", "4426", "4457", "4458", "4752", "5027", "5028", "5029",
                              "5038", "5071", "5115", "5148", "5159", "5215", "5320", "5321", "5324", "5325", "5326"})
            c.insert(QString::fromLatin1(x));
        for (auto [de, ate] : {std::pair{5061, 5067}, {5104, 5108}, {5204, 5208}, {5300, 5317}})
            for (int i = de; i <= ate; ++i)
                c.insert(QString::number(i));
        return c;
    }();
    return s.contains(codigo.trimmed());
}

QString textoPlano(const QString &letra)
{
    // Plan label for each register letter. Any other letter, T included, gives an empty label.
    static const QHash<QString, QString> t{
        {QStringLiteral("4"), QStringLiteral("PGBL ")}, {QStringLiteral("5"), QStringLiteral("PAGP ")},
        {QStringLiteral("6"), QStringLiteral("PRGP ")}, {QStringLiteral("7"), QStringLiteral("VGBL ")},
        {QStringLiteral("8"), QStringLiteral("VAGP ")}, {QStringLiteral("9"), QStringLiteral("VRGP ")},
        {QStringLiteral("K"), QStringLiteral("PRI - Vida Individual ")}, {QStringLiteral("V"), QStringLiteral("PRSA ")},
        {QStringLiteral("X"), QStringLiteral("PRI -Previdência")}, {QStringLiteral("Z"), QStringLiteral("VRSA")}};
    return t.value(letra.toUpper());
}

void regra5991(TForm1 &f)
{
    const QHash<QString, TipoBem> tipos = tiposBens(f);
    // Only positions with a maturity count, under plan letters or the totals register T, read in
    // position order.
    const db::Rows r = Consulta(f, QStringLiteral("SELECT bmvOperacaoVinculada, bemCodigo, bmvDataVencimento, bmvCodSelicCetip, "
                                                  "bmvCGCEmitente, funCGC FROM BensVinculados WHERE entCodigo = :ENTCODIGO AND "
                                                  "mrfMesAno = :MES AND bmvDataVencimento IS NOT NULL AND bmvOperacaoVinculada IN "
                                                  "('4', '5', '6', '7', '8', '9', 'K', 'V', 'X', 'Z', 'T') ORDER BY bmvID"));
    const QDate m = Mes(f);
    for (const auto &l : r.rows) {
        const QString codigo = texto(l.at(1)).trimmed();
        if (excluidoVencimento(codigo))
            continue;
        // A code missing from the month's types gives a default TipoBem with an empty indicator,
        // so the next test skips it.
        const TipoBem tipo = tipos.value(codigo.toUpper());
        const QString ind = tipo.indicador;
        // Only indicators O, M and T have maturities judged.
        if (ind != QLatin1String("O") && ind != QLatin1String("M") && ind != QLatin1String("T"))
            continue;
        const QDate venc = data(l.at(2));
        // A non-Null maturity that cannot be read as a date stops the whole rule, and the engine
        // records it as the rule's failure.
        if (!venc.isValid())
            throw ErroRegra(QStringLiteral("A data de vencimento do bem %1 não é uma data válida.").arg(codigo));
        // Compares whole months. For month March 2024, a maturity of 31/03/2024 becomes
        // 01/03/2024, which is not before the month, so it passes. A maturity of 28/02/2024 is
        // reported.
        if (QDate(venc.year(), venc.month(), 1) >= m)
            continue;
        const QString registro = texto(l.at(0)).trimmed().toUpper();
        const QString dataTexto = venc.toString(QStringLiteral("dd/MM/yyyy"));
        const bool titulos = ind == QLatin1String("T");
        validation::TVariaveis &v = f.Variaveis;
        // The report variables keep earlier values between reports, so the operator and the key
        // are cleared on each pass.
        v.TextoOp2 = QStringLiteral("O campo Data de Vencimento deve ser maior ou igual  ao Mês de Referência");
        v.TextoOperador = QString();
        v.Pivot = QString();
        // Public titles (T) are located by their Cetip/Selic code; other kinds are located by the
        // issuer CNPJ.
        QString pivot = titulos ? QStringLiteral("Para Tipo: ") + tipo.nome + QStringLiteral(", para Cetip/Selic: ") + texto(l.at(3))
                                : QStringLiteral("Para Tipo: ") + tipo.nome + QStringLiteral(", para Emitente: ") + texto(l.at(4));
        pivot += QStringLiteral(", para Dt.Vencimento:  ") + dataTexto;
        // Register T goes to the total-asset quadros 17T/20T, with no fund. Plan letters go to
        // quadros 47/48, with the plan label and the fund CNPJ.
        if (registro == QLatin1String("T")) {
            v.Mensagem = titulos ? QStringLiteral("Quadro 17T - Ativos Totais - Títulos Públicos ")
                                 : QStringLiteral("Quadro 20T - Ativos Totais - Outras Aplicações e Ajuste DPVAT ");
        } else {
            v.Mensagem = (titulos ? QStringLiteral("Quadro 47 - Ativos - Títulos Públicos - ")
                                  : QStringLiteral("Quadro 48 - Ativos - Outras Aplicações - "))
                + textoPlano(registro);
            pivot += QStringLiteral(", para Fundo: ") + texto(l.at(5));
        }
        v.TextoPivot = pivot;
        Reporta(f);
    }
}

// ---- Asset 4600 in quadro 48 -----------------------------------------------

// The month is compared as a date: a month written as text never matches
// the stored first day, and the rule would never fire.
void regra6722(TForm1 &f)
{
    // Name of asset 4600 as the month's types give it; empty when the code is absent.
    const QString nome = tiposBens(f).value(QStringLiteral("4600")).nome;
    const db::Rows planos = f.Conexao().select(QStringLiteral("SELECT tpCodigo, tpNome FROM TiposPlanos WHERE tpCodigo IN "
                                                              "(4, 5, 6, 7, 8, 9, 15, 16, 17, 18) ORDER BY tpCodigo"));
    // Plan types 15 to 18 are stored under letters. Every other type is stored under its number as
    // text, so 4 becomes "4".
    static const QHash<int, QString> letra{{15, QStringLiteral("V")}, {16, QStringLiteral("X")}, {17, QStringLiteral("Z")},
                                          {18, QStringLiteral("K")}};
    for (const auto &p : planos.rows) {
        const int tipo = inteiro(p.at(0));
        const QString registro = letra.value(tipo, QString::number(tipo));
        const db::Rows r = Consulta(f, QStringLiteral("SELECT bmvCGCEmitente FROM BensVinculados WHERE entCodigo = :ENTCODIGO "
                                                      "AND mrfMesAno = :MES AND bemCodigo = '4600' AND bmvOperacaoVinculada = "
                                                      ":REG ORDER BY bmvID"),
                                    {{QStringLiteral("REG"), registro}});
        // Each plan type with at least one 4600 position gives one report. That report names only
        // the first issuer, in position order.
        if (r.isEmpty())
            continue;
        validation::TVariaveis &v = f.Variaveis;
        v.Mensagem = QStringLiteral("O Bem 4600 - ") + nome
            + QStringLiteral(" não deve ser preenchido para o quadro 48 - Ativos de Fundos - ") + nome + QStringLiteral(" - ")
            + texto(p.at(1));
        v.TextoOp2 = QStringLiteral("Campo preenchido de forma inadequada.");
        v.TextoOperador = QString();
        v.TextoPivot = QStringLiteral("Para o Emitente: ") + texto(r.value(0, 0));
        v.Pivot = QString();
        Reporta(f);
    }
}

// ---- Required columns of the positions -------------------------------------

QString rotuloColuna(const QString &coluna, const TipoBem &tipo)
{
    const QString c = coluna.toUpper();
    if (c == QLatin1String("BMVVALORAVALIACAO"))
        return tipo.indicador == QLatin1String("I") ? QStringLiteral("Valor do Imóvel") : QStringLiteral("Valor de Avaliação");
    if (c == QLatin1String("BMVVALORUNITARIO"))
        return tipo.indicador.startsWith(QLatin1Char('A')) || tipo.indicador.startsWith(QLatin1Char('M'))
                || tipo.indicador.startsWith(QLatin1Char('O'))
            ? QStringLiteral("Valor Unitário")
            : QStringLiteral("Preço Unitário");
    if (c == QLatin1String("BMVQUANTIDADE"))
        return tipo.fundo ? QStringLiteral("Quantidade Quotas") : QStringLiteral("Quantidade de Títulos");
    static const QHash<QString, QString> rotulos{
        {QStringLiteral("BEMCODIGO"), QStringLiteral("Bem")},
        {QStringLiteral("BMVCGCEMITENTE"), QStringLiteral("CNPJ do Emitente")},
        {QStringLiteral("BMVNOMEEMITENTE"), QStringLiteral("Nome do Emitente")},
        {QStringLiteral("GRPCODIGO"), QStringLiteral("Grupo")},
        {QStringLiteral("BMVDATAAVALIACAO"), QStringLiteral("Última Avaliação")},
        {QStringLiteral("IMOCODIGO"), QStringLiteral("Número do RGI")},
        {QStringLiteral("BMVDATAAQUISICAO"), QStringLiteral("Data da Compra")},
        {QStringLiteral("BMVDATAEMISSAO"), QStringLiteral("Data de Emissão")},
        {QStringLiteral("BMVDATAVENCIMENTO"), QStringLiteral("Data de Vencimento")},
        {QStringLiteral("BMVTAXAJUROS"), QStringLiteral("Taxa de Juros/Indexador")},
        {QStringLiteral("BMVTIPOFIXADO"), QStringLiteral("Pré/Pós Fixado")}};
    return rotulos.value(c, coluna);
}

// One kind of position from the required-column table, compared after trimming and upper-casing.
struct Especie {
    QString indicador, registro, situacao;
    bool operator==(const Especie &o) const = default;
};
size_t qHash(const Especie &e, size_t seed = 0)
{
    // The '|' separator keeps kinds such as ("A","BC") and ("AB","C") from joining into the same
    // text.
    return ::qHash(e.indicador + QLatin1Char('|') + e.registro + QLatin1Char('|') + e.situacao, seed);
}

// For each quadro of the required-column table, the positions of the kinds
// it lists with a required column empty: one report per empty column. Column
// names come from the reference table and are used only when they are
// columns of the asset table; the kinds are compared in code.
void camposObrigatorios(TForm1 &f, const QString &tabela, const QStringList &somente)
{
    // The table's real columns, upper-cased. A column name from the reference table enters the
    // statement text only after it is found here.
    QSet<QString> existentes;
    for (const db::ColumnInfo &c : f.Conexao().columns(tabela))
        existentes.insert(c.name.toUpper());
    const QHash<QString, TipoBem> tipos = tiposBens(f);
    QHash<QString, QString> nomesDerivativos;
    for (const auto &l : f.Conexao().select(QStringLiteral("SELECT TpCodigo, TpNome FROM TiposPlanosDerivativos")).rows)
        nomesDerivativos.insert(QString::number(inteiro(l.at(0))), texto(l.at(1)));

    // Quadros come from the reference table; nothing is read per quadro from the asset table
    // itself.
    const db::Rows quadros = f.Conexao().select(QStringLiteral("SELECT DISTINCT quanum FROM AtivosCamposObrigatorios ORDER BY quanum"));
    for (const auto &q : quadros.rows) {
        const QString quanum = texto(q.at(0));
        // An empty filter accepts every quadro. Otherwise the trimmed number is matched against
        // the list without regard to case.
        if (!somente.isEmpty() && !somente.contains(quanum.trimmed(), Qt::CaseInsensitive))
            continue;
        const db::ParamList pq{{QStringLiteral("Q"), quanum}};
        QStringList colunas;
        for (const auto &l : f.Conexao()
                                 .select(QStringLiteral("SELECT DISTINCT cmpNome FROM AtivosCamposObrigatorios WHERE quanum = :Q "
                                                        "ORDER BY cmpNome"),
                                         pq)
                                 .rows) {
            const QString c = texto(l.at(0)).trimmed();
            // A required column the table lacks stops the rule with ErroRegra instead of reaching
            // the SQL.
            if (!existentes.contains(c.toUpper()))
                throw ErroRegra(QStringLiteral("A coluna obrigatória \"%1\" do quadro %2 não existe na tabela %3.")
                                    .arg(c, quanum, tabela));
            colunas << c;
        }
        QSet<Especie> especies;
        for (const auto &l : f.Conexao()
                                 .select(QStringLiteral("SELECT DISTINCT bemindicador, bmvoperacaovinculada, bmvsituplano FROM "
                                                        "AtivosCamposObrigatorios WHERE quanum = :Q"),
                                         pq)
                                 .rows)
            especies.insert({texto(l.at(0)).trimmed().toUpper(), texto(l.at(1)).trimmed().toUpper(),
                             texto(l.at(2)).trimmed().toUpper()});
        // A quadro with no columns or no kinds has nothing to check.
        if (colunas.isEmpty() || especies.isEmpty())
            continue;

        // Row layout is bemCodigo, then situation, then register, then the required columns. Row
        // index i therefore names column lidas.at(i - 1).
        QStringList lidas{QStringLiteral("bmvSituPlano"), QStringLiteral("bmvOperacaoVinculada")};
        lidas += colunas;
        // Reads every position of the company and month, whatever its quadro; the kinds are
        // filtered in code below. The table name comes from the calling rule, and the columns have
        // all been checked against it.
        const db::Rows r = Consulta(f, QStringLiteral("SELECT bemCodigo, %1 FROM %2 WHERE entCodigo = :ENTCODIGO AND mrfMesAno = "
                                                      ":MES ORDER BY bmvID")
                                           .arg(lidas.join(QLatin1Char(',')), tabela));
        for (const auto &l : r.rows) {
            const QString codigo = texto(l.at(0)).trimmed();
            const QString situacao = texto(l.at(1)).trimmed();
            const QString registro = texto(l.at(2)).trimmed();
            const TipoBem tipo = tipos.value(codigo.toUpper());
            // Positions with a Null situation or register are skipped. An unknown asset code has
            // an empty indicator, so it matches only a kind listed with an empty indicator.
            if (l.at(1).isNull() || l.at(2).isNull()
                || !especies.contains({tipo.indicador, registro.toUpper(), situacao.toUpper()}))
                continue;
            bool vazia = false;
            // Starts at index 3, the first required column. Index 1 and 2 were just found
            // non-Null.
            for (int i = 3; i < int(l.size()); ++i)
                vazia = vazia || l.at(i).isNull();
            if (!vazia)
                continue;
            QString qualificador;
            QString registroPlano = registro;
            // A plan letter is turned into its plan type from the first character, and the name
            // comes from the derivative plan table. Real estate (I) under register S is qualified
            // instead as blocked (B) or new (N) plans.
            if (letraPlano(registro)) {
                registroPlano = tipoPlano(registro.left(1));
                if (nomesDerivativos.contains(registroPlano))
                    qualificador = QStringLiteral("-") + nomesDerivativos.value(registroPlano);
            } else if (tipo.indicador == QLatin1String("I") && registro.toUpper() == QLatin1String("S")) {
                if (situacao.toUpper() == QLatin1String("B"))
                    qualificador = QStringLiteral(" - Planos bloqueados");
                else if (situacao.toUpper() == QLatin1String("N"))
                    qualificador = QStringLiteral(" - Planos Novos");
            }
            // Starting at 1 costs nothing, since situation and register are non-Null here. Each
            // empty required column gets its own report.
            for (int i = 1; i < int(l.size()); ++i) {
                if (!l.at(i).isNull())
                    continue;
                validation::TVariaveis &v = f.Variaveis;
                v.Mensagem = rotuloColuna(lidas.at(i - 1), tipo);
                v.TextoOp2 = QStringLiteral("Campo de preenchimento obrigatório");
                v.TextoOperador = QString();
                // The key joins indicator, plan register, situation and code with '-', so every
                // field of a position reports under the same key.
                v.Pivot = tipo.indicador + QLatin1Char('-') + registroPlano + QLatin1Char('-') + situacao + QLatin1Char('-')
                    + codigo;
                v.TextoPivot = QStringLiteral("Para o Quadro ") + quanum + QLatin1Char(' ') + qualificador
                    + QStringLiteral(" e Para o Bem ") + codigo;
                Reporta(f);
            }
        }
    }
}

void regra5806(TForm1 &f)
{
    // Checks every quadro of the reference table against the linked-asset register.
    camposObrigatorios(f, QStringLiteral("BensVinculados"), {});
}

void regra6786(TForm1 &f)
{
    // Checks only quadros Q46B to Q48B, against the fund-asset register.
    camposObrigatorios(f, QStringLiteral("BensAtivosFIE"),
                       {QStringLiteral("Q46B"), QStringLiteral("Q47B"), QStringLiteral("Q48B")});
}

} // namespace ativos

void RegistraAtivos()
{
    // Five routines, registered in this order, which is also their order in RegrasRegistradas.
    RegistraRotina(5650, ativos::regra5650);
    RegistraRotina(5806, ativos::regra5806);
    RegistraRotina(5991, ativos::regra5991);
    RegistraRotina(6722, ativos::regra6722);
    RegistraRotina(6786, ativos::regra6786);
}

} // namespace qor::rules
