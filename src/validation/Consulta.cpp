#include "validation/Consulta.h"

#include "framework/Global.h"
#include "platform/Connection.h"
#include "platform/Provider.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qor::validation::detail {

int Linhas::indice(const QString &coluna) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Linhas::valor(int linha, const QString &coluna) const
{
    const int i = indice(coluna);
    if (i < 0 || linha < 0 || linha >= linhas.size())
        return QVariant();
    return linhas.at(linha).at(i);
}

namespace {

db::Connection::ParamLookup procura(db::Connection &c, const db::ParamList &params)
{
    const db::Provider &prov = c.providerImpl();
    return [&params, &prov](const QString &nome) -> QVariant {
        for (const db::Param &p : params)
            if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
                return prov.bindValue(p.value, p.type);
        return QVariant();
    };
}

} // namespace

Linhas abre(db::Connection &c, const QString &sql, const db::ParamList &params)
{
    Linhas r;
    if (db::LeDireto(c, sql, params, &r))
        return r;
    r = Linhas();
    abreGeral(c, sql, params, r);
    return r;
}

void abreGeral(db::Connection &c, const QString &sql, const db::ParamList &params, Linhas &r)
{
    c.run(sql, procura(c, params), [&r](QSqlQuery &q) {
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        r.colunas.reserve(n);
        for (int i = 0; i < n; ++i)
            r.colunas.append(rec.fieldName(i));
        while (q.next()) {
            QVector<QVariant> linha(n);
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                if (v.isNull())
                    v = QVariant();
                linha[i] = std::move(v);
            }
            r.linhas.append(std::move(linha));
        }
    });
}

QVariant escalar(db::Connection &c, const QString &sql, const db::ParamList &params)
{
    const Linhas r = abre(c, sql, params);
    if (r.linhas.isEmpty() || r.linhas.first().isEmpty())
        return QVariant();
    return r.linhas.first().first();
}

int executa(db::Connection &c, const QString &sql, const db::ParamList &params)
{
    int afetadas = 0;
    if (db::LeDireto(c, sql, params, nullptr, &afetadas))
        return afetadas;
    return c.run(sql, procura(c, params));
}

QString texto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qlonglong(d)) && qAbs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return v.toString();
}

int inteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? int(d) : 0;
}

double real(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool logico(const QVariant &v)
{
    return ValorLogico(v);
}

QDate data(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QDate();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace qor::validation::detail
