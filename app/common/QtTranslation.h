#pragma once
// Qt's own Brazilian Portuguese texts: the standard dialogs (folder picker, print preview,
// message-box buttons) and Qt's error texts speak the program's language.

class QCoreApplication;

namespace korva::app {

// Installs Qt's translation into `app` when it is installed on this machine; without it the
// program goes on in Qt's English. True when installed.
bool installQtPortuguese(QCoreApplication& app);

}  // namespace korva::app
