#include "ui/LookAndFeel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleFactory>
#include <QTextEdit>

namespace korva::ui {

namespace {

const char* const kKeepLook = "keepLook";

bool takesFocusColour(const QWidget* widget)
{
    if (!widget || widget->property(kKeepLook).toBool())
        return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget);
}

// Paints the focused edit control in the focus colour and gives the previous one its colours back.
class FocusColouring : public QObject {
public:
    explicit FocusColouring(QApplication& application) : QObject(&application)
    {
        connect(&application, &QApplication::focusChanged, this, &FocusColouring::moved);
    }

private:
    void moved(QWidget* previous, QWidget* current)
    {
        // An editable combo box's line edit takes the focus on behalf of its box.
        if (current && qobject_cast<QComboBox*>(current->parentWidget()))
            current = current->parentWidget();
        if (previous && qobject_cast<QComboBox*>(previous->parentWidget()))
            previous = previous->parentWidget();
        if (previous == current)
            return;
        if (focused_ && focused_ == previous)
            restore();
        if (takesFocusColour(current)) {
            focused_ = current;
            saved_ = current->palette();
            hadOwnPalette_ = current->testAttribute(Qt::WA_SetPalette);
            QPalette palette = current->palette();
            palette.setColor(QPalette::Base, focusColour());
            palette.setColor(QPalette::Button, focusColour());
            current->setPalette(palette);
        }
    }

    void restore()
    {
        if (hadOwnPalette_)
            focused_->setPalette(saved_);
        else
            focused_->setPalette(QPalette());
        focused_ = nullptr;
    }

    QPointer<QWidget> focused_;
    QPalette saved_;
    bool hadOwnPalette_ = false;
};

bool hasFamily(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

QColor tealColour() { return QColor(0, 125, 125); }
QColor focusColour() { return QColor(192, 220, 192); }
QColor windowColour() { return QColor(236, 233, 216); }
QColor errorRowColour() { return QColor(255, 230, 230); }

QFont uiFont(double points, bool bold)
{
    QFont font(hasFamily(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma") : QFont().family());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont fixedFont(double points)
{
    QFont font(hasFamily(QStringLiteral("Courier New")) ? QStringLiteral("Courier New")
                                                         : QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    return font;
}

void applyLookAndFeel(QApplication& application)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
    application.setFont(uiFont());

    QPalette palette = application.style()->standardPalette();
    palette.setColor(QPalette::Window, windowColour());
    palette.setColor(QPalette::Button, windowColour().lighter(104));
    palette.setColor(QPalette::Highlight, tealColour());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, tealColour());
    application.setPalette(palette);
    new FocusColouring(application);
}

void keepOwnLook(QWidget* widget) { widget->setProperty(kKeepLook, true); }

}  // namespace korva::ui
