#pragma once
// Menu commands of the registration windows, and the main menu following the
// operation flags the registration window changes.

#include "app/MenuModel.h"
#include "registration/Cadastro.h"

namespace qor::app {

// The registration row's twelve flags in the menu's terms.
inline menu::FlagsEmpresa FlagsDoCadastro(const cadastro::FlagsCadastro &f)
{
    menu::FlagsEmpresa m;
    m.seguros = f.seguros;
    m.previdencia = f.previdencia;
    m.previdenciaBloq = f.previdenciaBloq;
    m.semFinsLucrativos = f.comFinsLucrativos;
    m.vida = f.vida;
    m.pgbl = f.pgbl;
    m.vgbl = f.vgbl;
    m.dpvat = f.dpvat;
    m.sspe = f.sspe;
    m.coopSingular = f.coopSingular;
    m.coopCentral = f.coopCentral;
    m.confederacao = f.confederacao;
    return m;
}

// "TfrmCadPessoas.Abre", "TfrmDadosCadastrais.Abre" and "TfrmDadosCadastrais2.Abre"; a change of the
// operation flags in the registration window rebuilds the main menu.
void RegistraJanelasCadastro();

} // namespace qor::app
