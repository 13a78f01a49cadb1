#pragma once
// The program's flat, calm look: the suite's colours, Tahoma where the system has it, and the
// focused edit control painted in the focus colour. A widget whose "keepLook" property is true
// keeps its own colours.

#include <QColor>
#include <QFont>

class QApplication;
class QWidget;

namespace korva::ui {

QColor tealColour();            // RGB(0, 125, 125): side bar, top bar, progress bars
QColor focusColour();           // RGB(192, 220, 192)
QColor windowColour();          // RGB(236, 233, 216)
QColor errorRowColour();        // light red of a file row with errors

// Tahoma at `points`, or the system's sans-serif face when Tahoma is missing.
QFont uiFont(double points = 8, bool bold = false);
// Courier New, or the system's fixed-pitch face.
QFont fixedFont(double points = 8);

void applyLookAndFeel(QApplication& application);

// Marks a widget that keeps its own look (the focus colour leaves it alone).
void keepOwnLook(QWidget* widget);

}  // namespace korva::ui
