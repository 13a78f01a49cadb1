/*
 * Lays out the folder check as printed pages. layout turns each finding and each total into one or
 * more BodyRow bands through Bands, passes the bands to paginate, and frames every resulting page
 * with the shared header and footer. Findings are grouped under a bar each time the file name
 * changes from the previous finding, so the order of report_.findings decides the grouping. Bands
 * appends to the caller's row vector by reference and builds every band at its own top, leaving
 * paginate to place it. writePdf hands layout to writePagesPdf as the callback that lays out a
 * page device.
 */
#include "ui/report/VerificationPrint.h"

#include "ui/report/ReportComposer.h"

#include <QDir>
#include <QFontMetricsF>
#include <algorithm>

namespace korva::report {

namespace {

// One cell of a row: a text wrapped within its own column.
struct Cell {
    // Offset from the body's left edge and the column width, both in the units c_.mm returns for
    // the device.
    double left = 0;
    double width = 0;
    QString text;
    QFont font;
    QColor colour = kTextColour;
    // Left by default; totalsRow right-aligns the record count and the sum so the figures line up.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

QString findingLabel(const verify::VerificationFinding& f)
{
    QString label = verify::severityText(f.severity);
    if (f.linha > 0)
        label += QStringLiteral(" linha %1").arg(f.linha);
    if (f.campo > 0)
        label += QStringLiteral(" campo %1").arg(f.campo);
    return label;
}

// Shared by finding and labelColumnWidth so that the column is measured in the font it is drawn
// in.
QFont labelFont() { return reportFont(8, true); }

// Holds references to the composer and to the row vector, so it must not outlive either of them.
class Bands {
public:
    Bands(const Composer& c, std::vector<BodyRow>& rows, double labelWidth)
        : c_(c), rows_(rows), labelWidth_(labelWidth)
    {
    }

    // Each wrapped line gets at least 5.5 mm. The box starts 0.5 mm down, and the row is 1 mm
    // taller than the box. For example, two lines of 5.5 mm give an 11 mm box in a 12 mm row.
    void bar(const QString& text)
    {
        const QFont font = reportFont(9, true);
        const QStringList lines = c_.wrap(text, font, c_.width() - c_.mm(4));
        const double h = std::max(c_.mm(5.5), c_.lineHeight(font));
        const double height = h * double(lines.size());
        // Marked in the slot that cells fills with keepWithNext, so the bar stays with the row
        // after it.
        BodyRow row{c_.mm(1) + height, true, 0, {}};
        row.items.push_back(c_.box(QRectF(0, c_.mm(0.5), c_.width(), height), kFileBarColour));
        for (qsizetype i = 0; i < lines.size(); ++i)
            row.items.push_back(c_.text(QRectF(c_.mm(2), c_.mm(0.5) + h * double(i), c_.width() - c_.mm(4), h), lines[i], font));
        rows_.push_back(std::move(row));
    }

    // The status and place in the label column, the message beside it; either grows line by line.
    void finding(const verify::VerificationFinding& f)
    {
        // An error is drawn in the problem colour in both columns; every other severity uses the
        // text colour.
        const QColor colour = f.severity == verify::FindingSeverity::Erro ? kProblemColour : kTextColour;
        // The label cell ends at labelWidth_, so the message starts 2 mm after it.
        const double messageLeft = c_.mm(2) + labelWidth_;
        // Not kept with the next row, so a page may break after a finding's last line. The 0.8 mm
        // gap separates it from the next finding.
        cells({{c_.mm(2), labelWidth_ - c_.mm(2), findingLabel(f), labelFont(), colour},
               {messageLeft, c_.width() - messageLeft, f.mensagem, reportFont(8), colour}},
              false, c_.mm(0.8));
    }

    // Four fixed columns start at 2, 72, 100 and 145 mm. The bold heading row is also kept with
    // the first data row.
    void totalsRow(const QString& arquivo, const QString& registros, const QString& campo, const QString& soma, bool bold)
    {
        const QFont font = reportFont(8, bold);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        cells({{c_.mm(2), c_.mm(68), arquivo, font},
               {c_.mm(72), c_.mm(24), registros, font, kTextColour, right},
               {c_.mm(100), c_.mm(43), campo, font},
               {c_.mm(145), c_.width() - c_.mm(145), soma, font, kTextColour, right}},
              bold, c_.mm(0.5));
    }

private:
    // Cells side by side, each wrapped within its own column, so a long text takes more lines
    // and never its neighbour's room.
    void cells(const std::vector<Cell>& row, bool keepWithNext, double gapBelow)
    {
        std::vector<QStringList> lines;
        // Starts at 1 so that a row whose texts all wrap to no lines still yields one empty band.
        qsizetype count = 1;
        double h = 0;
        for (const Cell& cell : row) {
            lines.push_back(c_.wrap(cell.text, cell.font, cell.width));
            count = std::max(count, lines.back().size());
            // The tallest font sets the height of every band of this row, so the columns stay
            // level.
            h = std::max(h, c_.lineHeight(cell.font));
        }
        for (qsizetype i = 0; i < count; ++i) {
            // Every band but the last is kept with the next one; the last only when the caller
            // asks. For example, a one-line label beside a three-line message gives three bands,
            // and the label appears only in the first.
            BodyRow band{h, keepWithNext || i + 1 < count, 0, {}};
            for (size_t j = 0; j < row.size(); ++j) {
                const Cell& cell = row[j];
                // A column with fewer lines leaves the later bands blank there.
                if (i < lines[j].size())
                    band.items.push_back(
                        c_.text(QRectF(cell.left, 0, cell.width, h), lines[j][i], cell.font, cell.colour, cell.alignment));
            }
            rows_.push_back(std::move(band));
        }
        // The gap goes under the last band only; rows_ cannot be empty here because count is at
        // least 1.
        rows_.back().height += gapBelow;
    }

    const Composer& c_;
    std::vector<BodyRow>& rows_;
    double labelWidth_;
};

// As wide as the widest label and a gap, within a fifth and two fifths of the line.
double labelColumnWidth(const Composer& c, const QPaintDevice& device, const std::vector<verify::VerificationFinding>& findings)
{
    // Measured on the target device so that the widths come out in its units.
    const QFontMetricsF metrics(labelFont(), &device);
    double widest = 0;
    for (const verify::VerificationFinding& f : findings)
        widest = std::max(widest, metrics.horizontalAdvance(findingLabel(f)));
    // With a 180 mm line, the result is kept between 36 and 72 mm. With no findings, widest stays
    // 0 and the result is the fifth.
    return std::clamp(widest + c.mm(5), c.width() / 5, c.width() * 2 / 5);
}

}  // namespace

VerificationPrint::VerificationPrint(LogReportHeader header, verify::VerificationReport report, QDateTime printedAt)
    : header_(std::move(header)), report_(std::move(report)), printedAt_(std::move(printedAt))
{
}

QString VerificationPrint::title() { return QStringLiteral("VERIFICAÇÃO DOS ARQUIVOS REM"); }

// Builds all the rows first, then paginates them, because the page count must be known before any
// page is framed.
std::vector<ReportPage> VerificationPrint::layout(const QPaintDevice& device) const
{
    const Composer c(device);
    std::vector<BodyRow> rows;
    Bands bands(c, rows, labelColumnWidth(c, device, report_.findings));
    for (std::size_t i = 0; i < report_.findings.size(); ++i) {
        const verify::VerificationFinding& f = report_.findings[i];
        // A file that appears in two separate runs of findings gets a bar for each run. An empty
        // file name marks a finding about the folder itself.
        if (i == 0 || report_.findings[i - 1].arquivo != f.arquivo)
            bands.bar(f.arquivo.isEmpty() ? QStringLiteral("Pasta") : QStringLiteral("Arquivo: ") + f.arquivo);
        bands.finding(f);
    }
    // The summary is printed even when there are no findings.
    bands.bar(QStringLiteral("Resumo"));
    bands.totalsRow(QStringLiteral("Arquivo"), QStringLiteral("Registros"), QStringLiteral("Campo"), QStringLiteral("Soma"), true);
    for (const verify::FileTotals& file : report_.totais) {
        QString records = QString::number(file.registros);
        // Unreadable records are shown beside the count rather than in a separate column.
        if (file.ilegiveis > 0)
            records += QStringLiteral(" (%1 ilegível(is))").arg(file.ilegiveis);
        // A file with no amounts still gets one row with a blank field and sum. Otherwise each
        // amount gets its own row, repeating the file name and the count.
        if (file.valores.empty())
            bands.totalsRow(file.arquivo, records, QString(), QString(), false);
        for (const verify::AmountTotal& total : file.valores)
            bands.totalsRow(file.arquivo, records, QStringLiteral("%1 %2").arg(total.campo).arg(total.nome),
                            verify::amountText(total.soma), false);
    }

    const std::vector<std::vector<PlacedRow>> bodies = paginate(c, rows);
    // The same folder line, with the report's summary, is used on every page.
    const QString line = QStringLiteral("PASTA: %1 - %2").arg(QDir::toNativeSeparators(report_.pasta), report_.summary());
    std::vector<ReportPage> pages;
    const int pageCount = int(bodies.size());
    for (int p = 0; p < pageCount; ++p) {
        ReportPage page;
        // The page index and the page count go to the frame of each page.
        addPageFrame(page.items, c, header_, {title(), line, p, pageCount, printedAt_});
        addBody(page.items, bodies[size_t(p)]);
        pages.push_back(std::move(page));
    }
    return pages;
}

int VerificationPrint::writePdf(const QString& path) const
{
    return writePagesPdf(path, title(), [this](const QPaintDevice& page) { return layout(page); });
}

}  // namespace korva::report
