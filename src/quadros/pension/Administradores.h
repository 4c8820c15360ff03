#pragma once
// Fund administrators (quadro 30, table PGBLAdmin): per company, month and
// fund the administrators that followed one another, each from its date of
// change; the latest date is the current administrator. Optionally with a
// delegate and a statutory officer.
//
// Every value is bound; each write is one statement.

#include "framework/Global.h"
#include "framework/PerfilEmpresa.h"
#include "platform/Database.h"
#include "quadros/pension/Planos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::previdencia {

inline constexpr int kQuadro30 = 30;
inline constexpr const char *kMsgAdmSemPlanos = "Não há planos cadastrados";
inline constexpr const char *kMsgAdmSemData = "Data de alteração é obrigatória!";
inline constexpr const char *kMsgAdmDataRepetida = "Já existe um administrador cadastrado para esta data";
inline constexpr const char *kMsgAdmExclui = "Deseja mesmo excluir este Administrador?";

struct Administrador {
    QDate data;               // date of change
    QString cnpj, nome;       // unmasked CNPJ
    QString cnpjDelegado, nomeDelegado;
    QString cpfEstatutario, nomeEstatutario;
    QVariant tpCodigo;        // plan type, Null when none chosen
};

// The field a refused post is about (the window puts the focus there).
enum class CampoAdm { Nenhum, Data, CNPJ, CNPJDelegado, NomeDelegado, CPFEstatutario, NomeEstatutario };

// A refused post: the message and the field.
class ERecusaAdm : public EQorError {
public:
    ERecusaAdm(const QString &msg, CampoAdm campo) : EQorError(msg), m_campo(campo) {}
    CampoAdm campo() const { return m_campo; }

private:
    CampoAdm m_campo;
};

// Whether any fund of the company stands behind a plan.
bool HaFundosAdm(db::Connection &c, const QString &empresa);
// The PGBL- and VGBL-family funds of the company, ascending: without the
// pension flag no PGBL family, without the life flag no VGBL family, before
// March 2002 only PGBL itself.
QStringList FundosAdm(db::Connection &c, const QString &empresa, const QDate &mes, Operacoes ops);
// The plan types of the company's plans linked to the fund, by name.
QList<Opcao> TiposPlanoDoFundo(db::Connection &c, const QString &empresa, const QString &fundo);

// The month's administrators of the fund in order of their date of change.
QList<Administrador> AdministradoresDoFundo(db::Connection &c, const QString &empresa, const QDate &mes,
                                            const QString &fundo);

// "Busca" over the month's administrators of the fund: the arguments of the
// search dialog, and the dataset it positions (the fund's administrators by
// date of change, key pbadDataAlteracao).
struct BuscaAdministradores {
    QString tabela;
    QStringList chaves, colunas;
    QString condicao;
};
BuscaAdministradores BuscaAdministradoresDoFundo(const QString &fundo);
void AbreAdministradoresDoFundo(db::Query &q, const QString &empresa, const QDate &mes, const QString &fundo);

// Checks and writes an administrator: inserted when `dataOriginal` is
// invalid, else the row of that date is updated. ERecusaAdm (nothing
// written) for a bad CNPJ or CPF, a missing date, a date another
// administrator of the fund has in the month, or, with delegation, a missing
// delegate or a statutory officer without CPF or name. Blank optional texts
// are stored as Null.
void GravaAdministrador(db::Connection &c, const QString &empresa, const QDate &mes, const QString &fundo,
                        const Administrador &a, const QDate &dataOriginal, bool delegacao);
void ExcluiAdministrador(db::Connection &c, const QString &empresa, const QDate &mes, const QString &fundo,
                         const QDate &data);

} // namespace qor::previdencia
