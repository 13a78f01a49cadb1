#include "database/CommandLine.h"

#include "database/Installation.h"

#include <QFileInfo>
#include <QProcess>

namespace korva {

namespace {

CommandLine fromParts(const QString& program, const QString& rest)
{
    return {program, QProcess::splitCommand(rest)};
}

}  // namespace

CommandLine splitCommandLine(const QString& commandLine)
{
    qsizetype start = 0;
    while (start < commandLine.size() && commandLine[start].isSpace())
        ++start;
    const QString line = commandLine.mid(start);
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        if (close < 0)
            return fromParts(line.mid(1), {});
        return fromParts(line.mid(1, close - 1), line.mid(close + 1));
    }
    for (qsizetype space = line.indexOf(u' '); space >= 0; space = line.indexOf(u' ', space + 1)) {
        if (QFileInfo(line.first(space)).isFile())
            return fromParts(line.first(space), line.mid(space + 1));
    }
    if (QFileInfo(line).isFile())
        return {line, {}};
    const qsizetype firstSpace = line.indexOf(u' ');
    return firstSpace < 0 ? CommandLine{line, {}} : fromParts(line.first(firstSpace), line.mid(firstSpace + 1));
}

bool AbreModulo(const QString& caminho)
{
    const CommandLine command = splitCommandLine(caminho);
    if (command.program.isEmpty())
        return false;
    return QProcess::startDetached(command.program, command.arguments);
}

}  // namespace korva
