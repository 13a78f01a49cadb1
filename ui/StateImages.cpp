#include "ui/StateImages.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace korva::ui {

namespace {

constexpr int kSize = 16;

QPixmap draw(int index)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, 14, 14);
    QPen mark(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (index) {
    case 0:  // errors: a red disc with a cross
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(disc);
        p.setPen(mark);
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    case 1:  // generated: a green disc with a tick
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 60));
        p.drawEllipse(disc);
        p.setPen(mark);
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
        break;
    case 2:  // no records: a grey disc with a bar
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(140, 140, 140));
        p.drawEllipse(disc);
        p.setPen(mark);
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case 3:  // being filled: a teal disc with three dots
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 125, 125));
        p.drawEllipse(disc);
        p.setBrush(Qt::white);
        for (double x : {4.5, 8.0, 11.5})
            p.drawEllipse(QPointF(x, 8), 1.3, 1.3);
        break;
    case 5:  // not generated: a dark red ring crossed out, nothing there to send
        p.setPen(QPen(QColor(150, 20, 20), 2.4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4.2, 11.8), QPointF(11.8, 4.2));
        break;
    default: {  // warnings: an amber triangle with an exclamation mark
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(170, 110, 0), 1));
        p.setBrush(QColor(245, 180, 30));
        p.drawPath(triangle);
        p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.3));
        break;
    }
    }
    return pixmap;
}

}  // namespace

QPixmap stateImage(int index)
{
    static const std::array<QPixmap, kStateImageCount> images = [] {
        std::array<QPixmap, kStateImageCount> all;
        for (int i = 0; i < kStateImageCount; ++i)
            all[std::size_t(i)] = draw(i);
        return all;
    }();
    return images[std::size_t(qBound(0, index, kStateImageCount - 1))];
}

QIcon stateIcon(int index) { return QIcon(stateImage(index)); }

QString stateLegend(int index)
{
    static const std::array<QString, kStateImageCount> legends = {
        QStringLiteral("Criado com Erros"), QStringLiteral("Gerado com Sucesso"), QStringLiteral("Sem Registros"),
        QStringLiteral("Sendo Preenchido"), QStringLiteral("Com Advertências"), QStringLiteral("Não Gerado")};
    return legends[std::size_t(qBound(0, index, kStateImageCount - 1))];
}

QPixmap exitImage(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPen pen(QColor(230, 80, 60), s * 0.1, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF ring(s * 0.2, s * 0.22, s * 0.6, s * 0.6);
    p.drawArc(ring, 125 * 16, -250 * 16);
    p.drawLine(QPointF(s * 0.5, s * 0.12), QPointF(s * 0.5, s * 0.48));
    return pixmap;
}

}  // namespace korva::ui
