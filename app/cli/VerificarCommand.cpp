// korva verificar: checks a folder of REM files before they are sent, without a database.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "layouts/AllLayouts.h"
#include "ui/report/VerificationPrint.h"
#include "verify/ExpectedFiles.h"
#include "verify/FolderTotals.h"
#include "verify/FolderVerifier.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace korva::cli {

namespace {

struct VerificarArguments {
    QString folder;
    int month = 0;
    QStringList earlierFolders;
    Groups groups;
    bool totals = false;
    QString pdf;
};

int parseMonth(const QString& text)
{
    bool isNumber = false;
    const int month = text.trimmed().toInt(&isNumber);
    if (!isNumber || month < 1 || month > 12 || text.trimmed().size() > 2)
        throw CommandError(QStringLiteral("Mês de referência inválido: '%1' (use 1 a 12).").arg(text));
    return month;
}

QString requireFolder(const QString& path, const QString& what)
{
    if (!QFileInfo(path).isDir())
        throw CommandError(QStringLiteral("%1 não encontrada: %2").arg(what, path));
    return path;
}

// "--name value" and "--name=value"; --anterior may be repeated; --resumo takes no value.
VerificarArguments parseArguments(const QStringList& args)
{
    VerificarArguments parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            if (!parsed.folder.isEmpty())
                throw CommandError(QStringLiteral("Informe uma só pasta a verificar (recebi '%1' e '%2').").arg(parsed.folder, arg));
            parsed.folder = arg;
            continue;
        }
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        if (arg == QLatin1String("--resumo")) {
            parsed.totals = true;
            continue;
        }
        if (name != QLatin1String("--mes") && name != QLatin1String("--anterior") && name != QLatin1String("--grupos") &&
            name != QLatin1String("--pdf"))
            throw CommandError(QStringLiteral("Opção desconhecida: %1").arg(arg));
        QString value;
        if (arg.contains(QLatin1Char('=')))
            value = arg.section(QLatin1Char('='), 1);
        else if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
            value = args[++i];
        else
            throw CommandError(QStringLiteral("A opção %1 precisa de um valor.").arg(name));
        if (name == QLatin1String("--mes"))
            parsed.month = parseMonth(value);
        else if (name == QLatin1String("--grupos"))
            parsed.groups = parseGroups(value);
        else if (name == QLatin1String("--pdf"))
            parsed.pdf = value;
        else
            parsed.earlierFolders << requireFolder(value, QStringLiteral("Pasta de mês anterior"));
    }
    if (parsed.folder.isEmpty())
        throw CommandError(QStringLiteral("Informe a pasta dos arquivos REM: korva verificar PASTA [--mes MM] [--anterior PASTA] [--grupos G,...] [--resumo] [--pdf ARQUIVO]"));
    requireFolder(parsed.folder, QStringLiteral("Pasta"));
    return parsed;
}

QString findingLine(const verify::VerificationFinding& finding)
{
    QString where = finding.arquivo.isEmpty() ? QStringLiteral("(pasta)") : finding.arquivo;
    if (finding.linha > 0)
        where += QStringLiteral(", linha %1").arg(finding.linha);
    if (finding.campo > 0)
        where += QStringLiteral(", campo %1").arg(finding.campo);
    return QStringLiteral("%1 %2: %3").arg(verify::severityText(finding.severity).leftJustified(11), where, finding.mensagem);
}

// The client's header of the printed log, when the installation's database can be read; the
// check itself never needs it, so without it the pages go out with a blank header.
report::LogReportHeader printedHeader()
{
    QString reason;
    try {
        Session session(openInstallation());
        return report::readLogReportHeader(connect(session));
    } catch (const CommandError& error) {
        reason = error.message();
    } catch (const std::exception& error) {
        reason = QString::fromLocal8Bit(error.what());
    }
    printErr(QStringLiteral("Cabeçalho do relatório sem os dados do cliente: %1").arg(reason));
    return {};
}

}  // namespace

int verificarCommand(const QStringList& args)
{
    const VerificarArguments parsed = parseArguments(args);
    verify::VerificationOptions options;
    options.period.month = parsed.month;
    options.earlierFolders = parsed.earlierFolders;
    options.expectedFiles = verify::expectedRemFiles(parsed.groups.orcamento, parsed.groups.contabil,
                                                     parsed.groups.execucao, parsed.groups.juridico);
    const verify::VerificationReport report = verify::verifyFolder(parsed.folder, layouts::allLayouts(), options);
    for (const verify::VerificationFinding& finding : report.findings)
        printOut(terminalText(findingLine(finding)));
    if (parsed.totals) {
        printOut(QStringLiteral("Resumo:"));
        for (const QString& line : verify::totalsLines(report.totais))
            printOut(line);
    }
    if (!parsed.pdf.trimmed().isEmpty()) {
        const report::VerificationPrint print(printedHeader(), report, QDateTime::currentDateTime());
        try {
            const int pages = print.writePdf(parsed.pdf);
            printOut(QStringLiteral("%1: verificação impressa em %2 página(s).").arg(parsed.pdf).arg(pages));
        } catch (const report::ReportError& error) {
            throw CommandError(error.message());
        }
    }
    printOut(report.summary());
    return report.exitStatus();
}

}  // namespace korva::cli
