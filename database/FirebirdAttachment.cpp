#include "database/FirebirdAttachment.h"

#include "database/EngineRoot.h"
#include "database/FirebirdClient.h"
#include "database/FirebirdErrors.h"

#include <QByteArray>
#include <vector>

namespace korva::db::firebird {
namespace {

constexpr const char* connectionCharacterSet = "WIN1252";
constexpr const char* embeddedOnly = "Providers=Engine12";

// Another process has the file open in a way that shuts ours out (a local server, or a program
// whose engine runs with the packaged exclusive mode). The engine says so in words a clerk cannot
// act on, so the message names the file and the way out; the engine's text follows for support.
QString heldExclusivelyText(const QString& database, const QString& engineText)
{
    return QStringLiteral("O banco de dados %1 está aberto com exclusividade por outro programa (um servidor "
                          "Firebird desta máquina ou um programa que não compartilha o arquivo), e este programa "
                          "não pode abri-lo ao mesmo tempo. Feche o outro programa, ou configure a instalação para "
                          "usar o servidor (chave Servidor do NUVEO.INI), e tente novamente.\n\n%2")
        .arg(database, engineText);
}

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
    if (settings.embedded && settings.pageBuffers > 0)
        dpb->insertInt(status.get(), isc_dpb_num_buffers, settings.pageBuffers);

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
    try {
        Status status(attachment->master);
        attachment->handle = attach(attachment->master, status, settings);
    } catch (const Firebird::FbException& error) {
        const QString engineText = statusText(attachment->util, error.getStatus());
        const QString message = carriesCode(error.getStatus()->getErrors(), isc_already_opened)
                                    ? heldExclusivelyText(settings.database, engineText)
                                    : engineText;
        // The engine's own text ("CHARACTER SET WIN1252 is not defined") says nothing of the cause.
        if (const QString problem = engineRootProblem(); !problem.isEmpty())
            throw DatabaseError(problem + QStringLiteral("\n\n") + message);
        throw DatabaseError(message);
    }
    return attachment;
}

Ref<Firebird::ITransaction> Attachment::startTransaction(Status& status, Access access, int lockTimeoutSeconds) const
{
    std::vector<unsigned char> parameters = {
        isc_tpb_version3,
        static_cast<unsigned char>(access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed,
        isc_tpb_rec_version,
        isc_tpb_wait,
    };
    if (lockTimeoutSeconds > 0) {
        // Four bytes, least significant first.
        const auto seconds = static_cast<quint32>(lockTimeoutSeconds);
        parameters.insert(parameters.end(), {isc_tpb_lock_timeout, 4, static_cast<unsigned char>(seconds),
                                             static_cast<unsigned char>(seconds >> 8), static_cast<unsigned char>(seconds >> 16),
                                             static_cast<unsigned char>(seconds >> 24)});
    }
    return Ref<Firebird::ITransaction>(
        handle->startTransaction(status.get(), unsigned(parameters.size()), parameters.data()));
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
