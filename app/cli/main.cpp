// korva: the command line of the REM generator.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "common/QtTranslation.h"
#include "database/ErrorHeadline.h"
#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& args);
    const char* summary;  // one line of "korva --help"
    const char* help;     // "korva NAME --help": the usage and every option
};

const Command kCommands[] = {
    {"info", korva::cli::infoCommand,
     "mostra o banco de dados, o cliente, o exercício e as entidades que o programa encontra",
     "Uso: korva info\n"
     "Mostra o banco de dados que o programa abre, o cliente (CLNT1), o exercício (MEXER), o número\n"
     "do script (NROSCRIPT) e as entidades como a janela de geração as lista. Não tem opções.\n"},
    {"gerar", korva::cli::gerarCommand,
     "gera os arquivos REM de uma entidade e de um mês, como o botão \"Gerar Arquivos\"",
     "Uso: korva gerar --entidade N --mes MM --pasta PASTA [--grupos LISTA] [--arquivos LISTA]\n"
     "  --entidade N      número da entidade na tabela TABEMPRESA (obrigatória)\n"
     "  --mes MM          mês de referência, 1 a 12 (obrigatória)\n"
     "  --pasta PASTA     pasta existente onde os arquivos serão salvos (obrigatória)\n"
     "  --grupos LISTA    grupos marcados, entre orcamento,contabil,execucao,juridico (padrão: todos)\n"
     "  --arquivos LISTA  só estes arquivos dos grupos, pelo nome sem .REM (ex.: EMPENHO,LIQUIDACAO)\n"
     "Ctrl+C cancela a geração. Saída: 0 sem erros, 1 com erros no log, 2 geração não feita,\n"
     "interrompida por um erro ou cancelada.\n"},
    {"verificar", korva::cli::verificarCommand,
     "confere os arquivos REM de uma pasta antes do envio, sem abrir o banco de dados",
     "Uso: korva verificar PASTA [--mes MM] [--anterior PASTA]... [--grupos LISTA] [--resumo] [--pdf ARQUIVO]\n"
     "  PASTA             pasta dos arquivos REM a conferir (obrigatória)\n"
     "  --mes MM          mês de referência, 1 a 12: confere as datas e o campo de referência dos arquivos\n"
     "  --anterior PASTA  pasta de um mês anterior cujos arquivos também valem (repetível)\n"
     "  --grupos LISTA    grupos esperados na pasta, entre orcamento,contabil,execucao,juridico (padrão: todos)\n"
     "  --resumo          imprime, por arquivo, os registros e a soma de cada campo de valor\n"
     "  --pdf ARQUIVO     grava num PDF as ocorrências e o resumo, com o cabeçalho do log impresso\n"
     "Saída: 0 nada encontrado, 1 só advertências, 2 erros.\n"},
    {"receitas", korva::cli::receitasCommand,
     "lista e relaciona as receitas do NUVEO com as do TCE (automático, exportar, importar)",
     "Uso: korva receitas [--automatico [--salvar] | --exportar ARQUIVO | --importar ARQUIVO [--salvar]]\n"
     "  (sem opções)        lista as receitas com o código do TCE; * marca as sem código\n"
     "  --automatico        preenche os códigos vazios pelo prefixo, como o relacionamento automático\n"
     "  --exportar ARQUIVO  grava o relacionamento no arquivo de intercâmbio\n"
     "  --importar ARQUIVO  lê o relacionamento de um arquivo de intercâmbio\n"
     "  --salvar            grava no banco o resultado de --automatico ou --importar\n"
     "Saída: 0 gravado (ou nada a gravar), 1 o banco recusou a gravação, 2 erro de uso ou de acesso.\n"},
    {"log", korva::cli::logCommand, "imprime em PDF o log de erros da última geração (LOG_ERROS.XML)",
     "Uso: korva log --pdf ARQUIVO\n"
     "  --pdf ARQUIVO  arquivo PDF a gravar com o relatório do log (obrigatória)\n"
     "Saída: 0 impresso, 1 o log não tem mensagens, 2 log ou banco de dados não encontrado.\n"},
};

QString usage()
{
    QString text = QStringLiteral("Uso: korva COMANDO [OPÇÕES]   (korva COMANDO --help mostra as opções)\n\nComandos:\n");
    for (const Command& command : kCommands)
        text += QStringLiteral("  %1 %2\n").arg(QString::fromUtf8(command.name).leftJustified(10), QString::fromUtf8(command.summary));
    text += QStringLiteral(
        "\nA pasta do programa (NUVEO.INI, LOG_ERROS.XML) é a indicada pela variável de ambiente KORVA_DIR,\n"
        "ou a pasta do executável quando KORVA_DIR não está definida. As escolhas lembradas (KORVAPARAM.INI)\n"
        "ficam na pasta do exercício (ARQ seguido do ano, por exemplo ARQ2015) da instalação do NUVEO.INI.");
    return text;
}

bool asksForHelp(const QStringList& args)
{
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

// Only the printed reports (the log, a verification with --pdf) need fonts and a paint engine;
// they never show a window.
bool printsReport(int argc, char* argv[])
{
    if (argc < 2)
        return false;
    if (std::strcmp(argv[1], "log") == 0)
        return true;
    const auto pdfOption = [](const char* arg) { return std::strncmp(arg, "--pdf", 5) == 0; };
    return std::strcmp(argv[1], "verificar") == 0 && std::any_of(argv + 2, argv + argc, pdfOption);
}

// Qt's own notes (a runtime folder it had to choose, a font it replaced) are no business of the
// user's: the command prints its own messages only. Errors that end the program still show.
void keepOnlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// Only "korva gerar" runs the embedded engine under a run that a signal must cancel; it holds
// Ctrl+C and SIGTERM until the engine has started, and so before any thread exists.
bool generates(int argc, char* argv[])
{
    return argc >= 2 && std::strcmp(argv[1], "gerar") == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (generates(argc, argv))
        korva::platform::holdTerminationRequests();
    qInstallMessageHandler(keepOnlyQtErrors);
    const bool prints = printsReport(argc, argv);
    if (prints)
        qputenv("QT_QPA_PLATFORM", korva::platform::printingPlatform());
    const std::unique_ptr<QCoreApplication> app = prints ? std::make_unique<QGuiApplication>(argc, argv)
                                                         : std::make_unique<QCoreApplication>(argc, argv);
    korva::app::installQtPortuguese(*app);
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        korva::cli::printOut(usage());
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&name](const Command& c) { return name == QLatin1String(c.name); });
    if (command == std::end(kCommands)) {
        korva::cli::printErr(QStringLiteral("Comando desconhecido: %1\n").arg(name) + usage());
        return 2;
    }
    if (asksForHelp(args)) {
        korva::cli::printOut(QString::fromUtf8(command->help).trimmed());
        return 0;
    }
    try {
        return command->run(args);
    } catch (const korva::cli::CommandError& error) {
        korva::cli::printErr(korva::cli::terminalText(error.message()));
        return 2;
    } catch (const std::exception& error) {
        korva::cli::printErr(korva::cli::terminalText(korva::db::withPortugueseHeadline(QString::fromUtf8(error.what()))));
        return 2;
    }
}
