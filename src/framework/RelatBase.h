#pragma once
// The base of every printed report: one report page `qrBasico` with the
// standard page header (logo, company, reference month, page, title,
// printed-by and date) filled from a header dataset, and the helper that
// adds report controls at run time.

#include "platform/Database.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"

#include <QObject>
#include <map>
#include <memory>

namespace qor {

// The report headers' calculated company fields: EntCodigoCalc of the code
// into the field, and the field's text into the second field.
void PreencheEntCodigoCalc(const QString &codigo, db::Field &campo, db::Field &segundoCampo);

class TfrmRelat : public QObject {
    Q_OBJECT
public:
    // The header dataset works on `conexao`, or on the main connection when
    // none is given.
    explicit TfrmRelat(db::Connection *conexao = nullptr, QObject *parent = nullptr);
    ~TfrmRelat() override;

    report::Report qrBasico;

    // Page header and its controls.
    report::Band *qrbHeader = nullptr;
    report::Shape *shpHeader = nullptr;
    report::Shape *shpHorPrinc = nullptr;
    report::Shape *shpVert1 = nullptr;
    report::Shape *shpVert2 = nullptr;
    report::Shape *shpVert3 = nullptr;
    report::Image *ImgLogo = nullptr;
    report::Image *ImgLogoTRV = nullptr;
    report::Label *lblEmpresa = nullptr;
    report::DataText *lblEntCodigoPrinc = nullptr;
    report::DataText *lblEntNome = nullptr;
    report::Label *lblRef = nullptr;
    report::DataText *lblMesFormat = nullptr;
    report::Label *lblPag = nullptr;
    report::SysData *lblPagina = nullptr;
    report::Label *lblTitulo = nullptr;
    report::Label *lblImpPor = nullptr;
    report::DataText *lblEntCodigo = nullptr;
    report::Label *lblEm = nullptr;
    report::SysData *lblData = nullptr;

    // The company's Entidades row for the month, with the calculated fields
    // EntCodigoCalc, UsrLoginCalc and MesFormat.
    db::Query *sqlEntidade = nullptr;
    db::Connection *conexao() const { return m_conexao; }

    // Sets company and month on sqlEntidade and opens it.
    void AbreEntidade(const QString &empresa, const QDate &mes);
    // Adds the three header calculated fields to a dataset that serves as
    // header dataset (it must have entCodigo and mrfMesAno).
    static void AdicionaCamposCabecalho(db::Query &q);
    // Binds the header's data texts to another dataset (a report that reads
    // its header from its main query, or rows built in code).
    void LigaCabecalho(report::DataSource *fonte);
    void LigaCabecalho(db::Query *q) { LigaCabecalho(fonte(q)); }

    // The report rows of a dataset (one adapter per dataset, owned here).
    report::DataSource *fonte(db::Query *q);

    void setTitulo(const QString &titulo);
    QString titulo() const;
    void setPaisagem(bool paisagem);

    // Creation step every report runs first: the program's logo prints, the
    // statistics family's does not.
    virtual void FormCreate();
    virtual void FormDestroy() {}
    // Text of lblData: today's date dd/mm/yyyy, a blank and the time hh:mm.
    void lblDataPrint(QString &texto) const;
    // Font style from the formatting flags: 1 bold, else 2 italic, else 4
    // bold italic, else plain (the first set flag wins).
    static void AplicaEstiloFonte(int flags, report::Control *controle);
    // Composite reports by plan situation re-open their queries here and
    // answer true when there is nothing to print.
    virtual bool PreparaSituacao(const QString &situacao, bool reservado = true);

    // Lays the pages out (header fitted to the page width).
    report::Document Monta();
    void Preview();
    void Print();
    // The preview when `preview`, else straight to the printer.
    void Emite(bool preview);

    // The program's logo.
    static QImage Logo();

private:
    void criaCabecalho();
    void ajustaCabecalho();

    db::Connection *m_conexao = nullptr;
    std::map<db::Query *, std::unique_ptr<report::QueryDataSource>> m_fontes;
};

// Adds report controls at run time; the bands own what it makes.
class TInsereControlesQR {
public:
    report::Label *AddReportLabel(double Width, bool WordWrap, const QColor &Color, double Left, double Top,
                                  double Height, report::Band *Band, const QString &Caption, const QFont &Font,
                                  int Alignment);
    report::DataText *AddReportDbText(report::DataSource *Query, int FieldIndex, double Left, double Top,
                                      report::Band *Band, const QString &Mask, const QFont &Font, int Alignment);
    report::Expression *AddReportExpression(double Left, double Top, report::Band *Band, const QString &Mask,
                                            const QString &Expression, int Alignment, const QFont &Font);

    report::Label *UltimoLabel = nullptr;
    report::DataText *UltimoDbText = nullptr;
    report::Expression *UltimaExpressao = nullptr;

private:
    static void cresceBanda(report::Band *band, const report::Control *c);
};

} // namespace qor
