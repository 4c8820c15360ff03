#pragma once
// The direct transmission to the regulator's server over TCP: framed
// messages (marker 0xAA, type, 32-bit little-endian length, payload), the
// port request with the server's RSA key, the load file in RC2 blocks under a
// fresh session key, the signature, the verdict and the receipts; also the
// list of past transmissions, the errors of one of them and the connection
// test.
//
// Frames are read by their length across as many reads as they take, with a
// bound on the length. Every wait runs a local event loop, so the window
// repaints and its cancel button works; nothing here touches widgets.
// Failures raise ErroTransmissao with the Portuguese text to show; a stop the
// user chose raises TransmissaoInterrompida.

#include "framework/Global.h"
#include "submission/Criptografia.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class QTcpSocket;

namespace qor::db {
class Connection;
}

namespace qor::envio {

enum TipoMensagem : quint8 {
    msgAbertura = 1,
    msgIdentificacao = 2,
    msgPorta = 3,
    msgModulo = 4,
    msgExpoente = 5,
    msgChaveSessao = 6,
    msgInformacao = 7,
    msgAssinatura = 8,
    msgDados = 9,
    msgFimDados = 10,
    msgDadosCorretos = 12,
    msgPedeProtocolo = 13,
    msgProtocolo = 14,
    msgAguarde = 15,
    msgPedeLista = 16,
    msgLista = 17,
    msgPedeErros = 18,
    msgErros = 19,
    msgConfirmaProtocolo = 20,
    msgMesNaoAutorizado = 93,
    msgEntidadeNaoAutorizada = 94,
    msgErroProcessamento = 95,
    msgDadosComErro = 96,
    msgDadosComErro2 = 97,
    msgErroImportacao = 98,
    msgSemPortas = 99,
};

inline constexpr quint8 kMarcador = 0xAA;
inline constexpr int kTamanhoBloco = 2048;
inline constexpr int kTamanhoPedido = 10240;
// No answer of the server comes near this; a longer length is garbage.
inline constexpr quint32 kLimiteMensagem = 16 * 1024 * 1024;

class ErroTransmissao : public Exception {
public:
    using Exception::Exception;
};
struct TransmissaoInterrompida {};

struct Mensagem {
    int tipo = -1;
    QByteArray dados;
};

QByteArray MontaMensagem(quint8 tipo, const QByteArray &dados = {});
QByteArray Inteiro32(quint32 v);
quint32 LeInteiro32(const QByteArray &b, qsizetype pos = 0);

// Whole frames out of the bytes received so far.
class LeitorMensagens {
public:
    explicit LeitorMensagens(quint32 limite = kLimiteMensagem) : m_limite(limite) {}
    void acrescenta(const QByteArray &bytes) { m_buf += bytes; }
    // The next whole frame; false while more bytes are needed. Raises
    // ErroTransmissao on a missing marker or a length over the bound.
    bool proxima(Mensagem &m);
    bool vazio() const { return m_buf.isEmpty(); }
    qsizetype pendentes() const { return m_buf.size(); }
    void descarta(qsizetype n) { m_buf.remove(0, qMin(n, m_buf.size())); }
    void limpa() { m_buf.clear(); }

private:
    QByteArray m_buf;
    quint32 m_limite;
};

// Who sends which month: the five characters of the code and the month as
// an 8-byte little-endian double of days since 30/12/1899.
QByteArray Identificacao(const QString &empresa, const QDate &mes);
// The reverse, for the server side of the tests.
bool LeIdentificacao(const QByteArray &b, QString *empresa, QDate *mes);

struct IdentificacaoMaquina {
    QString computador;
    QString usuario;
    QString ip;   // dotted form, empty when the host name does not resolve
};
IdentificacaoMaquina LeIdentificacaoMaquina();

// The transmission information record (type 7).
QByteArray InformacaoTransmissao(const IdentificacaoMaquina &m, const QString &tipoArquivo,
                                 const QString &modulosSelecionados, quint32 tamanho);

// A list payload (types 17 and 19): a 32-bit length and that many bytes of
// lines.
QByteArray MontaLista(const QStringList &linhas);
QStringList LeLista(const QByteArray &dados);

struct LinhaTransmissao {
    QString dataHora;
    QString protocoloTransmissao;
    QString protocoloProcessamento;
    QString erros;
    int id = 0;
    int estado = 0;
    QString estadoTexto() const;
};
// The grid rows of a transmission list; the processing receipt of four
// characters or fewer reads "<aguardando>" on the last row and "<não
// gerado>" on the others.
QList<LinhaTransmissao> LeTransmissoes(const QStringList &linhas);
// The error lines of one transmission as the error box shows them.
QStringList FormataErros(const QStringList &linhas);

// Phase 1: the load file in RC2 blocks of 2048 plain bytes, the signature
// string (the first plain byte of each non-empty piece) and the size.
struct DadosCifrados {
    QList<QByteArray> blocos;
    QByteArray assinatura;
    quint32 tamanho = 0;
};
DadosCifrados PreparaDados(QIODevice &arquivo, const QByteArray &chaveSessao,
                           const std::function<void(int)> &porBloco = {});

struct TemposTransmissao {
    int conexao = 60000;        // connect, and each write
    int veredito = 61000;       // the verdict after the signature
    int recibo = 61000;         // each round of the transmission receipt
    int rodadasRecibo = 5;
    int pausaConsulta = 10100;  // between receipt polls
    int esperaConsulta = 60100; // for each poll's answer
    int lista = 60100;
};

// What the window shows while the dialogue runs.
struct ObservadorTransmissao {
    std::function<void(const QString &)> linha;     // the dialogue memo
    std::function<void(int fase)> passo;            // one step of the phase's bar
    std::function<bool()> tentarNovamente;          // no free port: ask again?
    std::function<void(int segundos)> tempoPrevisto;
    std::function<void(const QList<LinhaTransmissao> &)> lista;
};

struct ResultadoConsulta {
    QString protocolo;          // processing receipt, empty when none came
    bool erroProcessamento = false;
    bool cancelado = false;
};

class ClienteTransmissao {
public:
    ClienteTransmissao(const QString &host, int porta, const QString &destino,
                       ObservadorTransmissao obs = {}, TemposTransmissao tempos = {});
    ~ClienteTransmissao();

    // Ends the current wait; the operation then stops as the user asked.
    void cancela() { m_cancelado = true; }
    bool cancelado() const { return m_cancelado; }
    void limpaCancelamento() { m_cancelado = false; }

    // Phase 2: the data port and the server's public key.
    void QueryPort(const QString &empresa, const QDate &mes);
    int portaConcedida() const { return m_portaDados; }
    const ChaveRSA &chaveServidor() const { return m_chaveServidor; }

    // Phases 3 and 4: session key, information, blocks, end, signature,
    // verdict and transmission receipt. Returns the transmission receipt;
    // the queue number is kept.
    QString SendData(const DadosCifrados &dados, const QByteArray &chaveSessao, const ChaveRSA &chaveEmpresa,
                     const QByteArray &informacao);
    quint32 fila() const { return m_fila; }

    // Polls the processing receipt of a queue number.
    ResultadoConsulta AguardaProtocolo(quint32 fila);
    // The list of past transmissions of the company's month.
    QList<LinhaTransmissao> Lista(const QString &empresa, const QDate &mes);
    // The error lines of one transmission.
    QStringList Erros(const QString &empresa, int id);
    // The connection test: the server answers a port request. Returns the
    // text to show; raises ErroTransmissao when it cannot connect.
    QString Testa(const QString &empresa, bool *sucesso);

private:
    class Canal;
    std::unique_ptr<Canal> abre(int porta, const QString &separador = QStringLiteral(". "));
    void linha(const QString &t) const;
    void passo(int fase) const;

    QString m_host;
    int m_porta;
    QString m_destino;
    ObservadorTransmissao m_obs;
    TemposTransmissao m_tempos;
    bool m_cancelado = false;
    int m_portaDados = 0;
    ChaveRSA m_chaveServidor;
    quint32 m_fila = 0;
};

// The server of the direct transmission kept in CONSTS.
struct ConfiguracaoTransmissao {
    QString servidor;
    int porta = 0;
    int fila = -1;
};
ConfiguracaoTransmissao LeConfiguracaoTransmissao(db::Connection &c);
void GravaFila(db::Connection &c, int fila);

} // namespace qor::envio
