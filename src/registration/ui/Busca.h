#pragma once
// "Busca": the generic search dialog. Lists the rows of a table (optionally
// of the current company and month) with the columns the caller names,
// sorts by a click on a column title, positions on what the user types, and
// on "Aceitar" puts the caller's dataset on the chosen row.

#include "framework/ui/FormQOR.h"
#include "registration/Busca.h"

class QLabel;
class QPushButton;

namespace qor {

namespace db { class Query; }
class TZORPADBGrid;

class TfrmBusca : public TFormQOR {
    Q_OBJECT
public:
    explicit TfrmBusca(QWidget *parent = nullptr);

    // Returns true when the user accepted (the caller's dataset then stands
    // on the chosen row).
    static bool Executa(db::Query *dataset, const QString &tabela, bool filtroEmpresa, bool filtroMes,
                        const QStringList &chaves, const QStringList &colunas, const QString &condicao);

    void Prepara(db::Query *dataset, const QString &tabela, bool filtroEmpresa, bool filtroMes, const QStringList &chaves,
                 const QStringList &colunas, const QString &condicao);
    // Type-ahead: extends / shortens the search text and positions the list.
    void Digita(const QString &texto);
    void ApagaUltimo();
    void LimpaBusca();
    QString textoBusca() const { return m_busca; }
    // Sorts by the display column (reopens the list).
    void OrdenaPor(int coluna);
    // Positions the caller's dataset on the current row.
    bool Aceita();

    db::Query *qryBusca = nullptr;
    TZORPADBGrid *grdBusca = nullptr;
    QPushButton *btnAceitar = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void abre();
    void posiciona();
    db::Query *m_origem = nullptr;
    QString m_tabela, m_condicao;
    bool m_empresa = false, m_mes = false;
    QStringList m_chaves;
    QList<cadastro::ColunaBusca> m_colunas;
    QStringList m_ordem;
    QString m_busca;
    QStringList m_calculados;
};

} // namespace qor
