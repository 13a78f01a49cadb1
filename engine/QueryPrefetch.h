#pragma once
// Fetches the queries of a run ahead of it, each worker thread on an attachment of its own,
// so that the database works on the next files while the current one is encoded and written.
// The run still takes the results one by one in its own order: files, records and messages
// come out exactly as without the prefetch.

#include "engine/QueryRunner.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace korva::db {
class Connection;
}

namespace korva::engine {

class QueryPrefetch {
public:
    struct Query {
        QString arqREM;
        QString text;
        bool filter = true;
        qint64 cost = 0;  // expected milliseconds: the costliest queries start first
    };

    // `queries`: the run's queries in the order it will ask for them. Each of the `workers`
    // threads (no more than there are queries, none for a single one) attaches with
    // connection.openAnother(); a worker that cannot leaves its share to take(). A worker
    // fetches the query the run waits for first, else the costliest one left. Results fetched
    // ahead hold at most about `aheadBytes`: beyond it a fetch waits until the run has taken
    // what is ahead of it.
    QueryPrefetch(const db::Connection& connection, std::vector<Query> queries, QString empresa, int workers,
                  qsizetype aheadBytes);
    ~QueryPrefetch();

    QueryPrefetch(const QueryPrefetch&) = delete;
    QueryPrefetch& operator=(const QueryPrefetch&) = delete;

    // The result of `query` (restricted to the entity like runQuery), from a worker when one
    // fetched or will fetch that very text; fetched here on `connection` when no worker can,
    // or when the query is not the planned one. Queries listed before it are dropped. While
    // it waits, `waiting` is called about every 50 ms; a stop() made from there ends the wait
    // with an empty result. Rethrows the error of the fetch.
    QueryResult take(const Query& query, db::Connection& connection, const std::function<void()>& waiting);

    // Aborts the fetches under way and ends the workers; take() then fetches on its own.
    void stop();

    // Milliseconds each planned query spent fetching, for those fetched to their last row.
    std::map<QString, qint64> fetchTimes() const;

private:
    enum class State { Pending, Fetching, Done, Dropped };
    struct Entry {
        Query query;
        State state = State::Pending;
        QueryResult result;
        std::exception_ptr error;
        qsizetype bytes = 0;  // held by the result so far
    };

    void work(std::size_t worker);
    // The entry a worker should fetch now; entries_.size() when there is none.
    std::size_t nextForWorker() const;
    bool pendingLeft() const;
    qsizetype bytesAhead() const;
    // Blocks a worker's fetch of entry `index` while the results ahead are too large.
    void pace(std::size_t index, const QueryResult& soFar, std::chrono::steady_clock::duration& paused);
    QueryResult fetchHere(std::size_t index, db::Connection& connection, std::unique_lock<std::mutex>& lock);
    // The run is done with entry `index`: the next one is what it waits for.
    void passed(std::size_t index);
    void abandon(Entry& entry);
    void drop(Entry& entry);

    const db::Connection& connection_;
    const QString empresa_;
    const qsizetype aheadBytes_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
    std::size_t cursor_ = 0;                  // the entry the run takes or waits for next
    std::vector<db::Connection*> fetching_;   // per worker: its attachment while it runs a query
    int liveWorkers_ = 0;                     // attached and still looking for work
    int pausedWorkers_ = 0;                   // held back by the bound on results ahead
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::map<QString, qint64> fetchTimes_;
    std::vector<std::thread> workers_;
};

}  // namespace korva::engine
