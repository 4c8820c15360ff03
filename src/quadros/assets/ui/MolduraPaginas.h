#pragma once
// The frame shared by the windows whose quadros are pages chosen from an
// outline (the asset registers and the fund windows): at the left the
// outline with "Validar" and "Sai&r" under it, at the right the title bar
// (navy, yellow) over the pages. The window connects the buttons and adds
// its pages.

#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace qor {

struct MolduraPaginas {
    QListWidget *outline = nullptr;
    QPushButton *validar = nullptr, *sair = nullptr;
    QLabel *titulo = nullptr;
    QStackedWidget *paginas = nullptr;
    QVBoxLayout *direita = nullptr; // the title bar and the pages, for a band between them
};

// Lays the frame out on `janela`; `nomeTitulo` and `nomePaginas` are the
// object names of the title bar and of the pages.
MolduraPaginas CriaMolduraPaginas(QWidget *janela, int larguraOutline, const QString &nomeTitulo, const QString &nomePaginas);

} // namespace qor
