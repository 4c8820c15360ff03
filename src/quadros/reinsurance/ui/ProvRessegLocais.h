#pragma once
// "Quadro 66 - Provisão de Sinistros a Liquidar com Resseguradoras Locais":
// one row per local reinsurer of the month's operations, its six buckets
// typed in the grid and saved as each cell is left.

#include "framework/ui/FormQOR.h"
#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "quadros/reinsurance/ProvRessegLocais.h"

#include <QStringList>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace qor {

class TZORPADBGrid;
namespace db { class Query; }

namespace resseguro {
// What the windows of quadros 65 and 66 share: the month's operation rows
// whose six buckets are written back to their row, with their total; the
// bucket columns of the grid (titled as each quadro titles them) and the
// total; the query opened for the selected company and month with only the
// buckets editable.
db::Query *CriaConsultaProvisoes(QObject *dono);
void ColunasBaldes(TZORPADBGrid *grade, const QStringList &titulos, int largura);
void AbreProvisoes(db::Query &q, const QString &sql, const QStringList &valores);
// The window of quadro 65 or 66, or `semResseguradoras` and no window when
// the month has no reinsurer of its kinds: an empty grid would say nothing.
template <class T>
T *AbreSeHouverResseguradoras(db::Connection &c, const QStringList &tipos, const QString &semResseguradoras)
{
    if (ContaResseguradorasDoTipo(c, selecao().EmpresaSelecionada(), selecao().MesReferenciaSelecionado(), tipos) == 0) {
        showInformation(semResseguradoras);
        return nullptr;
    }
    return ShowOrCreateForm<T>();
}
// The row of "Validar" and "Sai&r" at the foot of the windows of quadros 65
// to 67, right-aligned; "Sai&r" closes the window, "Validar" is the
// window's to connect.
QHBoxLayout *LinhaValidarSair(TFormQOR *janela, QPushButton *&validar, QPushButton *&sair);
} // namespace resseguro

class TfrmProvRessegLocais : public TFormQORMDI {
    Q_OBJECT
public:
    explicit TfrmProvRessegLocais(QWidget *parent = nullptr);
    // Nothing opens (a message) without a local reinsurer in the month.
    static TfrmProvRessegLocais *Abre();

    TZORPADBGrid *grdProvisoes = nullptr;
    db::Query *sqlProvisoes = nullptr;
    QLabel *lblTotais = nullptr;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;

    void DoChangeFilter() override;

protected:
    void FormClose(CloseAction &action) override;

private:
    void atualizaTotais();
};

} // namespace qor
