#pragma once
// The asset fixture with plans of each plan type and their funds: fund A
// (VRSA, ordinary) and B (VRSA, fund of quotas with two funds of quotas
// paired), C (PRSA), D (pension-side PRI), E, a life-side PRI plan's fund
// that is not among the company's special funds, and P, the one fund of a
// PGBL, PAGP, PRGP, VGBL, VAGP and VRGP plan each.

#include "assets/AtivosFixture.h"

namespace fundostest {

inline const QString kA = QStringLiteral("11111111000111");
inline const QString kB = QStringLiteral("22222222000122");
inline const QString kC = QStringLiteral("33333333000133");
inline const QString kD = QStringLiteral("44444444000144");
inline const QString kE = QStringLiteral("55555555000155");
inline const QString kP = QStringLiteral("66666666000166");
inline const QString kCotas1 = QStringLiteral("88888888000188");
inline const QString kCotas2 = QStringLiteral("99999999000199");

class Base : public ativostest::Base {
protected:
    void SetUp() override
    {
        quadros << QStringLiteral("55") << QStringLiteral("56") << QStringLiteral("57") << QStringLiteral("346")
                << QStringLiteral("347") << QStringLiteral("348") << QStringLiteral("349") << QStringLiteral("350")
                << QStringLiteral("351") << QStringLiteral("352") << QStringLiteral("353");
        ativostest::Base::SetUp();
        sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo) VALUES ('11001', 1, 17), ('11001', 2, 15), "
                           "('11001', 3, 16), ('11001', 4, 18);\n"
                           "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', 1, '%1'), ('11001', 1, '%2'), "
                           "('11001', 2, '%3'), ('11001', 3, '%4'), ('11001', 4, '%5');\n"
                           "INSERT INTO CNPJFIE (Entcodigo, cnpjFundo, tpCodigo, cnfFundoCotas) VALUES ('11001', '%1', 17, 'N'), "
                           "('11001', '%2', 17, 'S'), ('11001', '%3', 15, 'N'), ('11001', '%4', 16, 'N');\n"
                           "INSERT INTO CNPJFIQE (cnpjfiqe, cnpjfundo) VALUES ('%2', '%6'), ('%2', '%7');\n")
                .arg(kA, kB, kC, kD, kE, kCotas1, kCotas2));
        for (int tp = 4; tp <= 9; ++tp)
            sql(QStringLiteral("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo) VALUES ('11001', %1, %2);\n"
                               "INSERT INTO PlanosCNPJ (Entcodigo, plncodigo, funcgc) VALUES ('11001', %1, '%3');\n"
                               "INSERT INTO CNPJFIE (Entcodigo, cnpjFundo, tpCodigo, cnfFundoCotas) VALUES ('11001', '%3', %2, 'N');\n")
                    .arg(tp + 10)
                    .arg(tp)
                    .arg(kP));
    }
};

} // namespace fundostest
