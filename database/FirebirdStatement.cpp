#include "database/FirebirdStatement.h"

#include "database/ConnectionText.h"

#include <cstring>

namespace korva::db::firebird {
namespace {

// The longest text a VARCHAR parameter carries.
constexpr qsizetype longestParameter = 32765;

// The input message: every parameter travels as VARCHAR text in the connection's character
// set, so the database converts it to the column's type as it would a literal.
class ParameterMessage {
public:
    ParameterMessage(Status& status, Firebird::IStatement* statement, const std::vector<Parameter>& parameters)
    {
        Ref<Firebird::IMessageMetadata> described(statement->getInputMetadata(status.get()));
        const unsigned count = described->getCount(status.get());
        if (count != parameters.size()) {
            throw DatabaseError(QStringLiteral("A instrução espera %1 parâmetro(s), mas recebeu %2.")
                                    .arg(count)
                                    .arg(parameters.size()));
        }
        if (count == 0)
            return;

        std::vector<QByteArray> values;
        values.reserve(count);
        Ref<Firebird::IMetadataBuilder> builder(described->getBuilder(status.get()));
        for (unsigned i = 0; i < count; ++i) {
            values.push_back(parameters[i] ? toConnectionText(*parameters[i]) : QByteArray());
            if (values.back().size() > longestParameter) {
                throw DatabaseError(QStringLiteral("O parâmetro %1 tem %2 caracteres; o limite é %3.")
                                        .arg(i + 1)
                                        .arg(values.back().size())
                                        .arg(longestParameter));
            }
            builder->setType(status.get(), i, SQL_VARYING + 1);  // + 1: the value may be NULL
            builder->setSubType(status.get(), i, 0);
            builder->setScale(status.get(), i, 0);
            builder->setLength(status.get(), i, unsigned(qMax<qsizetype>(values.back().size(), 1)));
        }
        metadata_ = Ref<Firebird::IMessageMetadata>(builder->getMetadata(status.get()));
        buffer_.assign(metadata_->getMessageLength(status.get()), 0);

        for (unsigned i = 0; i < count; ++i) {
            const short nullFlag = parameters[i] ? 0 : -1;
            std::memcpy(buffer_.data() + metadata_->getNullOffset(status.get(), i), &nullFlag, sizeof nullFlag);
            const auto length = static_cast<unsigned short>(values[i].size());
            unsigned char* field = buffer_.data() + metadata_->getOffset(status.get(), i);
            std::memcpy(field, &length, sizeof length);
            std::memcpy(field + sizeof length, values[i].constData(), length);
        }
    }

    Firebird::IMessageMetadata* metadata() const { return metadata_.get(); }
    void* buffer() { return buffer_.empty() ? nullptr : buffer_.data(); }

private:
    Ref<Firebird::IMessageMetadata> metadata_;
    std::vector<unsigned char> buffer_;
};

Ref<Firebird::IStatement> prepare(Status& status, const Attachment& attachment, Firebird::ITransaction* transaction,
                                  const QString& sql)
{
    const QByteArray text = toConnectionText(sql);
    return Ref<Firebird::IStatement>(attachment.handle->prepare(status.get(), transaction, unsigned(text.size()),
                                                                text.constData(), SQL_DIALECT_V6,
                                                                Firebird::IStatement::PREPARE_PREFETCH_METADATA));
}

}  // namespace

void executeStatement(Status& status, const Attachment& attachment, Firebird::ITransaction* transaction,
                      const QString& sql, const std::vector<Parameter>& parameters)
{
    Ref<Firebird::IStatement> statement = prepare(status, attachment, transaction, sql);
    ParameterMessage input(status, statement.get(), parameters);
    Ref<Firebird::IMessageMetadata> output(statement->getOutputMetadata(status.get()));
    const bool returnsRow = output->getCount(status.get()) > 0;
    std::vector<unsigned char> row(returnsRow ? output->getMessageLength(status.get()) : 0);
    statement->execute(status.get(), transaction, input.metadata(), input.buffer(),
                       returnsRow ? output.get() : nullptr, returnsRow ? row.data() : nullptr);
}

Cursor openCursor(Status& status, const Attachment& attachment, Firebird::ITransaction* transaction,
                  const QString& sql, const std::vector<Parameter>& parameters)
{
    Cursor cursor;
    cursor.statement = prepare(status, attachment, transaction, sql);
    ParameterMessage input(status, cursor.statement.get(), parameters);
    cursor.output = Ref<Firebird::IMessageMetadata>(cursor.statement->getOutputMetadata(status.get()));
    cursor.rows = Ref<Firebird::IResultSet>(cursor.statement->openCursor(
        status.get(), transaction, input.metadata(), input.buffer(), cursor.output.get(), 0));
    return cursor;
}

}  // namespace korva::db::firebird
