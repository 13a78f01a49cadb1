#include "engine/ResultRow.h"

#include "database/Connection.h"

namespace korva::engine {

ResultRow::ResultRow(const QueryResult& result, const RunValues& run, QString arqREM)
    : result_(result), run_(run), arqREM_(std::move(arqREM))
{
}

void ResultRow::moveTo(int index)
{
    index_ = index;
    written_ = true;
    derived_.clear();
}

bool ResultRow::written() const { return written_; }

int ResultRow::index() const { return index_; }

QString ResultRow::value(const QString& columnName) const
{
    const int column = result_.columnIndex(columnName);
    if (column < 0)
        throw db::DatabaseError(QStringLiteral("Campo '%1' não encontrado no resultado da consulta de %2.")
                                    .arg(columnName, arqREM_));
    return result_.value(index_, column).toString();
}

QString ResultRow::derivedValue(const QString& name) const
{
    for (const auto& [key, value] : derived_) {
        if (key == name)
            return value;
    }
    return {};
}

void ResultRow::setDerived(const QString& name, const QString& value)
{
    for (auto& [key, stored] : derived_) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    derived_.emplace_back(name, value);
}

int ResultRow::recNo() const { return index_ + 1; }

const RunValues& ResultRow::run() const { return run_; }

void ResultRow::setWritten(bool written) { written_ = written; }

RecordBuilder::RecordBuilder(const Layout& layout, const QueryResult& result) : result_(result)
{
    fields_.reserve(layout.fields.size());
    for (const FieldSpec& layoutField : layout.fields) {
        const bool fromColumn = layoutField.source.kind == FieldSource::Kind::Column;
        fields_.push_back({&layoutField, fromColumn ? result.columnIndex(layoutField.source.text) : -1});
    }
    record_.reserve(layout.recordLength + 16);
}

const QString& RecordBuilder::build(const ResultRow& row)
{
    record_.resize(0);
    for (const Field& field : fields_) {
        const FieldSpec& layoutField = *field.layoutField;
        switch (layoutField.source.kind) {
        case FieldSource::Kind::Column:
            if (field.column >= 0)
                appendField(record_, layoutField.code, result_.value(row.index(), field.column), layoutField.width);
            else
                appendField(record_, layoutField.code, row.value(layoutField.source.text), layoutField.width);  // throws: no such column
            break;
        case FieldSource::Kind::Constant: appendField(record_, layoutField.code, layoutField.source.text, layoutField.width); break;
        case FieldSource::Kind::Derived: appendField(record_, layoutField.code, row.derivedValue(layoutField.source.text), layoutField.width); break;
        }
    }
    return record_;
}

}  // namespace korva::engine
