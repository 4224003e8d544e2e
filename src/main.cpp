#include "platform/ui/Form.h"
#include "startup/DunelMain.h"
#include "startup/frmInicio.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUB"));

    // Qt's own dialog texts (file dialogs, standard buttons) follow the program's Spanish.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // The program reads its command line as one text of words.
    zub::setLineaDeComandos(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    if (!zub::Main())
        return 1;

    // The run ends when the main window is unloaded.
    auto *inicio = zub::ui::Form::loaded<zub::frmInicio>();
    if (!inicio)
        return 1;
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(inicio, &QObject::destroyed, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
