// Demonstration of the register and field-row windows on a database file:
//   qordemo [database.db]   (default: fixture.db of the build folder)

#include "framework/Global.h"
#include "FrmDemo.h"
#include "framework/ui/QorContext.h"
#include "platform/Database.h"

#include <QApplication>
#include <QFile>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qor::InicializaFormatos();
    const QString db = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QOR_FIXTURE_DB);
    if (!QFile::exists(db)) {
        qor::showError(QStringLiteral("Banco de dados não encontrado: %1").arg(db));
        return 1;
    }
    try {
        qor::FrmDemo w(db);
        return app.exec();
    } catch (const qor::db::DbError &e) {
        qor::showError(e.message());
    } catch (const qor::Exception &e) {
        qor::showError(e.message());
    }
    return 1;
}
