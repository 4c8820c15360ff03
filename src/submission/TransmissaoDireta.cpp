/*
 * Client side of the direct transmission. Framing helpers build and parse messages made of a
 * marker, a type, a little-endian length and a payload, and LeitorMensagens turns the bytes a
 * socket delivers into whole frames. ClienteTransmissao opens a new Canal for each operation; the
 * Canal owns one QTcpSocket and does every wait in a local event loop that also checks the
 * client's cancel flag. A send runs in order: PreparaDados, then QueryPort (which keeps the data
 * port and the server key), then SendData on that port (which keeps the queue number), then
 * AguardaProtocolo on the main port. Lista, Erros and Testa each work on their own, and the last
 * two functions read the server settings from CONSTS and write the queue number back.
 */
#include "submission/TransmissaoDireta.h"

#include "framework/Trace.h"
#include "platform/Database.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cstring>

namespace qor::envio {

namespace {

// The function-local static is built on first use and lives to the end of the program, so callers
// may keep the reference it returns.
const QString &semResposta()
{
    static const QString t = QStringLiteral(
        "O servidor não está respondendo no tempo esperado. Sua conexão pode estar muito lenta ou pode ter ocorrido uma "
        "falha na transmissão. Tente enviar os dados novamente.");
    return t;
}

const QString &erroComunicacao()
{
    static const QString t = QStringLiteral("Erro na comunicação com o servidor");
    return t;
}

// A Latin-1 string preceded by its byte count as four little-endian bytes: "AB" gives 02 00 00 00
// 41 42.
QByteArray textoComTamanho(const QString &t)
{
    const QByteArray b = t.toLatin1();
    return Inteiro32(quint32(b.size())) + b;
}

// The empty frame of a type (6 header bytes) filled with zero bytes up to kTamanhoPedido, so a
// type-13 request carries 10234 trailing zeros.
QByteArray pedidoPreenchido(quint8 tipo)
{
    QByteArray b = MontaMensagem(tipo);
    b.append(kTamanhoPedido - b.size(), '\0');
    return b;
}

} // namespace

// Least significant byte first: 0x01020304 gives 04 03 02 01.
QByteArray Inteiro32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

// A payload shorter than four bytes from pos raises ErroTransmissao instead of reading past the
// end of the array.
quint32 LeInteiro32(const QByteArray &b, qsizetype pos)
{
    if (pos < 0 || b.size() < pos + 4)
        throw ErroTransmissao(erroComunicacao() + QStringLiteral(": resposta incompleta."));
    return qFromLittleEndian<quint32>(b.constData() + pos);
}

// Six header bytes and then the payload: type 10 with no data gives AA 0A 00 00 00 00.
QByteArray MontaMensagem(quint8 tipo, const QByteArray &dados)
{
    QByteArray b;
    b.reserve(6 + dados.size());
    b.append(char(kMarcador));
    b.append(char(tipo));
    b += Inteiro32(quint32(dados.size()));
    b += dados;
    return b;
}

// A frame is taken out only when it is complete, and any bytes after it stay buffered for the next
// call. Example: the buffer AA 11 03 00 00 00 61 62 needs 6 + 3 = 9 bytes but holds 8, so the call
// returns false and keeps all of them.
bool LeitorMensagens::proxima(Mensagem &m)
{
    if (m_buf.isEmpty())
        return false;
    // The marker is checked as soon as one byte is present, so bytes that are not a frame fail
    // before any length is read.
    if (uchar(m_buf[0]) != kMarcador)
        throw ErroTransmissao(erroComunicacao() + QStringLiteral(": resposta inválida."));
    if (m_buf.size() < 6)
        return false;
    // The length sits at bytes 2 to 5, after the marker and the type.
    const quint32 n = qFromLittleEndian<quint32>(m_buf.constData() + 2);
    // A length above the bound is rejected before waiting for its bytes, so a damaged header
    // cannot keep the reader waiting for megabytes that never come.
    if (n > m_limite)
        throw ErroTransmissao(erroComunicacao() + QStringLiteral(": mensagem de tamanho inválido."));
    // The sum is taken in 64 bits so that a length near 2^32 cannot wrap around.
    if (quint64(m_buf.size()) < 6 + quint64(n))
        return false;
    m.tipo = uchar(m_buf[1]);
    m.dados = m_buf.mid(6, qsizetype(n));
    m_buf.remove(0, 6 + qsizetype(n));
    return true;
}

// Always 13 bytes. The code is cut or padded with blanks to five characters ("123" becomes "123"
// plus two blanks), and then come the eight bytes of a double holding the whole number of days
// from the epoch in QDate's constructor to mes.
QByteArray Identificacao(const QString &empresa, const QDate &mes)
{
    QByteArray b = empresa.left(5).toLatin1();
    b.append(5 - b.size(), ' ');
    const double dias = double(QDate(1899, 12, 30).daysTo(mes));
    quint64 bits;
    std::memcpy(&bits, &dias, 8);
    char d[8];
    qToLittleEndian(bits, d);
    b.append(d, 8);
    return b;
}

// Any size other than 13 bytes gives false. The padding blanks stay in *empresa, and the qint64
// conversion drops any fraction of the day count.
bool LeIdentificacao(const QByteArray &b, QString *empresa, QDate *mes)
{
    if (b.size() != 13)
        return false;
    *empresa = QString::fromLatin1(b.left(5));
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + 5);
    double dias;
    std::memcpy(&dias, &bits, 8);
    *mes = QDate(1899, 12, 30).addDays(qint64(dias));
    return true;
}

// The user name comes from USERNAME, or from USER when USERNAME is unset. ip takes the first IPv4
// address the local host name resolves to and stays empty when there is none. QHostInfo::fromName
// blocks until the lookup ends.
IdentificacaoMaquina LeIdentificacaoMaquina()
{
    TraceLine(QStringLiteral("ED; Usuario;I"));
    IdentificacaoMaquina m;
    m.usuario = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    m.computador = QSysInfo::machineHostName();
    TraceLine(QStringLiteral("ED; IP;I"));
    const QHostInfo h = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress &a : h.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            m.ip = a.toString();
            break;
        }
    return m;
}

// The module text loses its last character, which is the trailing "," of MontaModulosSelecionados:
// "01,05," becomes "01,05", and an empty choice is sent as "0". The record holds computer, user,
// ip (a zero address when unknown), file type and modules, each with its length, followed by the
// file size in four bytes.
QByteArray InformacaoTransmissao(const IdentificacaoMaquina &m, const QString &tipoArquivo,
                                 const QString &modulosSelecionados, quint32 tamanho)
{
    QString modulos = modulosSelecionados;
    modulos.chop(1);
    modulos = modulos.trimmed();
    if (modulos.isEmpty())
        modulos = QStringLiteral("0");
    return textoComTamanho(m.computador) + textoComTamanho(m.usuario)
           + textoComTamanho(m.ip.isEmpty() ? QStringLiteral("000.000.000.000") : m.ip) + textoComTamanho(tipoArquivo)
           + textoComTamanho(modulos) + Inteiro32(tamanho);
}

// Lines are joined with CRLF and no final separator, and the whole text is length-prefixed.
// Because LeLista drops empty lines, empty lines do not survive a round trip.
QByteArray MontaLista(const QStringList &linhas)
{
    return textoComTamanho(linhas.join(QStringLiteral("\r\n")));
}

// The declared length is checked against the payload before any text is taken. Lines are split on
// LF with a trailing CR removed, so lists ending in LF and in CRLF read the same.
QStringList LeLista(const QByteArray &dados)
{
    const quint32 n = LeInteiro32(dados);
    if (quint64(dados.size()) < 4 + quint64(n))
        throw ErroTransmissao(erroComunicacao() + QStringLiteral(": lista incompleta."));
    const QString texto = QString::fromLatin1(dados.mid(4, qsizetype(n)));
    QStringList r;
    for (QString l : texto.split(QLatin1Char('\n'))) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

// Only states 0 to 5 have a label; any other value shows as empty text.
QString LinhaTransmissao::estadoTexto() const
{
    switch (estado) {
    case 0: return QStringLiteral("Vazia");
    case 1: return QStringLiteral("Ag.Processamento");
    case 2: return QStringLiteral("Processando");
    case 3: return QStringLiteral("A Aceitar");
    case 4: return QStringLiteral("Aceita");
    case 5: return QStringLiteral("Inválida");
    default: return QString();
    }
}

// Fields are separated by ';' and trimmed, in the order date-time, transmission receipt,
// processing receipt, errors, id and state. A missing field reads empty, or 0 for the numbers.
// Example: in three rows with the receipt "0", rows 0 and 1 read "<não gerado>" and row 2 reads
// "<aguardando>".
QList<LinhaTransmissao> LeTransmissoes(const QStringList &linhas)
{
    QList<LinhaTransmissao> r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList f = linhas[i].split(QLatin1Char(';'));
        auto campo = [&](int k) { return k < f.size() ? f[k].trimmed() : QString(); };
        LinhaTransmissao t;
        t.dataHora = campo(0);
        t.protocoloTransmissao = campo(1);
        t.protocoloProcessamento = campo(2);
        if (t.protocoloProcessamento.size() <= 4)
            t.protocoloProcessamento = i == linhas.size() - 1 ? QStringLiteral("<aguardando>") : QStringLiteral("<não gerado>");
        t.erros = campo(3);
        t.id = campo(4).toInt();
        t.estado = campo(5).toInt();
        r << t;
    }
    return r;
}

// Field 7 chooses the form, and field 8 starts the line. Type 1 compares field 1 of quadro 0
// (value 2) with field 5 of quadro 3 (value 4). Types 2 and 3 show quadro 0 with message 6. Lines
// of any other type are dropped. Only the type field is trimmed.
QStringList FormataErros(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas) {
        const QStringList f = l.split(QLatin1Char(';'));
        auto campo = [&](int k) { return k < f.size() ? f[k] : QString(); };
        const int tipo = campo(7).trimmed().toInt();
        if (tipo == 1)
            r << campo(8) + QStringLiteral(" - ") + campo(1) + QStringLiteral(" do quadro ") + campo(0) + QStringLiteral(" (valor ")
                     + campo(2) + QStringLiteral(") deveria ser igual a ") + campo(5) + QStringLiteral(" do quadro ") + campo(3)
                     + QStringLiteral(" (valor ") + campo(4) + QLatin1Char(')');
        else if (tipo == 2 || tipo == 3)
            r << campo(8) + QStringLiteral(" - quadro ") + campo(0) + QStringLiteral(": ") + campo(6);
    }
    return r;
}

// Reads the file in 2048-byte pieces and passes each one through the same Rc2Cfb8, whose key is
// the SHA-1 of the session key. The loop stops after a short piece, so a 4096-byte file gives
// pieces of 2048, 2048 and 0. That makes three blocks, a two-byte signature and a size of 4096.
// porBloco receives the piece number, starting at 1.
DadosCifrados PreparaDados(QIODevice &arquivo, const QByteArray &chaveSessao, const std::function<void(int)> &porBloco)
{
    DadosCifrados r;
    Rc2Cfb8 rc2(Sha1(chaveSessao), 1024);
    quint64 total = 0;
    for (int n = 1;; ++n) {
        TraceLine(QStringLiteral("ED;Encrypt;") + QString::number(n));
        const QByteArray claro = arquivo.read(kTamanhoBloco);
        // An empty read while bytes remain can only be a read failure; at end of file it is the
        // normal last piece.
        if (claro.isEmpty() && arquivo.bytesAvailable() > 0)
            throw ErroTransmissao(QStringLiteral("Erro na leitura do arquivo a transmitir: ") + arquivo.errorString());
        r.blocos << rc2.cifra(claro);
        if (!claro.isEmpty())
            r.assinatura.append(claro[0]);
        total += quint64(claro.size());
        // The size travels as a 32-bit field in InformacaoTransmissao, so a larger total stops
        // here.
        if (total > 0xffffffffULL)
            throw ErroTransmissao(QStringLiteral("O arquivo é grande demais para a transmissão direta."));
        if (porBloco)
            porBloco(n);
        if (claro.size() < kTamanhoBloco)
            break;
    }
    r.tamanho = quint32(total);
    return r;
}

// ---------------------------------------------------------------------------

class ClienteTransmissao::Canal {
public:
    // Every byte that arrives goes into m_leitor through readyRead. The Canal keeps references to
    // the client's cancel flag and timings, so the client must outlive it.
    Canal(const bool &cancelado, const TemposTransmissao &t) : m_cancelado(cancelado), m_t(t)
    {
        QObject::connect(&m_sock, &QTcpSocket::readyRead, &m_sock, [this] { m_leitor.acrescenta(m_sock.readAll()); });
    }
    // abort drops any bytes not yet sent and closes the socket at once.
    ~Canal() { m_sock.abort(); }

    void conecta(const QString &host, int porta, const QString &prefixo)
    {
        TraceLine(QStringLiteral("ED; socClienteOpen;I"));
        m_sock.connectToHost(host, quint16(porta));
        espera([this] { return m_sock.state() == QAbstractSocket::ConnectedState; }, m_t.conexao);
        // With no socket error reported, the wait ended by its time limit, so the message says the
        // connection timed out; otherwise it shows the socket's own error text.
        if (m_sock.state() != QAbstractSocket::ConnectedState) {
            const QString motivo = m_cancelado ? QStringLiteral("Operação cancelada.")
                                   : m_sock.error() == QAbstractSocket::UnknownSocketError
                                       ? QStringLiteral("Tempo de conexão esgotado.")
                                       : m_sock.errorString();
            m_sock.abort();
            throw ErroTransmissao(prefixo + motivo);
        }
        TraceLine(QStringLiteral("ED; socClienteOpen;F"));
    }

    // False when nothing could be written in time.
    bool escreve(const QByteArray &b)
    {
        if (m_sock.state() != QAbstractSocket::ConnectedState)
            return false;
        if (m_sock.write(b) != b.size())
            return false;
        // The write counts only once the socket has handed every byte on, within the connection
        // time.
        return espera([this] { return m_sock.bytesToWrite() == 0; }, m_t.conexao);
    }

    // The next whole frame within `ms`; false on time-out or cancel. A
    // connection closed in the middle of a frame, or bytes that are not a
    // frame, raise ErroTransmissao.
    bool recebe(Mensagem &m, int ms)
    {
        // ok latches the first frame. espera calls the predicate again after its loop, and without
        // the latch that extra call would pull the next frame into m and overwrite the first. A
        // ErroTransmissao from proxima comes out of the extra call at the end of espera.
        bool ok = false;
        espera([&] {
            if (!ok)
                ok = m_leitor.proxima(m);
            return ok;
        }, ms);
        // No frame, no cancel and a dropped socket mean the server closed the connection
        // mid-dialogue.
        if (!ok && !m_cancelado && m_sock.state() != QAbstractSocket::ConnectedState)
            throw ErroTransmissao(erroComunicacao() + QStringLiteral(": a conexão foi encerrada pelo servidor."));
        return ok;
    }

    // The next whole frame within `ms`: TransmissaoInterrompida when the user
    // cancelled, ErroTransmissao(`erro`) when none came.
    void recebeOuFalha(Mensagem &m, int ms, const QString &erro)
    {
        if (recebe(m, ms))
            return;
        if (m_cancelado)
            throw TransmissaoInterrompida{};
        throw ErroTransmissao(erro);
    }

    // Waits without reading (a pause the user may end).
    void pausa(int ms)
    {
        // The predicate is never true and a disconnect does not end the wait, so only the time
        // limit or a cancel seen by the 100 ms tick ends the pause.
        espera([] { return false; }, ms, false);
    }

    void descartaPendentes() { m_leitor.limpa(); }
    void fecha() { m_sock.disconnectFromHost(); }

private:
    // The loop ends on the time limit, on the 100 ms tick once the user has cancelled or the
    // predicate holds, on socket signals when the predicate holds, and, when paraNoFechamento is
    // set, on a disconnect or an error. It returns the predicate's state after the loop.
    bool espera(const std::function<bool()> &pronto, int ms, bool paraNoFechamento = true)
    {
        if (pronto())
            return true;
        QEventLoop loop;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer tique;
        QObject::connect(&tique, &QTimer::timeout, &loop, [&] {
            if (m_cancelado || pronto())
                loop.quit();
        });
        // An exception must not pass through Qt's event loop, so it only ends the loop here and
        // comes back out of the predicate call at the end of espera.
        auto verifica = [&] {
            try {
                if (pronto())
                    loop.quit();
            } catch (...) {
                loop.quit();
            }
        };
        // The queued check runs only after the constructor's readyRead handler has appended the
        // new bytes.
        const auto c1 = QObject::connect(&m_sock, &QTcpSocket::readyRead, &loop, verifica, Qt::QueuedConnection);
        const auto c2 = QObject::connect(&m_sock, &QTcpSocket::bytesWritten, &loop, verifica);
        const auto c3 = QObject::connect(&m_sock, &QTcpSocket::connected, &loop, verifica);
        QMetaObject::Connection c4, c5;
        if (paraNoFechamento) {
            c4 = QObject::connect(&m_sock, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
            c5 = QObject::connect(&m_sock, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        }
        limite.start(ms);
        tique.start(100);
        // When the cancel came first the loop is skipped, and the result is whatever the predicate
        // gives now.
        if (!m_cancelado)
            loop.exec();
        // c4 and c5 stay empty when paraNoFechamento is false, and disconnecting an empty
        // connection does nothing.
        for (const auto &c : {c1, c2, c3, c4, c5})
            QObject::disconnect(c);
        return pronto();
    }

    QTcpSocket m_sock;
    LeitorMensagens m_leitor;
    const bool &m_cancelado;
    const TemposTransmissao &m_t;
};

ClienteTransmissao::ClienteTransmissao(const QString &host, int porta, const QString &destino, ObservadorTransmissao obs,
                                       TemposTransmissao tempos)
    : m_host(host), m_porta(porta), m_destino(destino), m_obs(std::move(obs)), m_tempos(tempos)
{
}

ClienteTransmissao::~ClienteTransmissao() = default;

// Each observer callback is optional; an unset one is skipped.
void ClienteTransmissao::linha(const QString &t) const
{
    if (m_obs.linha)
        m_obs.linha(t);
}

void ClienteTransmissao::passo(int fase) const
{
    if (m_obs.passo)
        m_obs.passo(fase);
}

// Connect failures read "Erro ao conectar com o servidor da", then the destination, then the
// separator, then the reason.
std::unique_ptr<ClienteTransmissao::Canal> ClienteTransmissao::abre(int porta, const QString &separador)
{
    auto c = std::make_unique<Canal>(m_cancelado, m_tempos);
    c->conecta(m_host, porta, QStringLiteral("Erro ao conectar com o servidor da ") + m_destino + separador);
    return c;
}

// The opening and identification frames go out in one write. The loop only repeats after "no free
// port" and the user's consent, and each repeat opens a new connection. A port answer must be
// followed by the modulus frame and then the exponent frame. Both must be 1 to 4096 digits, and
// the port must lie in 1 to 65535, before the key is stored.
void ClienteTransmissao::QueryPort(const QString &empresa, const QDate &mes)
{
    std::unique_ptr<Canal> c = abre(m_porta);
    const QByteArray pedido = MontaMensagem(msgAbertura) + MontaMensagem(msgIdentificacao, Identificacao(empresa, mes));
    for (;;) {
        TraceLine(QStringLiteral("ED; Requisição de porta;I"));
        linha(QStringLiteral("Client: Requisição de porta"));
        if (!c->escreve(pedido))
            throw ErroTransmissao(semResposta());
        passo(2);
        Mensagem m;
        c->recebeOuFalha(m, m_tempos.conexao, semResposta());
        passo(2);
        switch (m.tipo) {
        case msgPorta: {
            m_portaDados = int(LeInteiro32(m.dados));
            TraceLine(QStringLiteral("ED; NovaPorta%1;I").arg(m_portaDados));
            linha(QStringLiteral("Server: Porta disponível: %1").arg(m_portaDados));
            Mensagem mod, exp;
            if (!c->recebe(mod, m_tempos.conexao) || mod.tipo != msgModulo || !c->recebe(exp, m_tempos.conexao)
                || exp.tipo != msgExpoente) {
                linha(erroComunicacao());
                throw ErroTransmissao(erroComunicacao());
            }
            TraceLine(QStringLiteral("ED; InfoChave;I"));
            ChaveRSA k{QString::fromLatin1(mod.dados).trimmed(), QString::fromLatin1(exp.dados).trimmed(), QString()};
            static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4096}$"));
            if (!digitos.match(k.n).hasMatch() || !digitos.match(k.e).hasMatch() || m_portaDados <= 0 || m_portaDados > 65535)
                throw ErroTransmissao(erroComunicacao());
            m_chaveServidor = k;
            linha(QStringLiteral("Server: Enviou chave"));
            passo(2);
            c->fecha();
            return;
        }
        case msgMesNaoAutorizado:
            throw ErroTransmissao(QStringLiteral("O mês de referência a ser transmitido não está autorizado. Entre em contato com a ")
                                  + m_destino);
        case msgEntidadeNaoAutorizada:
            throw ErroTransmissao(
                QStringLiteral("A entidade atual não se encontra autorizada para a transmissão. Entre em contato com a ") + m_destino);
        case msgSemPortas:
            linha(QStringLiteral("Server: Não tenho portas disponíveis"));
            if (!m_obs.tentarNovamente || !m_obs.tentarNovamente())
                throw TransmissaoInterrompida{};
            c->descartaPendentes();
            c.reset();
            c = abre(m_porta);
            continue;
        default:
            linha(erroComunicacao());
            throw ErroTransmissao(erroComunicacao());
        }
    }
}

// Runs on the data port granted by QueryPort and sends the RSA-encrypted session key, the
// information record, each block as a type-9 frame, the end frame and the signature encrypted with
// the company's key. envia stops on a failed write, and also right after any write once the user
// has cancelled.
QString ClienteTransmissao::SendData(const DadosCifrados &dados, const QByteArray &chaveSessao, const ChaveRSA &chaveEmpresa,
                                     const QByteArray &informacao)
{
    TraceLine(QStringLiteral("ED; socCliente.Port%1;I").arg(m_portaDados));
    TraceLine(QStringLiteral("ED; socCliente.Open;I"));
    std::unique_ptr<Canal> c = abre(m_portaDados);
    auto envia = [&](const QByteArray &b) {
        if (!c->escreve(b))
            throw ErroTransmissao(semResposta());
        if (m_cancelado)
            throw TransmissaoInterrompida{};
    };
    TraceLine(QStringLiteral("ED; RSA;I"));
    linha(QStringLiteral("Client: Encriptando e enviando chave simétrica"));
    const QByteArray chave = CriptografaRSA(chaveSessao, true, m_chaveServidor);
    TraceLine(QStringLiteral("ED; RSA;F"));
    envia(MontaMensagem(msgChaveSessao, chave));
    TraceLine(QStringLiteral("ED; InfoData;I"));
    envia(MontaMensagem(msgInformacao, informacao));
    TraceLine(QStringLiteral("ED; DataBlock;I"));
    linha(QStringLiteral("Client: Iniciando envio de dados"));
    for (const QByteArray &b : dados.blocos) {
        const QByteArray f = MontaMensagem(msgDados, b);
        envia(f);
        linha(QStringLiteral("Client: %1 bytes enviados").arg(f.size()));
        passo(3);
    }
    TraceLine(QStringLiteral("ED; EndData;I"));
    envia(MontaMensagem(msgFimDados));
    linha(QStringLiteral("Client: Dados enviados"));
    TraceLine(QStringLiteral("ED; Assinatura;I"));
    linha(QStringLiteral("Client: Enviando assinatura"));
    envia(MontaMensagem(msgAssinatura, CriptografaRSA(dados.assinatura, false, chaveEmpresa)));
    passo(3);

    Mensagem m;
    c->recebeOuFalha(m, m_tempos.veredito, semResposta());
    switch (m.tipo) {
    case msgDadosCorretos:
        // The queue number is the first four bytes of the success frame; AguardaProtocolo later
        // polls with it.
        m_fila = LeInteiro32(m.dados);
        linha(QStringLiteral("Server: Dados corretos"));
        break;
    case msgDadosComErro:
    case msgDadosComErro2:
        linha(QStringLiteral("Server: Problemas nos dados"));
        throw ErroTransmissao(QStringLiteral("Dados recebidos com erro pelo servidor"));
    case msgErroImportacao:
        linha(QStringLiteral("Server: Erro na importação"));
        throw ErroTransmissao(QStringLiteral("Erro na importação dos dados pelo servidor"));
    default:
        // Only the server's own word of success is a success.
        linha(erroComunicacao());
        throw ErroTransmissao(erroComunicacao() + QStringLiteral(": resposta inesperada (%1).").arg(m.tipo));
    }

    linha(QStringLiteral("Client: Pedindo protocolo de transmissão"));
    const QByteArray pedido = pedidoPreenchido(msgPedeProtocolo);
    bool chegou = false;
    // The padded request is sent again each round until a frame arrives, up to rodadasRecibo
    // rounds of recibo milliseconds each, which with the defaults is 5 × 61 s.
    for (int rodada = 0; rodada < m_tempos.rodadasRecibo && !chegou; ++rodada) {
        if (!c->escreve(pedido))
            throw ErroTransmissao(semResposta());
        chegou = c->recebe(m, m_tempos.recibo);
        if (m_cancelado)
            throw TransmissaoInterrompida{};
    }
    if (!chegou)
        throw ErroTransmissao(semResposta());
    if (m.tipo != msgProtocolo)
        throw ErroTransmissao(erroComunicacao() + QLatin1Char('.'));
    const QString protocolo = QString::fromLatin1(m.dados).trimmed();
    linha(QStringLiteral("Server: Enviou protocolo"));
    // The confirmation's write result is not checked; the receipt is already in hand.
    c->escreve(pedidoPreenchido(msgConfirmaProtocolo));
    c->fecha();
    return protocolo;
}

// Keeps one connection on the main port for all polls. Each round waits pausaConsulta and then
// sends the queue number. A wait answer reports the expected seconds and polls again, and a list
// answer goes to the observer and polls again. A receipt, a processing error, any other type, a
// failed write or silence ends the polling; timeouts and failed writes return a result instead of
// raising.
ResultadoConsulta ClienteTransmissao::AguardaProtocolo(quint32 fila)
{
    ResultadoConsulta r;
    std::unique_ptr<Canal> c = abre(m_porta);
    const QByteArray pedido = MontaMensagem(msgPedeProtocolo, Inteiro32(fila));
    for (;;) {
        c->pausa(m_tempos.pausaConsulta);
        if (m_cancelado) {
            r.cancelado = true;
            break;
        }
        linha(QStringLiteral("Client: Requisição de protocolo"));
        if (!c->escreve(pedido))
            break;
        Mensagem m;
        if (!c->recebe(m, m_tempos.esperaConsulta)) {
            r.cancelado = m_cancelado;
            break;
        }
        if (m.tipo == msgProtocolo) {
            r.protocolo = QString::fromLatin1(m.dados).trimmed();
            linha(QStringLiteral("Server: Enviou protocolo"));
            break;
        }
        if (m.tipo == msgAguarde) {
            linha(QStringLiteral("Server: Ainda não tenho o protocolo"));
            if (m_obs.tempoPrevisto)
                m_obs.tempoPrevisto(int(LeInteiro32(m.dados)));
            continue;
        }
        if (m.tipo == msgErroProcessamento) {
            r.erroProcessamento = true;
            break;
        }
        if (m.tipo == msgLista) {
            if (m_obs.lista)
                m_obs.lista(LeTransmissoes(LeLista(m.dados)));
            continue;
        }
        break;
    }
    c->fecha();
    return r;
}

// The channel closes before the answer is parsed. A processing-error answer still carries a list,
// which goes to the observer before the error is raised.
QList<LinhaTransmissao> ClienteTransmissao::Lista(const QString &empresa, const QDate &mes)
{
    std::unique_ptr<Canal> c = abre(m_porta);
    if (!c->escreve(MontaMensagem(msgPedeLista, Identificacao(empresa, mes))))
        throw ErroTransmissao(semResposta());
    Mensagem m;
    c->recebeOuFalha(m, m_tempos.lista, erroComunicacao());
    c->fecha();
    if (m.tipo == msgLista)
        return LeTransmissoes(LeLista(m.dados));
    if (m.tipo == msgErroProcessamento) {
        if (m_obs.lista)
            m_obs.lista(LeTransmissoes(LeLista(m.dados)));
        throw ErroTransmissao(QStringLiteral("Ocorreu um erro no processamento dos dados pela ZORPA. Tente enviá-los novamente "
                                             "e, se o erro persistir, contacte a ZORPA."));
    }
    throw ErroTransmissao(erroComunicacao());
}

// The request holds the code cut or padded with zero bytes to six bytes, then the id in four
// bytes: "12345" gives five characters, one zero byte and the id. The empty separator makes a
// connect failure read straight into its reason.
QStringList ClienteTransmissao::Erros(const QString &empresa, int id)
{
    std::unique_ptr<Canal> c = abre(m_porta, QString());
    QByteArray codigo = empresa.left(5).toLatin1();
    codigo.append(6 - codigo.size(), '\0');
    const QString falha = QStringLiteral("Erro na comunicação com a ") + m_destino + QStringLiteral(". Tente novamente.");
    if (!c->escreve(MontaMensagem(msgPedeErros, codigo + Inteiro32(quint32(id)))))
        throw ErroTransmissao(falha);
    Mensagem m;
    if (!c->recebe(m, m_tempos.lista) || m.tipo != msgErros)
        throw ErroTransmissao(falha);
    c->fecha();
    return FormataErros(LeLista(m.dados));
}

// Sends the same opening as QueryPort with a fixed month. A port answer or either "not authorized"
// answer shows the server identified the request, so all three count as success, and the key
// frames are not read. *sucesso is cleared first, so it stays false when an exception is raised.
QString ClienteTransmissao::Testa(const QString &empresa, bool *sucesso)
{
    *sucesso = false;
    std::unique_ptr<Canal> c = abre(m_porta);
    if (!c->escreve(MontaMensagem(msgAbertura) + MontaMensagem(msgIdentificacao, Identificacao(empresa, QDate(2010, 1, 1)))))
        throw ErroTransmissao(semResposta());
    Mensagem m;
    if (!c->recebe(m, m_tempos.conexao))
        throw ErroTransmissao(semResposta());
    c->fecha();
    if (m.tipo == msgPorta || m.tipo == msgMesNaoAutorizado || m.tipo == msgEntidadeNaoAutorizada) {
        *sucesso = true;
        return QStringLiteral("Conexão estabelecida com a ") + m_destino + QStringLiteral(" com sucesso");
    }
    return QStringLiteral("Conexão estabelecida com código de erro %1").arg(m.tipo);
}

// ---------------------------------------------------------------------------

ConfiguracaoTransmissao LeConfiguracaoTransmissao(db::Connection &c)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT CNTSERVIDORZORPA, CNTPORTAZORPA, CNTFILAZORPA FROM CONSTS"));
    q.open();
    ConfiguracaoTransmissao r;
    // With no CONSTS row the defaults stay: no server, port 0 and queue -1; a NULL port reads 0
    // and a NULL queue reads -1.
    if (!q.isEmpty()) {
        r.servidor = q.field(0).asString().trimmed();
        r.porta = q.field(1).isNull() ? 0 : q.field(1).asInteger();
        r.fila = q.field(2).isNull() ? -1 : q.field(2).asInteger();
    }
    return r;
}

void GravaFila(db::Connection &c, int fila)
{
    // The UPDATE has no WHERE clause, so every CONSTS row gets the queue number.
    c.execute(QStringLiteral("UPDATE CONSTS SET CNTFILAZORPA = :Fila"), {db::Param(QStringLiteral("Fila"), db::FieldType::Integer, fila)});
}

} // namespace qor::envio
