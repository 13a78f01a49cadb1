// Child process of the mapping faults: gives every revenue account of the database the court
// code `code` and saves the mapping as "Confirmar" does. With KILL-AT n >= 1 the process kills
// itself (SIGKILL: nothing runs after it) right after the n-th update of the transaction; with
// "commit", when every update is done and the commit is about to be sent; with 0, never.
//
// usage: mapping_save_child DATABASE CODE KILL-AT

#include "database/Connection.h"
#include "mapping/MappingSave.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace korva;

namespace {

class KillingTransaction : public db::Transaction {
public:
    // killAfter: the update after which to die; -1 dies at the commit instead.
    KillingTransaction(std::unique_ptr<db::Transaction> inner, int killAfter)
        : inner_(std::move(inner)), killAfter_(killAfter)
    {
    }
    void execute(const QString& sql, const std::vector<db::Parameter>& parameters) override
    {
        inner_->execute(sql, parameters);
        if (++updates_ == killAfter_)
            kill(getpid(), SIGKILL);
    }
    std::unique_ptr<db::ResultSet> query(const QString& sql, const std::vector<db::Parameter>& parameters) override
    {
        return inner_->query(sql, parameters);
    }
    void commit() override
    {
        if (killAfter_ < 0)
            kill(getpid(), SIGKILL);
        inner_->commit();
    }
    void rollback() override { inner_->rollback(); }

private:
    std::unique_ptr<db::Transaction> inner_;
    int killAfter_;
    int updates_ = 0;
};

class KillingConnection : public db::Connection {
public:
    KillingConnection(db::Connection& inner, int killAfter) : inner_(inner), killAfter_(killAfter) {}
    std::unique_ptr<db::ResultSet> query(const QString& sql) override { return inner_.query(sql); }
    void execute(const QString& sql) override { inner_.execute(sql); }
    std::unique_ptr<db::Transaction> startTransaction(int lockTimeoutSeconds) override
    {
        return std::make_unique<KillingTransaction>(inner_.startTransaction(lockTimeoutSeconds), killAfter_);
    }

private:
    db::Connection& inner_;
    int killAfter_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: mapping_save_child DATABASE CODE KILL-AT\n", stderr);
        return 2;
    }
    try {
        db::ConnectionSettings settings;
        settings.clientLibrary = db::defaultClientLibrary();
        settings.database = QString::fromLocal8Bit(argv[1]);
        const auto connection = db::Connection::open(settings);
        mapping::RevenueAccounts accounts;
        accounts.load(*connection);
        for (int row = 0; row < accounts.size(); ++row)
            accounts.setCourtCode(row, QString::fromLocal8Bit(argv[2]));
        const QString killAt = QString::fromLocal8Bit(argv[3]);
        KillingConnection killing(*connection, killAt == QLatin1String("commit") ? -1 : killAt.toInt());
        const mapping::SaveOutcome outcome = mapping::saveMapping(killing, accounts, [](const QString& text) {
            return db::ErrorTranslation{{{QStringLiteral("Erro"), db::UserMessage::Icon::Error, text, false}}, false};
        });
        return outcome.saved ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
