#pragma once
// The fund asset registers: the positions held by the investment funds behind
// the plans of one plan type (PGBL, PAGP, PRGP, VGBL, VAGP, VRGP, VRSA, PRSA,
// PRI on the pension side, PRI on the life side), behind every plan, or by the
// company's FIE funds themselves, on three pages (shares, bonds, other
// applications). Each register is a descriptor over the asset table (the FIE
// funds' own table for the last): its register code tells its rows from every
// other register's, and the chosen fund (and fund of quotas) narrows the pages
// and goes into each new row.

#include "quadros/assets/Registros.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::db {
class Connection;
}

namespace qor::fundos {

enum class MembroAtivos { PGBL, PAGP, PRGP, VGBL, VAGP, VRGP, VRSA, PRSA, PRIPrev, PRIVida, Todos, FIE };

struct DescricaoAtivos {
    QString classe;      // window class
    QString caption;
    int tpCodigo = 0;    // plan type; 0: the funds of every plan type
    QString operacao;    // bmvOperacaoVinculada
    QString prefixo;     // of the dialog classes ("VRSA", ...; empty for all plans)
    QString sufixoQuadro; // "" or "A" in the quadro names
    int quadroAcoes = 0, quadroTitulos = 0, quadroOutras = 0;
    QString validaQuadros;
    int quadroBase = 0;
    QDate inicio;          // first month of the plan-type registers (menu gate)
    QString tabela = QStringLiteral("BensVinculados");
    // VGBL lists only the other applications of new plans, not those
    // without a situation.
    bool outrasSoNovos = false;
};

DescricaoAtivos Descricao(MembroAtivos m);

// The plan-type registers open from this month on.
QDate InicioAtivosFundos();
// From this month on a fund's positions are kept per fund of quotas, and the
// funds come from the company's special funds.
QDate InicioFundosCotas();

// From this month on the FIE register lists only the funds the company
// operates with in the month, whatever their period in force.
QDate InicioOperacaoFundos();

// The register with its pages narrowed to the fund and fund of quotas
// (empty: every fund; every fund of quotas), for the month (its dialogs'
// kind lists change with it). `fiqeCarregada`: the fund's list of funds of
// quotas has entries (the FIE register then lists, with none chosen, the rows
// entered without one).
ativos::MembroRegistro RegistroAtivosFundos(MembroAtivos m, const QString &funCGC = QString(), const QString &cnpjfiqe = QString(),
                                            const QDate &mes = QDate(), bool fiqeCarregada = false);

// Other-application kinds not offered by the fund dialogs in the month.
QStringList TiposOutrasFora(MembroAtivos m, const QDate &mes);

// The funds the register offers for the company and month, by CNPJ.
QStringList FundosDoRegistro(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes);
// Whether the company has plans with funds for the register.
bool VerificaPlanosComFundos(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes);
// The funds of quotas paired with a fund, by CNPJ.
QStringList FundosDeCotas(db::Connection &c, const QString &fundo);

} // namespace qor::fundos
