#include "RecordingDialogs.h"

#include "ui/report/LogReport.h"

#include <QBuffer>
#include <QPdfWriter>

namespace korva::test {

RecordingDialogs::RecordingDialogs() { ui::installDialogs(this); }

RecordingDialogs::~RecordingDialogs() { ui::installDialogs(nullptr); }

void RecordingDialogs::message(QWidget*, const QString& caption, const QString& text, ui::MessageIcon icon)
{
    messages.push_back({caption, text, icon});
    if (onMessage)
        onMessage(messages.back());
}

bool RecordingDialogs::confirm(QWidget*, const QString& caption, const QString& text)
{
    questions << caption + QStringLiteral(": ") + text;
    return answer;
}

QString RecordingDialogs::chooseFolder(QWidget*, const QString& start)
{
    folderStarts << start;
    return folderAnswer;
}

void RecordingDialogs::previewReport(QWidget*, const QString& title, const ui::ReportPainter& painter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(report::LogReport::pageLayout());
        writer.setResolution(150);
        previewPages.push_back(painter(writer));
    }
    previewTitles << title;
    lastPdf = buffer.data();
}

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const RecordedMessage& m : messages)
        result << m.text;
    return result;
}

void RecordingDialogs::clear()
{
    messages.clear();
    questions.clear();
    folderStarts.clear();
    previewTitles.clear();
    previewPages.clear();
    lastPdf.clear();
}

}  // namespace korva::test
