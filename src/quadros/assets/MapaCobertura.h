#pragma once
// The coverage map: for a set of companies and every date on which linked
// positions were imported within a period, the assets offered (the linked
// rows of the liability month plus the imported rows of the date), reduced
// by the largest of three excess sums over the asset limits (individual per
// issuer, paper, kind or property; per category; per group), set against
// the amount to be covered in the liability month (field 3459).
//
// Every statement runs once for the whole set and period on the connection
// it is given, which stays open; the sums per company, date and category are
// made in memory. The limit tables are read for one version (`versao`).
// Nothing is written.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qor::db {
class Connection;
}

namespace qor::ativos {

// The amount to be covered: the total of quadro 16.
inline constexpr int kCampoPassivo = 3459;
// Left out of every sum.
inline constexpr int kCategoriaExcluida = 35;
// The kind whose individual limit applies per property.
inline constexpr const char *kBemImovelIndividual = "3018";

struct EmpresaMapa {
    QString codigo;
    QString nome;
    QString texto() const { return codigo + QStringLiteral(" - ") + nome; }
};

// The checks of the three dates, in order; the failing edit: 0 first asset
// date, 1 last asset date, 2 liability month (-1 when all pass).
struct ErroDatas {
    QString mensagem;
    int campo = -1;
    bool ok() const { return mensagem.isEmpty(); }
};
ErroDatas ValidaDatasMapa(const QDate &ativoInicial, const QDate &ativoFinal, const QDate &passivo);

// The companies with a registration row in the liability month, by code;
// EQorError when there is none.
QList<EmpresaMapa> EmpresasDoMes(db::Connection &c, const QDate &passivo);
QString MensagemSemEmpresas(const QDate &passivo);

// The version of the limit tables used when none is set: the highest one stored.
int VersaoCategoriasPadrao(db::Connection &c);

struct ValorData {
    QDate data;
    double ativo = 0;
    double excesso = 0;
    double resultado(double passivo) const { return ativo - passivo - excesso; }
};
struct ResultadoEmpresa {
    EmpresaMapa empresa;
    double passivo = 0;
    QList<ValorData> datas;
};
struct ResultadoMapa {
    QList<QDate> datas;
    QList<ResultadoEmpresa> empresas;
};

struct EntradaMapa {
    QStringList empresas;
    QDate ativoInicial, ativoFinal, passivo;
    int versao = 0;
};

// The analysis; `progresso` (may be empty) hears each stage's text and step
// and returns false to stop (EQorError "Operação cancelada.").
ResultadoMapa CalculaMapa(db::Connection &c, const EntradaMapa &e,
                          const std::function<bool(const QString &, int passo, int total)> &progresso = {});

} // namespace qor::ativos
