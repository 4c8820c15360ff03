#pragma once
// Quadro 16, "Necessidade de Cobertura das Provisões Técnicas": one window per
// plan situation (TfrmProvTecNovo for new plans "N", TfrmProvTecBloq for
// blocked plans "B"), both field-row grids of the quadro window engine.

#include "components/ui/PainelQuadroCampos.h"

namespace qor {

class TfrmProvTec : public TfrmQuadroCampos {
    Q_OBJECT
public:
    TfrmProvTec(const QString &situacao, QWidget *parent = nullptr);

    // The new-plans window; the caption carries " - Planos Novos" when asked.
    // EQorError when the month is not a reference month.
    static TfrmProvTec *Abre(bool PlanosNovos);
    // The blocked-plans window.
    static TfrmProvTec *AbreBloqueados();

    QString situacao() const { return m_situacao; }

protected:
    QVariantList extrasAtuais() const override { return {m_situacao}; }

private:
    void defineTitulo(const QString &titulo);
    QString m_situacao;
};

class TfrmProvTecNovo : public TfrmProvTec {
    Q_OBJECT
public:
    explicit TfrmProvTecNovo(QWidget *parent = nullptr) : TfrmProvTec(QStringLiteral("N"), parent) {}
};

class TfrmProvTecBloq : public TfrmProvTec {
    Q_OBJECT
public:
    explicit TfrmProvTecBloq(QWidget *parent = nullptr) : TfrmProvTec(QStringLiteral("B"), parent) {}
};

} // namespace qor
