/*
 * Paints the pages of a prepared report onto any QPainter, turning every size in millimetres into
 * device units with one factor, and drives whole-document output to paged devices, PDF files and
 * PNG pictures. paint walks one page's items in order and dispatches on the element kind, handing
 * measured text to paintLines and barcodes to paintBarcode. fontFor caches each element's font for
 * as long as the renderer exists. paintAll and writePdf set the device's page layout and then
 * paint page after page, while writePng paints each page into its own white image. The total page
 * count is only known here, so the marker left in texts is replaced while painting.
 */
#include "report_engine/engine/pagerenderer.h"

#include "report_engine/engine/textmeasure.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace frh {

// Margins are zero because item rectangles are positioned from the sheet's edge, with the template
// margins already included in their coordinates.
QPageLayout PageRenderer::pageLayout() const
{
    return QPageLayout(m_report.layout->pageSize, m_report.layout->orientation,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Builds the font from the template and the element's style on first use and reuses it afterwards,
// keyed by the element's address.
const QFont& PageRenderer::fontFor(const Element* element)
{
    auto found = m_fonts.find(element);
    if (found != m_fonts.end())
        return found.value();
    return m_fonts.insert(element, elementFont(*m_report.layout, element->style)).value();
}

void PageRenderer::paint(QPainter& painter, int page, double mm)
{
    // An out-of-range page paints nothing, and so does any page of a report with no pages.
    if (page < 0 || page >= int(m_report.pages.size()))
        return;
    const QString total = QString::number(m_report.pages.size());
    // Converts millimetres to device units: with mm = 11.81 (300 dpi), a 10 × 5 mm rect at (20,
    // 30) becomes 118.1 × 59.05 at (236.2, 354.3).
    const auto scaled = [mm](const QRectF& r) {
        return QRectF(r.x() * mm, r.y() * mm, r.width() * mm, r.height() * mm);
    };
    const double padding = TextMeasure::Padding * mm;
    for (const PreparedItem& item : m_report.pages[size_t(page)].items) {
        const QRectF rect = scaled(item.rect);
        // Items without an element are the row stripes that the builder inserts first in a band,
        // so they are painted under the band's objects.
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
            // The frame width is in millimetres and is drawn in the text colour.
            if (style.frame > 0) {
                painter.setPen(QPen(style.color, style.frame * mm));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            painter.setFont(fontFor(&element));
            painter.setPen(style.color);
            // Only items that were flagged at build time as holding the total-pages marker pay for
            // the replacement.
            const auto withTotal = [&](const QString& text) {
                return item.pagesToken ? QString(text).replace(PreparedReport::pagesMarker(), total)
                                       : text;
            };
            // Text that the builder measured (wrap, grow or shrink) arrives as ready lines and is
            // painted line by line; other text goes to a single drawText call.
            if (!item.lines.isEmpty()) {
                paintLines(painter, item, rect, mm, withTotal);
                break;
            }
            int flags = int(style.align);
            if (style.wrap)
                flags |= Qt::TextWordWrap;
            // Padding is applied only on the left and right here, and vertical placement is left
            // to the alignment flags.
            painter.drawText(rect.adjusted(padding, 0, -padding, 0), flags, withTotal(item.text));
            break;
        }
        case Element::Kind::Line:
            // A negative pen width is treated as zero, which Qt draws as a cosmetic one-pixel pen.
            painter.setPen(QPen(style.color, std::max(0.0, element.penWidth) * mm));
            // The line runs from the top-left corner along the rect's signed width and height, so
            // a zero height gives a horizontal line and negative sizes point up or left.
            painter.drawLine(rect.topLeft(), rect.topLeft() + QPointF(rect.width(), rect.height()));
            break;
        case Element::Kind::Box:
            // A box with no positive pen width has no outline, and without a valid fill it has no
            // interior either.
            painter.setPen(element.penWidth > 0 ? QPen(style.color, element.penWidth * mm)
                                                : QPen(Qt::NoPen));
            painter.setBrush(style.fill.isValid() ? QBrush(style.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            // The brush is reset so that later items do not inherit this box's fill.
            painter.setBrush(Qt::NoBrush);
            break;
        case Element::Kind::Barcode:
            paintBarcode(painter, item, rect);
            break;
        case Element::Kind::Image: {
            // The item's text is the key under which the builder cached the picture, either a path
            // or a content hash; a key with no decoded picture paints nothing.
            const QImage image = m_report.images.value(item.text);
            if (image.isNull())
                break;
            // Keeps the picture's proportions inside its frame.
            QSizeF size = image.size();
            size.scale(rect.size(), Qt::KeepAspectRatio);
            // Worked example: a 400 × 200 picture in a 50 × 50 rect scales to 50 × 25 and is moved
            // 12.5 down, so it is centred both ways.
            const QRectF target(rect.x() + (rect.width() - size.width()) / 2,
                                rect.y() + (rect.height() - size.height()) / 2, size.width(),
                                size.height());
            painter.drawImage(target, image);
            break;
        }
        }
    }
}

// Stacks the measured lines at the fixed line height that the builder stored, so the page
// reproduces the break points that were used when the band's height was computed.
template <typename Filter>
void PageRenderer::paintLines(QPainter& painter, const PreparedItem& item, const QRectF& rect,
                              double mm, const Filter& withTotal)
{
    const ElementStyle& style = item.element->style;
    const double lineHeight = item.lineHeight * mm;
    const double content = double(item.lines.size()) * lineHeight;
    const double padding = TextMeasure::Padding * mm;
    const double vertical = TextMeasure::VerticalPadding * mm;
    // Top-aligned text starts below the vertical padding and bottom-aligned text ends that padding
    // above the bottom. Centred text ignores the padding: a 20 mm rect holding three 5 mm lines
    // starts 2.5 mm below its top.
    double top = rect.top() + vertical;
    if (style.align & Qt::AlignVCenter)
        top = rect.top() + (rect.height() - content) / 2;
    else if (style.align & Qt::AlignBottom)
        top = rect.bottom() - vertical - content;
    const Qt::Alignment horizontal = style.align & Qt::AlignHorizontal_Mask;
    const bool justify = horizontal & Qt::AlignJustify;
    // Each line is drawn as a single unclipped line, centred vertically in its own slot; justified
    // text falls back to left alignment for the lines that are not spread.
    const int flags = int(justify ? Qt::AlignLeft : horizontal) | Qt::AlignVCenter |
                      Qt::TextDontClip | Qt::TextSingleLine;
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const QRectF line(rect.left() + padding, top + double(i) * lineHeight,
                          rect.width() - 2 * padding, lineHeight);
        const QString text = withTotal(item.lines.at(i));
        // The last line, and any line without a space to widen, stay left-aligned as in ordinary
        // justified text.
        if (justify && i + 1 < item.lines.size() && text.contains(u' ')) {
            // A line that ends in a line separator is spread to the full width.
            QTextLayout layout(text + QChar(QChar::LineSeparator), painter.font(),
                               painter.device());
            QTextOption option(Qt::AlignJustify);
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine textLine = layout.createLine();
            textLine.setLineWidth(line.width());
            layout.endLayout();
            // The layout's single line is centred vertically in the slot, matching the lines drawn
            // with drawText.
            layout.draw(&painter, QPointF(line.left(), line.center().y() - textLine.height() / 2));
            continue;
        }
        painter.drawText(line, flags, text);
    }
}

// Draws a barcode that the builder encoded once and cached under the item's text; a missing symbol
// or one of zero size paints nothing.
void PageRenderer::paintBarcode(QPainter& painter, const PreparedItem& item, const QRectF& rect)
{
    const auto found = m_report.symbols.constFind(item.text);
    if (found == m_report.symbols.constEnd() || found->size.isEmpty())
        return;
    const BarcodeSymbol& symbol = found.value();
    const ElementStyle& style = item.element->style;
    QRectF area = rect;
    if (item.element->showText) {
        // The data, in the object's font, under the bars.
        painter.setFont(fontFor(item.element));
        painter.setPen(style.color);
        // The caption's height comes from the font on this device, and that much is taken from the
        // bottom of the bar area, never going below zero.
        const double textHeight = QFontMetricsF(painter.font(), painter.device()).height();
        area.setHeight(std::max(0.0, rect.height() - textHeight));
        painter.drawText(QRectF(rect.left(), area.bottom(), rect.width(), textHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                         item.text.section(u'\x1f', 1));
    }
    // Bar coordinates are in symbol units. A 100 × 50 symbol in a 40 × 30 area gives sx 0.4 and sy
    // 0.6; with keepAspect both become 0.4, and a 40 × 20 symbol is centred vertically.
    double sx = area.width() / symbol.size.width(), sy = area.height() / symbol.size.height();
    if (symbol.keepAspect)
        sx = sy = std::min(sx, sy);
    // Without keepAspect the symbol fills the whole area, starting at its top.
    const QPointF origin(area.center().x() - symbol.size.width() * sx / 2,
                         symbol.keepAspect ? area.center().y() - symbol.size.height() * sy / 2
                                           : area.top());
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    // Antialiasing is switched off for the bars so that adjacent bars keep crisp edges, and the
    // caller's setting is restored afterwards.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& bar : symbol.bars)
        painter.fillRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy,
                                bar.width() * sx, bar.height() * sy),
                         style.color);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// The device takes the report's page layout before painting begins; if the painter cannot begin on
// it, the call returns false with nothing drawn.
bool PageRenderer::paintAll(QPagedPaintDevice& device, int from, int to)
{
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Device units per millimetre, taken from the device's logical resolution.
    const double mm = device.logicalDpiX() / 25.4;
    // from and to are 1-based, and 0 means the first or the last page; to is capped at the page
    // count. From 2 to 9 on a five-page report paints indexes 1 to 4, and with no pages last is
    // -1, so the loop never runs.
    const int first = from > 0 ? from - 1 : 0;
    const int last =
        to > 0 ? std::min(to, int(m_report.pages.size())) - 1 : int(m_report.pages.size()) - 1;
    for (int page = first; page <= last; ++page) {
        // The device starts with one page, so a new page is requested only between pages.
        if (page > first)
            device.newPage();
        paint(painter, page, mm);
    }
    return painter.end();
}

// Renders every page into a PDF at 300 dpi with the report title in the document metadata; the
// error text names the absolute path.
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

// Paints each page into its own white RGB32 image, sized from the page in millimetres at dpi, with
// the resolution stored in the file.
bool writePng(const PreparedReport& report, const QString& path, int dpi, QStringList* written,
              QString* error)
{
    PageRenderer renderer(report);
    const QSizeF page = report.layout->pageSizeMm();
    const double mm = dpi / 25.4;
    const QFileInfo target(path);
    const int count = int(report.pages.size());
    for (int index = 0; index < count; ++index) {
        // For example, a 216 × 279 mm page at 150 dpi gives 5.906 units per mm and a 1276 × 1648
        // image.
        QImage image(qRound(page.width() * mm), qRound(page.height() * mm), QImage::Format_RGB32);
        // PNG stores resolution per metre, so 300 dpi becomes 11811.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Unlike paintAll, the raster pages are antialiased; paintBarcode still turns antialiasing
        // off for the bars.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.paint(painter, index, mm);
        painter.end();
        // Several pages are written beside path as name-N.suffix: out/report.png with three pages
        // gives out/report-1.png to out/report-3.png, while a single page uses path unchanged.
        const QString file = count == 1 ? target.filePath()
                                        : target.dir().filePath(QStringLiteral("%1-%2.%3")
                                                                    .arg(target.completeBaseName())
                                                                    .arg(index + 1)
                                                                    .arg(target.suffix()));
        // The first failing save stops the export; files that were already saved remain and stay
        // listed in written.
        if (!image.save(file, "PNG")) {
            if (error)
                *error = QStringLiteral("no se pudo escribir \"%1\"")
                             .arg(QFileInfo(file).absoluteFilePath());
            return false;
        }
        if (written)
            written->append(file);
    }
    return true;
}

} // namespace frh
