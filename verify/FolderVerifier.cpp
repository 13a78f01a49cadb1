/*
 * Verifies one month's folder of REM files and gathers every finding into one report. verifyFolder
 * reads and checks each REM file against its layout, then reports the generation's lock, leftovers
 * of an interrupted run and expected files that are absent, reads the earlier months' folders, and
 * runs the cross-file, other-month, ledger, execution-chain and budget-reference checks on the
 * files it read. After the totals are taken, orderAndLimit sorts the findings, errors first, and
 * caps each file's list. report.arquivos, filled in the order files were met, is what orders
 * findings by file.
 */
#include "verify/FolderVerifier.h"

#include "engine/FolderLock.h"
#include "engine/RemWriter.h"
#include "verify/BudgetReferences.h"
#include "verify/CrossFileChecks.h"
#include "verify/ExecutionChain.h"
#include "verify/FolderMonth.h"
#include "verify/FolderTotals.h"
#include "verify/LedgerChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace korva::verify {

namespace {

const QString kRemSuffix = QStringLiteral("rem");

VerificationFinding folderFinding(FindingSeverity severity, const QString& message)
{
    return {severity, QString(), 0, 0, message};
}

// The REM files of a folder by name, whatever the letter case of ".rem".
QFileInfoList remFilesIn(const QDir& dir)
{
    QFileInfoList files;
    // Hidden files are included and sorted by name; QFileInfo::suffix is the text after the last
    // dot, so a leftover ending in ".rem" plus the incomplete suffix is not listed here.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (info.suffix().compare(kRemSuffix, Qt::CaseInsensitive) == 0)
            files << info;
    }
    return files;
}

// The files a run that stopped half-way left in place of their REM file: "empenho.rem.incompleto".
QFileInfoList incompleteFilesIn(const QDir& dir)
{
    const QString suffix = QLatin1String(".") + kRemSuffix + QLatin1String(engine::kIncompleteSuffix);
    QFileInfoList files;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // The whole file name's end is compared, case-insensitively, since suffix alone would see
        // only the part after the last dot.
        if (info.fileName().endsWith(suffix, Qt::CaseInsensitive))
            files << info;
    }
    return files;
}

bool readFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // QFile's own error text is handed back to be quoted in the finding.
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

// The REM files of an earlier month: their keys count as sent before, their amounts add up with
// the month's.
FolderFiles earlierMonth(const QString& folder, const engine::LayoutCatalog& catalog, VerificationReport& report)
{
    FolderFiles files;
    const QDir dir(folder);
    if (!dir.exists()) {
        report.findings.push_back(
            folderFinding(FindingSeverity::Advertencia, QStringLiteral("pasta de mês anterior não encontrada: %1").arg(folder)));
        return files;
    }
    for (const QFileInfo& info : remFilesIn(dir)) {
        const QString upperName = info.fileName().toUpper();
        const engine::Layout* layout = catalog.find(upperName);
        QByteArray bytes;
        QString error;
        if (!layout || !readFile(info.filePath(), bytes, error))
            continue;
        // An earlier month is not itself checked: no period is given, its findings are dropped,
        // and only its records are kept. Unknown names and unreadable files were skipped above
        // without a finding.
        RemFileVerification verification = verifyRemFile(info.fileName(), bytes, *layout, {});
        files[upperName] = {info.fileName(), layout, std::move(verification.records), verification.recordCount};
    }
    // Without either file the earlier folder brings no commitment or contract keys to compare
    // against.
    if (!files.count(QStringLiteral("EMPENHO.REM")) && !files.count(QStringLiteral("CONTRATO.REM")))
        report.findings.push_back(folderFinding(
            FindingSeverity::Advertencia,
            QStringLiteral("a pasta de mês anterior %1 não tem EMPENHO.REM nem CONTRATO.REM").arg(QDir::toNativeSeparators(folder))));
    return files;
}

bool errorBeforeWarning(const VerificationFinding& a, const VerificationFinding& b)
{
    // Less only for an error before a non-error, so a stable sort with it keeps the order within
    // each severity.
    return a.severity == FindingSeverity::Erro && b.severity != FindingSeverity::Erro;
}

// Errors first, since they stop the sending, then warnings; within each, the folder's findings,
// then each file's in the order read, by line. At most kMostFindingsPerFile per file, its errors
// listed before its warnings.
void orderAndLimit(VerificationReport& report)
{
    auto rank = [&report](const VerificationFinding& finding) {
        // Folder findings, with no file, rank -1 and come before every file; files rank by their
        // place in report.arquivos.
        return finding.arquivo.isEmpty() ? -1 : int(report.arquivos.indexOf(finding.arquivo));
    };
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [&rank](const VerificationFinding& a, const VerificationFinding& b) {
                         const int ra = rank(a);
                         const int rb = rank(b);
                         if (ra != rb)
                             return ra < rb;
                         if (a.severity != b.severity)
                             return errorBeforeWarning(a, b);
                         return a.linha < b.linha;
                     });
    std::vector<VerificationFinding> kept;
    // After the sort one file's findings are adjacent; each run keeps its first
    // kMostFindingsPerFile and replaces the rest with one count. Example: a limit of N and N + 3
    // findings keep N and add "mais 3 ocorrência(s)".
    for (size_t begin = 0; begin < report.findings.size();) {
        size_t end = begin;
        while (end < report.findings.size() && report.findings[end].arquivo == report.findings[begin].arquivo)
            ++end;
        const size_t listed = std::min(end - begin, size_t(kMostFindingsPerFile));
        kept.insert(kept.end(), report.findings.begin() + long(begin), report.findings.begin() + long(begin + listed));
        if (listed < end - begin) {
            // The count is an error when any dropped finding was one, so the final sort still puts
            // it ahead.
            const bool errors = std::any_of(report.findings.begin() + long(begin + listed), report.findings.begin() + long(end),
                                            [](const VerificationFinding& f) { return f.severity == FindingSeverity::Erro; });
            kept.push_back({errors ? FindingSeverity::Erro : FindingSeverity::Advertencia, report.findings[begin].arquivo, 0, 0,
                            QStringLiteral("mais %1 ocorrência(s) neste arquivo não listadas").arg(end - begin - listed)});
        }
        begin = end;
    }
    // Errors of every file move ahead of all warnings, each severity keeping the folder, file and
    // line order set above.
    std::stable_sort(kept.begin(), kept.end(), errorBeforeWarning);
    report.findings = std::move(kept);
}

void append(VerificationReport& report, const std::vector<VerificationFinding>& findings)
{
    report.findings.insert(report.findings.end(), findings.begin(), findings.end());
}

QString holderText(const engine::LockHolder& holder)
{
    // A holder without a positive pid cannot be named.
    if (holder.pid <= 0)
        return QStringLiteral("a trava %1 não diz qual programa a criou").arg(QLatin1String(engine::kRunLockFileName));
    return engine::lockHolderName(holder);
}

// The lock of a run still writing the folder, or of one that died: either way the folder is not
// a month's whole generation. Returns true while a run is writing it.
bool reportRunLock(const QString& folder, VerificationReport& report)
{
    // A live lock is a warning and returns true; an abandoned one is an error, since the run that
    // took it never finished.
    const engine::FolderLockStatus lock = engine::inspectFolderLock(folder);
    const QString start = engine::lockStartText(lock.holder);
    switch (lock.state) {
    case engine::LockState::Free:
        return false;
    case engine::LockState::Live:
        report.findings.push_back(folderFinding(
            FindingSeverity::Advertencia,
            QStringLiteral("uma geração iniciada em %1 está gravando esta pasta (%2): ela apaga os arquivos REM dos "
                           "tipos marcados e grava cada um de novo; verifique a pasta depois que ela terminar")
                .arg(start, holderText(lock.holder))));
        return true;
    case engine::LockState::Abandoned:
        report.findings.push_back(folderFinding(
            FindingSeverity::Erro,
            QStringLiteral("a geração de %1 não terminou (%2): a pasta não tem todos os arquivos dela; gere o mês "
                           "novamente antes de enviar")
                .arg(start, holderText(lock.holder))));
        return false;
    }
    return false;
}

// Each leftover of an interrupted run is an error, and the file a running generation is writing
// a warning; returns the REM files they stand for.
QStringList reportIncompleteFiles(const QDir& dir, bool runInProgress, VerificationReport& report)
{
    QStringList standsFor;
    for (const QFileInfo& info : incompleteFilesIn(dir)) {
        const QString name = info.fileName();
        // Dropping the incomplete suffix and upper-casing gives the REM name in the form the
        // expected files use.
        const QString remName = name.chopped(qsizetype(std::char_traits<char>::length(engine::kIncompleteSuffix))).toUpper();
        // Leftovers join report.arquivos so their findings get a rank in orderAndLimit.
        report.arquivos << name;
        standsFor << remName;
        // While a run is writing, the file may simply be in progress, so it is only a warning.
        if (runInProgress) {
            report.findings.push_back({FindingSeverity::Advertencia, name, 0, 0,
                                       QStringLiteral("%1 está sendo gravado pela geração em andamento").arg(remName)});
            continue;
        }
        report.findings.push_back({FindingSeverity::Erro, name, 0, 0,
                                   QStringLiteral("%1 não foi gerado por inteiro (a geração foi cancelada ou falhou): gere o mês "
                                                  "novamente antes de enviar")
                                       .arg(remName)});
    }
    return standsFor;
}

// "arquivo ausente" for each expected file the folder lacks; a file left incomplete counts as absent.
void reportAbsentFiles(const FolderFiles& files, const QStringList& incomplete, const QStringList& expected,
                       VerificationReport& report)
{
    for (const QString& name : expected) {
        // A name with a leftover counts as absent even when a REM file of that name is also
        // present.
        if (files.count(name) && !incomplete.contains(name))
            continue;
        report.findings.push_back(folderFinding(FindingSeverity::Advertencia, QStringLiteral("arquivo ausente: %1").arg(name)));
    }
}

}  // namespace

VerificationReport verifyFolder(const QString& folder, const engine::LayoutCatalog& catalog, const VerificationOptions& options)
{
    VerificationReport report;
    report.pasta = folder;
    // An empty text would be the working folder.
    const QDir dir(folder);
    // A blank path is refused first, since QDir would take it as the working folder.
    if (folder.trimmed().isEmpty() || !dir.exists()) {
        report.findings.push_back(folderFinding(FindingSeverity::Erro, QStringLiteral("pasta não encontrada: \"%1\"").arg(folder)));
        return report;
    }

    FolderFiles files;
    for (const QFileInfo& info : remFilesIn(dir)) {
        const QString name = info.fileName();
        const QString upperName = name.toUpper();
        // Every REM-named file is listed, even unknown or unreadable ones, so their findings rank
        // by file.
        report.arquivos << name;
        const engine::Layout* layout = catalog.find(upperName);
        if (!layout) {
            report.findings.push_back({FindingSeverity::Erro, name, 0, 0,
                                       QStringLiteral("nome de arquivo desconhecido: nenhum arquivo REM se chama %1").arg(upperName)});
            continue;
        }
        // Names that differ only in letter case are the same REM; the first one read is kept and
        // each later one is an error.
        if (files.count(upperName)) {
            report.findings.push_back({FindingSeverity::Erro, name, 0, 0,
                                       QStringLiteral("arquivo repetido: %1 e %2 são o mesmo arquivo REM").arg(files[upperName].name, name)});
            continue;
        }
        QByteArray bytes;
        QString error;
        if (!readFile(info.filePath(), bytes, error)) {
            report.findings.push_back({FindingSeverity::Erro, name, 0, 0, QStringLiteral("não foi possível ler o arquivo: %1").arg(error)});
            continue;
        }
        // This file's own findings go straight to the report; its located records and count go to
        // files for the folder checks.
        RemFileVerification verification = verifyRemFile(name, bytes, *layout, options.period);
        report.findings.insert(report.findings.end(), verification.findings.begin(), verification.findings.end());
        files[upperName] = {name, layout, std::move(verification.records), verification.recordCount};
    }
    // The lock is read before the leftovers because a live run turns their errors into warnings.
    const bool runInProgress = reportRunLock(folder, report);
    const QStringList incomplete = reportIncompleteFiles(dir, runInProgress, report);
    // Checked after the leftovers, so a folder holding only incomplete files is not called empty.
    if (report.arquivos.isEmpty())
        report.findings.push_back(folderFinding(FindingSeverity::Advertencia, QStringLiteral("nenhum arquivo REM na pasta %1")
                                                                                   .arg(QDir::toNativeSeparators(folder))));

    reportAbsentFiles(files, incomplete, options.expectedFiles, report);

    // earlier is filled completely before earlierMonths takes pointers into it; growing it
    // afterwards could move the folders those pointers name.
    std::vector<FolderFiles> earlier;
    for (const QString& before : options.earlierFolders)
        earlier.push_back(earlierMonth(before, catalog, report));
    const std::optional<int> month = expectedMonth(files, options.period);
    std::vector<MonthFiles> earlierMonths;
    for (const FolderFiles& before : earlier)
        earlierMonths.push_back({&before, folderMonth(before)});
    append(report, crossFileChecks(files, earlier, options.period));
    // The other-month check needs a month and is skipped without one; executionChainChecks returns
    // nothing in that case on its own.
    if (month)
        append(report, otherMonthFindings(files, *month));
    append(report, ledgerChecks(files));
    append(report, executionChainChecks({&files, month}, earlierMonths));
    append(report, budgetReferenceChecks(files, earlier));
    // Totals come from the files as read and are not findings, so the per-file limit does not
    // touch them.
    report.totais = folderTotals(files);
    orderAndLimit(report);
    return report;
}

}  // namespace korva::verify
