#include "engine/QueryPrefetch.h"

#include "database/Connection.h"

#include <algorithm>
#include <chrono>

namespace korva::engine {

namespace {

constexpr auto kWaitingInterval = std::chrono::milliseconds(50);

// Each attachment of the embedded engine keeps a page cache of its own: a worker's is half
// the engine's default (1024 pages of 8 KB), so that two workers hold what one run held, and
// the big queries, which scan tables larger than any cache, read no slower.
constexpr int kWorkerPageBuffers = 1024;

using Clock = std::chrono::steady_clock;

// Ends a worker's fetch whose result the run no longer wants.
struct FetchAbandoned {};

qint64 milliseconds(Clock::duration duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace

QueryPrefetch::QueryPrefetch(const db::Connection& connection, std::vector<Query> queries, QString empresa,
                             int workers, qsizetype aheadBytes)
    : connection_(connection), empresa_(std::move(empresa)), aheadBytes_(qMax<qsizetype>(0, aheadBytes))
{
    entries_.reserve(queries.size());
    for (Query& query : queries)
        entries_.push_back(Entry{std::move(query), State::Pending, {}, {}, 0});
    // A single query gains nothing from another attachment: the run fetches it itself.
    if (entries_.size() < 2)
        return;
    // Counted as live from the start, so that the run waits for them rather than racing them.
    liveWorkers_ = std::clamp(workers, 0, static_cast<int>(entries_.size()));
    fetching_.assign(static_cast<std::size_t>(liveWorkers_), nullptr);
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

std::map<QString, qint64> QueryPrefetch::fetchTimes() const
{
    std::lock_guard lock(mutex_);
    return fetchTimes_;
}

std::size_t QueryPrefetch::nextForWorker() const
{
    if (cursor_ < entries_.size() && entries_[cursor_].state == State::Pending)
        return cursor_;
    if (bytesAhead() >= aheadBytes_)
        return entries_.size();
    // Longest first: the costliest query left overlaps with as much of the rest as it can.
    std::size_t costliest = entries_.size();
    for (std::size_t i = cursor_; i < entries_.size(); ++i) {
        if (entries_[i].state == State::Pending &&
            (costliest == entries_.size() || entries_[i].query.cost > entries_[costliest].query.cost))
            costliest = i;
    }
    return costliest;
}

bool QueryPrefetch::pendingLeft() const
{
    for (std::size_t i = cursor_; i < entries_.size(); ++i) {
        if (entries_[i].state == State::Pending)
            return true;
    }
    return false;
}

// The result the run waits for is needed anyway: only the ones after it count.
qsizetype QueryPrefetch::bytesAhead() const
{
    qsizetype bytes = 0;
    for (std::size_t i = cursor_ + 1; i < entries_.size(); ++i) {
        if (entries_[i].state == State::Fetching || entries_[i].state == State::Done)
            bytes += entries_[i].bytes;
    }
    return bytes;
}

void QueryPrefetch::drop(Entry& entry)
{
    entry.state = State::Dropped;
    entry.result = QueryResult();
    entry.error = nullptr;
    entry.bytes = 0;
}

void QueryPrefetch::pace(std::size_t index, const QueryResult& soFar, Clock::duration& paused)
{
    std::unique_lock lock(mutex_);
    if (entries_[index].state != State::Fetching)
        throw FetchAbandoned();
    entries_[index].bytes = soFar.byteSize();
    if (stopping_ || index == cursor_ || bytesAhead() <= aheadBytes_)
        return;
    const auto since = Clock::now();
    ++pausedWorkers_;
    // The run may now have to fetch for itself: every worker could be held back like this one.
    changed_.notify_all();
    changed_.wait(lock, [&] {
        return stopping_ || index == cursor_ || entries_[index].state != State::Fetching || bytesAhead() <= aheadBytes_;
    });
    --pausedWorkers_;
    paused += Clock::now() - since;
    if (entries_[index].state != State::Fetching)
        throw FetchAbandoned();
}

void QueryPrefetch::work(std::size_t worker)
{
    std::unique_ptr<db::Connection> attachment;
    try {
        attachment = connection_.openAnother(kWorkerPageBuffers);
    } catch (const std::exception&) {
        // No further attachment (a server refusing more, a connection that cannot make one):
        // the run fetches this worker's share itself.
    }

    std::unique_lock lock(mutex_);
    while (attachment && !stopping_) {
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
        Clock::duration paused{};
        const auto started = Clock::now();
        try {
            result = runQuery(*attachment, query.text, query.filter, empresa_, query.arqREM, &abort_,
                              [&](const QueryResult& soFar) { pace(index, soFar, paused); });
        } catch (...) {
            error = std::current_exception();
        }
        const auto spent = Clock::now() - started - paused;

        lock.lock();
        fetching_[worker] = nullptr;
        Entry& entry = entries_[index];
        // A result the run dropped meanwhile, or one cut short by stop(), is of no use.
        if (entry.state == State::Fetching && !stopping_) {
            entry.state = State::Done;
            entry.bytes = result.byteSize();
            entry.result = std::move(result);
            entry.error = error;
            if (!error)
                fetchTimes_[query.arqREM] = milliseconds(spent);
        } else {
            drop(entry);
        }
        changed_.notify_all();
    }
    --liveWorkers_;
    changed_.notify_all();
}

QueryResult QueryPrefetch::fetchHere(std::size_t index, db::Connection& connection, std::unique_lock<std::mutex>& lock)
{
    entries_[index].state = State::Fetching;  // no worker takes it meanwhile
    const Query query = entries_[index].query;
    lock.unlock();
    QueryResult result;
    std::exception_ptr error;
    const auto started = Clock::now();
    try {
        result = runQuery(connection, query.text, query.filter, empresa_, query.arqREM);
    } catch (...) {
        error = std::current_exception();
    }
    const auto spent = Clock::now() - started;
    lock.lock();
    if (!error)
        fetchTimes_[query.arqREM] = milliseconds(spent);
    passed(index);
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
    return result;
}

void QueryPrefetch::passed(std::size_t index)
{
    drop(entries_[index]);
    cursor_ = index + 1;
    changed_.notify_all();
}

// An entry the run passes by while a worker fetches it: the worker ends that fetch early.
void QueryPrefetch::abandon(Entry& entry)
{
    if (entry.state == State::Fetching)
        entry.state = State::Dropped;
    else
        drop(entry);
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
        abandon(entries_[skipped]);
    cursor_ = index;
    changed_.notify_all();

    Entry& entry = entries_[index];
    if (entry.query.text != query.text || entry.query.filter != query.filter) {
        abandon(entry);
        cursor_ = index + 1;
        changed_.notify_all();
        lock.unlock();
        return runQuery(connection, query.text, query.filter, empresa_, query.arqREM);
    }
    auto nextCall = Clock::now() + kWaitingInterval;
    while (entry.state != State::Done) {
        // No worker left to fetch it, or every one held back by the results after this one.
        const bool noWorkerFree = liveWorkers_ == pausedWorkers_;
        if (entry.state == State::Dropped || (entry.state == State::Pending && noWorkerFree))
            return fetchHere(index, connection, lock);
        changed_.wait_until(lock, nextCall);
        if (entry.state != State::Done && Clock::now() >= nextCall) {
            lock.unlock();
            waiting();
            lock.lock();
            // The run was stopped from `waiting` (a cancel): it no longer wants these rows.
            if (stopping_) {
                abandon(entry);
                cursor_ = index + 1;
                return {};
            }
            nextCall = Clock::now() + kWaitingInterval;
        }
    }
    QueryResult result = std::move(entry.result);
    const std::exception_ptr error = entry.error;
    passed(index);
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
    return result;
}

}  // namespace korva::engine
