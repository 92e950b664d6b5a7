/*
 * Turns a text object's string into the lines it prints as and their height in mm. Fonts are
 * measured on a 1×1 image set to 300 dpi, so results do not depend on the screen in use. Each
 * element gets one cached Face (font, metrics, widest character), keyed by the element's address,
 * and each Face caches finished results by text. measure checks that cache first; lay splits on
 * line breaks and runs a full layout only for paragraphs that might be wider than the object.
 */
#include "report_engine/engine/textmeasure.h"

#include <QTextLayout>

namespace frh {

namespace {

constexpr double ReferenceDpi = 300;

} // namespace

QFont elementFont(const ReportTemplate& layout, const ElementStyle& style)
{
    // An empty family or a size of zero or less falls back to the template's own font family and
    // size.
    QFont font(style.fontFamily.isEmpty() ? layout.fontFamily : style.fontFamily);
    font.setPointSizeF(style.fontSize > 0 ? style.fontSize : layout.fontSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Without shaping "fi" stays two letters (no ligature) when the PDF is searched or copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

TextMeasure::TextMeasure(const ReportTemplate& layout)
    : m_layout(layout), m_reference(1, 1, QImage::Format_RGB32), m_dotsPerMm(ReferenceDpi / 25.4)
{
    const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

TextMeasure::Face& TextMeasure::faceOf(const Element& element)
{
    auto found = m_faces.find(&element);
    if (found == m_faces.end()) {
        const QFont font = elementFont(m_layout, element.style);
        const QFontMetricsF metrics(font, &m_reference);
        // Keyed by the element's address, so a Face belongs to that Element object for as long as
        // this measurer lives.
        found = m_faces.insert(&element, Face{font, metrics, metrics.maxWidth(), {}});
    }
    return found.value();
}

TextMeasure::Lines TextMeasure::measure(const Element& element, const QString& text, bool wrap)
{
    // Empty text skips the cache and returns no lines with a height of 0.
    if (text.isEmpty())
        return {};
    Face& face = faceOf(element);
    const auto found = face.known.constFind(text);
    if (found != face.known.constEnd())
        return found.value();
    Lines result = lay(face, element, text, wrap);
    // Once 512 texts are stored the whole cache is emptied before the new entry goes in, which
    // keeps memory bounded.
    if (face.known.size() >= 512)
        face.known.clear();
    face.known.insert(text, result);
    return result;
}

TextMeasure::Lines TextMeasure::lay(Face& face, const Element& element, const QString& text,
                                    bool wrap)
{
    Lines result;
    result.lineHeight = face.metrics.lineSpacing() / m_dotsPerMm;
    // Example: a 50 mm object leaves 48.8 mm inside the padding, about 576 dots; a width below 1.2
    // mm gives 0.
    const double width = std::max(0.0, element.w - 2 * Padding) * m_dotsPerMm;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalised.split(u'\n')) {
        // Most texts fit on one line: that is one measure (or none), not a layout.
        if (!wrap || double(paragraph.size()) * face.widest <= width ||
            face.metrics.horizontalAdvance(paragraph) <= width) {
            result.lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, face.font, &m_reference);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Blanks at a wrap point are dropped, so a line never ends in the space where it
            // broke.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            result.lines.append(piece);
        }
        layout.endLayout();
    }
    // Example: 3 lines at 4.2 mm give 12.6 + 0.8 = 13.4 mm; this also holds without wrap.
    result.height = result.lines.size() * result.lineHeight + 2 * VerticalPadding;
    return result;
}

} // namespace frh
