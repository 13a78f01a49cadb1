// KORVA2015: the desktop program.

#include "common/QtTranslation.h"
#include "database/Installation.h"
#include "database/Session.h"
#include "ui/DesktopContext.h"
#include "ui/LookAndFeel.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA2015"));
    QApplication::setQuitOnLastWindowClosed(false);
    korva::app::installQtPortuguese(app);
    korva::ui::applyLookAndFeel(app);

    korva::Session session{korva::Installation(korva::programFolder())};
    korva::ui::DesktopContext context{session, QCoreApplication::applicationDirPath()};

    korva::ui::MainWindow window(context);
    QObject::connect(&window, &korva::ui::MainWindow::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.showMaximized();
    // The start-up checks run once the window is on screen and the message loop runs.
    QTimer::singleShot(0, &window, &korva::ui::MainWindow::startUp);
    return app.exec();
}
