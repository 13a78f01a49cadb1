#pragma once
// The tab "LOG de Erros": the title bar, the filter bar, the grid of messages with the status
// images, the memo with the clicked cell's full text and the button "Imprimir".

#include "engine/ValidationLog.h"
#include "ui/LogTableModel.h"
#include "ui/MessageGrid.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace korva::ui {

class LogTab : public QWidget {
    Q_OBJECT
public:
    explicit LogTab(QWidget* parent = nullptr);

    void setMessages(std::vector<engine::LogMessage> messages);
    // ComboXML: "TODOS" and the files with messages in the order of their first message.
    void clearFileNames();
    void addFileName(const QString& arquivo);

    // The grid back in the log's order.
    void resetOrder();
    // Both drop-downs back to every status and every file.
    void showEverything();
    // Moves to the first row of the grid, keeping the grid where it is scrolled sideways.
    void goToFirst();
    // A click on a column title.
    void titleClicked(int column);
    // The memo shows the full text of this cell of the grid.
    void showCellText(const QModelIndex& index);

    // What "Imprimir" prints: the rows the grid shows, in its order.
    std::vector<engine::LogMessage> visibleMessages() const;

    MessageGridView* grid() const { return grid_; }
    QPlainTextEdit* memo() const { return memo_; }
    QComboBox* statusFilter() const { return comboFiltroErro_; }
    QComboBox* fileFilter() const { return comboXML_; }
    QPushButton* printButton() const { return imprimir_; }
    LogFilterModel* view() const { return filter_; }

signals:
    // "Imprimir" with at least one row in the grid.
    void printRequested(const std::vector<engine::LogMessage>& messages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilters();
    void print();

    LogTableModel* model_;
    LogFilterModel* filter_;
    QComboBox* comboFiltroErro_;
    QComboBox* comboXML_;
    MessageGridView* grid_;
    QPlainTextEdit* memo_;
    QPushButton* imprimir_;
};

}  // namespace korva::ui
