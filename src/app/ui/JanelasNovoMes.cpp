#include "app/ui/JanelasMeses.h"

#include "app/months/ui/NovaEmpresa.h"
#include "app/months/ui/NovoMes.h"
#include "app/ui/Referencia.h"

namespace qor::app {

void RegistraJanelasNovoMes()
{
    DefineNovaEmpresa([](QString &codigo, QString &nome, QString &cnpj) {
        return meses::TfrmNovaEmpresa::Executa(codigo, nome, cnpj);
    });
    // The choice dialog picks the generation from the month selected in the
    // main window (before May 2014: the first).
    DefineNovoMes([](const QString &codigo, const QString &nome, const QString &cnpj, int geracao, QDate &mes) {
        if (geracao == 1)
            return meses::TfrmNovoMes::Executa(codigo, nome, mes, cnpj);
        return meses::TfrmNovoMes2::Executa(codigo, nome, mes, cnpj);
    });
}

} // namespace qor::app
