#pragma once
// How long each file's query took to fetch on the last run, kept in a small file beside
// KORVAPARAM.INI, so that a run starts its costliest queries first. A missing or damaged file
// only costs the order: each file then gets a fixed estimate.

#include <QString>
#include <map>

namespace korva::engine {

class QueryCosts {
public:
    // The costs kept at `path`; lines that cannot be read, or a file that cannot, are skipped.
    static QueryCosts read(const QString& path);
    // Returns false when the file cannot be written; the old one is then left as it was.
    bool write(const QString& path) const;

    // Milliseconds: the last measured time, else the fixed estimate for the file.
    qint64 estimate(const QString& arqREM) const;
    void record(const QString& arqREM, qint64 milliseconds);

private:
    std::map<QString, qint64> measured_;  // by upper-case file name
};

// The file name inside the folder of KORVAPARAM.INI.
QString queryCostsFileName();

}  // namespace korva::engine
