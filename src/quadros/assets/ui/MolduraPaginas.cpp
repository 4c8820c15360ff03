/*
 * Lays out the outline-and-pages frame on a window in one call and returns pointers to its
 * widgets. Every widget is parented to the window, and the caller connects the buttons and fills
 * the pages.
 */
#include "quadros/assets/ui/MolduraPaginas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qor {

MolduraPaginas CriaMolduraPaginas(QWidget *janela, int larguraOutline, const QString &nomeTitulo, const QString &nomePaginas)
{
    MolduraPaginas m;
    // Giving the row layout the window as parent installs it as the window's layout, so the window
    // must not already have one.
    auto *raiz = new QHBoxLayout(janela);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto *esquerda = new QVBoxLayout;
    m.outline = new QListWidget(janela);
    m.outline->setObjectName(QStringLiteral("outPaginas"));
    m.outline->setFixedWidth(larguraOutline);
    // Stretch 1 gives the outline the column's spare height and leaves the two buttons at their
    // natural size below it.
    esquerda->addWidget(m.outline, 1);
    m.validar = new QPushButton(QStringLiteral("Validar"), janela);
    m.validar->setObjectName(QStringLiteral("btnValidar"));
    m.validar->setToolTip(QStringLiteral("Valida os quadros deste formulário"));
    m.sair = new QPushButton(QStringLiteral("Sai&r"), janela);
    m.sair->setObjectName(QStringLiteral("btnSair"));
    m.sair->setToolTip(QStringLiteral("Fecha tela"));
    esquerda->addWidget(m.validar);
    esquerda->addWidget(m.sair);
    raiz->addLayout(esquerda);

    m.direita = new QVBoxLayout;
    m.titulo = new QLabel(janela);
    m.titulo->setObjectName(nomeTitulo);
    m.titulo->setStyleSheet(QStringLiteral("background-color: navy; color: yellow; font-weight: bold; padding: 3px;"));
    m.direita->addWidget(m.titulo);
    m.paginas = new QStackedWidget(janela);
    m.paginas->setObjectName(nomePaginas);
    m.direita->addWidget(m.paginas, 1);
    // Stretch 1 lets the right column take all the width that the fixed-width outline leaves.
    raiz->addLayout(m.direita, 1);
    return m;
}

} // namespace qor
