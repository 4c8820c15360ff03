// The pages of the registration window that hold registers: administrators,
// the bodies with their members, the shareholdings and the smaller registers.
#include "registration/ui/Cadastrais2.h"

#include "framework/Global.h"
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
#include "registration/ui/PaginaColigadas.h"
#include "registration/ui/RegistrosCadastroDet.h"
#include "registration/Dependencias.h"
#include "registration/RegistrosMercado.h"
#include "framework/ui/FrameFiltroCadastro.h"
#include "framework/ui/ZORPADBGrid.h"
#include "registration/ui/RegistroPagina.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qor {

using namespace cadastro;

void TfrmDadosCadastrais2::criaPaginasRegistros()
{
    // The dialog of the month's generation; quadro 412 names the required fields.
    criaRegistroAdministradores(5, RegistroAdministradores(),
                                {{"CPF", "CPF", 110}, {"RazaoSocial", "Nome", 250}, {"DescCargo", "Cargo", 180},
                                 {"funcnome", "Função", 180}},
                                [this] {
                                    // The dialog class is picked each time the lambda runs, from
                                    // the selected month: generation 4 or later gets Det4, earlier
                                    // months get Det3.
                                    return GeracaoAdministrador(m_sel.mes) >= 4 ? formClassInfo<TfrmCadastraisAdminDet4>()
                                                                               : formClassInfo<TfrmCadastraisAdminDet3>();
                                },
                                412);
    {
        QVBoxLayout *lay = colunaPagina(QStringLiteral("Acionistas"));
        QWidget *p = lay->parentWidget();
        PaginaAcionistas = new PaginaParticipacoes(p);
        lay->addWidget(PaginaAcionistas);
        // One PaginaParticipacoes serves two items: 7 loads shareholders and 8 loads the companies
        // held, with the title from ResolvePagina with semFins false.
        for (int item : {7, 8})
            m_cargaItem.insert(item, [this, item] {
                PaginaAcionistas->carrega(item == 7 ? Organograma::Acionistas : Organograma::Participadas, m_sel.empresa,
                                          m_sel.mes, TituloPainel(ResolvePagina(item, m_sel, false).titulo));
            });
    }
    // Only bodies 19 to 23 have their own dialog; for other bodies value() returns a default
    // FormClassInfo.
    const QHash<int, FormClassInfo> dialogos = {
        {19, formClassInfo<TfrmCadastraisMembrosAuditorAtuarialDet>()},
        {20, formClassInfo<TfrmCadastraisMembrosAuditorContabilDet>()},
        {21, formClassInfo<TFrmCadastraisMembrosGestorRiscosDet>()},
        {22, formClassInfo<TFrmCadastraisMembrosGestorconformidadeDet>()},
        {23, formClassInfo<TFrmCadastraisMembrosAuditorInternoDet>()},
    };
    for (const DescritorColegiado &d : Colegiados()) {
        QVBoxLayout *lay = colunaPagina(QString::fromUtf8(d.pagina));
        QWidget *p = lay->parentWidget();
        auto *c = new PaginaColegiado(d, dialogos.value(d.item), p);
        lay->addWidget(c);
        m_colegiados.insert(d.item, c);
        m_cargaItem.insert(d.item, [this, c] { c->Abre(m_sel.empresa, m_sel.mes); });
        // Only the bodies register a write hook, so gravaRegistros writes the bodies and nothing
        // else.
        m_gravacoes.append([c] { c->Grava(); });
    }

    // The registers of one list and one dialog, by page.
    struct Simples {
        int item;
        const char *pagina;
        const DescritorRegistro &descritor;
        FormClassInfo dialogo;
        QList<RegistroPagina::Coluna> colunas;
        const char *frame;
    };
    const Simples simples[] = {
        {17, "Instância Recursal", RegistroInstanciaRecursal(), formClassInfo<TfrmCadastraisInstanciaDet>(),
         {{"pesCPFCGC", "CNPJ/CPF", 120}, {"pesRazaoSocial", "Nome", 280}, {"Representante", "Representante", 100}},
         "FrameFiltroCadastro10"},
        {18, "Associados", RegistroAssociados(), formClassInfo<TfrmCadastraisAssociadosDet>(),
         {{"asscpfcnpj", "CNPJ/CPF", 120}, {"Nome", "Nome", 220}, {"assCodZORPA", "Código ZORPA", 100},
          {"tpadescricao", "Tipo de Associado", 150}, {"catdescricao", "Categoria", 150}},
         "FrameFiltroCadastro11"},
    };
    const QPair<int, const char *> comuns[] = {{9, "Dependências"}, {11, "RatingRessegAdmitidas"}, {12, "ContasMoedaEstrangeira"},
                                               {13, "Representação"}, {14, "ApoliceResponsabilidadeCivil"}};
    // Frames are numbered in list order from 4: Dependências gets FrameFiltroCadastro4 and
    // ApoliceResponsabilidadeCivil gets FrameFiltroCadastro8.
    int frame = 4;
    for (const auto &[item, nome] : comuns) {
        RegistroPagina *r = criaRegistroComum(QString::fromUtf8(nome), QStringLiteral("FrameFiltroCadastro%1").arg(frame++));
        m_registros.insert(QString::fromUtf8(nome), r);
        m_cargaItem.insert(item, [this, r] { r->carrega(m_sel.empresa, m_sel.mes); });
    }
    for (const Simples &s : simples) {
        auto *r = new RegistroPagina(pagina(QString::fromUtf8(s.pagina)), s.descritor, s.dialogo, s.colunas,
                                     QString::fromUtf8(s.frame));
        m_registros.insert(QString::fromUtf8(s.pagina), r);
        m_cargaItem.insert(s.item, [this, r] { r->carrega(m_sel.empresa, m_sel.mes); });
    }
    // Associados was inserted just above, so the lookup finds it. Its delete removes the associate
    // by the AssID of the chosen row.
    m_registros.value(QStringLiteral("Associados"))->exclui = [](db::Connection &c, const QString &empresa, const QDate &mes,
                                                                   const QVariantMap &linha) {
        ExcluiAssociado(c, empresa, mes, valorDe(linha, QStringLiteral("AssID")).toInt());
    };
    criaPaginaColigadas(16);
    // The contacts of "Complementares", all four buttons available.
    TFrameFiltroCadastro *fc = FrameFiltroCadastro3;
    // Unlike the other lists, the contacts frame enables all four buttons, and after changes it
    // reloads through CarregaContatos.
    for (QWidget *b : {static_cast<QWidget *>(fc->btnInsere), static_cast<QWidget *>(fc->btnEdita),
                       static_cast<QWidget *>(fc->btnDeleta), static_cast<QWidget *>(fc->btnVisualiza)})
        b->setEnabled(true);
    ligaContatos(fc, [this] { CarregaContatos(); });
}

bool TfrmDadosCadastrais2::IncluiAdministrador(QString &empresa, QDate &mes, const QString &, int &seq)
{
    TfrmDadosCadastrais2 *f = Abre();
    // Fecha closes the window on every way out of this function, an exception included.
    struct Fecha {
        TfrmDadosCadastrais2 *f;
        ~Fecha() { f->Close(); }
    } fecha{f};
    // Selecting item 5 loads the administrators before the window is hidden and the insert dialog
    // is run.
    f->SelecionaItem(5);
    f->hide();
    RegistroPagina *r = f->m_registros.value(QStringLiteral("Administradores"));
    r->frame->onInsere();
    const bool confirmado = TfrmCadastraisAdminDet::AdministradorConfirmado;
    db::Query *q = r->dataset;
    // The static flag is read right after the dialog. Returns false when it is unset or the
    // dataset is closed or empty; otherwise the fields are read from the dataset's last row.
    if (!confirmado || !q->isActive() || q->isEmpty())
        return false;
    q->last();
    empresa = q->value(QStringLiteral("entCodigo")).toString();
    mes = q->value(QStringLiteral("mrfMesAno")).toDate();
    seq = q->value(QStringLiteral("dirSeq")).toInt();
    return true;
}

void TfrmDadosCadastrais2::carregaRegistros(int item)
{
    // Items with no loader registered do nothing.
    if (auto fn = m_cargaItem.value(item))
        fn();
}

void TfrmDadosCadastrais2::gravaRegistros()
{
    // std::as_const keeps the loop from detaching the shared list.
    for (const auto &fn : std::as_const(m_gravacoes))
        fn();
}

} // namespace qor
