#include "ui/LogPrinting.h"

#include "database/Session.h"
#include "ui/Dialogs.h"
#include "ui/report/LogReport.h"

namespace korva::ui {

void printLogReport(QWidget* parent, Session& session, std::vector<engine::LogMessage> messages,
                    const QDateTime& printedAt)
{
    report::LogReportHeader header;
    try {
        header = report::readLogReportHeader(session.connection());
    } catch (const std::exception& error) {
        showError(parent, QString::fromUtf8(error.what()));
        return;
    }
    const report::LogReport logReport(std::move(header), std::move(messages), printedAt);
    dialogs().previewReport(parent, report::LogReport::title(),
                            [&logReport](QPagedPaintDevice& device) { return logReport.paint(device); });
}

}  // namespace korva::ui
