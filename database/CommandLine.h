#pragma once
// A command line split as the platform's process creation reads it: the program first, either
// between double quotes or unquoted; then its arguments.

#include <QString>
#include <QStringList>

namespace korva {

struct CommandLine {
    QString program;
    QStringList arguments;
};

// An unquoted program ends at the first space unless a longer run of space-separated words
// names an existing file, so an editor path with spaces works without quotes.
CommandLine splitCommandLine(const QString& commandLine);

}  // namespace korva
