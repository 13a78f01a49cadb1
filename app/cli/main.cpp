// korva: the command line of the REM generator.

#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

namespace {

const char* const kUsage =
    "Uso:\n"
    "  korva info\n"
    "  korva gerar --entidade N --mes MM --pasta PASTA [--grupos orcamento,contabil,execucao,juridico]\n"
    "              [--arquivos NOME,NOME...]\n"
    "  korva verificar PASTA [--mes MM] [--anterior PASTA]...\n"
    "  korva receitas [--automatico [--salvar] | --exportar ARQUIVO | --importar ARQUIVO [--salvar]]\n"
    "  korva log --pdf ARQUIVO\n";

}  // namespace

int main(int argc, char* argv[])
{
    // Only the printed log needs fonts and a paint engine; it never shows a window.
    const bool printsLog = argc > 1 && std::strcmp(argv[1], "log") == 0;
    if (printsLog)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = printsLog ? std::make_unique<QGuiApplication>(argc, argv)
                                                            : std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = app->arguments().mid(1);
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
        if (command == QLatin1String("verificar"))
            return korva::cli::verificarCommand(args);
        if (command == QLatin1String("receitas"))
            return korva::cli::receitasCommand(args);
        if (command == QLatin1String("log"))
            return korva::cli::logCommand(args);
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
