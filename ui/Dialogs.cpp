#include "ui/Dialogs.h"

#include "database/ErrorHeadline.h"
#include "ui/report/LogReport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace korva::ui {

namespace {

// The suite writes its line breaks as a lone CR, which a Qt label does not break on.
QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString boxCaption(const QString& caption)
{
    return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

// Centres a box over the window that asked (the active window when none is named). A window
// that is being maximised may not have its final place yet, so it counts as its screen's area.
void centreOverOwner(QMessageBox& box, QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    QRect area;
    if (owner && owner->isVisible())
        area = owner->isMaximized() || owner->isFullScreen() ? owner->screen()->availableGeometry()
                                                            : owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    box.adjustSize();
    box.move(area.center() - box.rect().center());
}

class QtDialogs final : public Dialogs {
public:
    void message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override
    {
        QMessageBox box(boxIcon(icon), boxCaption(caption), displayText(text), QMessageBox::Ok, parent);
        centreOverOwner(box, parent);
        box.exec();
    }

    bool confirm(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, boxCaption(caption), displayText(text),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        centreOverOwner(box, parent);
        return box.exec() == QMessageBox::Yes;
    }

    QString chooseFolder(QWidget* parent, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Selecione a pasta"), start);
    }

    void previewReport(QWidget* parent, const QString& title, const ReportPainter& painter) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(report::LogReport::pageLayout());
        printer.setDocName(title);
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(title);
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&painter, &preview](QPrinter* target) {
            try {
                painter(*target);
            } catch (const std::exception& error) {
                QMessageBox::critical(&preview, QStringLiteral("Erro"),
                                      displayText(db::withPortugueseHeadline(QString::fromUtf8(error.what()))));
            }
        });
        preview.exec();
    }
};

Dialogs* installed = nullptr;

}  // namespace

Dialogs& dialogs()
{
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void installDialogs(Dialogs* replacement) { installed = replacement; }

void showMessage(QWidget* parent, const QString& text) { dialogs().message(parent, QString(), text, MessageIcon::None); }

void showError(QWidget* parent, const QString& text)
{
    dialogs().message(parent, QStringLiteral("Erro"), db::withPortugueseHeadline(text), MessageIcon::Error);
}

}  // namespace korva::ui
