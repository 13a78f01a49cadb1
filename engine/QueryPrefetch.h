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
    };

    // `queries`: the run's queries in the order it will ask for them. Each of the `workers`
    // threads attaches with connection.openAnother(); a worker that cannot leaves its share to
    // take(). At most `lookahead` results are fetched ahead of the one the run waits for.
    QueryPrefetch(const db::Connection& connection, std::vector<Query> queries, QString empresa, int workers,
                  int lookahead);
    ~QueryPrefetch();

    QueryPrefetch(const QueryPrefetch&) = delete;
    QueryPrefetch& operator=(const QueryPrefetch&) = delete;

    // The result of `query` (restricted to the entity like runQuery), from a worker when one
    // fetched or is fetching that very text, else fetched here on `connection`. Queries listed
    // before it are dropped. While a worker is still at it, `waiting` is called about every
    // 50 ms. Rethrows the error of the fetch.
    QueryResult take(const Query& query, db::Connection& connection, const std::function<void()>& waiting);

    // Aborts the fetches under way and ends the workers; take() then fetches on its own.
    void stop();

private:
    enum class State { Pending, Fetching, Done, Dropped };
    struct Entry {
        Query query;
        State state = State::Pending;
        QueryResult result;
        std::exception_ptr error;
    };

    void work(std::size_t worker);
    // The first pending entry a worker may fetch now; entries_.size() when there is none.
    std::size_t nextForWorker() const;
    bool pendingLeft() const;
    void drop(Entry& entry);

    const db::Connection& connection_;
    const QString empresa_;
    const std::size_t lookahead_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
    std::size_t cursor_ = 0;                  // the next entry the run has not taken
    std::vector<db::Connection*> fetching_;   // per worker: its attachment while it runs a query
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::vector<std::thread> workers_;
};

}  // namespace korva::engine
