#pragma once

#include "report_engine/engine/datasets.h"
#include "report_engine/engine/reporttemplate.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <memory>
#include <vector>

namespace frh {

// One thing painted on a page, in millimetres from the page's top-left corner.
struct PreparedItem
{
    const Element* element = nullptr; // kind and style; null for a band stripe
    QRectF rect;                      // a line runs from topLeft by (width, height)
    QString text;                     // text, or the image's key
    QStringList lines;                // a text broken into the lines it prints as (wrapped)
    double lineHeight = 0;            // mm, with lines
    QColor fill;                      // band stripe colour
    bool pagesToken = false;          // text holds the page-count marker (filled in at paint)
};

// The rows of one data band as values, for the exports that carry data rather than pages:
// one column per text object of the band, left to right.
struct DataTable
{
    QString name;         // the data set
    QStringList headings; // from the header band's text above each column
    QStringList formats;  // the picture of a column that prints one value
    std::vector<QVariantList> rows;
};

struct PreparedPage
{
    std::vector<PreparedItem> items;
};

// A report laid out into pages, ready to be painted on any device.
struct PreparedReport
{
    std::shared_ptr<const ReportTemplate> layout;
    std::vector<PreparedPage> pages;
    QHash<QString, QImage> images;
    QHash<QString, BarcodeSymbol> symbols; // by type and data, as the items name them
    std::vector<DataTable> tables;         // data bands in the order they first printed
    int rows = 0;                          // data rows printed, all data sets

    static QChar pagesMarker() { return QChar(0x0001); }
};

// Lays the template's bands out on pages: titles, page headers and footers, data bands with
// their headers, groups and totals, detail bands and the summary.
class ReportBuilder
{
public:
    // dataSets by lower-case name; variables by upper-case name (texts already unquoted).
    ReportBuilder(std::shared_ptr<const ReportTemplate> layout, QHash<QString, DataSet*> dataSets,
                  QHash<QString, QVariant> variables);
    ~ReportBuilder();

    // Null when the template could not be run; then error() names the line and problem, or
    // hostFailed() says a host callback failed (already reported by the host).
    std::shared_ptr<PreparedReport> build();
    const TemplateError& error() const { return m_error; }
    bool hostFailed() const { return m_hostFailed; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    TemplateError m_error;
    bool m_hostFailed = false;
};

} // namespace frh
