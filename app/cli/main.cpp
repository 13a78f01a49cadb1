// korva: the command line of the REM generator.

#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include <QCoreApplication>

namespace {

const char* const kUsage =
    "Uso:\n"
    "  korva info\n"
    "  korva gerar --entidade N --mes MM --pasta PASTA [--grupos orcamento,contabil,execucao,juridico]\n"
    "              [--arquivos NOME,NOME...]\n";

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        korva::cli::printOut(QString::fromLatin1(kUsage));
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("info"))
            return korva::cli::infoCommand(args);
        if (command == QLatin1String("gerar"))
            return korva::cli::gerarCommand(args);
        korva::cli::printErr(QStringLiteral("Comando desconhecido: %1\n").arg(command) + QString::fromLatin1(kUsage));
        return 2;
    } catch (const korva::cli::CommandError& error) {
        korva::cli::printErr(korva::cli::terminalText(error.message()));
        return 2;
    } catch (const std::exception& error) {
        korva::cli::printErr(korva::cli::terminalText(QString::fromUtf8(error.what())));
        return 2;
    }
}
