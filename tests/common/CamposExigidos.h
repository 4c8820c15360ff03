#pragma once
// Fields the catalogue requires for the life of a scope: their
// cmpObrigatorio becomes 2 (cmpReqVg off) and the validation module reads the
// required-field list of the company and month again; afterwards the fields
// are optional again and the module lets go of the connection.

#include "platform/Database.h"
#include "validation/ProcessaValidacao.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace qortest {

class CamposExigidos {
public:
    CamposExigidos(qor::db::Connection &c, const QList<int> &cmpIDs, const QString &empresa, const QDate &mes)
        : m_con(c), m_ids(cmpIDs), m_empresa(empresa), m_mes(mes)
    {
        marca(2);
    }
    ~CamposExigidos()
    {
        marca(0);
        qor::validation::dmProcessaValidacao().AtribuiConexao(nullptr);
    }
    CamposExigidos(const CamposExigidos &) = delete;
    CamposExigidos &operator=(const CamposExigidos &) = delete;

private:
    void marca(int obrigatorio)
    {
        QStringList ids;
        for (int id : m_ids)
            ids << QString::number(id);
        m_con.execute(QStringLiteral("UPDATE bib_DefCampos SET cmpObrigatorio = :o, cmpReqVg = 0 WHERE cmpID IN (%1)")
                          .arg(ids.join(QLatin1Char(','))),
                      {qor::db::Param(QStringLiteral("o"), obrigatorio)});
        auto &dm = qor::validation::dmProcessaValidacao();
        dm.AtribuiConexao(&m_con);
        dm.InicializaParametros(m_empresa, nullptr, m_mes);
    }
    qor::db::Connection &m_con;
    QList<int> m_ids;
    QString m_empresa;
    QDate m_mes;
};

} // namespace qortest
