// KORVA2015: the desktop program.

#include "common/QtTranslation.h"
#include "platform/SystemServices.h"
#include "database/Installation.h"
#include "database/Session.h"
#include "ui/DesktopContext.h"
#include "ui/LookAndFeel.h"
#include "ui/MainWindow.h"
#include "ui/TerminationWatch.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    // Before any thread exists (threads inherit it): a request to end waits until the engine has
    // started and our handlers are in place.
    korva::platform::holdTerminationRequests();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA2015"));
    QApplication::setQuitOnLastWindowClosed(false);
    korva::app::installQtPortuguese(app);
    korva::ui::applyLookAndFeel(app);

    korva::Session session{korva::Installation(korva::programFolder())};
    korva::ui::DesktopContext context{session, QCoreApplication::applicationDirPath()};

    korva::ui::MainWindow window(context);
    QObject::connect(&window, &korva::ui::MainWindow::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    korva::ui::TerminationWatch termination;
    QObject::connect(&termination, &korva::ui::TerminationWatch::terminationRequested, &window, &QWidget::close);
    window.showMaximized();
    // The start-up checks run once the window is on screen and the message loop runs.
    QTimer::singleShot(0, &window, [&session, &window] {
        // The engine puts its own signal handlers in place when it starts: ours replace them, and
        // a request held meanwhile arrives now.
        try {
            session.connection();
        } catch (const std::exception&) {
            // The start-up checks report it.
        }
        korva::platform::catchTerminationRequests();
        window.startUp();
    });
    return app.exec();
}
