#include "report_engine/engine/pagerenderer.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace frh {

QPageLayout PageRenderer::pageLayout() const
{
    return QPageLayout(m_report.layout->pageSize, m_report.layout->orientation,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

const QFont& PageRenderer::fontFor(const Element* element)
{
    auto found = m_fonts.find(element);
    if (found != m_fonts.end())
        return found.value();
    const ElementStyle& style = element->style;
    QFont font(style.fontFamily.isEmpty() ? m_report.layout->fontFamily : style.fontFamily);
    font.setPointSizeF(style.fontSize > 0 ? style.fontSize : m_report.layout->fontSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Without shaping "fi" stays two letters (no ligature) when the PDF is searched or
    // copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return m_fonts.insert(element, font).value();
}

void PageRenderer::paint(QPainter& painter, int page, double mm)
{
    if (page < 0 || page >= int(m_report.pages.size()))
        return;
    const QString total = QString::number(m_report.pages.size());
    const auto scaled = [mm](const QRectF& r) {
        return QRectF(r.x() * mm, r.y() * mm, r.width() * mm, r.height() * mm);
    };
    const double padding = 0.6 * mm;
    for (const PreparedItem& item : m_report.pages[size_t(page)].items) {
        const QRectF rect = scaled(item.rect);
        if (!item.element) {
            painter.fillRect(rect, item.fill);
            continue;
        }
        const Element& element = *item.element;
        const ElementStyle& style = element.style;
        switch (element.kind) {
        case Element::Kind::Text: {
            if (style.fill.isValid())
                painter.fillRect(rect, style.fill);
            if (style.frame > 0) {
                painter.setPen(QPen(style.color, style.frame * mm));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            painter.setFont(fontFor(&element));
            painter.setPen(style.color);
            int flags = int(style.align);
            if (style.wrap)
                flags |= Qt::TextWordWrap;
            const QString text =
                item.pagesToken ? QString(item.text).replace(PreparedReport::pagesMarker(), total)
                                : item.text;
            painter.drawText(rect.adjusted(padding, 0, -padding, 0), flags, text);
            break;
        }
        case Element::Kind::Line:
            painter.setPen(QPen(style.color, std::max(0.0, element.penWidth) * mm));
            painter.drawLine(rect.topLeft(), rect.topLeft() + QPointF(rect.width(), rect.height()));
            break;
        case Element::Kind::Box:
            painter.setPen(element.penWidth > 0 ? QPen(style.color, element.penWidth * mm)
                                                : QPen(Qt::NoPen));
            painter.setBrush(style.fill.isValid() ? QBrush(style.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case Element::Kind::Image: {
            const QImage image = m_report.images.value(item.text);
            if (image.isNull())
                break;
            // Keeps the picture's proportions inside its frame.
            QSizeF size = image.size();
            size.scale(rect.size(), Qt::KeepAspectRatio);
            const QRectF target(rect.x() + (rect.width() - size.width()) / 2,
                                rect.y() + (rect.height() - size.height()) / 2, size.width(),
                                size.height());
            painter.drawImage(target, image);
            break;
        }
        }
    }
}

bool PageRenderer::paintAll(QPagedPaintDevice& device, int from, int to)
{
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double mm = device.logicalDpiX() / 25.4;
    const int first = from > 0 ? from - 1 : 0;
    const int last =
        to > 0 ? std::min(to, int(m_report.pages.size())) - 1 : int(m_report.pages.size()) - 1;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        paint(painter, page, mm);
    }
    return painter.end();
}

bool writePdf(const PreparedReport& report, const QString& path, QString* error)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("QuorSupervisor"));
    writer.setTitle(report.layout->title);
    PageRenderer renderer(report);
    if (!renderer.paintAll(writer)) {
        if (error)
            *error = QStringLiteral("no se pudo escribir \"%1\"")
                         .arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    return true;
}

} // namespace frh
