// Connection and explicit transactions over the Firebird client library's object API.

#include "database/Connection.h"
#include "database/FirebirdAttachment.h"
#include "database/FirebirdErrors.h"
#include "database/FirebirdResultSet.h"
#include "database/FirebirdStatement.h"

namespace korva::db {
namespace {

using firebird::Access;
using firebird::Attachment;
using firebird::FirebirdResultSet;
using firebird::Ref;
using firebird::Status;

class FirebirdTransaction final : public Transaction {
public:
    FirebirdTransaction(std::shared_ptr<Attachment> attachment, Ref<Firebird::ITransaction> transaction)
        : attachment_(std::move(attachment)), transaction_(std::move(transaction))
    {
    }

    ~FirebirdTransaction() override { firebird::rollbackQuietly(attachment_->master, transaction_); }

    void execute(const QString& sql, const std::vector<Parameter>& parameters) override
    {
        requireOpen();
        firebird::translateErrors(attachment_->util, [&] {
            Status status(attachment_->master);
            firebird::executeStatement(status, *attachment_, transaction_.get(), sql, parameters);
        });
    }

    std::unique_ptr<ResultSet> query(const QString& sql, const std::vector<Parameter>& parameters) override
    {
        requireOpen();
        return firebird::translateErrors(attachment_->util, [&]() -> std::unique_ptr<ResultSet> {
            Status status(attachment_->master);
            auto cursor = firebird::openCursor(status, *attachment_, transaction_.get(), sql, parameters);
            return std::make_unique<FirebirdResultSet>(attachment_, Ref<Firebird::ITransaction>::share(transaction_.get()),
                                                       FirebirdResultSet::Ending::LeaveToOwner, std::move(cursor));
        });
    }

    void commit() override
    {
        requireOpen();
        firebird::translateErrors(attachment_->util, [&] {
            Status status(attachment_->master);
            firebird::commit(status, transaction_);
        });
    }

    void rollback() override
    {
        requireOpen();
        firebird::translateErrors(attachment_->util, [&] {
            Status status(attachment_->master);
            transaction_->rollback(status.get());
            transaction_.forget();
        });
    }

private:
    void requireOpen() const
    {
        if (!transaction_)
            throw DatabaseError(QStringLiteral("A transação já foi encerrada (confirmada ou desfeita)."));
    }

    std::shared_ptr<Attachment> attachment_;
    Ref<Firebird::ITransaction> transaction_;
};

class FirebirdConnection final : public Connection {
public:
    FirebirdConnection(std::shared_ptr<Attachment> attachment, ConnectionSettings settings)
        : attachment_(std::move(attachment)), settings_(std::move(settings))
    {
    }

    std::unique_ptr<ResultSet> query(const QString& sql) override
    {
        return firebird::translateErrors(attachment_->util, [&]() -> std::unique_ptr<ResultSet> {
            Status status(attachment_->master);
            auto transaction = attachment_->startTransaction(status, Access::ReadOnly);
            try {
                auto cursor = firebird::openCursor(status, *attachment_, transaction.get(), sql, {});
                return std::make_unique<FirebirdResultSet>(attachment_, std::move(transaction),
                                                           FirebirdResultSet::Ending::CommitWithResult,
                                                           std::move(cursor));
            } catch (...) {
                firebird::rollbackQuietly(attachment_->master, transaction);
                throw;
            }
        });
    }

    void execute(const QString& sql) override
    {
        firebird::translateErrors(attachment_->util, [&] {
            Status status(attachment_->master);
            auto transaction = attachment_->startTransaction(status, Access::ReadWrite);
            try {
                firebird::executeStatement(status, *attachment_, transaction.get(), sql, {});
                firebird::commit(status, transaction);
            } catch (...) {
                firebird::rollbackQuietly(attachment_->master, transaction);
                throw;
            }
        });
    }

    std::unique_ptr<Transaction> startTransaction(int lockTimeoutSeconds) override
    {
        return firebird::translateErrors(attachment_->util, [&]() -> std::unique_ptr<Transaction> {
            Status status(attachment_->master);
            return std::make_unique<FirebirdTransaction>(
                attachment_, attachment_->startTransaction(status, Access::ReadWrite, lockTimeoutSeconds));
        });
    }

    std::unique_ptr<Connection> openAnother(int pageBuffers) const override
    {
        ConnectionSettings settings = settings_;
        if (pageBuffers > 0)
            settings.pageBuffers = pageBuffers;
        return Connection::open(settings);
    }

    void cancelOperation() override
    {
        try {
            Status status(attachment_->master);
            attachment_->handle->cancelOperation(status.get(), fb_cancel_raise);
        } catch (const Firebird::FbException&) {
            // Nothing was running, or the attachment is gone: there is nothing to abort.
        }
    }

private:
    std::shared_ptr<Attachment> attachment_;
    ConnectionSettings settings_;
};

}  // namespace

std::unique_ptr<Connection> Connection::open(const ConnectionSettings& settings)
{
    return std::make_unique<FirebirdConnection>(Attachment::open(settings), settings);
}

}  // namespace korva::db
