#pragma once

#include <QStringList>

namespace korva::cli {

// Each returns the process exit status.
int infoCommand(const QStringList& args);
int gerarCommand(const QStringList& args);
int verificarCommand(const QStringList& args);
int receitasCommand(const QStringList& args);
int logCommand(const QStringList& args);

}  // namespace korva::cli
