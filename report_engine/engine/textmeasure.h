#pragma once

#include "report_engine/engine/reporttemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

namespace frh {

// The font a text object prints with.
QFont elementFont(const ReportTemplate& layout, const ElementStyle& style);

// Breaks the text of an object into the lines it prints as. Lines are measured on a 300 dpi
// reference, the PDF writer's resolution, and painted one by one, so the preview, the printer
// and the PDF break them at the same words.
class TextMeasure
{
public:
    // Room between the frame of a text object and its letters, in mm.
    static constexpr double Padding = 0.6;
    static constexpr double VerticalPadding = 0.4;

    struct Lines
    {
        QStringList lines;
        double lineHeight = 0; // mm
        double height = 0;     // mm, the lines and the padding above and below; 0 for no text
    };

    explicit TextMeasure(const ReportTemplate& layout);

    // Word-wrapped to the object's width (a word wider than the object is broken, never cut);
    // without wrap only the text's own line breaks count.
    Lines measure(const Element& element, const QString& text, bool wrap);

private:
    struct Face
    {
        QFont font;
        QFontMetricsF metrics;
        double widest = 0; // the widest character, in reference dots
        // Lists repeat their values: texts already broken, by text (bounded).
        QHash<QString, Lines> known;
    };
    Face& faceOf(const Element& element);
    Lines lay(Face& face, const Element& element, const QString& text, bool wrap);

    const ReportTemplate& m_layout;
    QImage m_reference;
    double m_dotsPerMm;
    QHash<const Element*, Face> m_faces;
};

} // namespace frh
