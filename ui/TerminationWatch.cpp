#include "ui/TerminationWatch.h"

#include "platform/SystemServices.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QWidget>

namespace korva::ui {

namespace {

// Checked this often: a run under way asks for events at every fixed point.
constexpr int kPollIntervalMs = 200;

class StderrDialogs : public Dialogs {
public:
    void message(QWidget*, const QString& caption, const QString& text, MessageIcon) override
    {
        QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
        line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        platform::write(platform::Stream::Err, line + QLatin1Char('\n'));
    }
    bool confirm(QWidget*, const QString&, const QString&) override { return false; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    void previewReport(QWidget*, const QString&, const ReportPainter&) override {}
};

}  // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &TerminationWatch::poll);
    timer_.start(kPollIntervalMs);
}

void TerminationWatch::poll()
{
    if (seen_ || !platform::terminationRequested())
        return;
    seen_ = true;
    static StderrDialogs toStderr;
    installDialogs(&toStderr);
    // A box already open would hold the program: it is closed as its default answer would.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    emit terminationRequested();
}

}  // namespace korva::ui
