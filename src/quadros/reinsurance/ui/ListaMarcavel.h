#pragma once
// A list of rows that the user ticks, each with a caption and, optionally,
// number columns typed beside it (the contract dialog's modality, line,
// participant and transfer lists). The list only reports the user's ticks;
// the dialog decides whether one stands (desmarca/remarca put it back
// without a signal).

#include <QTableWidget>

namespace qor::resseguro {

class ListaMarcavel : public QTableWidget {
    Q_OBJECT
public:
    // `colunas`: the titles of the number columns after the caption.
    explicit ListaMarcavel(const QStringList &colunas, QWidget *parent = nullptr);

    struct Linha {
        QString nome;
        bool marcado = false;
        QStringList valores; // one text per number column
    };
    void defineLinhas(const QList<Linha> &linhas);
    bool marcado(int linha) const;
    void defineMarcado(int linha, bool marcado); // no signal
    QString valor(int linha, int coluna) const;  // coluna counts number columns from 0
    void defineValor(int linha, int coluna, const QString &texto);
    void defineEditavel(bool editavel);
    bool editavel() const { return m_editavel; }

signals:
    void marcacaoAlterada(int linha, bool marcado);
    void valorAlterado(int linha, int coluna);

private:
    bool m_carregando = false;
    bool m_editavel = true;
};

} // namespace qor::resseguro
