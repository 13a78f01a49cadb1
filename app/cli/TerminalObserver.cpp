#include "cli/TerminalObserver.h"

#include "cli/CliSupport.h"
#include "platform/SystemServices.h"

namespace korva::cli {

TerminalObserver::TerminalObserver(std::function<bool()> cancelRequested, std::function<void()> onCancel)
    : cancelRequested_(std::move(cancelRequested)), onCancel_(std::move(onCancel)),
      interactive_(platform::isInteractive(platform::Stream::Err))
{
}

void TerminalObserver::fileRowCreated(const engine::FileRow& row)
{
    currentFile_ = row.arquivo;
    lastPercent_ = -1;
}

void TerminalObserver::progress(int done, int total)
{
    if (!interactive_ || total <= 0)
        return;
    const int percent = done * 100 / total;
    if (percent == lastPercent_)
        return;
    lastPercent_ = percent;
    platform::write(platform::Stream::Err, QStringLiteral("\r%1 %2%").arg(currentFile_, -40).arg(percent, 3));
    progressShown_ = true;
}

void TerminalObserver::clearProgress()
{
    if (!progressShown_)
        return;
    platform::write(platform::Stream::Err, QStringLiteral("\r%1\r").arg(QString(), 46));
    progressShown_ = false;
}

void TerminalObserver::fileClosed(const engine::FileRow& row)
{
    clearProgress();
    QString line = QStringLiteral("%1 %2 %3 %4")
                       .arg(row.arquivo, -40)
                       .arg(row.linhas.isEmpty() ? QStringLiteral("-") : row.linhas, 8)
                       .arg(row.linhas == QLatin1String("1") ? QStringLiteral("linha") : QStringLiteral("linhas"), -6)
                       .arg(row.tamanho.isEmpty() ? QStringLiteral("-") : row.tamanho, 8);
    if (!row.resultado.isEmpty())
        line += QStringLiteral("  ") + row.resultado;
    printOut(line);
}

void TerminalObserver::logMessageAdded(const engine::LogMessage& message, const QString&, const QString&)
{
    clearProgress();
    printOut(QStringLiteral("  %1 %2 linha %3: %4\n      Como resolver: %5")
                 .arg(message.status.trimmed(), message.arquivo.trimmed())
                 .arg(message.registro)
                 .arg(message.descricao.trimmed(), message.resolver.trimmed()));
}

void TerminalObserver::processEvents()
{
    if (cancelRequested_())
        onCancel_();
}

void TerminalObserver::cancelled()
{
    clearProgress();
    cancelled_ = true;
    printErr(QStringLiteral("Progresso Cancelado"));
}

void TerminalObserver::runFinished(engine::RunOutcome outcome, const QString& text)
{
    clearProgress();
    if (outcome == engine::RunOutcome::Failed || outcome == engine::RunOutcome::Refused)
        return;  // the command reports these on stderr
    if (cancelled_)
        return;  // after "Progresso Cancelado" a success text would hide that files are missing
    printOut(terminalText(text));
}

}  // namespace korva::cli
