#pragma once
// The splash window shown while the program starts: the program's own
// picture (drawn here), the two-line title with its shadow and the version.
// Other parts close it only through FecharSplash(), which frees it after the
// current event.

#include <QWidget>

class QLabel;

namespace qor::app {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

    // Closes the window, frees it later and clears the process-wide reference.
    void FecharSplash();

    // The splash of the run, nullptr once it has closed.
    static TfrmSplash *instancia();

    // The picture, 500 x 250 pixels.
    static QPixmap desenhaImagem();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *imgSplash = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *lblTituloSombra = nullptr;
    QLabel *lblVersao = nullptr;
};

// Closes the splash when it is still open (the start-up calls this before
// any question or error box).
void FechaSplash();

} // namespace qor::app
