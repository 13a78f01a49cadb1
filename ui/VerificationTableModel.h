#pragma once
// The findings of "Verificar Arquivos" as a grid like the validation log's: the status image,
// the file, the line, the field and the description. A click on a title sorts by that column.

#include "verify/VerificationFinding.h"

#include <QAbstractTableModel>
#include <vector>

namespace korva::ui {

class VerificationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Status, Arquivo, Linha, Campo, Descricao, ColumnCount };
    // Lines and fields sort as numbers, the rest as text.
    static constexpr int SortRole = Qt::UserRole;

    explicit VerificationTableModel(QObject* parent = nullptr);

    void setFindings(std::vector<verify::VerificationFinding> findings);
    const std::vector<verify::VerificationFinding>& findings() const { return findings_; }

    static QString title(int column);
    static int width(int column);  // 0: the grid's default

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<verify::VerificationFinding> findings_;
};

}  // namespace korva::ui
