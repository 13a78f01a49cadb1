#pragma once
// Every message box, question, folder picker and print preview of the windows goes through this
// one service, so tests can answer and record them instead of blocking on a modal dialog.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace korva::ui {

enum class MessageIcon { None, Information, Warning, Error, Question };

// A report ready to be painted: paints every page on the device and returns the page count.
using ReportPainter = std::function<int(QPagedPaintDevice& device)>;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with one OK button. An empty caption means the application's own title
    // (the plain message of the suite). A carriage return in the text starts a new line.
    virtual void message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;
    // A question with Yes and No, No being the default; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A folder picker starting at `start` (may be empty); the chosen folder, or empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& start) = 0;
    // The print preview of a report (A4 portrait, 6.35 mm margins), printable from there.
    virtual void previewReport(QWidget* parent, const QString& title, const ReportPainter& painter) = 0;
};

// The installed service: Qt's own dialogs unless a test installed another.
Dialogs& dialogs();
// Installs `replacement` (not owned) until it is called again; nullptr restores Qt's dialogs.
void installDialogs(Dialogs* replacement);

// The suite's plain message: no icon, the application's title as caption.
void showMessage(QWidget* parent, const QString& text);
// A failure's text in the box "Erro"; the engine's English gets a Portuguese first line.
void showError(QWidget* parent, const QString& text);

}  // namespace korva::ui
