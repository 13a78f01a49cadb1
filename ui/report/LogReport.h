#pragma once
// The printed validation log: a banded report over the log's messages in their current order,
// A4 portrait with 6.35 mm margins. Groups on file, line and description; each page carries
// the client's header and a footer with the printing date and time.

#include "engine/ValidationLog.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace korva::db {
class Connection;
}

namespace korva::report {

// The report could not be written; the message names the file.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    QString message() const;
};

struct LogReportHeader {
    QString clientName;  // CLNT1
    QString address;     // ENDERE
    QString cnpj;        // CGC
    QImage logo;         // LOGO of the logo table; null when there is none
};

// "Arquivo de Log não Econtrado!": LOG_ERROS.XML is not in the program folder.
QString logNotFoundText();
// The saved log holds no message, so there is nothing to print.
QString noMessagesText();

// Reads the client table and the logo table afresh, as the report does before it prints.
LogReportHeader readLogReportHeader(db::Connection& connection);

// One element of a laid-out page, in the units of the device it was laid out for.
struct ReportItem {
    enum class Kind { Text, Box, Rule, Image };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QImage image;
};

struct ReportPage {
    std::vector<ReportItem> items;
    QStringList texts() const;  // the texts of the page, top to bottom as laid out
};

// Lays out the pages of a report for a device.
using PageLayoutFn = std::function<std::vector<ReportPage>(const QPaintDevice&)>;
// Paints every page on the device (already set to the reports' page layout); returns the page count.
int paintPages(QPagedPaintDevice& device, const PageLayoutFn& layOut);
// Writes the pages as a PDF file; returns the page count. Throws ReportError naming the file.
int writePagesPdf(const QString& path, const QString& title, const PageLayoutFn& layOut);

class LogReport {
public:
    LogReport(LogReportHeader header, std::vector<engine::LogMessage> messages, QDateTime printedAt);

    static QPageLayout pageLayout();
    static QString title();  // "ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"

    // The pages for a device of this paintable size and resolution.
    std::vector<ReportPage> layout(const QPaintDevice& device) const;
    // Paints every page on the device (already set to pageLayout()); returns the page count.
    int paint(QPagedPaintDevice& device) const;
    // One page as a picture of the whole sheet, margins included, at `dpi`.
    QImage pageImage(int page, int dpi) const;
    // Draws the items of a laid-out page with the painter's origin at the page's paintable area.
    static void paintPage(QPainter& painter, const ReportPage& page);
    // Writes the report as a PDF file; returns the page count. Throws ReportError.
    int writePdf(const QString& path) const;

private:
    LogReportHeader header_;
    std::vector<engine::LogMessage> messages_;
    QDateTime printedAt_;
};

}  // namespace korva::report
