/*
 * Supplies the submission windows with what they need from the rest of the program through one
 * replaceable environment object. Ambiente returns the installed AmbienteEnvio, or a built-in
 * default when none is installed. The free helpers route validation, HTTP preparation and the
 * template path through that object. The file also builds generation parameters from the current
 * selection, provides the error file for a statistical quadro, and creates named labels and
 * buttons. It also turns a progress bar, a label and a cancel flag into the callbacks that
 * generation reports to.
 */
#include "submission/ui/ContextoEnvio.h"

#include "framework/EnvioEstatistico.h"
#include "framework/Global.h"
#include "framework/Selecao.h"
#include "platform/Database.h"
#include "validation/ui/Validacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace qor::envio {

namespace {
// Not owned: whoever installs an environment keeps it alive until it installs nullptr again.
AmbienteEnvio *g_ambiente = nullptr;
}

bool AmbienteEnvio::validaEnvio(bool transmissao)
{
    return validation::TfrmValidacao::ValidaEnvio(QString(), transmissao);
}

QString AmbienteEnvio::modelo() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Expt.dat"));
}

void DefineAmbienteEnvio(AmbienteEnvio *ambiente)
{
    g_ambiente = ambiente;
}

AmbienteEnvio &Ambiente()
{
    // Built on first use and returned whenever nothing is installed, so callers always get a
    // usable object.
    static AmbienteEnvio proprio;
    return g_ambiente ? *g_ambiente : proprio;
}

ParametrosGeracao ParametrosDaSelecao()
{
    ParametrosGeracao p;
    p.conexao = selecao().ConexaoPrincipal();
    // Only the first five characters of the selected company are sent, so "12345-Matriz" becomes
    // "12345".
    p.empresa = selecao().EmpresaSelecionada().left(5);
    p.mes = selecao().MesReferenciaSelecionado();
    p.modelo = Ambiente().modelo();
    QString pasta = selecao().CaminhoBase();
    // When no base path is selected, the folder of the open database file is used instead.
    if (pasta.isEmpty() && p.conexao)
        pasta = QFileInfo(p.conexao->databasePath()).absolutePath();
    p.pastaTrabalho = pasta;
    p.pastaTemp = RetornaPastaTemp();
    p.hoje = QDate::currentDate();
    return p;
}

bool ValidaParaEnvio(bool transmissao)
{
    return Ambiente().validaEnvio(transmissao);
}

void PreparaClienteHttp(ClienteHttp &c)
{
    Ambiente().preparaCliente(c);
}

QString ArquivoErrosEstatistico(TQuadrosEst &q)
{
    // The name comes from the quadro id, so quadro 7 uses "ERROS7.txt" in the executable's folder.
    const QString erros = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ERROS%1.txt").arg(q.quaID));
    // The file is created, and ArquivoErro set, only when it is missing and the quadro has a data
    // file. Otherwise ArquivoErro is returned unchanged.
    if (!QFile::exists(erros) && !q.Arquivo.isEmpty()) {
        QFile vazio(erros);
        if (vazio.open(QIODevice::WriteOnly))
            vazio.close();
        q.ArquivoErro = erros;
    }
    return q.ArquivoErro;
}

QLabel *NovoRotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// Each callback copies the three pointers and tolerates a null bar or label. processEvents lets
// the window repaint and lets a Cancel click change *cancelado during a long generation.
ProgressoGeracao ProgressoPara(QProgressBar *barra, QLabel *rotulo, const bool *cancelado)
{
    ProgressoGeracao p;
    p.inicio = [=](int n, const QString &m) {
        if (rotulo)
            rotulo->setText(m);
        if (barra) {
            barra->setValue(0);
            // A count of zero or less keeps the bar's previous maximum, and the bar is only reset
            // to 0.
            if (n > 0)
                barra->setMaximum(n);
        }
        QCoreApplication::processEvents();
    };
    p.tabela = [=] {
        if (barra)
            barra->setValue(barra->value() + 1);
        QCoreApplication::processEvents();
    };
    p.compactacao = [=](const QString &m) {
        if (rotulo)
            rotulo->setText(m);
        QCoreApplication::processEvents();
    };
    // A null flag means the generation can never be cancelled from here.
    p.cancelado = [=] { return cancelado && *cancelado; };
    return p;
}

} // namespace qor::envio
