#pragma once
// The file list `lstArqs` of the generation window: one row per file the run creates, with its
// state image, a progress bar over "Tipo de Arquivo" while the file is written, its results when
// it closes, and the legend of the state images below it.

#include "engine/RunObserver.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QProgressBar;
class QTableWidget;

namespace korva::ui {

// The background of a closed row: light red for errors, the button face for warnings.
std::optional<QColor> rowColour(const engine::FileRow& row);

class FileListView : public QWidget {
    Q_OBJECT
public:
    enum Column { Arquivo, Status, TipoArquivo, Linhas, Data, Tamanho, Resultado, ColumnCount };

    explicit FileListView(QWidget* parent = nullptr);

    void clear();
    // A new row for the file being created: state image 3, its bar hidden.
    void addRow(const engine::FileRow& row);
    // The current row's bar, shown over "Tipo de Arquivo".
    void setProgress(int done, int total);
    // The current row's results; its bar goes away.
    void closeRow(const engine::FileRow& row);

    int rowCount() const;
    QString text(int row, Column column) const;
    int stateImage(int row) const;
    QColor background(int row) const;
    bool progressVisible(int row) const;
    QTableWidget* table() const { return table_; }

signals:
    // A double click on a row with a file name.
    void fileActivated(const QString& arquivo);

private:
    QTableWidget* table_;
    QProgressBar* bar_ = nullptr;
};

}  // namespace korva::ui
