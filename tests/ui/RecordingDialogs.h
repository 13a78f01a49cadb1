#pragma once
// Stands in for every dialog of the windows while it lives: records the message boxes, answers
// the questions and the folder picker, and paints a previewed report into a PDF in memory.

#include "ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace korva::test {

struct RecordedMessage {
    QString caption;
    QString text;
    ui::MessageIcon icon;
};

class RecordingDialogs : public ui::Dialogs {
public:
    RecordingDialogs();
    ~RecordingDialogs() override;

    void message(QWidget* parent, const QString& caption, const QString& text, ui::MessageIcon icon) override;
    bool confirm(QWidget* parent, const QString& caption, const QString& text) override;
    QString chooseFolder(QWidget* parent, const QString& start) override;
    void previewReport(QWidget* parent, const QString& title, const ui::ReportPainter& painter) override;

    QStringList texts() const;  // the messages' texts in order
    void clear();

    std::vector<RecordedMessage> messages;
    // Called for each message as it is shown, inside whatever the window was doing.
    std::function<void(const RecordedMessage&)> onMessage;

    QStringList questions;
    bool answer = false;

    QStringList folderStarts;
    QString folderAnswer;

    QStringList previewTitles;
    std::vector<int> previewPages;
    QByteArray lastPdf;
};

}  // namespace korva::test
