#pragma once
// "Cadastro de LRS": the registration record of one risk note of the
// company's month (quadro 437) with its other lines of business, its
// counterparties and its two sets of catalogue values, each section on a page
// of its own.

#include "framework/RelatBase.h"

#include <QList>
#include <QPair>

namespace qor {

// The risk notes of the month: id and code, by code.
QList<QPair<int, QString>> RiscosLRS(db::Connection &c, const QString &empresa, const QDate &mes);

class TRptCadastroLRS : public TfrmRelat {
public:
    TRptCadastroLRS(const QString &empresa, const QDate &mes, int infID, db::Connection *conexao = nullptr);

    // False when the risk note is gone: nothing to print.
    bool temDados() const { return m_registro.rowCount() > 0; }

private:
    report::MemoryDataSource m_registro, m_principal, m_ramos, m_contrapartes, m_informacoes, m_atualizacoes;
};

} // namespace qor
