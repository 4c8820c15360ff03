#pragma once
// A company's profile in a month: its market, its operation flags and the
// kinds of company the services tell apart. One reader for everyone who needs
// them (the selection, the validation services, the month jobs), so the
// registration row is interpreted in one place.
//
// Reading raises the data-access layer's errors; it writes nothing and
// notifies nobody.

#include <QDate>
#include <QFlags>
#include <QString>
#include <QStringList>

namespace qor {

namespace db {
class Connection;
}

// The market of a company, chosen by the first character of its code
// (MERCADOS.MERPREFIXO). The values are the codes stored in MERCADOS.
enum class Mercado : int {
    SemEmpresa = -1,        // empty company code
    Desconhecido = 0,       // a prefix no market has
    Previdencia = 1,
    Seguros = 2,
    ResseguradorLocal = 3,
    ResseguradorAdmitido = 4,
    Autorregulador = 5,
    Capitalizacao = 6,
    Mercado7 = 7,           // known by no prefix
    CorretoraResseguro = 8,
};

// The stored code of the market and back; a code outside the list keeps its
// number (it still compares as that number).
constexpr int codigoMercado(Mercado m) { return static_cast<int>(m); }
constexpr Mercado mercadoDoCodigo(int codigo) { return static_cast<Mercado>(codigo); }

// Operation flags of a company (the bits every service tests).
enum OperacaoEmpresa : quint16 {
    opSeguros = 0x0001,
    opPrevidencia = 0x0002,        // open or blocked pension, or a pension-market company
    opVidaIndividual = 0x0008,
    opDPVAT = 0x0100,
    opSociedadeProposito = 0x0200,
    opCooperativaSingular = 0x0400,
    opCooperativaCentral = 0x0800,
    opConfederacao = 0x1000,
};
Q_DECLARE_FLAGS(Operacoes, OperacaoEmpresa)
Q_DECLARE_OPERATORS_FOR_FLAGS(Operacoes)

// The twelve operation columns of the company's registration row, as stored.
struct FlagsEmpresa {
    bool seguros = false;            // pdeOperSeguros
    bool previdencia = false;        // pdeOperPrevidencia
    bool previdenciaBloq = false;    // pdeOperPrevidenciaBloq
    bool semFinsLucrativos = false;  // entFinsLucrativos other than "S"
    bool vida = false;               // pdeOperVida
    bool pgbl = false;               // PDEOPERPGBL
    bool vgbl = false;               // PDEOPERVGBL
    bool dpvat = false;              // PDEOPERDPVAT
    bool sspe = false;               // ENTOPERASSPE
    bool coopSingular = false;       // ENTOPERACOOPSING
    bool coopCentral = false;        // ENTOPERACOOPCENT
    bool confederacao = false;       // ENTOPERACONFCENT
};

// The operation flags of the registration columns: pension with open or
// blocked pension and always in the pension market.
Operacoes OperacoesDasFlags(Mercado mercado, const FlagsEmpresa &f);

// The special companies (reference data shipped with the program), five
// characters each.
const QStringList &EmpresasEspeciais();
// True when the first five characters of the code name a special company.
bool EhEmpresaEspecial(const QString &codigo);

struct PerfilEmpresa {
    QString empresa;                 // five characters
    QDate mes;                       // first day of the month
    bool cadastrada = false;         // the company has a registration row in the month
    QString nome;                    // entNome
    FlagsEmpresa flags;              // all false without a row, except non-profit
    Mercado mercado = Mercado::SemEmpresa;
    Operacoes operacoes;
    bool previdenciaBloqueada = false;
    bool empresaEspecial = false;
    bool semFinsLucrativos = true;   // no row or a value other than "S"
};

// The profile of the company (code cut to five characters) in the month of
// the date. A month without a registration row gives no flags and counts as
// non-profit; the market comes from the code alone.
PerfilEmpresa LePerfilEmpresa(db::Connection &conexao, const QString &empresa, const QDate &mes);

// The market of the code's first character; SemEmpresa for an empty code.
Mercado LeMercado(db::Connection &conexao, const QString &empresa);

} // namespace qor
