// The pages of the registration window that hold registers: administrators,
// the bodies with their members, the shareholdings and the smaller registers.
#include "registration/ui/Cadastrais2.h"

#include "framework/Selecao.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"
#include "registration/Administradores.h"
#include "registration/Colegiados.h"
#include "registration/DMCad2.h"
#include "registration/Participacoes.h"
#include "registration/PaginasCadastro.h"
#include "registration/ui/CadastraisAdminDet.h"
#include "registration/ui/PaginaColegiado.h"
#include "registration/ui/PaginaParticipacoes.h"
#include "registration/ui/RegistroPagina.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

void TfrmDadosCadastrais2::criaPaginasRegistros()
{
    {
        QWidget *p = pagina(QStringLiteral("Administradores"));
        auto *r = new RegistroPagina(p, RegistroAdministradores(), formClassInfo<TfrmCadastraisAdminDet4>(),
                                     {{"PESCPFCGC", "CPF", 110}, {"RazaoSocial", "Nome", 250}, {"DescCargo", "Cargo", 180},
                                      {"funcnome", "Função", 180}},
                                     QStringLiteral("FrameFiltroCadastro2"));
        r->frame->onInsere = [this, r, insere = r->frame->onInsere] {
            // The generation follows the month at every insert.
            r->frame->ClasseDetalhe = GeracaoAdministrador(m_sel.mes) >= 4 ? formClassInfo<TfrmCadastraisAdminDet4>()
                                                                           : formClassInfo<TfrmCadastraisAdminDet3>();
            insere();
            m_dm->AbrePessoas(m_sel.empresa, m_sel.mes);
        };
        r->exclui = [](db::Connection &c, const QString &empresa, const QDate &mes, const QVariantMap &linha) {
            ExcluiAdministrador(c, empresa, mes, valorDe(linha, QStringLiteral("dirSeq")).toInt(),
                                valorDe(linha, QStringLiteral("pesID")).toInt());
        };
        m_registros.insert(QStringLiteral("Administradores"), r);
        m_cargaItem.insert(5, [this] { CarregaAdministradores(); });
    }
    {
        QWidget *p = pagina(QStringLiteral("Acionistas"));
        auto *lay = new QVBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        PaginaAcionistas = new PaginaParticipacoes(p);
        lay->addWidget(PaginaAcionistas);
        for (int item : {7, 8})
            m_cargaItem.insert(item, [this, item] {
                PaginaAcionistas->carrega(item == 7 ? Organograma::Acionistas : Organograma::Participadas, m_sel.empresa,
                                          m_sel.mes, TituloPainel(ResolvePagina(item, m_sel, false).titulo));
            });
    }
    const QHash<int, FormClassInfo> dialogos = {
        {19, formClassInfo<TfrmCadastraisMembrosAuditorAtuarialDet>()},
        {20, formClassInfo<TfrmCadastraisMembrosAuditorContabilDet>()},
        {21, formClassInfo<TFrmCadastraisMembrosGestorRiscosDet>()},
        {22, formClassInfo<TFrmCadastraisMembrosGestorconformidadeDet>()},
        {23, formClassInfo<TFrmCadastraisMembrosAuditorInternoDet>()},
    };
    for (const DescritorColegiado &d : Colegiados()) {
        QWidget *p = pagina(QString::fromUtf8(d.pagina));
        auto *lay = new QVBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *c = new PaginaColegiado(d, dialogos.value(d.item), p);
        lay->addWidget(c);
        m_colegiados.insert(d.item, c);
        m_cargaItem.insert(d.item, [this, c] { c->Abre(m_sel.empresa, m_sel.mes); });
        m_gravacoes.append([c] { c->Grava(); });
    }
}

void TfrmDadosCadastrais2::CarregaAdministradores()
{
    RegistroPagina *r = m_registros.value(QStringLiteral("Administradores"));
    r->frame->ClasseDetalhe = GeracaoAdministrador(m_sel.mes) >= 4 ? formClassInfo<TfrmCadastraisAdminDet4>()
                                                                   : formClassInfo<TfrmCadastraisAdminDet3>();
    r->carrega(m_sel.empresa, m_sel.mes);
}

void TfrmDadosCadastrais2::carregaRegistros(int item)
{
    if (auto fn = m_cargaItem.value(item))
        fn();
}

void TfrmDadosCadastrais2::gravaRegistros()
{
    for (const auto &fn : std::as_const(m_gravacoes))
        fn();
}

} // namespace qor
