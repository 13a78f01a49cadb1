#pragma once
// Prints the validation log: reads the client and the logo afresh, then shows the report in
// the print preview.

#include "engine/ValidationLog.h"

#include <QDateTime>
#include <vector>

class QWidget;

namespace korva {
class Session;
}

namespace korva::ui {

// A database error while reading the header is shown with its own message.
void printLogReport(QWidget* parent, Session& session, std::vector<engine::LogMessage> messages,
                    const QDateTime& printedAt);

}  // namespace korva::ui
