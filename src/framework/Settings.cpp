/*
 * Reads and writes the user's settings through a fresh QSettings on each call, always with the
 * same organisation, application, INI format and user scope. Texts live at the top level and the
 * window placement inside the group StartUp. Each writer syncs before it returns, so a written
 * value is already in the file when the call ends.
 */
#include "framework/Settings.h"

#include <QSettings>

namespace qor::settings {

namespace {

QString leTexto(const QString &nome)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"),
                QStringLiteral("QORZORPA"));
    return s.value(nome).toString();
}

void gravaTexto(const QString &nome, const QString &valor)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"),
                QStringLiteral("QORZORPA"));
    s.setValue(nome, valor);
    s.sync();
}

std::optional<int> leInteiro(QSettings &s, const QString &nome)
{
    // A missing key and a value that does not convert to int both come back empty, so the caller
    // keeps its own default; the text "abc" gives nullopt, not 0.
    if (!s.contains(nome))
        return std::nullopt;
    bool ok = false;
    const int v = s.value(nome).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

QString LePathBase() { return leTexto(QStringLiteral("PathBase")); }
void GravaPathBase(const QString &pasta) { gravaTexto(QStringLiteral("PathBase"), pasta); }
QString LeEmpresa() { return leTexto(QStringLiteral("Empresa")); }
void GravaEmpresa(const QString &empresa) { gravaTexto(QStringLiteral("Empresa"), empresa); }
QString LeMesAno() { return leTexto(QStringLiteral("MesAno")); }
void GravaMesAno(const QString &mesAno) { gravaTexto(QStringLiteral("MesAno"), mesAno); }

void GravaMesAno(const QDate &mes)
{
    // An invalid date writes an empty text, as if no month had been chosen; a date in month 3
    // gives "03/" followed by the four-digit year.
    GravaMesAno(mes.isValid() ? mes.toString(QStringLiteral("MM/yyyy")) : QString());
}

PosicaoJanela LePosicaoJanela()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"),
                QStringLiteral("QORZORPA"));
    s.beginGroup(QStringLiteral("StartUp"));
    PosicaoJanela p;
    p.Estado = leInteiro(s, QStringLiteral("Estado"));
    p.PosX = leInteiro(s, QStringLiteral("PosX"));
    p.PosY = leInteiro(s, QStringLiteral("PosY"));
    // Width is read from the key "Altura" and height from "Largura", mirroring GravaPosicaoJanela;
    // changing only one of the two would swap width and height on the next run.
    p.Largura = leInteiro(s, QStringLiteral("Altura"));
    p.Altura = leInteiro(s, QStringLiteral("Largura"));
    return p;
}

void GravaPosicaoJanela(const PosicaoJanela &p)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORPA"),
                QStringLiteral("QORZORPA"));
    s.beginGroup(QStringLiteral("StartUp"));
    auto grava = [&](const QString &nome, const std::optional<int> &v) {
        // An absent value leaves the stored key as it was rather than removing it.
        if (v)
            s.setValue(nome, *v);
    };
    grava(QStringLiteral("Estado"), p.Estado);
    grava(QStringLiteral("PosX"), p.PosX);
    grava(QStringLiteral("PosY"), p.PosY);
    grava(QStringLiteral("Altura"), p.Largura);
    grava(QStringLiteral("Largura"), p.Altura);
    s.endGroup();
    s.sync();
}

QString LeBaseProcessos()
{
    return leTexto(QStringLiteral("BaseProcessos"));
}

} // namespace qor::settings
