// Lays the log report out page by page: the bands of the three groups flow down the body of
// each page, a file's header bar stays with the first lines of its first problem, and every page
// gets the client's header and the footer once the page count is known.

#include "ui/report/LogReport.h"
#include "ui/report/ReportComposer.h"

#include <QPaintDevice>

namespace korva::report {

namespace {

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

    const std::vector<std::vector<PlacedRow>> bodies = paginate(c, rows);

    std::vector<ReportPage> pages;
    const int pageCount = int(bodies.size());
    for (int p = 0; p < pageCount; ++p) {
        ReportPage page;
        auto& items = page.items;
        QString generatedAt;
        if (!bodies[p].empty()) {
            const engine::LogMessage& first = messages_[bodies[p].front().row->message];
            generatedAt = dateText(first.data) + QLatin1Char(' ') + timeText(first.hora);
        }
        addPageFrame(items, c, header_,
                     {title(), QStringLiteral("DATA/HORA DA GERAÇÃO: ") + generatedAt, p, pageCount, printedAt_});
        addBody(items, bodies[p]);

        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace korva::report
