// korva info: what the program sees of the installation and its database.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "engine/AccountingData.h"
#include "platform/SystemServices.h"

namespace korva::cli {
namespace {

QString accessText(const Session::ConnectTarget& target)
{
    if (!target.embedded)
        return QStringLiteral("servidor");
    return platform::localDatabasesUseOwnEngine() ? QStringLiteral("local (motor embutido)")
                                                   : QStringLiteral("local (servidor Firebird desta máquina, ou o motor embutido)");
}

}  // namespace

int infoCommand(const QStringList& args)
{
    requireKnownOptions(args, {});
    Session session(openInstallation());
    const Session::ConnectTarget target = session.resolveTarget();
    db::Connection& connection = connect(session);

    const engine::ClientRecord client = engine::readClient(connection);
    const int script = engine::readScriptNumber(connection);
    const auto entities = engine::readEntities(connection);

    printOut(QStringLiteral("Banco de dados: %1").arg(target.database));
    printOut(QStringLiteral("Acesso: %1").arg(accessText(target)));
    printOut(QStringLiteral("Biblioteca cliente: %1").arg(session.clientLibrary()));
    printOut(QStringLiteral("Cliente: %1").arg(client.clnt1.trimmed()));
    printOut(QStringLiteral("Exercício: %1").arg(client.mexer));
    printOut(QStringLiteral("Script: %1").arg(script));
    printOut(QStringLiteral("Entidades:"));
    for (const engine::Entity& entity : entities)
        printOut(QStringLiteral("  ") + entity.entry());
    return 0;
}

}  // namespace korva::cli
