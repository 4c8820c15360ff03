/*
 * Provides SHA-1, an RC2 stream cipher in 8-bit CFB mode, a one-block RC2 helper, and an RSA
 * transform over GMP that works on bit strings cut into fixed-width blocks. A company's RSA key is
 * derived deterministically: sementes turns the company code into two decimal seeds, GeraChaveRSA
 * advances each seed to a probable prime, and GerachaveOperadora joins the two through the
 * process-wide derivation that DefineDerivacao can replace. ChaveSessao draws session key bytes
 * from the system generator.
 */
#include "submission/Criptografia.h"

#include "framework/Global.h"

#include <QRandomGenerator>
#include <QSettings>

#include <gmp.h>
#include <nettle/arctwo.h>
#include <nettle/sha1.h>

#include <cstring>
#include <string>

namespace qor::envio {

QByteArray Sha1(const QByteArray &dados)
{
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, size_t(dados.size()), reinterpret_cast<const uint8_t *>(dados.constData()));
    QByteArray r(SHA1_DIGEST_SIZE, Qt::Uninitialized);
    sha1_digest(&ctx, SHA1_DIGEST_SIZE, reinterpret_cast<uint8_t *>(r.data()));
    return r;
}

// ---------------------------------------------------------------------------
// RC2

struct Rc2Cfb8::Estado {
    // The CFB-8 shift register is the block whose encryption supplies each keystream byte.
    arctwo_ctx ctx;
    uint8_t registro[ARCTWO_BLOCK_SIZE];
};

namespace {

void preparaChave(arctwo_ctx *ctx, const QByteArray &chave, int bitsEfetivos)
{
    // Accepts keys of 1 to ARCTWO_MAX_KEY_SIZE bytes; bitsEfetivos is passed on as RC2's effective
    // key length in bits.
    if (chave.isEmpty() || chave.size() > ARCTWO_MAX_KEY_SIZE)
        throw Exception(QStringLiteral("Chave RC2 de tamanho inválido."));
    arctwo_set_key_ekb(ctx, size_t(chave.size()), reinterpret_cast<const uint8_t *>(chave.constData()), unsigned(bitsEfetivos));
}

} // namespace

Rc2Cfb8::Rc2Cfb8(const QByteArray &chave, int bitsEfetivos) : d(std::make_unique<Estado>())
{
    preparaChave(&d->ctx, chave, bitsEfetivos);
    const uint8_t zeros[ARCTWO_BLOCK_SIZE] = {};
    // The register starts as the encryption of a zero block, so two objects with the same key and
    // bits produce the same stream.
    arctwo_encrypt(&d->ctx, ARCTWO_BLOCK_SIZE, d->registro, zeros);
}

Rc2Cfb8::~Rc2Cfb8()
{
    // The key schedule must not outlive the transmission in memory.
    volatile unsigned char *p = reinterpret_cast<volatile unsigned char *>(d.get());
    // Writing through a volatile pointer keeps these stores to memory that is about to be freed;
    // unique_ptr frees it afterwards.
    for (size_t i = 0; i < sizeof(Estado); ++i)
        p[i] = 0;
}

QByteArray Rc2Cfb8::cifra(const QByteArray &claro)
{
    QByteArray r(claro.size(), Qt::Uninitialized);
    uint8_t saida[ARCTWO_BLOCK_SIZE];
    for (qsizetype i = 0; i < claro.size(); ++i) {
        // For each byte: encrypt the register, XOR its first output byte with the plaintext, shift
        // the register left one byte and append the ciphertext byte. The register persists across
        // calls, so splitting a message over several cifra calls gives the same bytes as one call.
        arctwo_encrypt(&d->ctx, ARCTWO_BLOCK_SIZE, saida, d->registro);
        const uint8_t c = saida[0] ^ uint8_t(claro[i]);
        std::memmove(d->registro, d->registro + 1, ARCTWO_BLOCK_SIZE - 1);
        d->registro[ARCTWO_BLOCK_SIZE - 1] = c;
        r[i] = char(c);
    }
    return r;
}

QByteArray Rc2Cfb8::decifra(const QByteArray &cifrado)
{
    QByteArray r(cifrado.size(), Qt::Uninitialized);
    uint8_t saida[ARCTWO_BLOCK_SIZE];
    for (qsizetype i = 0; i < cifrado.size(); ++i) {
        // Decryption also calls encrypt: the ciphertext byte is fed back, so the register evolves
        // exactly as in cifra, and a fresh object with the same key reverses it.
        arctwo_encrypt(&d->ctx, ARCTWO_BLOCK_SIZE, saida, d->registro);
        const uint8_t c = uint8_t(cifrado[i]);
        std::memmove(d->registro, d->registro + 1, ARCTWO_BLOCK_SIZE - 1);
        d->registro[ARCTWO_BLOCK_SIZE - 1] = c;
        r[i] = char(saida[0] ^ c);
    }
    return r;
}

QByteArray Rc2Cfb8::blocoEcb(const QByteArray &chave, int bitsEfetivos, const QByteArray &bloco)
{
    // ARCTWO_BLOCK_SIZE is 8 bytes, one RC2 block.
    if (bloco.size() != ARCTWO_BLOCK_SIZE)
        throw Exception(QStringLiteral("Bloco RC2 de tamanho inválido."));
    arctwo_ctx ctx;
    preparaChave(&ctx, chave, bitsEfetivos);
    QByteArray r(ARCTWO_BLOCK_SIZE, Qt::Uninitialized);
    arctwo_encrypt(&ctx, ARCTWO_BLOCK_SIZE, reinterpret_cast<uint8_t *>(r.data()), reinterpret_cast<const uint8_t *>(bloco.constData()));
    std::memset(&ctx, 0, sizeof ctx);
    return r;
}

// ---------------------------------------------------------------------------
// RSA

namespace {

struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    explicit Mpz(const QString &decimal)
    {
        mpz_init(v);
        const QByteArray s = decimal.trimmed().toLatin1();
        if (s.isEmpty() || mpz_set_str(v, s.constData(), 10) != 0) {
            // The value is cleared before throwing because a constructor that throws never runs
            // the destructor.
            mpz_clear(v);
            throw Exception(QStringLiteral("Número inválido na chave RSA."));
        }
    }
    ~Mpz() { mpz_clear(v); }
    // Not copyable, because a copy would share the limbs and clear them twice.
    Mpz(const Mpz &) = delete;
    Mpz &operator=(const Mpz &) = delete;
    QString decimal() const
    {
        // mpz_sizeinbase may exceed the true digit count by one; the +2 covers a sign and the
        // terminator, and c_str stops at the first NUL.
        std::string s(mpz_sizeinbase(v, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v);
        return QString::fromLatin1(s.c_str());
    }
};

std::string bitsDe(const QByteArray &dados)
{
    // Most significant bit first: 0x05 gives "00000101".
    std::string b;
    b.reserve(size_t(dados.size()) * 8);
    for (char c : dados)
        for (int i = 7; i >= 0; --i)
            b.push_back((uchar(c) >> i) & 1 ? '1' : '0');
    return b;
}

void removeZerosEsquerda(std::string &b)
{
    const size_t p = b.find('1');
    // Keeps one "0" when every bit is zero and leaves an empty string empty: "0010" gives "10" and
    // "000" gives "0".
    b.erase(0, p == std::string::npos ? (b.empty() ? 0 : b.size() - 1) : p);
}

void completaMultiplo(std::string &b, size_t m)
{
    // Pads with zeros on the left: 10 bits with m = 8 become 16.
    if (b.size() % m)
        b.insert(0, m - b.size() % m, '0');
}

QByteArray bytesDe(std::string b)
{
    completaMultiplo(b, 8);
    // Packs eight characters into each byte, most significant first, after padding on the left:
    // "101" gives the byte 0x05.
    QByteArray r(qsizetype(b.size() / 8), '\0');
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == '1')
            r[qsizetype(i / 8)] = char(uchar(r[qsizetype(i / 8)]) | (0x80 >> (i % 8)));
    return r;
}

// Each block of `entrada` bits as a number, raised to `exp` modulo n and
// written in `saida` bits.
std::string transforma(const std::string &bits, size_t entrada, size_t saida, const mpz_t exp, const mpz_t n)
{
    std::string out;
    Mpz v, c;
    for (size_t i = 0; i < bits.size(); i += entrada) {
        const std::string bloco = bits.substr(i, entrada);
        mpz_set_str(v.v, bloco.c_str(), 2);
        if (mpz_sgn(v.v) == 0)
            mpz_set_ui(c.v, 0);
        else
            mpz_powm(c.v, v.v, exp, n);
        std::string cb(mpz_sizeinbase(c.v, 2) + 2, '\0');
        mpz_get_str(cb.data(), 2, c.v);
        cb.resize(std::strlen(cb.c_str()));
        // Each result is padded on the left to exactly saida bits so the blocks can be cut apart
        // again; a wider result means the block was not below n.
        if (cb.size() > saida)
            throw Exception(QStringLiteral("Bloco RSA maior que o módulo."));
        out.append(saida - cb.size(), '0');
        out += cb;
    }
    return out;
}

} // namespace

ChaveRSA GeraChaveRSA(const QString &semente1, const QString &semente2)
{
    Mpz p(semente1), q(semente2);
    for (mpz_t *x : {&p.v, &q.v}) {
        if (mpz_even_p(*x))
            mpz_add_ui(*x, *x, 1);
        // The seed is made odd and then stepped by 2 until mpz_probab_prime_p, with 4 rounds,
        // reports a probable prime.
        while (mpz_probab_prime_p(*x, 4) == 0)
            mpz_add_ui(*x, *x, 2);
    }
    Mpz n, phi, p1, q1, e, g, d;
    mpz_mul(n.v, p.v, q.v);
    mpz_sub_ui(p1.v, p.v, 1);
    mpz_sub_ui(q1.v, q.v, 1);
    mpz_mul(phi.v, p1.v, q1.v);
    mpz_set_ui(e.v, 65537);
    // e starts at 65537 and moves through odd numbers until it is coprime with phi, which
    // mpz_invert below requires.
    for (;;) {
        mpz_gcd(g.v, phi.v, e.v);
        if (mpz_cmp_ui(g.v, 1) == 0)
            break;
        mpz_add_ui(e.v, e.v, 2);
    }
    if (mpz_invert(d.v, e.v, phi.v) == 0)
        throw Exception(QStringLiteral("Não foi possível gerar a chave RSA."));
    return {n.decimal(), e.decimal(), d.decimal()};
}

QByteArray CriptografaRSA(const QByteArray &dados, bool publica, const ChaveRSA &chave)
{
    Mpz n(chave.n), exp(publica ? chave.e : chave.d);
    const size_t k = mpz_sizeinbase(n.v, 2);
    if (k < 3)
        throw Exception(QStringLiteral("Módulo RSA inválido."));
    // The "111" marker keeps leading zero bits of the data: after decryption, stripping the left
    // padding stops at it. With k = 10, one byte 0x05 gives 11 bits, padded to 18, which make two
    // 9-bit blocks, each written as 10 bits.
    std::string m = "111" + bitsDe(dados);
    completaMultiplo(m, k - 1);
    std::string out = transforma(m, k - 1, k, exp.v, n.v);
    // Leading zeros are dropped before packing; decryption restores the first block's width by
    // padding back to a multiple of k.
    removeZerosEsquerda(out);
    return bytesDe(out);
}

QByteArray DecriptografaRSA(const QByteArray &dados, bool publica, const ChaveRSA &chave)
{
    Mpz n(chave.n), exp(publica ? chave.e : chave.d);
    const size_t k = mpz_sizeinbase(n.v, 2);
    if (k < 3)
        throw Exception(QStringLiteral("Módulo RSA inválido."));
    std::string c = bitsDe(dados);
    removeZerosEsquerda(c);
    completaMultiplo(c, k);
    std::string m = transforma(c, k, k - 1, exp.v, n.v);
    removeZerosEsquerda(m);
    // The marker and a whole number of bytes after it must remain; anything else means a different
    // key or altered data.
    if (m.size() < 3 || m.compare(0, 3, "111") != 0 || (m.size() - 3) % 8)
        throw Exception(QStringLiteral("Bloco RSA inválido."));
    return bytesDe(m.substr(3));
}

// ---------------------------------------------------------------------------
// Company key

DerivacaoChavePadrao::DerivacaoChavePadrao(QChar constante) : m_constante(constante)
{
    // A null constant reads the setting "ConstanteChave", defaulting to 'Z'; an empty stored value
    // also gives 'Z', and otherwise its first character is used.
    if (m_constante.isNull()) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"), QStringLiteral("QORZORPA"));
        const QString v = s.value(QStringLiteral("ConstanteChave"), QStringLiteral("Z")).toString();
        m_constante = v.isEmpty() ? QLatin1Char('Z') : v.at(0);
    }
}

std::pair<QString, QString> DerivacaoChavePadrao::sementes(const QString &empresa) const
{
    // Each seed: the decimal digits of two chained digests, cut at 64.
    auto semente = [](const QByteArray &base) {
        const QByteArray h1 = Sha1(base);
        const QByteArray h2 = Sha1(h1 + base);
        QString s;
        // Two 20-byte digests give 40 bytes, each written as three digits (7 gives "007"), for 120
        // digits cut to the first 64.
        for (char c : h1 + h2)
            s += QString::number(uchar(c)).rightJustified(3, QLatin1Char('0'));
        s = s.left(64);
        // A leading zero would shorten the number and so the key.
        if (s.startsWith(QLatin1Char('0')))
            s[0] = QLatin1Char('9');
        return s;
    };
    const QByteArray codigo = empresa.toLatin1();
    const QByteArray c = QString(m_constante).toUtf8();
    // Constant and code are joined in both orders so the two seeds differ; the same company code
    // always yields the same key.
    return {semente(c + codigo), semente(codigo + c)};
}

namespace {
std::shared_ptr<const DerivacaoChave> &derivacaoAtual()
{
    // One derivation for the whole process, created on first use by Derivacao.
    static std::shared_ptr<const DerivacaoChave> d;
    return d;
}
} // namespace

const DerivacaoChave &Derivacao()
{
    // The returned reference belongs to the object held here, which DefineDerivacao replaces;
    // passing nullptr there brings back the default on the next call.
    if (!derivacaoAtual())
        derivacaoAtual() = std::make_shared<DerivacaoChavePadrao>();
    return *derivacaoAtual();
}

void DefineDerivacao(std::shared_ptr<const DerivacaoChave> d) { derivacaoAtual() = std::move(d); }

ChaveRSA GerachaveOperadora(const QString &empresa)
{
    const auto s = Derivacao().sementes(empresa);
    return GeraChaveRSA(s.first, s.second);
}

QByteArray ChaveSessao()
{
    QByteArray k(64, Qt::Uninitialized);
    // 64 bytes are exactly 16 quint32 words, so generate fills the array with nothing left over.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(k.data()),
                                         reinterpret_cast<quint32 *>(k.data() + k.size()));
    return k;
}

} // namespace qor::envio
