#pragma once
// The validation log as the grid `DBGrid1` shows it, and the grid's order and filters: a click on
// a title sorts ascending by that column, a further click on the same title reverses the order,
// and the two drop-downs keep only one status and one file.

#include "engine/ValidationLog.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

namespace korva::ui {

class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Status, Arquivo, Descricao, Resolver, Registro, TipoArquivo, Data, Hora, ColumnCount };
    // The value a column is sorted by: the text, the line number, the date or the time.
    static constexpr int SortRole = Qt::UserRole;
    // The cell's full text, as the memo below the grid shows it.
    static constexpr int FullTextRole = Qt::UserRole + 1;

    explicit LogTableModel(QObject* parent = nullptr);

    void setMessages(std::vector<engine::LogMessage> messages);
    const std::vector<engine::LogMessage>& messages() const { return messages_; }

    static QString title(int column);
    static int width(int column);  // 0: the grid's default

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<engine::LogMessage> messages_;
};

class LogFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class StatusFilter { Erros, Advertencias, Todos };

    explicit LogFilterModel(QObject* parent = nullptr);

    // ORDENA_GRID: ascending on a new column, the reverse order on the current one.
    void titleClicked(int column);
    // Back to the order of the log.
    void resetOrder();
    int orderColumn() const { return orderColumn_; }
    Qt::SortOrder order() const { return order_; }

    void setStatusFilter(StatusFilter filter);
    // An empty name or "TODOS" keeps every file.
    void setFileFilter(const QString& arquivo);

    // The messages the grid shows, in its order.
    std::vector<engine::LogMessage> visibleMessages() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int orderColumn_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    StatusFilter status_ = StatusFilter::Todos;
    QString file_;
};

}  // namespace korva::ui
