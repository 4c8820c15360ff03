/*
 * Builds and posts the requests of the regulator's web application, and reads the catalogue values
 * those requests carry. PreparaCampos fills a CamposEnvio, and MontaCorpoMultipart turns it and
 * the file bytes into the upload body. ClienteZorpaWeb posts that body, or a URL-encoded query,
 * through the injected ClienteHttp and returns the page as text for JulgaResposta to judge. Text
 * values pass through latin1 before going on the wire, and the database helpers only read.
 */
#include "submission/EnvioWeb.h"

#include "platform/Database.h"
#include "submission/Configuracao.h"

#include <QFile>

namespace qor::envio {

namespace {

QByteArray latin1(const QString &t)
{
    // Characters outside Latin-1 cannot travel in the pages' code page.
    QString s = t;
    for (QChar &c : s)
        if (c.unicode() > 0xff)
            c = QLatin1Char('?');
    return s.toLatin1();
}

} // namespace

QByteArray BoundaryEnvio() { return QByteArray(27, '-') + "123456789"; }

CamposEnvio PreparaCampos(const QString &empresa, const QDate &mes, const QDateTime &dataCarga, const QString &tipoArquivo,
                          const QString &versaoTabelasFixas, const QString &usuario, const QString &computador,
                          const QString &ip)
{
    CamposEnvio c;
    c.entcodigo = empresa;
    // The month travels with its day, as dd/MM/yyyy, and the load moment uses a 24-hour clock;
    // estado and versaocompilacao keep the struct's defaults.
    c.mrfmesano = mes.toString(QStringLiteral("dd/MM/yyyy"));
    c.datacarga = dataCarga.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    c.tipoarquivo = tipoArquivo;
    c.versaotabelfixas = versaoTabelasFixas;
    c.username = Maiusculas(usuario);
    c.computername = Maiusculas(computador);
    c.localIp = ip;
    return c;
}

QByteArray MontaCorpoMultipart(const CamposEnvio &c, const QString &caminhoArquivo, const QByteArray &conteudo,
                               bool estatistico)
{
    const QByteArray b = BoundaryEnvio();
    const QList<QPair<const char *, QString>> campos{
        {"entcodigo", c.entcodigo},       {"mrfmesano", c.mrfmesano},
        {"datacarga", c.datacarga},       {"estado", c.estado},
        {"tipoarquivo", c.tipoarquivo},   {"versaocompilacao", c.versaocompilacao},
        {"versaotabelfixas", c.versaotabelfixas}, {"username", c.username},
        {"computername", c.computername}, {"localIp", c.localIp},
    };
    QByteArray corpo;
    // Reserves the file size plus room for the field parts, so appending the ten small parts and
    // the file seldom reallocates.
    corpo.reserve(conteudo.size() + 2048);
    // Each part is "--", the boundary, CRLF, the disposition, a blank line, the value and CRLF.
    // The list's order is the order the server receives the fields.
    for (const auto &f : campos)
        corpo += "--" + b + "\r\nContent-Disposition: form-data; name=\"" + f.first + "\"\r\n\r\n" + latin1(f.second) + "\r\n";
    // The file name sent is the whole path given, converted like the fields, not only its last
    // component.
    corpo += "--" + b + "\r\nContent-Disposition: form-data; name=\"FILE1\"; filename=\"" + latin1(caminhoArquivo) + "\"\r\n"
             + (estatistico ? "Content-Type: application/TXT" : "Content-Type: application/QOR") + "\r\n\r\n";
    corpo += conteudo;
    // The CRLF before the closing delimiter belongs to the delimiter, so the file's last byte
    // stays its own; nothing follows the final "--".
    corpo += "\r\n--" + b + "--";
    return corpo;
}

QString VersaoTabelasFixas(db::Connection &c)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT CNTVERSAOTABELASFIXAS FROM CONSTS"));
    // toLongLong prints the value as a whole number, so a numeric column reads without decimals; a
    // null value gives empty text.
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

QString TipoArquivoQuadro(db::Connection &c, int quaid)
{
    const QVariant v = c.scalar(QStringLiteral("Select TpaID from TiposArquivos Where Quaid = :Desc"),
                                {db::Param(QStringLiteral("Desc"), db::FieldType::Integer, quaid)});
    return v.isNull() ? QString() : v.toString();
}

QString TipoArquivoErros(db::Connection &c)
{
    // The % wildcards on both sides match "Erros" anywhere in the description.
    const QVariant v = c.scalar(QStringLiteral("Select TpaID from TiposArquivos Where TpaDescricao like :Desc"),
                                {db::Param(QStringLiteral("Desc"), db::FieldType::String, QStringLiteral("%Erros%"))});
    return v.isNull() ? QString() : v.toString();
}

QStringList MesesConsultaWeb(db::Connection &c)
{
    db::Query q(&c);
    // distinct and order by give each stored date once, ascending, and the bound date keeps only
    // dates on or after it.
    q.setSql(QStringLiteral("select distinct mrfmesano from MesesReferencia where mrfmesano >= :Referencia order by mrfmesano"));
    q.setParam(QStringLiteral("Referencia"), QDate(2010, 1, 1), db::FieldType::DateTime);
    q.open();
    QStringList r;
    for (q.first(); !q.eof(); q.next()) {
        const QDate d = q.field(0).asDate();
        // Null or unparsable dates are skipped instead of adding an empty entry.
        if (d.isValid())
            r << d.toString(QStringLiteral("MM/yyyy"));
    }
    return r;
}

JulgamentoResposta JulgaResposta(const QString &resposta, bool estatistico)
{
    JulgamentoResposta j;
    const QString m = resposta.toLower();
    // The two phrases are searched in the lower-cased answer, so their case on the page does not
    // matter; they are written with the entities the page uses for accented letters. Either
    // phrase, or a non-statistical upload, leaves consultaRecibos false.
    if (m.contains(QStringLiteral("m&ecirc;s de refer&ecirc;ncia")) || m.contains(QStringLiteral("podem ser enviados")) || !estatistico)
        return j;
    // Only a statistical answer without either phrase reaches here. "Erro de base" is matched on
    // the original text, case-sensitive, and its presence leaves consultaRecibos false.
    j.consultaRecibos = !resposta.contains(QStringLiteral("Erro de base"));
    return j;
}

ClienteZorpaWeb::ClienteZorpaWeb(const QString &base, ClienteHttp &http) : m_base(base), m_http(http)
{
    // Trailing slashes are removed so url() joins base, path and page without doubling: "host//"
    // becomes "host".
    while (m_base.endsWith(QLatin1Char('/')))
        m_base.chop(1);
}

QUrl ClienteZorpaWeb::url(const QString &pagina) const { return QUrl(m_base + CaminhoEnvioWeb() + pagina); }

CabecalhosHttp ClienteZorpaWeb::cabecalhosFormulario(const QByteArray &tipo) const
{
    return {{"MIME-Version", "1.0"}, {"User-Agent", "MSFrontPage/4.0"}, {"Host", QByteArray()}, {"Content-Type", tipo}};
}

QString ClienteZorpaWeb::EnviaRequisicao(const CamposEnvio &c, const QString &caminhoArquivo, bool estatistico)
{
    QFile f(caminhoArquivo);
    // The whole file is read into memory before the request, so a file that cannot be opened
    // raises EQorError before anything is posted.
    if (!f.open(QIODevice::ReadOnly))
        throw EQorError(QStringLiteral("Configure o diretório temporário do Windows adequadamente"));
    const QByteArray conteudo = f.readAll();
    f.close();
    CabecalhosHttp h = cabecalhosFormulario("multipart/form-data");
    // These headers follow the four form headers in the order appended. The boundary header
    // carries the same value MontaCorpoMultipart uses to delimit the body.
    h << qMakePair(QByteArray("boundary"), BoundaryEnvio()) << qMakePair(QByteArray("Connection"), QByteArray("Keep-Alive"))
      << qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache"));
    return m_http.post(url(QStringLiteral("EnvioConfUpload.asp")), h, MontaCorpoMultipart(c, caminhoArquivo, conteudo, estatistico))
        .texto();
}

QString ClienteZorpaWeb::ConsultaEnvios(const QString &empresa, const QString &dataIni, const QString &dataFim)
{
    CabecalhosHttp h = cabecalhosFormulario("application/x-www-form-urlencoded");
    h << qMakePair(QByteArray("Connection"), QByteArray("Keep-Alive"));
    QString ini = dataIni, fim = dataFim;
    // Only spaces are form-encoded, as '+', and the dates are otherwise sent as given. replace
    // works on the local copies, so the arguments stay untouched.
    const QByteArray corpo = "entcodigo=" + latin1(empresa) + "&dataIni=" + latin1(ini.replace(QLatin1Char(' '), QLatin1Char('+')))
                             + "&dataFim=" + latin1(fim.replace(QLatin1Char(' '), QLatin1Char('+')));
    return m_http.post(url(QStringLiteral("EnvioDadosConsultaNovo.asp")), h, corpo).texto();
}

QString ClienteZorpaWeb::ConsultaResultado(const QString &empresa, const QString &referencia)
{
    CabecalhosHttp h = cabecalhosFormulario("application/x-www-form-urlencoded");
    h << qMakePair(QByteArray("Connection"), QByteArray("Keep-Alive"));
    return m_http.post(url(QStringLiteral("ResultadoConsultaNovo.asp")), h, "entcodigo=" + latin1(empresa) + "&referencia=" + latin1(referencia))
        .texto();
}

bool ClienteZorpaWeb::ValidaVersaoWeb(const QString &versaoTabelasFixas)
{
    // The version is percent-encoded into the query string and the body is empty. The answer
    // counts as valid when, trimmed and upper-cased, it contains TRUE anywhere, so "true" or "
    // True " pass.
    const QUrl u(m_base + CaminhoEnvioWeb() + QStringLiteral("ValidaVersao.asp?vc=422&vt=")
                 + QString::fromLatin1(QUrl::toPercentEncoding(versaoTabelasFixas)));
    const QString r = m_http.post(u, {{"Content-Type", "text/xml"}, {"Host", QByteArray()}}, QByteArray()).texto();
    return r.trimmed().toUpper().contains(QStringLiteral("TRUE"));
}

} // namespace qor::envio
