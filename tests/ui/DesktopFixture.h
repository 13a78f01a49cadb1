#pragma once
// What a window test needs: a fresh demo installation, its database session, the context the
// windows share (a fixed clock, a recorded browser) and the recording dialogs.

#include "DemoInstallation.h"
#include "RecordingDialogs.h"

#include "database/Session.h"
#include "ui/DesktopContext.h"

#include <QList>
#include <QUrl>

namespace korva::test {

struct DesktopFixture {
    DesktopFixture() : session(demo.installation()), context{session, demo.programDir()}
    {
        // The program folder is the installation, as for the installed program (the revenue
        // files look the court table up there).
        qputenv("KORVA_DIR", demo.programDir().toLocal8Bit());
        context.clock = [] { return QDateTime(QDate(2015, 3, 31), QTime(10, 30, 0)); };
        context.openUrl = [this](const QUrl& url) {
            opened << url;
            return browserAnswers;
        };
    }

    // Runs a statement on the demo database through the session's own connection.
    void execute(const QString& sql) { session.connection().execute(sql); }

    DemoInstallation demo;
    Session session;
    ui::DesktopContext context;
    RecordingDialogs dialogs;
    QList<QUrl> opened;
    bool browserAnswers = true;
};

}  // namespace korva::test
