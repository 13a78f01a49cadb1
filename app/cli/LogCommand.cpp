// korva log --pdf FILE: the validation log of the last run (LOG_ERROS.XML in the program folder)
// printed to a PDF file, the same report the desktop program previews and prints.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "engine/ProgramFiles.h"
#include "engine/ValidationLog.h"
#include "ui/report/LogReport.h"

#include <QDateTime>
#include <QFileInfo>

namespace korva::cli {

int logCommand(const QStringList& args)
{
    requireKnownOptions(args, {"--pdf"});
    const QString pdf = optionValue(args, QStringLiteral("--pdf"));
    if (pdf.trimmed().isEmpty())
        throw CommandError(QStringLiteral("Informe o arquivo do relatório com --pdf ARQUIVO."));

    const QString logPath = engine::logFilePath(programFolder());
    if (!QFileInfo::exists(logPath))
        throw CommandError(report::logNotFoundText() + QStringLiteral(" (%1)").arg(logPath));
    std::vector<engine::LogMessage> messages = engine::ValidationLog::load(logPath);
    if (messages.empty()) {
        printErr(terminalText(report::noMessagesText()));
        return 1;
    }

    Session session(openInstallation());
    db::Connection& connection = connect(session);
    const std::size_t count = messages.size();
    const report::LogReport logReport(report::readLogReportHeader(connection), std::move(messages),
                                      QDateTime::currentDateTime());
    const int pages = logReport.writePdf(pdf);
    printOut(QStringLiteral("%1: %2 mensagem(ns) em %3 página(s).").arg(pdf).arg(count).arg(pages));
    return 0;
}

}  // namespace korva::cli
