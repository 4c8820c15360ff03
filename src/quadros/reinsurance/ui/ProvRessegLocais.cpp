/*
 * Builds the quadro 66 window for local reinsurers, plus the helpers it shares with quadro 65. The
 * provisions query is created once with its key fields and an update statement. DoChangeFilter
 * reopens that query for the selected company and month, leaves only the bucket columns editable,
 * and marks quadro 135's required fields. Every post refreshes the footer sums. "Validar" and
 * closing the window both post a pending edit first.
 */
#include "quadros/reinsurance/ui/ProvRessegLocais.h"

#include "framework/Global.h"
#include "framework/Selecao.h"
#include "framework/ui/ConfigValidacao.h"
#include "framework/ui/GlobalUi.h"
#include "framework/ui/QorContext.h"
#include "framework/ui/ZORPADBGrid.h"
#include "quadros/reinsurance/ProvRessegLocais.h"
#include "validation/ProcessaValidacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace resseguro;

namespace resseguro {

db::Query *CriaConsultaProvisoes(QObject *dono)
{
    auto *q = new db::Query(selecao().ConexaoPrincipal(), dono);
    q->setObjectName(QStringLiteral("sqlProvisoes"));
    q->setKeyFields({QStringLiteral("ENTCODIGO"), QStringLiteral("MRFMESANO"), QStringLiteral("RSGID")});
    q->setUpdateSql(SqlAtualizaProvisoes());
    // Total is the row's sum of the bucket columns. A null bucket converts to 0, so buckets of
    // 1000.50 and 200 with the rest empty give 1200.50.
    q->addCalculatedField(QStringLiteral("Total"), db::FieldType::Float, [](const db::Query &r) {
        double t = 0;
        for (const QString &c : ColunasSemGarantia())
            t += r.value(c).toDouble();
        return QVariant(t);
    });
    return q;
}

void ColunasBaldes(TZORPADBGrid *grade, const QStringList &titulos, int largura)
{
    // Bucket columns are added in ColunasSemGarantia order, each titled by its position in
    // titulos, and then an untitled Total column 90 wide. Quadro 65 maps clicked column numbers
    // back to buckets, so this order matters.
    for (int i = 0; i < titulos.size(); ++i)
        grade->addColumn(ColunasSemGarantia().at(i), titulos.at(i), largura);
    grade->addColumn(QStringLiteral("Total"), QString(), 90);
}

QHBoxLayout *LinhaValidarSair(TFormQOR *janela, QPushButton *&validar, QPushButton *&sair)
{
    auto *h = new QHBoxLayout;
    // The stretch pushes both buttons to the right. The buttons are handed back through the
    // reference parameters so the caller can connect "Validar".
    h->addStretch();
    validar = new QPushButton(QStringLiteral("Validar"), janela);
    validar->setObjectName(QStringLiteral("btnValidar"));
    sair = new QPushButton(QStringLiteral("Sai&r"), janela);
    sair->setObjectName(QStringLiteral("btnSair"));
    h->addWidget(validar);
    h->addWidget(sair);
    QObject::connect(sair, &QPushButton::clicked, janela, [janela] { janela->Close(); });
    return h;
}

void AbreProvisoes(db::Query &q, const QString &sql, const QStringList &valores)
{
    q.setConnection(selecao().ConexaoPrincipal());
    q.setSql(sql);
    // The parameters take the company and month selected at the moment of each call, so every
    // reopen follows the current selection.
    SetaParametroADO(q, QStringLiteral("entCodigo"), selecao().EmpresaSelecionada(), ftString);
    SetaParametroADO(q, QStringLiteral("mrfMesAno"), selecao().MesReferenciaSelecionado(), db::FieldType::Date);
    q.open();
    // Every field outside the bucket columns is set read-only, calculated fields included, so only
    // the buckets can be typed in.
    for (int i = 0; i < q.fieldCount(); ++i)
        if (db::Field &f = q.field(i); !ColunasSemGarantia().contains(f.name(), Qt::CaseInsensitive))
            f.setReadOnly(true);
    // Names in valores that the query does not have are skipped.
    for (const QString &c : valores)
        if (db::Field *f = q.findField(c)) {
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
            f->setEditFormat(QStringLiteral("#0.00"));
        }
}

} // namespace resseguro

TfrmProvRessegLocais::TfrmProvRessegLocais(QWidget *parent)
    : TFormQORMDI(parent)
{
    setObjectName(QStringLiteral("frmProvRessegLocais"));
    setWindowTitle(QStringLiteral("Quadro 66 - Provisão de Sinistros a Liquidar com Resseguradoras Locais"));
    // Quadro 135 is both the base quadro and the only one validated.
    setQuadroBase(135);
    setValidaQuadros(QStringLiteral("135"));
    resize(760, 360);
    sqlProvisoes = CriaConsultaProvisoes(this);
    auto *v = new QVBoxLayout(this);
    grdProvisoes = new TZORPADBGrid(this);
    grdProvisoes->setObjectName(QStringLiteral("grdProvisoes"));
    grdProvisoes->addColumn(QStringLiteral("RSSNOME"), QStringLiteral("Resseguradora"), 220);
    ColunasBaldes(grdProvisoes,
                  {QStringLiteral("até 30"), QStringLiteral("31 a 60"), QStringLiteral("61 a 90"), QStringLiteral("91 a 120"),
                   QStringLiteral("121 a 180"), QStringLiteral("acima de 180")},
                  70);
    grdProvisoes->setDataset(sqlProvisoes);
    v->addWidget(grdProvisoes, 1);
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    v->addWidget(lblTotais);
    v->addLayout(LinhaValidarSair(this, btnValidar, btnSair));
    // Each post, including the one made as a cell is left, refreshes the footer.
    connect(sqlProvisoes, &db::Query::afterPost, this, [this] { atualizaTotais(); });
    connect(btnValidar, &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            // A cell still in edit is posted before validation so the check sees the typed value.
            if (sqlProvisoes->state() == db::DatasetState::Edit)
                sqlProvisoes->post();
            TfrmConfigValidacao::Executa(ValidaQuadros());
        });
    });
}

TfrmProvRessegLocais *TfrmProvRessegLocais::Abre()
{
    // Only reinsurers of type "L" are counted.
    return AbreSeHouverResseguradoras<TfrmProvRessegLocais>(*selecao().ConexaoPrincipal(), {QStringLiteral("L")},
                                                            QStringLiteral("Não existem resseguradoras locais com contratos no período de vigência."));
}

void TfrmProvRessegLocais::DoChangeFilter()
{
    // A pending edit is posted before the close so it survives a change of company or month.
    // Without a connection the grid is left closed.
    if (sqlProvisoes->state() == db::DatasetState::Edit)
        sqlProvisoes->post();
    sqlProvisoes->close();
    if (!selecao().ConexaoPrincipal())
        return;
    AbreProvisoes(*sqlProvisoes, SqlProvisoesLocais(), ColunasSemGarantia() + QStringList{QStringLiteral("Total")});
    // Required fields are marked only after the open, since the fields exist only then.
    validation::dmProcessaValidacao().MarcaCamposObrigatorios(*sqlProvisoes, 135);
    atualizaTotais();
}

void TfrmProvRessegLocais::atualizaTotais()
{
    // The footer: each bucket and the total summed over the reinsurers.
    const QList<double> somas = SomaColunas(*sqlProvisoes, ColunasSemGarantia() + QStringList{QStringLiteral("Total")});
    // There is one sum per column, in grid order, joined on one line. For example, two reinsurers
    // with 10 and 5 in the first bucket show 15.00 first, and their Totals are summed last.
    QStringList t;
    for (double s : somas)
        t << FormataValor(s, QStringLiteral("#,##0.00"));
    lblTotais->setText(QStringLiteral("Totais: ") + t.join(QStringLiteral("  |  ")));
}

void TfrmProvRessegLocais::FormClose(CloseAction &action)
{
    // A pending edit is posted before the query closes, and the window is freed rather than
    // hidden.
    if (sqlProvisoes->state() == db::DatasetState::Edit)
        sqlProvisoes->post();
    sqlProvisoes->close();
    action = CloseAction::Free;
}

} // namespace qor
