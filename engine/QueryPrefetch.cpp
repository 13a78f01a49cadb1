#include "engine/QueryPrefetch.h"

#include "database/Connection.h"

#include <algorithm>
#include <chrono>

namespace korva::engine {

namespace {

constexpr auto kWaitingInterval = std::chrono::milliseconds(50);

}  // namespace

QueryPrefetch::QueryPrefetch(const db::Connection& connection, std::vector<Query> queries, QString empresa,
                             int workers, int lookahead)
    : connection_(connection), empresa_(std::move(empresa)), lookahead_(static_cast<std::size_t>(qMax(1, lookahead)))
{
    entries_.reserve(queries.size());
    for (Query& query : queries)
        entries_.push_back(Entry{std::move(query), State::Pending, {}, {}});
    if (entries_.empty())
        return;
    fetching_.assign(static_cast<std::size_t>(qMax(0, workers)), nullptr);
    for (std::size_t worker = 0; worker < fetching_.size(); ++worker)
        workers_.emplace_back([this, worker] { work(worker); });
}

QueryPrefetch::~QueryPrefetch() { stop(); }

void QueryPrefetch::stop()
{
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        abort_ = true;
        changed_.notify_all();
        // A cancel that reaches an attachment just before its statement starts may go unseen:
        // it is repeated until every worker has left its query.
        const auto fetching = [this] {
            return std::any_of(fetching_.begin(), fetching_.end(), [](db::Connection* c) { return c != nullptr; });
        };
        while (fetching()) {
            for (db::Connection* attachment : fetching_) {
                if (attachment)
                    attachment->cancelOperation();
            }
            changed_.wait_for(lock, kWaitingInterval);
        }
    }
    for (std::thread& worker : workers_) {
        if (worker.joinable())
            worker.join();
    }
}

std::size_t QueryPrefetch::nextForWorker() const
{
    const std::size_t end = std::min(entries_.size(), cursor_ + lookahead_);
    for (std::size_t i = cursor_; i < end; ++i) {
        if (entries_[i].state == State::Pending)
            return i;
    }
    return entries_.size();
}

bool QueryPrefetch::pendingLeft() const
{
    for (std::size_t i = cursor_; i < entries_.size(); ++i) {
        if (entries_[i].state == State::Pending)
            return true;
    }
    return false;
}

void QueryPrefetch::drop(Entry& entry)
{
    entry.state = State::Dropped;
    entry.result = QueryResult();
    entry.error = nullptr;
}

void QueryPrefetch::work(std::size_t worker)
{
    std::unique_ptr<db::Connection> attachment;
    try {
        attachment = connection_.openAnother();
    } catch (const std::exception&) {
        // No further attachment (a server refusing more, a connection that cannot make one):
        // the run fetches this worker's share itself.
    }
    if (!attachment)
        return;

    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const std::size_t index = nextForWorker();
        if (index == entries_.size()) {
            if (!pendingLeft())
                break;
            changed_.wait(lock);
            continue;
        }
        entries_[index].state = State::Fetching;
        fetching_[worker] = attachment.get();
        const Query query = entries_[index].query;
        lock.unlock();

        QueryResult result;
        std::exception_ptr error;
        try {
            result = runQuery(*attachment, query.text, query.filter, empresa_, query.arqREM, &abort_);
        } catch (...) {
            error = std::current_exception();
        }

        lock.lock();
        fetching_[worker] = nullptr;
        Entry& entry = entries_[index];
        // A result the run dropped meanwhile, or one cut short by stop(), is of no use.
        if (entry.state == State::Fetching && !stopping_) {
            entry.state = State::Done;
            entry.result = std::move(result);
            entry.error = error;
        } else {
            drop(entry);
        }
        changed_.notify_all();
    }
}

QueryResult QueryPrefetch::take(const Query& query, db::Connection& connection, const std::function<void()>& waiting)
{
    std::unique_lock lock(mutex_);
    std::size_t index = cursor_;
    while (index < entries_.size() && entries_[index].query.arqREM != query.arqREM)
        ++index;
    if (index == entries_.size()) {
        lock.unlock();
        return runQuery(connection, query.text, query.filter, empresa_, query.arqREM);
    }
    for (std::size_t skipped = cursor_; skipped < index; ++skipped)
        drop(entries_[skipped]);
    cursor_ = index + 1;
    changed_.notify_all();

    Entry& entry = entries_[index];
    const bool sameQuery = entry.query.text == query.text && entry.query.filter == query.filter;
    if (!sameQuery || entry.state == State::Pending || entry.state == State::Dropped) {
        drop(entry);
        lock.unlock();
        return runQuery(connection, query.text, query.filter, empresa_, query.arqREM);
    }
    auto nextCall = std::chrono::steady_clock::now() + kWaitingInterval;
    while (entry.state == State::Fetching) {
        changed_.wait_until(lock, nextCall);
        if (entry.state == State::Fetching && std::chrono::steady_clock::now() >= nextCall) {
            lock.unlock();
            waiting();
            lock.lock();
            nextCall = std::chrono::steady_clock::now() + kWaitingInterval;
        }
    }
    QueryResult result = std::move(entry.result);
    const std::exception_ptr error = entry.error;
    drop(entry);
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
    return result;
}

}  // namespace korva::engine
