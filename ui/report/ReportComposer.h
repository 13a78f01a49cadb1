#pragma once
// What the printed reports share: the fonts and colours, the items of a page in the device's
// units, rows that flow down the pages, and each page's client header and footer.

#include "ui/report/LogReport.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <vector>

class QPaintDevice;

namespace korva::report {

extern const QColor kTextColour;
extern const QColor kProblemColour;
extern const QColor kFileBarColour;
extern const QColor kRuleColour;

constexpr double kHeaderHeightMm = 34;
constexpr double kFooterHeightMm = 10;

QFont reportFont(double points, bool bold = false);
// The font of the line under each page's title (PageFrame::line).
QFont pageLineFont();
QString dateText(const QDate& date);
QString timeText(const QTime& time);

// A band's slice: one line high, kept on a page as a whole.
struct BodyRow {
    double height = 0;
    bool keepWithNext = false;
    std::size_t message = 0;        // the entry of the report the row prints
    std::vector<ReportItem> items;  // y relative to the row's top
    bool separator = false;         // only the rule below an entry: dropped at the top of a page
};

class Composer {
public:
    explicit Composer(const QPaintDevice& device);

    double mm(double value) const { return value * mm_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double lineHeight(const QFont& font) const;

    ReportItem text(const QRectF& rect, const QString& value, const QFont& font, const QColor& colour = kTextColour,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const;
    ReportItem box(const QRectF& rect, const QColor& colour) const;
    // A horizontal line at y; its thickness is the rect's height.
    ReportItem rule(double y, double thickness) const;
    ReportItem image(const QRectF& bounds, const QImage& picture) const;
    // The text broken into lines that fit `lineWidth`; at least one (possibly empty) line.
    QStringList wrap(QString value, const QFont& font, double lineWidth) const;

private:
    const QPaintDevice& device_;
    double mm_;
    double width_;
    double height_;
};

struct PlacedRow {
    const BodyRow* row;
    double y;
};

// The rows page by page: a row that does not fit starts a new page, and so does a chain of rows
// kept together. Always at least one page.
std::vector<std::vector<PlacedRow>> paginate(const Composer& c, const std::vector<BodyRow>& rows);
void addBody(std::vector<ReportItem>& items, const std::vector<PlacedRow>& body);

struct PageFrame {
    QString title;
    QString line;  // under the title: what the report is about
    int page = 0;  // from 0
    int pageCount = 1;
    QDateTime printedAt;
};

// The client's header (logo, name, address, CNPJ, page number, title) and the footer.
void addPageFrame(std::vector<ReportItem>& items, const Composer& c, const LogReportHeader& header, const PageFrame& frame);

}  // namespace korva::report
