#pragma once
// A row of a query result as the layouts see it, and the records built from it.

#include "engine/Layout.h"
#include "engine/QueryRunner.h"

#include <utility>
#include <vector>

namespace korva::engine {

class ResultRow : public Row {
public:
    ResultRow(const QueryResult& result, const RunValues& run, QString arqREM);

    // Moves to row `index` (from 0): derived values cleared, the row marked to be written.
    void moveTo(int index);
    bool written() const;
    int index() const;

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
    std::vector<std::pair<QString, QString>> derived_;  // a few per row at most
};

// Builds the records of one layout from one result: each field's column is found once, and
// the record text is reused from row to row.
class RecordBuilder {
public:
    RecordBuilder(const Layout& layout, const QueryResult& result);

    // The record of `row`, every field encoded and joined; valid until the next call.
    // Throws ConversionError, or DatabaseError for a column the result lacks.
    const QString& build(const ResultRow& row);

private:
    struct Field {
        const FieldSpec* layoutField;
        int column;  // for a column source; -1 when the result lacks it
    };

    const QueryResult& result_;
    std::vector<Field> fields_;
    QString record_;
};

}  // namespace korva::engine
