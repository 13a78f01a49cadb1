#include "database/FirebirdAttachment.h"

#include "database/FirebirdClient.h"
#include "database/FirebirdErrors.h"

#include <QByteArray>

namespace korva::db::firebird {
namespace {

constexpr const char* connectionCharacterSet = "WIN1252";
constexpr const char* embeddedOnly = "Providers=Engine12";

Ref<Firebird::IAttachment> attach(Firebird::IMaster* master, Status& status, const ConnectionSettings& settings)
{
    Disposer<Firebird::IXpbBuilder> dpb(
        master->getUtilInterface()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0));
    // Every string of the block is UTF-8, whatever the workstation's code page.
    dpb->insertTag(status.get(), isc_dpb_utf8_filename);
    dpb->insertString(status.get(), isc_dpb_user_name, settings.user.toUtf8().constData());
    dpb->insertString(status.get(), isc_dpb_password, settings.password.toUtf8().constData());
    dpb->insertString(status.get(), isc_dpb_lc_ctype, connectionCharacterSet);
    dpb->insertInt(status.get(), isc_dpb_sql_dialect, SQL_DIALECT_V6);
    if (settings.embedded)
        dpb->insertString(status.get(), isc_dpb_config, embeddedOnly);

    Ref<Firebird::IProvider> provider(master->getDispatcher());
    const QByteArray database = settings.database.toUtf8();
    return Ref<Firebird::IAttachment>(provider->attachDatabase(status.get(), database.constData(),
                                                               dpb->getBufferLength(status.get()),
                                                               dpb->getBuffer(status.get())));
}

}  // namespace

Attachment::~Attachment()
{
    if (!handle)
        return;
    try {
        Status status(master);
        handle->detach(status.get());
        handle.forget();
    } catch (const Firebird::FbException&) {
        // Still attached (an open transaction, a lost server): releasing the handle is all that is left.
    }
}

std::shared_ptr<Attachment> Attachment::open(const ConnectionSettings& settings)
{
    auto attachment = std::make_shared<Attachment>();
    attachment->master = masterInterface(settings.clientLibrary);
    attachment->util = attachment->master->getUtilInterface();
    translateErrors(attachment->util, [&] {
        Status status(attachment->master);
        attachment->handle = attach(attachment->master, status, settings);
    });
    return attachment;
}

Ref<Firebird::ITransaction> Attachment::startTransaction(Status& status, Access access) const
{
    const unsigned char parameters[] = {
        isc_tpb_version3,
        static_cast<unsigned char>(access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed,
        isc_tpb_rec_version,
        isc_tpb_wait,
    };
    return Ref<Firebird::ITransaction>(handle->startTransaction(status.get(), sizeof parameters, parameters));
}

void commit(Status& status, Ref<Firebird::ITransaction>& transaction)
{
    transaction->commit(status.get());
    transaction.forget();
}

void rollbackQuietly(Firebird::IMaster* master, Ref<Firebird::ITransaction>& transaction) noexcept
{
    if (!transaction)
        return;
    try {
        Status status(master);
        transaction->rollback(status.get());
        transaction.forget();
    } catch (const Firebird::FbException&) {
        transaction.reset();  // the last reference rolls back what the server still holds
    }
}

}  // namespace korva::db::firebird
