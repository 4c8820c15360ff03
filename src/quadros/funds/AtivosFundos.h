#pragma once
// The fund asset registers: the positions held by the investment funds behind
// the plans of one plan type (VRSA, PRSA, PRI on the pension side, PRI on the
// life side), or behind every plan, on three pages (shares, bonds, other
// applications). Each register is a descriptor over the asset table: its
// register code tells its rows from every other register's, and the chosen
// fund (and fund of quotas) narrows the pages and goes into each new row.

#include "quadros/assets/Registros.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::db {
class Connection;
}

namespace qor::fundos {

enum class MembroAtivos { VRSA, PRSA, PRIPrev, PRIVida, Todos };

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
};

DescricaoAtivos Descricao(MembroAtivos m);

// The plan-type registers open from this month on.
QDate InicioAtivosFundos();
// From this month on a fund's positions are kept per fund of quotas, and the
// funds come from the company's special funds.
QDate InicioFundosCotas();

// The register with its pages narrowed to the fund and fund of quotas
// (empty: every fund; every fund of quotas).
ativos::MembroRegistro RegistroAtivosFundos(MembroAtivos m, const QString &funCGC = QString(),
                                            const QString &cnpjfiqe = QString());

// The funds the register offers for the company and month, by CNPJ.
QStringList FundosDoRegistro(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes);
// Whether the company has plans with funds for the register.
bool VerificaPlanosComFundos(db::Connection &c, MembroAtivos m, const QString &empresa, const QDate &mes);
// The funds of quotas paired with a fund, by CNPJ.
QStringList FundosDeCotas(db::Connection &c, const QString &fundo);

} // namespace qor::fundos
