#pragma once
// The group "Processo:" of the windows that choose one plan by process, plan
// kind, regime and indexer (and, for the provisions by fund, the fund): each
// box lists what the box above it leaves, and a change in a box reloads only
// the boxes below it, so that a pick in the indexer or fund box stays picked.
// Before any change the window is told (to store what was typed for the plan
// on screen); after it, the plan of the choice is resolved and the window is
// told again.

#include "quadros/pension/BasePlanBen.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qor {

class CascataPlanos : public QGroupBox {
    Q_OBJECT
public:
    struct Config {
        int tipoPlano = previdencia::kTipoTradicional;
        QString situacao = QStringLiteral("N");
        // Type 1 alone tests the situation, unless every type does.
        bool situacaoEmTodos = false;
        // A process once per type code of its plans; the plan then follows
        // the type code of the chosen entry.
        bool processosPorTipo = false;
        bool regimesDistintos = true;
        // The income type of the regime row narrows the plan.
        bool comRenda = true;
        bool comFundos = false;
        // The plan-kind and regime lists honour the March 2002 cut of the
        // PGBL family (the process list always does).
        bool corteNasListas = true;
    };

    explicit CascataPlanos(QWidget *parent = nullptr);

    void configura(const Config &c);
    const Config &config() const { return m_config; }

    // The lists of the current company and month, from the first process.
    void recarrega();
    void processoClick();
    void planoClick();
    void regimeClick();
    void indexadorClick();
    void fundoClick();

    // The plan of the choice, 0 when none matches.
    int plano() const { return m_plano; }
    // The chosen fund's CNPJ, empty when none.
    QString fundo() const;
    QString processo() const;

    // Before the choice changes; after the plan is resolved.
    std::function<void()> antesDeMudar;
    std::function<void()> aoEscolher;

    QComboBox *cmbProcessos = nullptr;
    QLabel *lblPlanos = nullptr;
    QComboBox *cmbPlanos = nullptr;
    QLabel *lblRegimes = nullptr;
    QComboBox *cmbRegimes = nullptr;
    QLabel *lblFundos = nullptr;
    QComboBox *cmbFundos = nullptr;
    QComboBox *cmbIndexador = nullptr;
    QLabel *lblPlanoAtivo = nullptr;
    QLineEdit *txtPlanoAtivo = nullptr;

private:
    previdencia::FiltroPlanos filtroProcessos() const;
    previdencia::FiltroPlanos filtroPlanos() const;
    void preencheIndexadores();
    void resolve();
    void preencheFundos();
    void avisa();

    Config m_config;
    QList<previdencia::ProcessoPlano> m_processos;
    QList<previdencia::RegimePlano> m_regimes;
    QList<previdencia::IndexadorPlano> m_indexadores;
    int m_plano = 0;
};

} // namespace qor
