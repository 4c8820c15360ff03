#pragma once
// The printed results of a validation: one report per result list and the
// "nada consta" certificate of a month without findings. They print straight
// to the default printer; Monta() gives the laid-out pages without printing.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"
#include "validation/validaregras.h"

#include <QDate>

namespace qor::validation {

// Base of the four list reports: the header of the company and month with
// the fixed-table version and build, and one detail row per entry with its
// stored justification.
class TRptListaValidacao : public TfrmRelat {
    Q_OBJECT
public:
    // Build number printed on every validation report.
    static constexpr int kCompilacao = 422;

    // comOperandos: cross-rule columns; otherwise field columns.
    TRptListaValidacao(const QString &titulo, bool comOperandos, bool alerta, db::Connection *conexao = nullptr);

    // Fills the header and the rows for the company (first five characters),
    // the list and the month.
    void Prepara(const QString &empresa, const TListaRegra &lista, const QDate &mes);

    // The justification stored for the entry by a pre-submission
    // validation (by sequence, or by key when the entry has no sequence).
    QString Justificativa(const TInfoRegra &entrada) const;

    report::MemoryDataSource Linhas;
    report::Band *qrbTitulos = nullptr;
    report::Band *qrbDetalhe = nullptr;
    report::Label *lblVersao = nullptr;
    report::Label *lblCompilacao = nullptr;

protected:
    // Prints the list when it is not empty; the report is freed by the caller.
    static void imprime(TRptListaValidacao &rpt, const QString &empresa, const TListaRegra &lista, const QDate &mes);

private:
    void criaColunas();
    bool m_comOperandos;
    bool m_alerta;
    QString m_empresa;
    QDate m_mes;
};

// Field errors.
class TrptRelValidacaoCampos : public TRptListaValidacao {
    Q_OBJECT
public:
    explicit TrptRelValidacaoCampos(db::Connection *c = nullptr);
    static void Imprime(const QString &empresa, const TListaRegra &lista, const QDate &mes);
};
// Field warnings.
class TrptRelValidacaoCamposW : public TRptListaValidacao {
    Q_OBJECT
public:
    explicit TrptRelValidacaoCamposW(db::Connection *c = nullptr);
    static void Imprime(const QString &empresa, const TListaRegraW &lista, const QDate &mes);
};
// Cross-rule errors.
class TRptValidacao : public TRptListaValidacao {
    Q_OBJECT
public:
    explicit TRptValidacao(db::Connection *c = nullptr);
    static void Imprime(const QString &empresa, const TListaRegra &lista, const QDate &mes);
};
// Cross-rule warnings.
class TRptValidacaoW : public TRptListaValidacao {
    Q_OBJECT
public:
    explicit TRptValidacaoW(db::Connection *c = nullptr);
    static void Imprime(const QString &empresa, const TListaRegraW &lista, const QDate &mes);
};

// The certificate that the validation found nothing, for the selected
// company and month.
class TRptNadaConsta : public TfrmRelat {
    Q_OBJECT
public:
    explicit TRptNadaConsta(db::Connection *c = nullptr);
    void Prepara(const QString &empresa, const QDate &mes);
    static void Imprime();

    report::Band *qrbDetalhe = nullptr;
    report::Label *lblVersao = nullptr;
    report::Label *lblCompilacao = nullptr;
};

} // namespace qor::validation
