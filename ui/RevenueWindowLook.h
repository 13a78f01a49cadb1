#pragma once
// What the revenue mapping editor and the court revenue search share on screen: the dark title
// strip and the grid with alternating row colours and the orange current row.

#include <QColor>
#include <QString>

class QTableView;
class QWidget;

namespace korva::ui {

// The strip across the top of a window: bold white text on a dark gradient.
QWidget* revenueTitleStrip(const QString& text, QWidget* parent);

// Background of a data row: odd record numbers (the first row is record 1) RGB(218, 218, 197),
// even ones RGB(249, 249, 247).
QColor revenueRowColour(int row);
// The selected or focused row: RGB(255, 182, 108), black text.
QColor revenueCurrentRowColour();

// Read-only, whole-row selection, one row at a time, clickable titles, the colours above.
void setUpRevenueGrid(QTableView* grid);

}  // namespace korva::ui
