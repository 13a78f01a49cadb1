#include "ui/report/ReportComposer.h"

#include "ui/report/Branding.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>

namespace korva::report {

const QColor kTextColour(Qt::black);
const QColor kProblemColour(Qt::red);
const QColor kFileBarColour(212, 212, 212);
const QColor kRuleColour(150, 150, 150);

QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
QString timeText(const QTime& time) { return time.toString(QStringLiteral("hh:mm:ss")); }

Composer::Composer(const QPaintDevice& device)
    : device_(device), mm_(device.logicalDpiY() / 25.4), width_(device.width()), height_(device.height())
{
}

double Composer::lineHeight(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }

ReportItem Composer::text(const QRectF& rect, const QString& value, const QFont& font, const QColor& colour,
                          Qt::Alignment alignment) const
{
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.rect = rect;
    item.text = value;
    item.font = font;
    item.colour = colour;
    item.alignment = alignment;
    return item;
}

ReportItem Composer::box(const QRectF& rect, const QColor& colour) const
{
    ReportItem item;
    item.kind = ReportItem::Kind::Box;
    item.rect = rect;
    item.colour = colour;
    return item;
}

ReportItem Composer::rule(double y, double thickness) const
{
    ReportItem item;
    item.kind = ReportItem::Kind::Rule;
    item.rect = QRectF(0, y, width_, thickness);
    item.colour = kRuleColour;
    return item;
}

ReportItem Composer::image(const QRectF& bounds, const QImage& picture) const
{
    ReportItem item;
    item.kind = ReportItem::Kind::Image;
    const QSizeF fitted = QSizeF(picture.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
    item.rect = QRectF(bounds.topLeft(), fitted);
    item.image = picture;
    return item;
}

QStringList Composer::wrap(QString value, const QFont& font, double lineWidth) const
{
    value.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    value.replace(QLatin1Char('\r'), QChar::LineSeparator);
    value.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(value, font, &device_);
    // A word wider than the line (a long file name) is broken rather than drawn over its neighbour.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        QString piece = value.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        lines << piece.trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

std::vector<std::vector<PlacedRow>> paginate(const Composer& c, const std::vector<BodyRow>& rows)
{
    std::vector<std::vector<PlacedRow>> bodies(1);
    const double top = c.mm(kHeaderHeightMm);
    const double bottom = c.height() - c.mm(kFooterHeightMm);
    double y = top;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        double chain = rows[i].height;
        for (std::size_t j = i; rows[j].keepWithNext && j + 1 < rows.size(); ++j)
            chain += rows[j + 1].height;
        if (rows[i].separator) {
            // A rule is worth nothing at the top of a page, nor a page of its own.
            if (y == top || y + chain > bottom)
                continue;
        } else if (y > top && y + chain > bottom) {
            bodies.emplace_back();
            y = top;
        }
        bodies.back().push_back({&rows[i], y});
        y += rows[i].height;
    }
    return bodies;
}

void addBody(std::vector<ReportItem>& items, const std::vector<PlacedRow>& body)
{
    for (const PlacedRow& placed : body) {
        for (ReportItem item : placed.row->items) {
            item.rect.translate(0, placed.y);
            items.push_back(std::move(item));
        }
    }
}

void addPageFrame(std::vector<ReportItem>& items, const Composer& c, const LogReportHeader& header, const PageFrame& frame)
{
    const QFont small = reportFont(8);
    double left = 0;
    if (!header.logo.isNull()) {
        items.push_back(c.image(QRectF(0, 0, c.mm(24), c.mm(19)), header.logo));
        left = c.mm(27);
    }
    const double rightBlock = c.mm(40);
    items.push_back(c.text(QRectF(left, 0, c.width() - left - rightBlock, c.mm(6)), header.clientName.trimmed(),
                           reportFont(10, true)));
    items.push_back(c.text(QRectF(left, c.mm(6.5), c.width() - left - rightBlock, c.mm(4.5)), header.address.trimmed(),
                           small));
    items.push_back(c.text(QRectF(left, c.mm(11), c.width() - left - rightBlock, c.mm(4.5)),
                           QStringLiteral("CNPJ: ") + header.cnpj.trimmed(), small));
    items.push_back(c.text(QRectF(c.width() - rightBlock, 0, rightBlock, c.mm(6)),
                           QStringLiteral("Página: %1 de %2").arg(frame.page + 1).arg(frame.pageCount), small, kTextColour,
                           Qt::AlignRight | Qt::AlignVCenter));
    items.push_back(c.text(QRectF(0, c.mm(20), c.width(), c.mm(6)), frame.title, reportFont(11, true), kTextColour,
                           Qt::AlignHCenter | Qt::AlignVCenter));
    items.push_back(c.text(QRectF(0, c.mm(27), c.width(), c.mm(4.5)), frame.line, reportFont(8, true)));
    items.push_back(c.rule(c.mm(32), c.mm(0.3)));

    const double footerTop = c.height() - c.mm(kFooterHeightMm) + c.mm(1);
    items.push_back(c.rule(footerTop, c.mm(0.3)));
    items.push_back(c.image(QRectF(0, footerTop + c.mm(1.5), c.mm(6), c.mm(6)), productMark(96)));
    const QFont footer = reportFont(7);
    items.push_back(c.text(QRectF(c.mm(8), footerTop + c.mm(1.5), c.width() - c.mm(60), c.mm(6)), supplierLine(), footer));
    items.push_back(c.text(QRectF(c.width() - c.mm(52), footerTop + c.mm(1.5), c.mm(26), c.mm(6)),
                           QStringLiteral("Data: ") + dateText(frame.printedAt.date()), footer, kTextColour,
                           Qt::AlignRight | Qt::AlignVCenter));
    items.push_back(c.text(QRectF(c.width() - c.mm(24), footerTop + c.mm(1.5), c.mm(24), c.mm(6)),
                           QStringLiteral("Hora: ") + timeText(frame.printedAt.time()), footer, kTextColour,
                           Qt::AlignRight | Qt::AlignVCenter));
}

}  // namespace korva::report
