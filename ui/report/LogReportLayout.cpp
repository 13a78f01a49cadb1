// Lays the log report out page by page: the bands of the three groups flow down the body of
// each page, a file's header bar stays with the first lines of its first problem, and every page
// gets the client's header and the footer once the page count is known.

#include "ui/report/Branding.h"
#include "ui/report/LogReport.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

namespace korva::report {

namespace {

const QColor kTextColour(Qt::black);
const QColor kProblemColour(Qt::red);
const QColor kFileBarColour(212, 212, 212);
const QColor kRuleColour(150, 150, 150);

QFont reportFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
QString timeText(const QTime& time) { return time.toString(QStringLiteral("hh:mm:ss")); }

// A band's slice: one line high, kept on a page as a whole.
struct BodyRow {
    double height = 0;
    bool keepWithNext = false;
    std::size_t message = 0;          // the message the row prints
    std::vector<ReportItem> items;    // y relative to the row's top
    bool separator = false;           // only the rule below a problem: dropped at the top of a page
};

class Composer {
public:
    explicit Composer(const QPaintDevice& device)
        : device_(device), mm_(device.logicalDpiY() / 25.4), width_(device.width()), height_(device.height())
    {
    }

    double mm(double value) const { return value * mm_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double lineHeight(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }

    ReportItem text(const QRectF& rect, const QString& value, const QFont& font, const QColor& colour = kTextColour,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const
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

    ReportItem box(const QRectF& rect, const QColor& colour) const
    {
        ReportItem item;
        item.kind = ReportItem::Kind::Box;
        item.rect = rect;
        item.colour = colour;
        return item;
    }

    // A horizontal line at y; its thickness is the rect's height.
    ReportItem rule(double y, double thickness) const
    {
        ReportItem item;
        item.kind = ReportItem::Kind::Rule;
        item.rect = QRectF(0, y, width_, thickness);
        item.colour = kRuleColour;
        return item;
    }

    ReportItem image(const QRectF& bounds, const QImage& picture) const
    {
        ReportItem item;
        item.kind = ReportItem::Kind::Image;
        const QSizeF fitted = QSizeF(picture.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
        item.rect = QRectF(bounds.topLeft(), fitted);
        item.image = picture;
        return item;
    }

    // The text broken into lines that fit `lineWidth`; at least one (possibly empty) line.
    QStringList wrap(QString value, const QFont& font, double lineWidth) const
    {
        value.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        value.replace(QLatin1Char('\r'), QChar::LineSeparator);
        value.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(value, font, &device_);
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

private:
    const QPaintDevice& device_;
    double mm_;
    double width_;
    double height_;
};

class BandBuilder {
public:
    BandBuilder(const Composer& c, std::vector<BodyRow>& rows) : c_(c), rows_(rows) {}

    void fileBar(const engine::LogMessage& m, std::size_t index)
    {
        BodyRow row{c_.mm(6.5), true, index, {}};
        row.items.push_back(c_.box(QRectF(0, c_.mm(0.5), c_.width(), c_.mm(5.5)), kFileBarColour));
        row.items.push_back(c_.text(QRectF(c_.mm(2), c_.mm(0.5), c_.width() - c_.mm(4), c_.mm(5.5)),
                                    QStringLiteral("Arquivo: ") + m.arquivo.trimmed(), reportFont(9, true)));
        rows_.push_back(std::move(row));
    }

    void registro(const engine::LogMessage& m, std::size_t index)
    {
        const QFont font = reportFont(8, true);
        const double h = c_.lineHeight(font) + c_.mm(1);
        BodyRow row{h, true, index, {}};
        row.items.push_back(c_.text(QRectF(c_.mm(2), 0, c_.mm(18), h), QStringLiteral("Registro:"), font));
        row.items.push_back(c_.text(QRectF(c_.mm(20), 0, c_.mm(40), h), QString::number(m.registro), reportFont(8)));
        rows_.push_back(std::move(row));
    }

    void description(const engine::LogMessage& m, std::size_t index)
    {
        labelledText(QStringLiteral("Problema:"), m.descricao.trimmed(), kProblemColour, index);
        labelledText(QStringLiteral("Solução:"), m.resolver.trimmed(), kTextColour, index);
        BodyRow rule{c_.mm(2.5), false, index, {}, true};
        rule.items.push_back(c_.rule(c_.mm(1.2), c_.mm(0.2)));
        rows_.push_back(std::move(rule));
    }

private:
    // The label on the first line, the text growing below it line by line.
    void labelledText(const QString& label, const QString& value, const QColor& colour, std::size_t index)
    {
        const QFont labelFont = reportFont(8, true);
        const QFont textFont = reportFont(8);
        const double left = c_.mm(24);
        const double h = c_.lineHeight(textFont);
        const QStringList lines = c_.wrap(value, textFont, c_.width() - left);
        for (int i = 0; i < lines.size(); ++i) {
            BodyRow row{h, false, index, {}};
            if (i == 0)
                row.items.push_back(c_.text(QRectF(c_.mm(4), 0, c_.mm(20), h), label, labelFont));
            row.items.push_back(c_.text(QRectF(left, 0, c_.width() - left, h), lines[i], textFont, colour));
            rows_.push_back(std::move(row));
        }
        rows_.back().height += c_.mm(0.8);
    }

    const Composer& c_;
    std::vector<BodyRow>& rows_;
};

const double kHeaderHeightMm = 34;
const double kFooterHeightMm = 10;

}  // namespace

std::vector<ReportPage> LogReport::layout(const QPaintDevice& device) const
{
    const Composer c(device);

    // The bands in the log's order: a group starts where its value (or an outer group's) changes.
    std::vector<BodyRow> rows;
    BandBuilder bands(c, rows);
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const engine::LogMessage& m = messages_[i];
        const engine::LogMessage* previous = i > 0 ? &messages_[i - 1] : nullptr;
        const bool newFile = !previous || previous->arquivo != m.arquivo;
        const bool newLine = newFile || previous->registro != m.registro;
        const bool newDescription = newLine || previous->descricao != m.descricao;
        if (newFile)
            bands.fileBar(m, i);
        if (newLine)
            bands.registro(m, i);
        if (newDescription)
            bands.description(m, i);
    }

    // Pages: a row that does not fit starts a new page, and so does a chain of rows kept together.
    struct Placed {
        const BodyRow* row;
        double y;
    };
    std::vector<std::vector<Placed>> bodies(1);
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

    std::vector<ReportPage> pages;
    const int pageCount = int(bodies.size());
    for (int p = 0; p < pageCount; ++p) {
        ReportPage page;
        auto& items = page.items;
        const QFont small = reportFont(8);

        // Page header.
        double left = 0;
        if (!header_.logo.isNull()) {
            items.push_back(c.image(QRectF(0, 0, c.mm(24), c.mm(19)), header_.logo));
            left = c.mm(27);
        }
        const double rightBlock = c.mm(40);
        items.push_back(c.text(QRectF(left, 0, c.width() - left - rightBlock, c.mm(6)), header_.clientName.trimmed(),
                               reportFont(10, true)));
        items.push_back(c.text(QRectF(left, c.mm(6.5), c.width() - left - rightBlock, c.mm(4.5)),
                               header_.address.trimmed(), small));
        items.push_back(c.text(QRectF(left, c.mm(11), c.width() - left - rightBlock, c.mm(4.5)),
                               QStringLiteral("CNPJ: ") + header_.cnpj.trimmed(), small));
        items.push_back(c.text(QRectF(c.width() - rightBlock, 0, rightBlock, c.mm(6)),
                               QStringLiteral("Página: %1 de %2").arg(p + 1).arg(pageCount), small, kTextColour,
                               Qt::AlignRight | Qt::AlignVCenter));
        items.push_back(c.text(QRectF(0, c.mm(20), c.width(), c.mm(6)), title(), reportFont(11, true), kTextColour,
                               Qt::AlignHCenter | Qt::AlignVCenter));
        QString generatedAt;
        if (!bodies[p].empty()) {
            const engine::LogMessage& first = messages_[bodies[p].front().row->message];
            generatedAt = dateText(first.data) + QLatin1Char(' ') + timeText(first.hora);
        }
        items.push_back(c.text(QRectF(0, c.mm(27), c.width(), c.mm(4.5)),
                               QStringLiteral("DATA/HORA DA GERAÇÃO: ") + generatedAt, reportFont(8, true)));
        items.push_back(c.rule(c.mm(32), c.mm(0.3)));

        // Body.
        for (const Placed& placed : bodies[p]) {
            for (ReportItem item : placed.row->items) {
                item.rect.translate(0, placed.y);
                items.push_back(std::move(item));
            }
        }

        // Page footer.
        const double footerTop = c.height() - c.mm(kFooterHeightMm) + c.mm(1);
        items.push_back(c.rule(footerTop, c.mm(0.3)));
        items.push_back(c.image(QRectF(0, footerTop + c.mm(1.5), c.mm(6), c.mm(6)), productMark(96)));
        const QFont footer = reportFont(7);
        items.push_back(c.text(QRectF(c.mm(8), footerTop + c.mm(1.5), c.width() - c.mm(60), c.mm(6)), supplierLine(),
                               footer));
        items.push_back(c.text(QRectF(c.width() - c.mm(52), footerTop + c.mm(1.5), c.mm(26), c.mm(6)),
                               QStringLiteral("Data: ") + dateText(printedAt_.date()), footer, kTextColour,
                               Qt::AlignRight | Qt::AlignVCenter));
        items.push_back(c.text(QRectF(c.width() - c.mm(24), footerTop + c.mm(1.5), c.mm(24), c.mm(6)),
                               QStringLiteral("Hora: ") + timeText(printedAt_.time()), footer, kTextColour,
                               Qt::AlignRight | Qt::AlignVCenter));
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace korva::report
