#pragma once

#include "report_engine/engine/reportbuilder.h"

#include <QFont>
#include <QHash>

class QPainter;
class QPagedPaintDevice;

namespace frh {

// Paints prepared pages: on the preview (any zoom), the printer or the PDF writer.
class PageRenderer
{
public:
    explicit PageRenderer(const PreparedReport& report) : m_report(report) {}

    // Paints one page with the painter's current transform; one millimetre is dotsPerMm
    // device units.
    void paint(QPainter& painter, int page, double dotsPerMm);

    // Lays the paged device out as the report's pages and paints them all (pages from..to,
    // 1-based, 0 = all). False when the device could not be painted on.
    bool paintAll(QPagedPaintDevice& device, int from = 0, int to = 0);

    QPageLayout pageLayout() const;

private:
    const QFont& fontFor(const Element* element);
    void paintBarcode(QPainter& painter, const PreparedItem& item, const QRectF& rect);
    template <typename Filter>
    void paintLines(QPainter& painter, const PreparedItem& item, const QRectF& rect, double mm,
                    const Filter& withTotal);

    const PreparedReport& m_report;
    QHash<const Element*, QFont> m_fonts;
};

// Writes the report as a PDF file; false with error on failure.
bool writePdf(const PreparedReport& report, const QString& path, QString* error);

// Writes the pages as PNG pictures at dpi: one page to path itself, several to "name-1.png",
// "name-2.png" ... beside it. The files written are added to written.
bool writePng(const PreparedReport& report, const QString& path, int dpi, QStringList* written,
              QString* error);

} // namespace frh
