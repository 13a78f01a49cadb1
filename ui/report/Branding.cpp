#include "ui/report/Branding.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace korva::report {

QString companyName() { return QStringLiteral("Korva Sistemas"); }

QString companyWebAddress() { return QStringLiteral("www.korva.example"); }

QString supplierLine()
{
    return companyName() + QStringLiteral(" - Gerador de Arquivos E-Contas (TCE-AM) - ") + companyWebAddress();
}

QImage productMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    QLinearGradient teal(0, 0, 0, s);
    teal.setColorAt(0, QColor(0, 150, 150));
    teal.setColorAt(1, QColor(0, 95, 95));
    painter.setPen(Qt::NoPen);
    painter.setBrush(teal);
    painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // The page, its folded corner and three lines of text.
    const QRectF page(s * 0.27, s * 0.16, s * 0.46, s * 0.68);
    const double fold = s * 0.14;
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.setBrush(QColor(190, 220, 220));
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    painter.drawPath(corner);
    painter.setBrush(QColor(0, 125, 125));
    for (int line = 0; line < 3; ++line) {
        const double y = page.top() + page.height() * (0.42 + 0.17 * line);
        painter.drawRect(QRectF(page.left() + s * 0.06, y, page.width() - s * 0.12, qMax(1.0, s * 0.045)));
    }
    return image;
}

}  // namespace korva::report
