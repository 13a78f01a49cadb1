#pragma once
// Turns a database refusal into the Portuguese messages the user sees. The translator shows
// nothing itself: the window or the command line shows the messages in order and, when asked,
// ends the program afterwards.

#include "database/Installation.h"

#include <QString>
#include <vector>

namespace korva::db {

struct UserMessage {
    enum class Icon { Error, Warning, Information };
    QString caption;
    Icon icon = Icon::Error;
    QString text;                     // lines separated by CR
    bool ownedByApplication = false;  // shown over the application's main window
};

struct ErrorTranslation {
    std::vector<UserMessage> messages;  // never empty
    bool endsProgram = false;                 // a deadlock: end the program after the messages
};

// Translates `Msg`, the database's whole error text. For a database locked for maintenance it
// opens a second, short-lived connection (to the database `installation` names) to read who
// locked it and why; a failure of that check falls back to the general message.
ErrorTranslation Tratar_Erro(const QString& Msg, const Installation& installation);

}  // namespace korva::db
