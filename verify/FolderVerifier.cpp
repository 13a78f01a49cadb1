#include "verify/FolderVerifier.h"

#include "verify/CrossFileChecks.h"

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
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (info.suffix().compare(kRemSuffix, Qt::CaseInsensitive) == 0)
            files << info;
    }
    return files;
}

bool readFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

// The EMPENHO.REM and CONTRATO.REM of an earlier month, whose keys count as sent before.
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
        if (!layout || (upperName != QStringLiteral("EMPENHO.REM") && upperName != QStringLiteral("CONTRATO.REM")) ||
            !readFile(info.filePath(), bytes, error))
            continue;
        files[upperName] = {info.fileName(), layout, verifyRemFile(info.fileName(), bytes, *layout, {}).records};
    }
    if (files.empty())
        report.findings.push_back(folderFinding(
            FindingSeverity::Advertencia,
            QStringLiteral("a pasta de mês anterior %1 não tem EMPENHO.REM nem CONTRATO.REM").arg(QDir::toNativeSeparators(folder))));
    return files;
}

// Folder findings first, then each file's in the order read, by line; at most
// kMostFindingsPerFile per file.
void orderAndLimit(VerificationReport& report)
{
    auto rank = [&report](const VerificationFinding& finding) {
        return finding.arquivo.isEmpty() ? -1 : int(report.arquivos.indexOf(finding.arquivo));
    };
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [&rank](const VerificationFinding& a, const VerificationFinding& b) {
                         const int ra = rank(a);
                         const int rb = rank(b);
                         return ra != rb ? ra < rb : a.linha < b.linha;
                     });
    std::vector<VerificationFinding> kept;
    for (size_t begin = 0; begin < report.findings.size();) {
        size_t end = begin;
        while (end < report.findings.size() && report.findings[end].arquivo == report.findings[begin].arquivo)
            ++end;
        const size_t listed = std::min(end - begin, size_t(kMostFindingsPerFile));
        kept.insert(kept.end(), report.findings.begin() + long(begin), report.findings.begin() + long(begin + listed));
        if (listed < end - begin) {
            const bool errors = std::any_of(report.findings.begin() + long(begin + listed), report.findings.begin() + long(end),
                                            [](const VerificationFinding& f) { return f.severity == FindingSeverity::Erro; });
            kept.push_back({errors ? FindingSeverity::Erro : FindingSeverity::Advertencia, report.findings[begin].arquivo, 0, 0,
                            QStringLiteral("mais %1 ocorrência(s) neste arquivo não listadas").arg(end - begin - listed)});
        }
        begin = end;
    }
    report.findings = std::move(kept);
}

}  // namespace

VerificationReport verifyFolder(const QString& folder, const engine::LayoutCatalog& catalog, const VerificationOptions& options)
{
    VerificationReport report;
    report.pasta = folder;
    // An empty text would be the working folder.
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists()) {
        report.findings.push_back(folderFinding(FindingSeverity::Erro, QStringLiteral("pasta não encontrada: \"%1\"").arg(folder)));
        return report;
    }

    FolderFiles files;
    for (const QFileInfo& info : remFilesIn(dir)) {
        const QString name = info.fileName();
        const QString upperName = name.toUpper();
        report.arquivos << name;
        const engine::Layout* layout = catalog.find(upperName);
        if (!layout) {
            report.findings.push_back({FindingSeverity::Erro, name, 0, 0,
                                       QStringLiteral("nome de arquivo desconhecido: nenhum arquivo REM se chama %1").arg(upperName)});
            continue;
        }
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
        RemFileVerification verification = verifyRemFile(name, bytes, *layout, options.period);
        report.findings.insert(report.findings.end(), verification.findings.begin(), verification.findings.end());
        files[upperName] = {name, layout, std::move(verification.records)};
    }
    if (report.arquivos.isEmpty())
        report.findings.push_back(folderFinding(FindingSeverity::Advertencia, QStringLiteral("nenhum arquivo REM na pasta %1")
                                                                                   .arg(QDir::toNativeSeparators(folder))));

    std::vector<FolderFiles> earlier;
    for (const QString& before : options.earlierFolders)
        earlier.push_back(earlierMonth(before, catalog, report));
    const std::vector<VerificationFinding> crossFindings = crossFileChecks(files, earlier, options.period);
    report.findings.insert(report.findings.end(), crossFindings.begin(), crossFindings.end());
    orderAndLimit(report);
    return report;
}

}  // namespace korva::verify
