#include "engine/RemWriter.h"

#include "core/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <array>
#include <cmath>

namespace korva::engine {

WriteError::WriteError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString WriteError::message() const { return QString::fromStdString(what()); }

namespace {

// The system's own reason comes in its own words (often English): after the clerk's sentence,
// on a line of its own.
QString withSystemText(const QString& message, const QString& systemText)
{
    return message + QStringLiteral(".\nMensagem do sistema: ") + systemText;
}

}  // namespace

QString remFilePath(const QString& folder, const QString& arqREM)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    return path + arqREM.toLower();
}

QString incompletePath(const QString& remPath) { return remPath + QLatin1String(kIncompleteSuffix); }

void removeEarlierFiles(const QString& folder, const QStringList& arqREMs)
{
    QSet<QString> names;
    for (const QString& arqREM : arqREMs)
        names << arqREM.toLower() << incompletePath(arqREM.toLower());
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!names.contains(name.toLower()))
            continue;
        QFile file(dir.filePath(name));
        if (!file.remove() && file.exists())
            throw WriteError(withSystemText(QStringLiteral("Não foi possível apagar o arquivo %1 de uma geração anterior")
                                                .arg(QDir::toNativeSeparators(file.fileName())),
                                            file.errorString()));
    }
}

int Quantaslin(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Read block by block, so that counting a large file takes no more memory than a small one.
    // A line ends at CR LF, a lone CR or a lone LF; text after the last break is a line too.
    std::array<char, 64 * 1024> block;
    int lines = 0;
    bool afterCr = false;  // a LF right after a CR ends no further line
    bool lineOpen = false;
    bool anyText = false;
    for (qint64 count; (count = file.read(block.data(), qint64(block.size()))) > 0;) {
        for (qint64 i = 0; i < count; ++i) {
            const char c = block[std::size_t(i)];
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                ++lines;
                lineOpen = false;
            } else {
                lineOpen = true;
                anyText = true;
            }
        }
    }
    if (lineOpen)
        ++lines;
    // A file holding a single line break and nothing else has no line.
    return lines == 1 && !anyText ? 0 : lines;
}

QString sizeText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("1 Kb");
    const auto kb = static_cast<long long>(std::llround(static_cast<double>(info.size()) / 1024.0));
    return QString::number(kb) + QStringLiteral(" Kb");
}

void RemWriter::open(const QString& path)
{
    abandon();
    path_ = path;
    started_ = false;
    for (const QString& earlier : {incompletePath(path), path}) {
        QFile file(earlier);
        if (file.exists() && !file.remove())
            throw WriteError(withSystemText(QStringLiteral("Não foi possível apagar o arquivo %1").arg(earlier), file.errorString()));
    }
    file_.setFileName(incompletePath(path));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw WriteError(withSystemText(QStringLiteral("Não foi possível criar o arquivo %1").arg(file_.fileName()), file_.errorString()));
    wholeRecordsSize_ = 0;
    started_ = true;
}

bool RemWriter::isOpen() const { return file_.isOpen(); }

void RemWriter::writeLine(const QString& record)
{
    buffer_.resize(0);  // keeps its capacity: no allocation per record
    appendWindows1252(buffer_, record);
    buffer_.append("\r\n", 2);
    // A short write is retried so that the system's own reason for the failure is reported.
    qint64 written = 0;
    while (written < buffer_.size()) {
        const qint64 step = file_.write(buffer_.constData() + written, buffer_.size() - written);
        if (step <= 0) {
            const QString reason = file_.errorString();
            file_.resize(wholeRecordsSize_);
            throw WriteError(withSystemText(QStringLiteral("Não foi possível gravar o arquivo %1").arg(file_.fileName()), reason));
        }
        written += step;
    }
    wholeRecordsSize_ += written;
}

void RemWriter::finish()
{
    if (!file_.isOpen())
        return;
    file_.close();
    const QString writing = file_.fileName();
    // Writes into a folder removed meanwhile succeed and go nowhere: only the rename notices.
    if (!QFileInfo::exists(writing)) {
        throw WriteError(QStringLiteral("O arquivo %1 não existe mais: a pasta de saída foi removida ou o arquivo "
                                        "apagado durante a geração.")
                             .arg(writing));
    }
    if (!file_.rename(path_))
        throw WriteError(withSystemText(QStringLiteral("Não foi possível dar ao arquivo %1 o nome %2").arg(writing, path_),
                                        file_.errorString()));
}

void RemWriter::abandon()
{
    if (file_.isOpen())
        file_.close();
}

QString RemWriter::path() const { return path_; }

QString RemWriter::writingPath() const { return incompletePath(path_); }

bool RemWriter::started() const { return started_; }

}  // namespace korva::engine
