#pragma once
// One attachment to a database and the transactions started on it.

#include "database/Connection.h"
#include "database/FirebirdHandles.h"

#include <memory>

namespace korva::db::firebird {

enum class Access { ReadOnly, ReadWrite };

// Shared by the connection and by every result set and transaction made on it, so that
// none of them outlives the attachment it needs. Detaches on destruction.
struct Attachment {
    Firebird::IMaster* master = nullptr;
    Firebird::IUtil* util = nullptr;
    Ref<Firebird::IAttachment> handle;

    Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment();

    // Throws ClientLibraryError or DatabaseError.
    static std::shared_ptr<Attachment> open(const ConnectionSettings& settings);

    // Read committed, record versions, waiting on locks: as long as it takes, or at most
    // `lockTimeoutSeconds` when above 0.
    Ref<Firebird::ITransaction> startTransaction(Status& status, Access access, int lockTimeoutSeconds = 0) const;
};

// Commits; Firebird releases the transaction when the commit succeeds.
void commit(Status& status, Ref<Firebird::ITransaction>& transaction);
// Rolls back when the transaction is still open; never throws, since it runs while unwinding.
void rollbackQuietly(Firebird::IMaster* master, Ref<Firebird::ITransaction>& transaction) noexcept;

}  // namespace korva::db::firebird
