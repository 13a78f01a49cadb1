#include "database/FirebirdResultSet.h"

#include "database/ConnectionText.h"
#include "database/FirebirdErrors.h"
#include "database/TextForms.h"

#include "core/Windows1252.h"

#include <cstring>

namespace korva::db::firebird {
namespace {

constexpr int textBlobSubType = 1;
constexpr unsigned octetsCharacterSet = 1;  // binary text: shown byte for byte

template <class Value>
Value read(const unsigned char* data)
{
    Value value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

void appendCharacters(QString& out, QByteArrayView bytes, unsigned charSet)
{
    if (charSet == octetsCharacterSet)
        appendLatin1Text(out, bytes);
    else
        appendWindows1252Text(out, bytes);
}

}  // namespace

FirebirdResultSet::FirebirdResultSet(std::shared_ptr<Attachment> attachment, Ref<Firebird::ITransaction> transaction,
                                     Ending ending, Cursor cursor)
    : attachment_(std::move(attachment)),
      transaction_(std::move(transaction)),
      ending_(ending),
      cursor_(std::move(cursor)),
      status_(attachment_->master)
{
    translateErrors(attachment_->util, [&] {
        Firebird::IMessageMetadata* metadata = cursor_.output.get();
        Firebird::ThrowStatusWrapper* status = status_.get();
        const unsigned count = metadata->getCount(status);
        columns_.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            Column column;
            column.type = metadata->getType(status, i) & ~1u;
            column.subType = metadata->getSubType(status, i);
            column.scale = metadata->getScale(status, i);
            column.length = metadata->getLength(status, i);
            column.offset = metadata->getOffset(status, i);
            column.nullOffset = metadata->getNullOffset(status, i);
            column.charSet = metadata->getCharSet(status, i);
            columns_.push_back(column);
            names_.append(decodeWindows1252(metadata->getAlias(status, i)));
        }
        row_.assign(metadata->getMessageLength(status), 0);
    });
}

FirebirdResultSet::~FirebirdResultSet()
{
    try {
        if (cursor_.rows) {
            cursor_.rows->close(status_.get());
            cursor_.rows.forget();
        }
    } catch (const Firebird::FbException&) {
        // The owner's transaction already ended and took the cursor with it.
    }
    cursor_.rows.reset();
    cursor_.statement.reset();
    if (ending_ == Ending::CommitWithResult && transaction_) {
        try {
            commit(status_, transaction_);
        } catch (const Firebird::FbException&) {
            rollbackQuietly(attachment_->master, transaction_);
        }
    }
}

const QStringList& FirebirdResultSet::columnNames() const
{
    return names_;
}

int FirebirdResultSet::columnIndex(QStringView name) const
{
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (name.compare(names_.at(i), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool FirebirdResultSet::next()
{
    if (exhausted_)
        return false;
    onRow_ = translateErrors(attachment_->util, [&] {
        return cursor_.rows->fetchNext(status_.get(), row_.data()) == Firebird::IStatus::RESULT_OK;
    });
    exhausted_ = !onRow_;
    return onRow_;
}

bool FirebirdResultSet::isNull(int column) const
{
    return isNullAt(currentColumn(column));
}

QString FirebirdResultSet::text(int column) const
{
    QString out;
    appendText(column, out);
    return out;
}

void FirebirdResultSet::appendText(int column, QString& out) const
{
    const Column& c = currentColumn(column);
    if (isNullAt(c))
        return;
    const unsigned char* data = row_.data() + c.offset;
    switch (c.type) {
    case SQL_TEXT:
        appendCharacters(out, QByteArrayView(data, c.length), c.charSet);
        return;
    case SQL_VARYING:
        appendCharacters(out, QByteArrayView(data + sizeof(quint16), read<quint16>(data)), c.charSet);
        return;
    case SQL_SHORT:
        appendScaledInteger(out, read<qint16>(data), c.scale);
        return;
    case SQL_LONG:
        appendScaledInteger(out, read<qint32>(data), c.scale);
        return;
    case SQL_INT64:
        appendScaledInteger(out, read<qint64>(data), c.scale);
        return;
    case SQL_FLOAT:
        appendFloating(out, read<float>(data));
        return;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        appendFloating(out, read<double>(data));
        return;
    case SQL_TIMESTAMP: {
        const auto stamp = read<ISC_TIMESTAMP>(data);
        appendTimestamp(out, stamp.timestamp_date, stamp.timestamp_time);
        return;
    }
    case SQL_TYPE_DATE:
        appendDate(out, read<ISC_DATE>(data));
        return;
    case SQL_TYPE_TIME:
        appendTime(out, read<ISC_TIME>(data));
        return;
    case SQL_BOOLEAN:
        appendBoolean(out, read<FB_BOOLEAN>(data) != 0);
        return;
    case SQL_BLOB:
        appendBlob(c, out);
        return;
    case SQL_NULL:
        return;
    default:
        throw DatabaseError(QStringLiteral("A coluna %1 tem um tipo de dado que o sistema não lê (tipo %2).")
                                .arg(names_.at(column))
                                .arg(c.type));
    }
}

const FirebirdResultSet::Column& FirebirdResultSet::currentColumn(int column) const
{
    if (column < 0 || std::size_t(column) >= columns_.size()) {
        throw DatabaseError(QStringLiteral("Coluna %1 inexistente no resultado, que tem %2 coluna(s).")
                                .arg(column)
                                .arg(columns_.size()));
    }
    if (!onRow_)
        throw DatabaseError(QStringLiteral("Leitura da coluna %1 sem uma linha corrente no resultado.").arg(names_.at(column)));
    return columns_[std::size_t(column)];
}

bool FirebirdResultSet::isNullAt(const Column& column) const
{
    return read<qint16>(row_.data() + column.nullOffset) != 0;
}

void FirebirdResultSet::appendBlob(const Column& column, QString& out) const
{
    translateErrors(attachment_->util, [&] {
        auto id = read<ISC_QUAD>(row_.data() + column.offset);
        Ref<Firebird::IBlob> blob(
            attachment_->handle->openBlob(status_.get(), transaction_.get(), &id, 0, nullptr));
        QByteArray bytes;
        char segment[32 * 1024];
        for (;;) {
            unsigned length = 0;
            const int result = blob->getSegment(status_.get(), sizeof segment, segment, &length);
            if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
                break;
            bytes.append(segment, length);
        }
        blob->close(status_.get());
        blob.forget();
        if (column.subType == textBlobSubType)
            appendCharacters(out, bytes, column.charSet);
        else
            appendLatin1Text(out, bytes);
    });
}

}  // namespace korva::db::firebird
