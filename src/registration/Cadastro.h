#pragma once
// What every registration routine needs to know about the selection, passed
// in by the caller: the company, the month, its market and operation bits
// and the quadros in force. Nothing in this area reads a process-wide
// selection; the windows build this value from theirs.

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::cadastro {

struct SelecaoCadastro {
    QString empresa;            // five-character company code
    QDate mes;                  // first day of the reference month
    int mercado = 0;            // market of the company
    quint16 operacoes = 0;      // OperacaoEmpresa bits
    QStringList quadrosVigentes;
    bool previdenciaBloqueada = false; // blocked-pension flag read at the selection

    // First character of the company code (the market prefix), '\0' when empty.
    QChar prefixo() const { return empresa.isEmpty() ? QChar() : empresa.at(0); }
    bool quadroVigente(int quaId) const { return quadrosVigentes.contains(QString::number(quaId)); }
};

// The twelve operation flags of the registration row, in the order the main
// menu takes them.
struct FlagsCadastro {
    bool seguros = false;            // pdeOperSeguros
    bool previdencia = false;        // pdeOperPrevidencia
    bool previdenciaBloq = false;    // pdeOperPrevidenciaBloq
    bool comFinsLucrativos = false;  // entFinsLucrativos other than "S"
    bool vida = false;               // pdeOperVida
    bool pgbl = false;               // pdeOperPGBL
    bool vgbl = false;               // pdeOperVGBL
    bool dpvat = false;              // PDEOPERDPVAT
    bool sspe = false;               // ENTOPERASSPE
    bool coopSingular = false;       // ENTOPERACOOPSING
    bool coopCentral = false;        // ENTOPERACOOPCENT
    bool confederacao = false;       // ENTOPERACONFCENT
};

} // namespace qor::cadastro

#include "platform/DbTypes.h"

#include <functional>

namespace qor::db {
class Connection;
class Transaction;
}

namespace qor::cadastro {

// The company and month that key every register row of a month.
db::ParamList chaveEmpresaMes(const QString &empresa, const QDate &mes);

// A transaction of its own, or none when the caller's is already open (the
// writes then stand or fall with the caller's).
class TransacaoPropria {
public:
    explicit TransacaoPropria(db::Connection &c);
    ~TransacaoPropria();
    void commit();
    TransacaoPropria(const TransacaoPropria &) = delete;
    TransacaoPropria &operator=(const TransacaoPropria &) = delete;

private:
    db::Transaction *m_t = nullptr;
};

// Runs `fn` as one transaction (inside the caller's when one is open). A
// database error undoes every statement and reaches the caller as EQorError
// saying that nothing was written, with the database's own text; a refusal
// (EQorError) passes as it is.
void EmTransacao(db::Connection &c, const std::function<void()> &fn);
inline constexpr const char *kMsgNadaGravado =
    "Ocorreu um erro ao tentar manipular as informações na base.\nAs informações não foram gravadas.\n";

} // namespace qor::cadastro

namespace qor::cadastro {

// Who rebuilds the main menu when the operation flags of the row change (the
// shell registers it at start-up; nobody in tests unless a test does).
using ReconstroiMenu = std::function<void(const FlagsCadastro &flags)>;
void DefineReconstroiMenu(ReconstroiMenu fn);
void ReconstroiMenuPrincipal(const FlagsCadastro &flags);

} // namespace qor::cadastro
