#include "ui/report/VerificationPrint.h"

#include "ui/report/ReportComposer.h"

#include <QDir>

namespace korva::report {

namespace {

class Bands {
public:
    Bands(const Composer& c, std::vector<BodyRow>& rows) : c_(c), rows_(rows) {}

    void bar(const QString& text)
    {
        BodyRow row{c_.mm(6.5), true, 0, {}};
        row.items.push_back(c_.box(QRectF(0, c_.mm(0.5), c_.width(), c_.mm(5.5)), kFileBarColour));
        row.items.push_back(c_.text(QRectF(c_.mm(2), c_.mm(0.5), c_.width() - c_.mm(4), c_.mm(5.5)), text, reportFont(9, true)));
        rows_.push_back(std::move(row));
    }

    // The status and place on the left, the message growing below it line by line.
    void finding(const verify::VerificationFinding& f)
    {
        const QFont labelFont = reportFont(8, true);
        const QFont textFont = reportFont(8);
        const double left = c_.mm(40);
        const double h = c_.lineHeight(textFont);
        QString place = verify::severityText(f.severity);
        if (f.linha > 0)
            place += QStringLiteral(" linha %1").arg(f.linha);
        if (f.campo > 0)
            place += QStringLiteral(" campo %1").arg(f.campo);
        const QColor colour = f.severity == verify::FindingSeverity::Erro ? kProblemColour : kTextColour;
        const QStringList lines = c_.wrap(f.mensagem, textFont, c_.width() - left);
        for (int i = 0; i < lines.size(); ++i) {
            BodyRow row{h, i + 1 < lines.size(), 0, {}};
            if (i == 0)
                row.items.push_back(c_.text(QRectF(c_.mm(2), 0, left - c_.mm(2), h), place, labelFont, colour));
            row.items.push_back(c_.text(QRectF(left, 0, c_.width() - left, h), lines[i], textFont, colour));
            rows_.push_back(std::move(row));
        }
        rows_.back().height += c_.mm(0.8);
    }

    void totalsRow(const QString& arquivo, const QString& registros, const QString& campo, const QString& soma, bool bold)
    {
        const QFont font = reportFont(8, bold);
        const double h = c_.lineHeight(font) + c_.mm(0.5);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        BodyRow row{h, bold, 0, {}};
        row.items.push_back(c_.text(QRectF(c_.mm(2), 0, c_.mm(70), h), arquivo, font));
        row.items.push_back(c_.text(QRectF(c_.mm(72), 0, c_.mm(24), h), registros, font, kTextColour, right));
        row.items.push_back(c_.text(QRectF(c_.mm(100), 0, c_.mm(45), h), campo, font));
        row.items.push_back(c_.text(QRectF(c_.mm(145), 0, c_.width() - c_.mm(145), h), soma, font, kTextColour, right));
        rows_.push_back(std::move(row));
    }

private:
    const Composer& c_;
    std::vector<BodyRow>& rows_;
};

}  // namespace

VerificationPrint::VerificationPrint(LogReportHeader header, verify::VerificationReport report, QDateTime printedAt)
    : header_(std::move(header)), report_(std::move(report)), printedAt_(std::move(printedAt))
{
}

QString VerificationPrint::title() { return QStringLiteral("VERIFICAÇÃO DOS ARQUIVOS REM"); }

std::vector<ReportPage> VerificationPrint::layout(const QPaintDevice& device) const
{
    const Composer c(device);
    std::vector<BodyRow> rows;
    Bands bands(c, rows);
    for (std::size_t i = 0; i < report_.findings.size(); ++i) {
        const verify::VerificationFinding& f = report_.findings[i];
        if (i == 0 || report_.findings[i - 1].arquivo != f.arquivo)
            bands.bar(f.arquivo.isEmpty() ? QStringLiteral("Pasta") : QStringLiteral("Arquivo: ") + f.arquivo);
        bands.finding(f);
    }
    bands.bar(QStringLiteral("Resumo"));
    bands.totalsRow(QStringLiteral("Arquivo"), QStringLiteral("Registros"), QStringLiteral("Campo"), QStringLiteral("Soma"), true);
    for (const verify::FileTotals& file : report_.totais) {
        QString records = QString::number(file.registros);
        if (file.ilegiveis > 0)
            records += QStringLiteral(" (%1 ilegível(is))").arg(file.ilegiveis);
        if (file.valores.empty())
            bands.totalsRow(file.arquivo, records, QString(), QString(), false);
        for (const verify::AmountTotal& total : file.valores)
            bands.totalsRow(file.arquivo, records, QStringLiteral("%1 %2").arg(total.campo).arg(total.nome),
                            verify::amountText(total.soma), false);
    }

    const std::vector<std::vector<PlacedRow>> bodies = paginate(c, rows);
    const QString line = QStringLiteral("PASTA: %1 - %2").arg(QDir::toNativeSeparators(report_.pasta), report_.summary());
    std::vector<ReportPage> pages;
    const int pageCount = int(bodies.size());
    for (int p = 0; p < pageCount; ++p) {
        ReportPage page;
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
