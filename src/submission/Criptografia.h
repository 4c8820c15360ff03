#pragma once
// The cryptography of the direct transmission, as the regulator's server
// speaks it: SHA-1, RC2 (RFC 2268) in 8-bit cipher feedback, and the RSA
// block transform over arbitrary-precision integers. The ciphers and key
// sizes are the peer's, not a choice: nothing else here should use them.

#include <QByteArray>
#include <QString>
#include <memory>

namespace qor::envio {

QByteArray Sha1(const QByteArray &dados);

// RC2 with the given key and effective key bits, in 8-bit cipher feedback
// over one continuous stream. The initial vector is the encryption of eight
// zero bytes under the key. The key schedule is wiped on destruction.
class Rc2Cfb8 {
public:
    Rc2Cfb8(const QByteArray &chave, int bitsEfetivos);
    ~Rc2Cfb8();
    Rc2Cfb8(const Rc2Cfb8 &) = delete;
    Rc2Cfb8 &operator=(const Rc2Cfb8 &) = delete;

    QByteArray cifra(const QByteArray &claro);
    QByteArray decifra(const QByteArray &cifrado);

    // One block in electronic code book mode (for the initial vector and
    // the standard's test vectors).
    static QByteArray blocoEcb(const QByteArray &chave, int bitsEfetivos, const QByteArray &bloco);

private:
    struct Estado;
    std::unique_ptr<Estado> d;
};

// An RSA key set, the numbers in decimal. `d` is empty for a public key.
struct ChaveRSA {
    QString n;
    QString e;
    QString d;
};

// The key set built from two decimal seeds: p and q the smallest probable
// primes (4 rounds) from each odd start, e from 65537 up until coprime with
// (p - 1)(q - 1), d its inverse.
ChaveRSA GeraChaveRSA(const QString &semente1, const QString &semente2);

// The RSA block transform: "111" and the message bits cut into blocks of
// (bits of n) - 1, each raised to e (publica) or d modulo n and written in
// bits of n; leading zeros removed, then padded to whole bytes.
QByteArray CriptografaRSA(const QByteArray &dados, bool publica, const ChaveRSA &chave);
// Its inverse with the other exponent of the pair. Raises qor::Exception
// when the block does not decode.
QByteArray DecriptografaRSA(const QByteArray &dados, bool publica, const ChaveRSA &chave);

// How the company's key set is derived from its code. The regulator fixes
// the transformation; the program holds it in one place so it can be
// replaced without touching the protocol.
class DerivacaoChave {
public:
    virtual ~DerivacaoChave() = default;
    // The two decimal seeds (at most 64 digits each) for the company code.
    virtual std::pair<QString, QString> sementes(const QString &empresa) const = 0;
};

// The derivation in use: the company code and a one-character constant
// (setting "ConstanteChave", default "Z") through SHA-1 into two seeds.
class DerivacaoChavePadrao : public DerivacaoChave {
public:
    explicit DerivacaoChavePadrao(QChar constante = QChar());
    std::pair<QString, QString> sementes(const QString &empresa) const override;

private:
    QChar m_constante;
};

// The derivation the program uses (replaceable, e.g. by tests); never null.
const DerivacaoChave &Derivacao();
void DefineDerivacao(std::shared_ptr<const DerivacaoChave> d);   // null: back to the default

ChaveRSA GerachaveOperadora(const QString &empresa);

// A fresh 64-byte session key from the system's secure random source.
QByteArray ChaveSessao();

} // namespace qor::envio
