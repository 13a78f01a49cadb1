#pragma once
// The printed check of a folder of REM files: its findings file by file and its totals, under
// the same client header and footer as the printed validation log.

#include "ui/report/LogReport.h"
#include "verify/VerificationFinding.h"

#include <QDateTime>
#include <vector>

class QPaintDevice;

namespace korva::report {

class VerificationPrint {
public:
    VerificationPrint(LogReportHeader header, verify::VerificationReport report, QDateTime printedAt);

    static QString title();  // "VERIFICAÇÃO DOS ARQUIVOS REM"

    std::vector<ReportPage> layout(const QPaintDevice& device) const;
    // Writes the report as a PDF file; returns the page count. Throws ReportError.
    int writePdf(const QString& path) const;

private:
    LogReportHeader header_;
    verify::VerificationReport report_;
    QDateTime printedAt_;
};

}  // namespace korva::report
