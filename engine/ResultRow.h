#pragma once
// A row of a query result as the layouts see it.

#include "engine/Layout.h"
#include "engine/QueryRunner.h"

#include <QHash>

namespace korva::engine {

class ResultRow : public Row {
public:
    ResultRow(const QueryResult& result, const RunValues& run, QString arqREM);

    // Moves to row `index` (from 0): derived values cleared, the row marked to be written.
    void moveTo(int index);
    bool written() const;

    QString value(const QString& columnName) const override;
    QString derivedValue(const QString& name) const override;
    void setDerived(const QString& name, const QString& value) override;
    int recNo() const override;
    const RunValues& run() const override;
    void setWritten(bool written) override;

private:
    const QueryResult& result_;
    const RunValues& run_;
    QString arqREM_;
    int index_ = 0;
    bool written_ = true;
    QHash<QString, QString> derived_;
};

}  // namespace korva::engine
