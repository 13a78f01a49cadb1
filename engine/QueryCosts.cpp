#include "engine/QueryCosts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace korva::engine {

namespace {

// A file larger than this is not ours: it is ignored rather than read.
constexpr qint64 kLargestFile = 64 * 1024;
constexpr qint64 kLongestCost = 24LL * 60 * 60 * 1000;

// Fetch times of one entity's month on a large installation: the queries that scan a whole
// year of postings or retentions come first, everything else is cheap.
qint64 fixedEstimate(const QString& arqREM)
{
    static const std::map<QString, qint64> known = {
        {QStringLiteral("RETENCAOEMPENHO.REM"), 2800}, {QStringLiteral("MOVCONMENSAL.REM"), 1500},
        {QStringLiteral("MOVCONINICIAL.REM"), 1100},   {QStringLiteral("MOVCONFINAL.REM"), 850},
        {QStringLiteral("ITEMLICITACAO.REM"), 450},    {QStringLiteral("COTACAO.REM"), 320},
    };
    const auto found = known.find(arqREM);
    return found == known.end() ? 40 : found->second;
}

bool isFileName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Z0-9_]{1,60}\\.REM$"));
    return name.match(text).hasMatch();
}

}  // namespace

QString queryCostsFileName() { return QStringLiteral("KORVACUSTOS.TXT"); }

QueryCosts QueryCosts::read(const QString& path)
{
    QueryCosts costs;
    // Only a regular file is read: opening a FIFO would wait for a writer for ever.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > kLargestFile || !file.open(QIODevice::ReadOnly))
        return costs;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('=');
        if (parts.size() != 2)
            continue;
        const QString name = QString::fromLatin1(parts[0].trimmed()).toUpper();
        bool isNumber = false;
        const qint64 milliseconds = parts[1].trimmed().toLongLong(&isNumber);
        if (isFileName(name) && isNumber && milliseconds >= 0 && milliseconds <= kLongestCost)
            costs.measured_[name] = milliseconds;
    }
    return costs;
}

bool QueryCosts::write(const QString& path) const
{
    QByteArray text;
    for (const auto& [name, milliseconds] : measured_)
        text += name.toLatin1() + '=' + QByteArray::number(milliseconds) + "\r\n";
    // Written whole or not at all: a run that stops halfway leaves the previous file.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

qint64 QueryCosts::estimate(const QString& arqREM) const
{
    const QString name = arqREM.toUpper();
    const auto found = measured_.find(name);
    return found == measured_.end() ? fixedEstimate(name) : found->second;
}

void QueryCosts::record(const QString& arqREM, qint64 milliseconds)
{
    const QString name = arqREM.toUpper();
    if (isFileName(name))
        measured_[name] = qBound<qint64>(0, milliseconds, kLongestCost);
}

}  // namespace korva::engine
