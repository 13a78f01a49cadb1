#pragma once
// What the windows of the desktop program share: the database session (the one connection),
// where the program lives, the clock and the shell.

#include "database/Session.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

namespace korva::ui {

// The system's "open" of an address (web page or local file).
bool openInBrowser(const QUrl& address);

struct DesktopContext {
    Session& session;
    // Folder of the running program file (the caption rule looks there).
    QString executableDir;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // The system's "open" of an address: a web page in the default browser, a local file in the
    // application the system has for its type; true when it could.
    std::function<bool(const QUrl&)> openUrl = openInBrowser;

    const Installation& installation() const { return session.installation(); }
    // NUVEO.INI, LOG_ERROS.XML and tce_debug.config live here.
    QString programFolder() const { return session.installation().programDir(); }
};

// The court's e-Contas login page: key "SITE_ECONTAS" of section "KORVA" of the installation INI,
// else the court's published address.
QString eContasAddress(const Installation& installation);

}  // namespace korva::ui
