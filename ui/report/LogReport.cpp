#include "ui/report/LogReport.h"

#include "database/Connection.h"
#include "engine/AccountingData.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace korva::report {

ReportError::ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString ReportError::message() const { return QString::fromStdString(what()); }

QString logNotFoundText() { return QStringLiteral("Arquivo de Log não Econtrado!"); }

QString noMessagesText()
{
    return QStringLiteral("Não existe(m) erro(s) para a última geração de arquivos\rdo módulo Orçamento.");
}

LogReportHeader readLogReportHeader(db::Connection& connection)
{
    const engine::ClientRecord client = engine::readClient(connection);
    LogReportHeader header{client.clnt1, client.endere, client.cgc, {}};
    auto rows = connection.query(QStringLiteral("SELECT * FROM LOGO"));
    const int column = rows->columnIndex(u"LOGO");
    // A binary column arrives one character per byte.
    if (column >= 0 && rows->next() && !rows->isNull(column))
        header.logo = QImage::fromData(rows->text(column).toLatin1());
    return header;
}

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const ReportItem& item : items) {
        if (item.kind == ReportItem::Kind::Text)
            result << item.text;
    }
    return result;
}

LogReport::LogReport(LogReportHeader header, std::vector<engine::LogMessage> messages, QDateTime printedAt)
    : header_(std::move(header)), messages_(std::move(messages)), printedAt_(std::move(printedAt))
{
}

QPageLayout LogReport::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
}

QString LogReport::title() { return QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"); }

int paintPages(QPagedPaintDevice& device, const PageLayoutFn& layOut)
{
    const std::vector<ReportPage> pages = layOut(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        LogReport::paintPage(painter, pages[p]);
    }
    painter.end();
    return int(pages.size());
}

int writePagesPdf(const QString& path, const QString& title, const PageLayoutFn& layOut)
{
    {
        // QPdfWriter says nothing about a file it cannot create: try it first to name the cause.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString()));
    }
    QPdfWriter writer(path);
    writer.setPageLayout(LogReport::pageLayout());
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KORVA"));
    const int pages = paintPages(writer, layOut);
    if (QFileInfo(path).size() == 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    return pages;
}

int LogReport::paint(QPagedPaintDevice& device) const
{
    return paintPages(device, [this](const QPaintDevice& page) { return layout(page); });
}

void LogReport::paintPage(QPainter& painter, const ReportPage& page)
{
    for (const ReportItem& item : page.items) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            painter.setFont(item.font);
            painter.setPen(item.colour);
            painter.drawText(item.rect, int(item.alignment) | Qt::TextSingleLine, item.text);
            break;
        case ReportItem::Kind::Box:
        case ReportItem::Kind::Rule:
            painter.fillRect(item.rect, item.colour);
            break;
        case ReportItem::Kind::Image:
            painter.drawImage(item.rect, item.image);
            break;
        }
    }
}

QImage LogReport::pageImage(int page, int dpi) const
{
    const QPageLayout sheet = pageLayout();
    const QRect full = sheet.fullRectPixels(dpi);
    const QRect paintable = sheet.paintRectPixels(dpi);
    const int dotsPerMeter = qRound(dpi / 0.0254);

    // The paintable area as a device of its own, so the layout sees the same size as on paper.
    QImage area(paintable.size(), QImage::Format_ARGB32_Premultiplied);
    area.setDotsPerMeterX(dotsPerMeter);
    area.setDotsPerMeterY(dotsPerMeter);
    const std::vector<ReportPage> pages = layout(area);

    QImage sheetImage(full.size(), QImage::Format_ARGB32_Premultiplied);
    sheetImage.setDotsPerMeterX(dotsPerMeter);
    sheetImage.setDotsPerMeterY(dotsPerMeter);
    sheetImage.fill(Qt::white);
    if (page < 0 || std::size_t(page) >= pages.size())
        return sheetImage;
    QPainter painter(&sheetImage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(paintable.topLeft());
    paintPage(painter, pages[std::size_t(page)]);
    return sheetImage;
}

int LogReport::writePdf(const QString& path) const
{
    return writePagesPdf(path, title(), [this](const QPaintDevice& page) { return layout(page); });
}

}  // namespace korva::report
