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

QString ResultRow::value(const QString& columnName) const
{
    const int column = result_.columnIndex(columnName);
    if (column < 0)
        throw db::DatabaseError(QStringLiteral("Campo '%1' não encontrado no resultado da consulta de %2.")
                                    .arg(columnName, arqREM_));
    return result_.value(index_, column);
}

QString ResultRow::derivedValue(const QString& name) const { return derived_.value(name); }

void ResultRow::setDerived(const QString& name, const QString& value) { derived_.insert(name, value); }

int ResultRow::recNo() const { return index_ + 1; }

const RunValues& ResultRow::run() const { return run_; }

void ResultRow::setWritten(bool written) { written_ = written; }

}  // namespace korva::engine
