#pragma once

#include "report_engine/engine/barcodesymbol.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace frh {

class Formula;

// One bracketed piece of a text: a data-set field, a variable, a page value or a total.
struct Expression
{
    enum class Kind { Name, Page, Pages, Date, Time, Line, Aggregate, Formula };
    enum class Aggregate { Sum, Count, Avg, Min, Max };
    Kind kind = Kind::Name;
    Aggregate aggregate = Aggregate::Sum;
    QString name;   // "Datos 1.Dato001", "TITULO", or the aggregate's argument
    QString format; // after '|': "#,##0.00", "dd/mm/yyyy", "upper" ...
    std::shared_ptr<const Formula> formula; // "IF(Datos.sexo.004 = 'F', 'la', 'el')"
};

// A text split into literal parts and expressions, in order.
struct TextTemplate
{
    struct Part
    {
        QString literal;
        int expression = -1; // index into expressions, or -1 for a literal
    };
    std::vector<Part> parts;
    std::vector<Expression> expressions;
    bool isEmpty() const { return parts.empty(); }
};

struct ElementStyle
{
    QString fontFamily;
    double fontSize = 0; // points; 0 = the report's
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill;      // invalid = none
    double frame = 0; // border width in mm, 0 = none
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool grow = false;   // the object gets taller when its text needs more lines
    bool shrink = false; // the object gets shorter (down to nothing) when its text needs less
};

struct Element
{
    enum class Kind { Text, Line, Box, Image, Barcode };
    Kind kind = Kind::Text;
    int line = 0;                      // in the template text, for error messages
    double x = 0, y = 0, w = 0, h = 0; // mm within the band; a line goes from (x,y) to (x+w,y+h)
    double penWidth = 0.3;             // mm, lines and boxes
    ElementStyle style;
    TextTemplate value; // text, the image's file path or data, or the barcode's data
    BarcodeSymbol::Type symbology = BarcodeSymbol::Type::Code128; // barcode
    bool showText = false;                  // barcode: its data printed below the bars
    std::shared_ptr<const Formula> visible; // printed only when true; null: always
};

struct Band
{
    enum class Kind {
        Title,
        PageHeader,
        PageFooter,
        Header,
        Data,
        Footer,
        GroupHeader,
        GroupFooter,
        Summary
    };
    Kind kind = Kind::Data;
    int line = 0;
    double height = 0;      // mm
    QString dataSet;        // data, header, footer, group bands
    QString master;         // data band: the data set it is the detail of
    QString link;           // "detailField=masterField": detail rows that belong to the master row
    TextTemplate condition; // group header: the value that starts a new group
    QColor stripe;          // data band: fill of every second row
    bool repeat = false;    // group header: printed again at the top of a continuation page
    bool newPage = false;   // data or group header band: starts on a page of its own
    std::shared_ptr<const Formula> visible; // printed only when true; null: always
    std::vector<Element> elements;
};

// A data set the template reads from the database itself.
struct QueryDeclaration
{
    QString name;
    QString connection; // component name given to SetADOConnectStr
    QString sql;
    QStringList filterable; // columns a "filter" property may narrow by
    int line = 0;
};

struct TemplateError
{
    int line = 0;
    QString problem;
};

struct ReportTemplate
{
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(12, 12, 12, 12); // mm
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    std::vector<QueryDeclaration> queries;
    std::vector<Band> bands;

    // Page size in mm in the report's orientation.
    QSizeF pageSizeMm() const;
    const Band* band(Band::Kind kind, const QString& dataSet = {}) const;
};

// Reads the template text; errors name the line and the problem. An empty text is a valid
// empty report.
// The text of a template file: UTF-8 (with or without a byte-order mark), else Windows-1252.
QString decodeTemplate(const QByteArray& bytes);

std::shared_ptr<ReportTemplate> parseTemplate(const QString& text,
                                              std::vector<TemplateError>& errors);

// Splits "Total: [SUM(Datos.horas.005)|#,##0.00]" into parts; errors for bad brackets.
TextTemplate parseText(const QString& text, QString* error);

// The skeleton the designer offers for a new report.
QString emptyTemplateText(const QStringList& dataSets);

} // namespace frh
