/*
 * Turns a report template and the registered data sets into prepared pages of positioned items in
 * millimetres, plus one table of printed rows per data band. build first binds every expression to
 * a cursor field, a variable or an accumulator, then opens the first page and runs each top-level
 * data band. A data band walks its cursor, closes and opens groups, places each band with page
 * breaks and recurses into detail bands once per row. Pages get their title, page header and
 * repeated headers when opened, and their footer when closed. Any template or data-set failure is
 * thrown as Abort and ends the build with no report.
 */
#include "report_engine/engine/reportbuilder.h"

#include "report_engine/engine/expression.h"
#include "report_engine/engine/formula.h"
#include "report_engine/engine/textmeasure.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QTime>
#include <limits>
#include <numeric>

namespace frh {

namespace {

// Master-detail levels a report may nest. The template reader refuses a chain of masters that
// loops; this bound keeps any layout that slips past it from exhausting the stack.
constexpr int MaxDetailDepth = 16;

// Leaves the build: a template problem (with its line) or a failed host callback.
struct Abort
{
    // This is true when a DataSet call returned false; line and problem then stay empty, and build
    // reports a host failure.
    bool host = false;
    int line = 0;
    QString problem;
};

// A data set being walked, with the referenced fields of the current and the previous row
// (footers print the last row of the group they close).
struct Cursor
{
    // The data set is borrowed from the caller's registration, and the cursor never deletes it.
    DataSet* data = nullptr;
    // Only fields named somewhere in the template are read per row, in the order they were first
    // referenced; reference ignores duplicates.
    std::vector<int> referenced;
    QHash<int, QVariant> current;
    QHash<int, QVariant> previous;
    // It starts true, so a cursor that was never opened yields empty values instead of reading the
    // data set.
    bool atEnd = true;
    // Counts the rows printed since the last first(); runData increments it and the LINE
    // expression reads it, so it restarts for each pass over a detail set.
    int line = 0;

    void reference(int field)
    {
        if (std::find(referenced.begin(), referenced.end(), field) == referenced.end())
            referenced.push_back(field);
    }
    void fetch()
    {
        current.clear();
        // At the end no field is read: current stays empty and value falls back to previous.
        if (atEnd)
            return;
        for (int field : referenced) {
            QVariant value;
            if (!data->value(field, value))
                throw Abort{true, 0, {}};
            current.insert(field, value);
        }
    }
    void checkEnd()
    {
        if (!data->eof(atEnd))
            throw Abort{true, 0, {}};
    }
    void first()
    {
        if (!data->first())
            throw Abort{true, 0, {}};
        line = 0;
        previous.clear();
        checkEnd();
        fetch();
    }
    void next()
    {
        // The row being left is kept, so footers placed after a group change can still read the
        // group's last row.
        previous = current;
        if (!data->next())
            throw Abort{true, 0, {}};
        checkEnd();
        fetch();
    }
    QVariant value(int field, bool usePrevious) const
    {
        // Once the set is exhausted, previous holds the last row, so the footers placed after the
        // loop see it without asking for it.
        return (usePrevious || atEnd) ? previous.value(field) : current.value(field);
    }
};

// "Datos.codigo.007", "Datos 1.Dato001": every field name ends in its three-digit position.
bool looksLikeField(const QString& name)
{
    // The name needs a dot after at least one character and three digits at the very end:
    // Datos.codigo.007 matches, while Datos.codigo and Total do not.
    static const QRegularExpression field(QStringLiteral("^.+\\..*\\d{3}$"));
    return field.match(name).hasMatch();
}

struct Binding
{
    Cursor* cursor = nullptr; // null: a constant
    int field = -1;
    // Holds the variable's value, or an empty QVariant for a name that nothing matched.
    QVariant constant;
};

struct Accumulator
{
    Expression::Aggregate kind = Expression::Aggregate::Sum;
    Cursor* cursor = nullptr;
    int field = -1; // -1: counts rows
    double sum = 0;
    int count = 0;
    // These start at the extremes so that the first counted number replaces both bounds.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();

    void reset()
    {
        sum = 0;
        count = 0;
        low = std::numeric_limits<double>::max();
        high = std::numeric_limits<double>::lowest();
    }
    void add()
    {
        // A row counter counts every row of its cursor, whatever the values are.
        if (field < 0) {
            ++count;
            return;
        }
        bool ok = false;
        const double number = numberOf(cursor->current.value(field), &ok);
        // COUNT of a field counts non-null values, numeric or not. The other kinds skip anything
        // numberOf cannot read: AVG over 3, "x", 5 sums 8 over 2 rows and gives 4.
        if (kind == Expression::Aggregate::Count) {
            if (!cursor->current.value(field).isNull())
                ++count;
            return;
        }
        if (!ok)
            return;
        sum += number;
        ++count;
        low = std::min(low, number);
        high = std::max(high, number);
    }
    QVariant result() const
    {
        switch (kind) {
        case Expression::Aggregate::Sum:
            return sum;
        case Expression::Aggregate::Count:
            return count;
        case Expression::Aggregate::Avg:
            // With no numbers, AVG is 0, and MIN and MAX are empty instead of the starting
            // extremes.
            return count ? QVariant(sum / count) : QVariant(0.0);
        case Expression::Aggregate::Min:
            return count ? QVariant(low) : QVariant();
        case Expression::Aggregate::Max:
            return count ? QVariant(high) : QVariant();
        }
        return {};
    }
};

} // namespace

// Holds the build state: the bindings made once by bindAll, the cursors and accumulators they
// point into, and the page being filled.
struct ReportBuilder::Impl
{
    std::shared_ptr<const ReportTemplate> layout;
    QHash<QString, DataSet*> dataSets;
    QHash<QString, QVariant> variables;

    std::shared_ptr<PreparedReport> report;
    // Cursors and accumulators live in vectors of unique_ptr, so the raw pointers kept in the
    // hashes stay valid as more are added.
    std::vector<std::unique_ptr<Cursor>> cursors;
    // The keys are lower-case data-set names; there is one cursor per set, shared by every band on
    // it.
    QHash<QString, Cursor*> cursorByName;
    // Keyed by expression address, which stays valid because layout keeps the template alive for
    // the whole build.
    QHash<const Expression*, Binding> bindings;
    QHash<const Expression*, Accumulator*> accumulatorOf;
    std::vector<std::unique_ptr<Accumulator>> accumulators;
    // The accumulators used by each band's expressions, reset through resetBand when that band's
    // group or data pass starts.
    QHash<const Band*, std::vector<Accumulator*>> bandAccumulators;
    // Every accumulator fed by a cursor, advanced once for each row that cursor prints.
    QHash<Cursor*, std::vector<Accumulator*>> cursorAccumulators;

    TextMeasure measure;
    // The index into report->tables of each data band's row table, created on its first recorded
    // row.
    QHash<const Band*, size_t> tableOf;
    // The text objects of a data band, sorted left to right, that form its table's columns.
    QHash<const Band*, std::vector<const Element*>> columnsOf;
    QHash<const Band*, bool> flexibleBands;
    // The next free height on the current page, in millimetres from the sheet's top edge.
    double cursorY = 0;
    // Where the body of the current page starts, below the page's own bands and the repeated
    // headers; a cursor still at this height means the page is empty.
    double bodyTop = 0;
    // Headers printed again on a new page: data-set headers and repeating group headers that
    // are open, outermost first.
    std::vector<const Band*> repeated;

    explicit Impl(std::shared_ptr<const ReportTemplate> l) : layout(std::move(l)), measure(*layout)
    {
        // Whether each band grows or shrinks is worked out once here, not for every row.
        for (const Band& band : layout->bands)
            flexibleBands.insert(&band, flexible(band));
    }
    // The date and time are taken once, so every page of one build shows the same values.
    QDate today = QDate::currentDate();
    QTime now = QTime::currentTime();

    Cursor* cursorFor(const QString& name, int line)
    {
        // Data sets are looked up by lower-case name, so they must be registered under lower-case
        // keys to be found.
        const QString key = name.toLower();
        if (Cursor* found = cursorByName.value(key))
            return found;
        DataSet* data = dataSets.value(key);
        if (!data)
            throw Abort{false, line,
                        QStringLiteral("el conjunto de datos \"%1\" no está registrado").arg(name)};
        cursors.push_back(std::make_unique<Cursor>());
        cursors.back()->data = data;
        cursorByName.insert(key, cursors.back().get());
        return cursors.back().get();
    }

    // "Datos 1.Dato001": the longest registered data-set name followed by a dot.
    bool splitField(const QString& name, Cursor** cursor, int* field, int line)
    {
        // With the sets datos and datos 1 registered, Datos 1.Dato001 matches only datos 1,
        // because the character after datos is a space; when several prefixes end in a dot, the
        // longest wins.
        QString best;
        for (auto it = dataSets.constBegin(); it != dataSets.constEnd(); ++it) {
            const QString& ds = it.key();
            if (name.size() > ds.size() + 1 && name.at(ds.size()) == u'.' &&
                name.left(ds.size()).toLower() == ds && ds.size() > best.size())
                best = ds;
        }
        if (best.isEmpty())
            return false;
        *cursor = cursorFor(best, line);
        // The rest after the dot is the field name passed to fieldIndex; a name the set lacks
        // stops the build.
        const QString fieldName = name.mid(best.size() + 1);
        *field = (*cursor)->data->fieldIndex(fieldName);
        if (*field < 0)
            throw Abort{false, line,
                        QStringLiteral("el conjunto \"%1\" no tiene el campo \"%2\"")
                            .arg((*cursor)->data->name(), fieldName)};
        (*cursor)->reference(*field);
        return true;
    }

    void bindExpression(const Expression& e, const Band& band, int line)
    {
        if (e.kind == Expression::Kind::Name) {
            Binding binding;
            // A name is tried first as a data-set field, then as a variable in upper case, and is
            // rejected only if it has the shape of a field.
            if (!splitField(e.name, &binding.cursor, &binding.field, line)) {
                const auto found = variables.find(e.name.toUpper());
                if (found != variables.end())
                    binding.constant = found.value();
                else if (looksLikeField(e.name))
                    throw Abort{
                        false, line,
                        QStringLiteral(
                            "\"%1\" no es un campo de un conjunto registrado ni una variable")
                            .arg(e.name)};
                // Any other unknown name is a variable the program did not pass: it prints empty.
            }
            bindings.insert(&e, binding);
        } else if (e.kind == Expression::Kind::Aggregate) {
            auto accumulator = std::make_unique<Accumulator>();
            accumulator->kind = e.aggregate;
            const QString argument = e.name.trimmed();
            // An aggregate with no argument, or one naming a whole set, gets an accumulator with
            // field -1 that ticks once per row of that set. With no argument the band's own set is
            // used, and a band without one stops the build.
            if (argument.isEmpty() || dataSets.contains(argument.toLower())) {
                const QString name = argument.isEmpty() ? band.dataSet : argument;
                if (name.isEmpty())
                    throw Abort{false, line, QStringLiteral("COUNT necesita el conjunto de datos")};
                accumulator->cursor = cursorFor(name, line);
                accumulator->field = -1;
            } else if (!splitField(argument, &accumulator->cursor, &accumulator->field, line)) {
                throw Abort{false, line,
                            QStringLiteral("\"%1\" no es un campo de un conjunto registrado")
                                .arg(argument)};
            }
            accumulatorOf.insert(&e, accumulator.get());
            // The accumulator is registered with the band that uses it, for resets, and with its
            // cursor, for rows.
            bandAccumulators[&band].push_back(accumulator.get());
            cursorAccumulators[accumulator->cursor].push_back(accumulator.get());
            accumulators.push_back(std::move(accumulator));
        } else if (e.kind == Expression::Kind::Formula) {
            // A formula is bound by binding each of its references in turn, so formulas nested
            // inside references are bound recursively.
            bindFormula(e.formula.get(), band, line);
        }
    }

    void bindFormula(const Formula* formula, const Band& band, int line)
    {
        if (!formula)
            return;
        for (const Expression& reference : formula->references())
            bindExpression(reference, band, line);
    }

    // Binding runs before any page is built, so every unknown set or field, and every band that is
    // its own master, is reported before any output is produced.
    void bindAll()
    {
        for (const Band& band : layout->bands) {
            // Each data band's set gets a cursor even when no expression reads it.
            if (band.kind == Band::Kind::Data)
                cursorFor(band.dataSet, band.line);
            // Such a band would run inside its own rows, or never.
            if (band.kind == Band::Kind::Data &&
                band.master.compare(band.dataSet, Qt::CaseInsensitive) == 0)
                throw Abort{false, band.line,
                            QStringLiteral("la banda data \"%1\" no puede ser maestra de sí misma")
                                .arg(band.dataSet)};
            // Link fields are read with every row, before any detail band runs.
            if (band.kind == Band::Kind::Data && !band.master.isEmpty() && !band.link.isEmpty()) {
                Cursor* detail = cursorFor(band.dataSet, band.line);
                Cursor* master = cursorFor(band.master, band.line);
                // The link has the form detail = master: for "idpedido = id", the detail field
                // idpedido is compared with the master's id.
                const int detailField =
                    detail->data->fieldIndex(band.link.section(u'=', 0, 0).trimmed());
                const int masterField =
                    master->data->fieldIndex(band.link.section(u'=', 1).trimmed());
                if (detailField < 0 || masterField < 0)
                    throw Abort{
                        false, band.line,
                        QStringLiteral("link \"%1\" nombra un campo que no existe").arg(band.link)};
                detail->reference(detailField);
                master->reference(masterField);
            }
            for (const Expression& e : band.condition.expressions)
                bindExpression(e, band, band.line);
            bindFormula(band.visible.get(), band, band.line);
            for (const Element& element : band.elements) {
                for (const Expression& e : element.value.expressions)
                    bindExpression(e, band, element.line);
                bindFormula(element.visible.get(), band, element.line);
            }
        }
    }

    // The value of one piece for a formula: numbers stay numbers, dates dates.
    QVariant valueOf(const Expression& e, const Band& band, bool usePrevious, bool* pagesToken,
                     int line)
    {
        switch (e.kind) {
        case Expression::Kind::Page:
            // Page numbers count from 1, because the number of pages opened so far is the number
            // of the page being filled.
            return int(report->pages.size());
        case Expression::Kind::Pages:
            if (pagesToken)
                *pagesToken = true;
            // The total is known only once all pages exist, so the marker text is returned and the
            // renderer swaps in the count; the flag marks the item for that.
            return QString(PreparedReport::pagesMarker());
        case Expression::Kind::Date:
            return today;
        case Expression::Kind::Time:
            return QDateTime(today, now);
        case Expression::Kind::Line: {
            Cursor* cursor =
                band.dataSet.isEmpty() ? nullptr : cursorByName.value(band.dataSet.toLower());
            // LINE is the band's own cursor row count, and 0 in bands without a data set.
            return cursor ? cursor->line : 0;
        }
        case Expression::Kind::Aggregate:
            // Every aggregate gets an accumulator in bindAll, so the lookup finds one; its result
            // reflects the rows added so far.
            return accumulatorOf.value(&e)->result();
        case Expression::Kind::Name: {
            const Binding binding = bindings.value(&e);
            // usePrevious reads the row before the current one, for footers printed after a group
            // change.
            return binding.cursor ? binding.cursor->value(binding.field, usePrevious)
                                  : binding.constant;
        }
        case Expression::Kind::Formula:
            return compute(*e.formula, band, usePrevious, pagesToken, line);
        }
        return {};
    }

    QVariant compute(const Formula& formula, const Band& band, bool usePrevious, bool* pagesToken,
                     int line)
    {
        std::vector<QVariant> values;
        values.reserve(formula.references().size());
        for (const Expression& reference : formula.references())
            values.push_back(valueOf(reference, band, usePrevious, pagesToken, line));
        QString problem;
        QVariant result = formula.evaluate(values, &problem);
        // An evaluation problem stops the whole build and reports the object's line.
        if (!problem.isEmpty())
            throw Abort{false, line, problem};
        return result;
    }

    bool visible(const Formula* condition, const Band& band, bool usePrevious, int line)
    {
        // No condition means visible; otherwise Formula::isTrue decides from the formula's result.
        return !condition || Formula::isTrue(compute(*condition, band, usePrevious, nullptr, line));
    }

    QString evaluate(const TextTemplate& text, const Band& band, bool usePrevious, bool* pagesToken,
                     int line)
    {
        QString out;
        for (const TextTemplate::Part& part : text.parts) {
            // A negative index marks literal text between expressions.
            if (part.expression < 0) {
                out += part.literal;
                continue;
            }
            const Expression& e = text.expressions[size_t(part.expression)];
            switch (e.kind) {
            case Expression::Kind::Page:
                // The page number is printed as text, the same value valueOf returns for Page.
                out += QString::number(report->pages.size());
                break;
            case Expression::Kind::Pages:
                out += PreparedReport::pagesMarker();
                if (pagesToken)
                    *pagesToken = true;
                break;
            case Expression::Kind::Date:
                out += formatValue(today, e.format);
                break;
            case Expression::Kind::Time:
                // Time without a format prints hours and minutes; with a format, it is formatted
                // with today's date attached.
                out += e.format.isEmpty() ? now.toString(QStringLiteral("HH:mm"))
                                          : formatValue(QDateTime(today, now), e.format);
                break;
            case Expression::Kind::Line:
            case Expression::Kind::Aggregate:
            case Expression::Kind::Name:
            case Expression::Kind::Formula:
                out += formatValue(valueOf(e, band, usePrevious, pagesToken, line), e.format);
                break;
            }
        }
        return out;
    }

    QSizeF pageMm() const { return layout->pageSizeMm(); }
    double bodyBottom() const
    {
        const Band* footer = layout->band(Band::Kind::PageFooter);
        // A 279 mm page with a 10 mm bottom margin and a 15 mm page footer leaves the body ending
        // at 254 mm.
        return pageMm().height() - layout->margins.bottom() - (footer ? footer->height : 0);
    }

    // A band laid out for the current row: its height after its objects grew or shrank, and
    // its items with y counted from the band's top.
    struct LaidBand
    {
        double height = 0;
        std::vector<PreparedItem> items;
    };

    // True when an object grows or shrinks with its text: the band is laid out object by
    // object. Other bands keep their template geometry.
    static bool flexible(const Band& band)
    {
        return std::any_of(band.elements.begin(), band.elements.end(), [](const Element& e) {
            return e.kind == Element::Kind::Text && (e.style.grow || e.style.shrink);
        });
    }

    // Lays a band out for the current row. Items get an x that includes the left margin and a y
    // measured from the band's top; append later moves them to the page.
    LaidBand layoutBand(const Band& band, bool usePrevious, QColor stripe = {})
    {
        LaidBand laid;
        if (!visible(band.visible.get(), band, usePrevious, band.line))
            return laid; // a hidden band takes no room
        // Fixed bands keep the template height, whatever their text does.
        laid.height = band.height;
        const double left = layout->margins.left();
        const bool flex = flexibleBands.value(&band);
        // Per object: its top and bottom in the template, and its height now (flexible bands).
        struct Geometry
        {
            double top = 0, bottom = 0, height = 0;
            int item = -1; // index into laid.items, -1 when nothing prints
        };
        // Geometry is kept only for flexible bands, which are rearranged after all their objects
        // are measured.
        std::vector<Geometry> geometry(flex ? band.elements.size() : 0);
        for (size_t index = 0; index < band.elements.size(); ++index) {
            const Element& element = band.elements[index];
            PreparedItem item;
            item.element = &element;
            item.rect = QRectF(left + element.x, element.y, element.w, element.h);
            if (!visible(element.visible.get(), band, usePrevious, element.line)) {
                // A hidden object keeps its room unless it shrinks.
                if (flex)
                    geometry[index] = {std::min(element.y, element.y + element.h),
                                       std::max(element.y, element.y + element.h),
                                       element.style.shrink ? 0.0 : element.h, -1};
                continue;
            }
            bool prints = true;
            switch (element.kind) {
            case Element::Kind::Text: {
                item.text =
                    evaluate(element.value, band, usePrevious, &item.pagesToken, element.line);
                const ElementStyle& style = element.style;
                if (style.wrap || style.grow || style.shrink) {
                    // The measurement gives the wrapped lines and the line height for the object's
                    // width and font.
                    TextMeasure::Lines lines = measure.measure(
                        element, item.text, style.wrap || style.grow || style.shrink);
                    double height = element.h;
                    if (style.grow)
                        height = std::max(height, lines.height);
                    if (style.shrink)
                        height = std::min(height, lines.height);
                    // A fixed object shows the lines that fit whole, at least one: no letter
                    // is cut through.
                    const qsizetype fit = std::max<qsizetype>(
                        1, qsizetype((height - 2 * TextMeasure::VerticalPadding) /
                                         std::max(lines.lineHeight, 0.001) +
                                     0.001));
                    if (lines.lines.size() > fit)
                        lines.lines.resize(fit);
                    item.rect.setHeight(height);
                    item.lines = std::move(lines.lines);
                    item.lineHeight = lines.lineHeight;
                }
                // An empty text with no fill and no frame prints nothing, and neither does one
                // that shrank to no height; its room still counts in flexible bands.
                prints = !(item.text.isEmpty() && !style.fill.isValid() && style.frame <= 0) &&
                         item.rect.height() > 0;
                break;
            }
            case Element::Kind::Image: {
                // A field may hold the picture itself (a photo read from the database) or the
                // path of its file.
                const Expression* only = onlyExpression(element);
                const QVariant data =
                    only ? valueOf(*only, band, usePrevious, nullptr, element.line) : QVariant();
                if (data.typeId() == QMetaType::QByteArray) {
                    const QByteArray bytes = data.toByteArray();
                    // Identical bytes give the same key, so a picture repeated over many rows is
                    // decoded once; bytes that fail to decode are cached as a null image and not
                    // tried again.
                    const QString key =
                        QStringLiteral("dato:") +
                        QString::fromLatin1(
                            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
                    if (!bytes.isEmpty() && !report->images.contains(key))
                        report->images.insert(key, QImage::fromData(bytes));
                    // Empty bytes clear the key, and the object prints nothing.
                    item.text = bytes.isEmpty() ? QString() : key;
                    prints = !item.text.isEmpty() && !report->images.value(key).isNull();
                    break;
                }
                const QString path =
                    evaluate(element.value, band, usePrevious, nullptr, element.line).trimmed();
                prints = !path.isEmpty();
                // Relative paths are resolved against the current directory, and each path is
                // loaded once per build, failed loads included.
                if (prints && !report->images.contains(path))
                    report->images.insert(path, QImage(QDir::current().absoluteFilePath(path)));
                prints = prints && !report->images.value(path).isNull(); // a missing logo
                                                                         // leaves its place empty
                item.text = path;
                break;
            }
            case Element::Kind::Barcode: {
                const QString data =
                    evaluate(element.value, band, usePrevious, nullptr, element.line).trimmed();
                prints = !data.isEmpty();
                if (!prints)
                    break;
                // The cache key is the symbology's name, the unit separator and the data; the
                // renderer prints the part after the separator as the caption.
                item.text = BarcodeSymbol::nameOf(element.symbology) + u'\x1f' + data;
                if (!report->symbols.contains(item.text)) {
                    QString problem;
                    BarcodeSymbol symbol = BarcodeSymbol::encode(element.symbology, data, &problem);
                    // Data the symbology cannot encode stops the build, naming the symbology and
                    // the data.
                    if (!problem.isEmpty())
                        throw Abort{
                            false, element.line,
                            QStringLiteral("el código %1 no admite \"%2\": %3")
                                .arg(BarcodeSymbol::nameOf(element.symbology), data, problem)};
                    report->symbols.insert(item.text, std::move(symbol));
                }
                break;
            }
            case Element::Kind::Line:
            // A visible line or box always prints and needs no evaluation.
            case Element::Kind::Box:
                break;
            }
            // The geometry is recorded after measuring, so its height is the object's height now;
            // -1 marks an object that prints nothing but still takes part in the shifting.
            if (flex)
                geometry[index] = {std::min(element.y, element.y + element.h),
                                   std::max(element.y, element.y + element.h), item.rect.height(),
                                   prints ? int(laid.items.size()) : -1};
            if (prints)
                laid.items.push_back(std::move(item));
        }
        if (flex) {
            // An object moves down (or up) by as much as the objects above it that share some
            // of its width grew (or shrank); the band keeps the room below its lowest object.
            std::vector<size_t> order(band.elements.size());
            std::iota(order.begin(), order.end(), size_t(0));
            // Stable ordering by template top keeps objects at the same height in template order,
            // so every object that can lie above one comes before it.
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return geometry[a].top < geometry[b].top; });
            std::vector<double> delta(band.elements.size(), 0.0);
            double lowest = 0, lowestNow = 0;
            for (size_t i : order) {
                const Element& e = band.elements[i];
                const double x0 = std::min(e.x, e.x + e.w), x1 = std::max(e.x, e.x + e.w);
                double shift = 0;
                bool above = false;
                for (size_t j : order) {
                    if (j == i)
                        break;
                    const Element& o = band.elements[j];
                    const double o0 = std::min(o.x, o.x + o.w), o1 = std::max(o.x, o.x + o.w);
                    // An object counts as above when it ends no lower than this one's top, within
                    // 0.001, and their widths overlap; objects that are merely beside it never
                    // push it.
                    if (geometry[j].bottom <= geometry[i].top + 0.001 && o0 < x1 && x0 < o1) {
                        // The first object above sets the shift even when it is negative, so
                        // shrinking above moves an object up; later objects above can only raise
                        // the shift.
                        shift = above ? std::max(shift, delta[j]) : delta[j];
                        above = true;
                    }
                }
                // Lines keep their template extent: they move with what is above them but never
                // change size.
                const bool lineLike = e.kind == Element::Kind::Line;
                const double height =
                    lineLike ? geometry[i].bottom - geometry[i].top : geometry[i].height;
                // delta is how far this object's bottom moved, its shift plus its own growth: an
                // object spanning 0–5 mm that grew to 12 mm passes a shift of 7 mm to the objects
                // below it.
                delta[i] = shift + height - (geometry[i].bottom - geometry[i].top);
                lowest = std::max(lowest, geometry[i].bottom);
                lowestNow = std::max(lowestNow, geometry[i].top + shift + height);
                if (geometry[i].item >= 0)
                    laid.items[size_t(geometry[i].item)].rect.translate(0, shift);
            }
            // A 20 mm band whose lowest object ends at 15 mm in the template and at 22 mm now
            // becomes 27 mm; the band never gets a negative height.
            laid.height = std::max(0.0, band.height + lowestNow - lowest);
        }
        if (stripe.isValid()) {
            PreparedItem item;
            // The stripe spans the printable width and the band's final height, and goes first so
            // the objects paint over it.
            item.rect =
                QRectF(left, 0, pageMm().width() - layout->margins.left() - layout->margins.right(),
                       laid.height);
            item.fill = stripe;
            laid.items.insert(laid.items.begin(), std::move(item));
        }
        return laid;
    }

    void append(LaidBand& laid, double top)
    {
        PreparedPage& page = report->pages.back();
        // Items are moved out of laid, so a LaidBand cannot be used again once appended.
        for (PreparedItem& item : laid.items) {
            item.rect.translate(0, top);
            page.items.push_back(std::move(item));
        }
    }

    void finishPage()
    {
        // Before the first page there is nothing to close.
        if (report->pages.empty())
            return;
        if (const Band* footer = layout->band(Band::Kind::PageFooter)) {
            // The footer is laid out while this page is still the last, so its page number is this
            // page's; it sits at a fixed position above the bottom margin, not at the cursor.
            LaidBand laid = layoutBand(*footer, false);
            append(laid, pageMm().height() - layout->margins.bottom() - footer->height);
        }
    }

    // Places a band at the cursor without asking for room (the page's own bands).
    void put(const Band* band, bool usePrevious)
    {
        if (!band)
            return;
        // Used only while opening a page, where running out of room would leave nowhere else to
        // go.
        LaidBand laid = layoutBand(*band, usePrevious);
        append(laid, cursorY);
        cursorY += laid.height;
    }

    void newPage(bool usePrevious = false)
    {
        // The previous page is closed with its footer before the next one is counted.
        finishPage();
        const bool first = report->pages.empty();
        report->pages.emplace_back();
        cursorY = layout->margins.top();
        // The title band prints only on the first page, above the page header.
        if (first)
            put(layout->band(Band::Kind::Title), false);
        put(layout->band(Band::Kind::PageHeader), false);
        // The innermost data set's column heading, and the headers of the groups that are
        // open and repeat, in the order they were opened.
        const auto lastHeader = std::find_if(repeated.rbegin(), repeated.rend(), [](const Band* b) {
            return b->kind == Band::Kind::Header;
        });
        // Only the most recently pushed data-set header repeats, while every open repeating group
        // header does: with an order header, an open group and a detail header, the group and the
        // detail header print. usePrevious lets them show the closing group's last row when a
        // footer caused the break.
        for (const Band* band : repeated)
            if (band->kind == Band::Kind::GroupHeader ||
                (lastHeader != repeated.rend() && band == *lastHeader))
                put(band, usePrevious);
        // The body starts below whatever the page's own bands took.
        bodyTop = cursorY;
    }

    // Goes to a new page unless nothing has been printed on this one yet.
    void freshPage()
    {
        // The 0.001 tolerance treats an untouched page as empty despite rounding.
        if (cursorY > bodyTop + 0.001)
            newPage();
    }

    bool roomFor(double height) const
    {
        // An empty page always has room, so a band taller than the whole body still lands
        // somewhere, running past the body's end.
        return cursorY + height <= bodyBottom() + 0.001 || cursorY <= bodyTop + 0.001;
    }

    void place(const Band* band, bool usePrevious = false, QColor stripe = {})
    {
        if (!band)
            return;
        LaidBand laid = layoutBand(*band, usePrevious, stripe);
        // A band taller than the free space goes to a new page, unless the page is still
        // empty (a band taller than the page would otherwise never be placed).
        if (!roomFor(laid.height)) {
            newPage(usePrevious);
            laid = layoutBand(*band, usePrevious, stripe); // its page number changed
        }
        append(laid, cursorY);
        cursorY += laid.height;
    }

    // Records the row the data band just printed, as values.
    void record(const Band& band)
    {
        // A data band's table is created on its first recorded row, so bands that print no rows
        // add no table.
        auto found = tableOf.find(&band);
        if (found == tableOf.end()) {
            found = tableOf.insert(&band, report->tables.size());
            report->tables.push_back(newTable(band));
        }
        QVariantList values;
        values.reserve(qsizetype(columnsOf[&band].size()));
        // A hidden column still takes its place in the row as a null cell, so cells stay aligned
        // with the headings.
        for (const Element* column : columnsOf[&band])
            values.append(visible(column->visible.get(), band, false, column->line)
                              ? cellOf(*column, band)
                              : QVariant());
        report->tables[found.value()].rows.push_back(std::move(values));
    }

    // The single expression a column prints, if that is all it prints.
    static const Expression* onlyExpression(const Element& element)
    {
        const TextTemplate& text = element.value;
        // Only an object whose whole text is one expression qualifies; literals around the
        // expression make it text.
        if (text.parts.size() != 1 || text.parts.front().expression < 0)
            return nullptr;
        const Expression& e = text.expressions[size_t(text.parts.front().expression)];
        // Pages and Time are excluded because their printed forms are not plain values: one is a
        // marker, and the other is a time formatted with today's date.
        return e.kind == Expression::Kind::Pages || e.kind == Expression::Kind::Time ? nullptr : &e;
    }

    QVariant cellOf(const Element& element, const Band& band)
    {
        const Expression* e = onlyExpression(element);
        // Mixed text, or a format for which pictureProblem reports a problem, is stored as the
        // printed text.
        if (!e || (!e->format.isEmpty() && !pictureProblem(e->format).isEmpty()))
            return evaluate(element.value, band, false, nullptr, element.line);
        const QVariant value = valueOf(*e, band, false, nullptr, element.line);
        // Case and trim formats change the value itself, so they are applied; any other format
        // goes to the table's format list and the raw value is kept.
        const QString keyword = e->format.toLower();
        if (keyword == QLatin1String("upper") || keyword == QLatin1String("lower") ||
            keyword == QLatin1String("trim"))
            return formatValue(value, e->format);
        return value;
    }

    DataTable newTable(const Band& band)
    {
        // The columns are the band's text objects, ordered left to right by x, with equal x
        // keeping template order.
        std::vector<const Element*>& columns = columnsOf[&band];
        for (const Element& element : band.elements)
            if (element.kind == Element::Kind::Text)
                columns.push_back(&element);
        std::stable_sort(columns.begin(), columns.end(),
                         [](const Element* a, const Element* b) { return a->x < b->x; });
        DataTable table;
        table.name = band.dataSet;
        const Band* header = layout->band(Band::Kind::Header, band.dataSet);
        for (const Element* column : columns) {
            // The heading is the header's text that shares most of the column's width.
            const Element* best = nullptr;
            double bestOverlap = 0;
            // An empty list to loop over when the data set has no header band.
            static const std::vector<Element> none;
            for (const Element& candidate : header ? header->elements : none) {
                if (candidate.kind != Element::Kind::Text)
                    continue;
                // A column spanning 10–40 mm and a heading spanning 30–70 mm overlap by 10 mm;
                // headings that only touch or do not meet give zero or less and are never chosen.
                const double overlap = std::min(column->x + column->w, candidate.x + candidate.w) -
                                       std::max(column->x, candidate.x);
                if (overlap > bestOverlap) {
                    bestOverlap = overlap;
                    best = &candidate;
                }
            }
            QString heading =
                best ? evaluate(best->value, *header, false, nullptr, best->line).trimmed()
                     : QString();
            const Expression* e = onlyExpression(*column);
            // Only a plain field reference is used here; aggregates and formulas fall through to
            // the numbered default.
            if (heading.isEmpty() && e && e->kind == Expression::Kind::Name) {
                // "Datos.concepto.004" is headed "concepto", "Datos 1.Dato001" "Dato001".
                heading = e->name.startsWith(band.dataSet + u'.', Qt::CaseInsensitive)
                              ? e->name.mid(band.dataSet.size() + 1)
                              : e->name;
                static const QRegularExpression numbered(QStringLiteral("^(.+)\\.\\d{3}$"));
                if (const auto match = numbered.match(heading); match.hasMatch())
                    heading = match.captured(1);
            }
            // Columns still without a heading are numbered by position, starting from 1.
            if (heading.isEmpty())
                heading = QStringLiteral("Columna %1").arg(table.headings.size() + 1);
            table.headings.append(heading);
            // The column's format is kept beside its heading, and is empty for mixed text.
            table.formats.append(e ? e->format : QString());
        }
        return table;
    }

    std::vector<const Band*> bandsOf(Band::Kind kind, const QString& dataSet) const
    {
        std::vector<const Band*> found;
        // Bands are returned in template order, with data-set names matched ignoring case.
        for (const Band& band : layout->bands)
            if (band.kind == kind && band.dataSet.compare(dataSet, Qt::CaseInsensitive) == 0)
                found.push_back(&band);
        return found;
    }

    void resetBand(const Band* band)
    {
        // Resets every accumulator used in the band's expressions; a null band, such as a missing
        // footer, does nothing.
        if (!band)
            return;
        for (Accumulator* accumulator : bandAccumulators.value(band))
            accumulator->reset();
    }

    // Prints one data band over its cursor; for a detail band, only the rows matching the master's
    // current row. Each row may close and open groups, is counted, feeds the accumulators, is
    // placed and recorded, and then runs the detail bands of this set.
    void runData(const Band& band, Cursor* master, int depth = 0)
    {
        // The depth check stops the recursion even if a loop of masters has reached this point.
        if (depth > MaxDetailDepth)
            throw Abort{false, band.line,
                        QStringLiteral("más de %1 niveles de maestro y detalle (¿una cadena de "
                                       "maestros que forma un ciclo?)")
                            .arg(MaxDetailDepth)};
        Cursor* cursor = cursorFor(band.dataSet, band.line);
        const Band* header = layout->band(Band::Kind::Header, band.dataSet);
        const Band* footer = layout->band(Band::Kind::Footer, band.dataSet);
        const std::vector<const Band*> groupHeaders =
            bandsOf(Band::Kind::GroupHeader, band.dataSet);
        std::vector<const Band*> groupFooters = bandsOf(Band::Kind::GroupFooter, band.dataSet);
        std::reverse(groupFooters.begin(), groupFooters.end()); // footers are written inner first
        const size_t levels = groupHeaders.size();
        // After the reversal, footerOf(level) pairs with groupHeaders[level]; a level with no
        // footer gets null, which place ignores.
        const auto footerOf = [&](size_t level) -> const Band* {
            return level < groupFooters.size() ? groupFooters[level] : nullptr;
        };

        std::vector<const Band*> details;
        // The detail bands are the data bands whose master is this set; they run in template order
        // once per printed row.
        for (const Band& other : layout->bands)
            if (other.kind == Band::Kind::Data &&
                other.master.compare(band.dataSet, Qt::CaseInsensitive) == 0)
                details.push_back(&other);

        Cursor* linkMaster = nullptr;
        int linkDetailField = -1, linkMasterField = -1;
        // A detail band without a link prints the whole detail set under every master row.
        if (master && !band.link.isEmpty()) {
            linkMaster = master;
            linkDetailField = cursor->data->fieldIndex(band.link.section(u'=', 0, 0).trimmed());
            linkMasterField = master->data->fieldIndex(band.link.section(u'=', 1).trimmed());
            if (linkDetailField < 0 || linkMasterField < 0)
                throw Abort{
                    false, band.line,
                    QStringLiteral("link \"%1\" nombra un campo que no existe").arg(band.link)};
            cursor->reference(linkDetailField);
            master->reference(linkMasterField);
        }

        // The data footer's totals start from zero for each pass, so a detail footer totals only
        // the rows under one master row.
        resetBand(footer);
        std::vector<QString> keys(levels);
        // Group headers open now, by level, as pushed on the repeated list.
        std::vector<const Band*> openGroups;
        bool any = false;
        int printed = 0;
        // first() rewinds the cursor, so each master row scans the detail set from its first row.
        cursor->first();
        while (!cursor->atEnd) {
            // Rows whose link field, compared as text, differs from the master's current row are
            // skipped without being counted.
            if (linkMaster && cursor->current.value(linkDetailField).toString() !=
                                  linkMaster->current.value(linkMasterField).toString()) {
                cursor->next();
                continue;
            }
            // changed becomes the outermost level whose key differs, or 0 on the first printed
            // row, and every level inside it reopens. With the keys country and city, (ES, Madrid)
            // to (ES, Bilbao) gives 1, and to (FR, Paris) gives 0.
            size_t changed = levels;
            std::vector<QString> newKeys(levels);
            for (size_t level = 0; level < levels; ++level) {
                newKeys[level] = evaluate(groupHeaders[level]->condition, *groupHeaders[level],
                                          false, nullptr, groupHeaders[level]->line);
                if (changed == levels && (printed == 0 || newKeys[level] != keys[level]))
                    changed = level;
            }
            // Footers close inner first, each reading the previous row, because the current row
            // already belongs to the new group.
            if (printed > 0)
                for (size_t level = levels; level-- > changed;) {
                    place(footerOf(level), true);
                    closeGroup(openGroups, level);
                }
            // The header and the group headers that start here stay on the page of the row
            // they introduce.
            double lead = 0;
            if (!any && header)
                lead += layoutBand(*header, false).height;
            for (size_t level = changed; level < levels; ++level)
                lead += layoutBand(*groupHeaders[level], false).height;
            // When the header, the opening group headers and this row's band do not fit together,
            // the page breaks before any of them is placed.
            if (lead > 0 && !roomFor(lead + layoutBand(band, false).height))
                newPage();
            // A row right after its header or group header stays with it.
            const bool introduced = changed < levels || (!any && header);
            if (!any) {
                place(header);
                // The data header repeats on later pages until this pass ends.
                if (header)
                    repeated.push_back(header);
                any = true;
            }
            for (size_t level = changed; level < levels; ++level) {
                // A group's footer totals restart as the group opens.
                resetBand(footerOf(level));
                // A group header that asks for a new page breaks only when the page already has
                // content.
                if (groupHeaders[level]->newPage)
                    freshPage();
                place(groupHeaders[level]);
                // Levels deeper than the one opening are dropped from openGroups; non-repeating
                // groups are stored as null, so closing them touches nothing.
                openGroups.resize(level + 1, nullptr);
                openGroups[level] = groupHeaders[level]->repeat ? groupHeaders[level] : nullptr;
                if (openGroups[level])
                    repeated.push_back(groupHeaders[level]);
            }
            keys = newKeys;

            ++cursor->line;
            ++printed;
            ++report->rows;
            // The accumulators of this set are fed before the band is placed, so a running total
            // printed in the row includes that row.
            for (Accumulator* accumulator : cursorAccumulators.value(cursor))
                accumulator->add();
            // The band's own page break is skipped for a row that a header has just introduced.
            if (band.newPage && !introduced)
                freshPage();
            // Every second printed row of this pass (the 2nd, the 4th and so on) gets the band's
            // stripe.
            place(&band, false,
                  (band.stripe.isValid() && printed % 2 == 0) ? band.stripe : QColor());
            // The table gets the row only when the band itself is visible for it.
            if (visible(band.visible.get(), band, false, band.line))
                record(band);
            for (const Band* detail : details)
                runData(*detail, cursor, depth + 1);
            cursor->next();
        }
        if (any) {
            // At the end every open group closes, inner first, followed by the data footer, all
            // reading the last row.
            for (size_t level = levels; level-- > 0;) {
                place(footerOf(level), true);
                closeGroup(openGroups, level);
            }
            place(footer, true);
            // The header leaves the repeated list, so later pages stop showing it.
            if (header)
                repeated.erase(std::find(repeated.begin(), repeated.end(), header));
        }
    }

    void closeGroup(std::vector<const Band*>& openGroups, size_t level)
    {
        if (level >= openGroups.size())
            return;
        if (const Band* open = openGroups[level]) {
            // Searching from the back removes the most recent entry for that band.
            const auto found = std::find(repeated.rbegin(), repeated.rend(), open);
            if (found != repeated.rend())
                repeated.erase(std::next(found).base());
        }
        openGroups[level] = nullptr;
    }
};

ReportBuilder::ReportBuilder(std::shared_ptr<const ReportTemplate> layout,
                             QHash<QString, DataSet*> dataSets, QHash<QString, QVariant> variables)
    : d(std::make_unique<Impl>(std::move(layout)))
{
    // The hashes are moved in; the DataSet objects are only pointed to.
    d->dataSets = std::move(dataSets);
    d->variables = std::move(variables);
}

ReportBuilder::~ReportBuilder() = default;

std::shared_ptr<PreparedReport> ReportBuilder::build()
{
    // Each build starts a new report that shares the template.
    d->report = std::make_shared<PreparedReport>();
    d->report->layout = d->layout;
    try {
        d->bindAll();
        d->newPage();
        // Top-level data bands run in template order; detail bands run from inside their masters.
        for (const Band& band : d->layout->bands)
            if (band.kind == Band::Kind::Data && band.master.isEmpty())
                d->runData(band, nullptr);
        // The summary follows the last data and moves to a new page when it does not fit.
        d->place(d->layout->band(Band::Kind::Summary));
        // The last page gets its footer here, because no later newPage will close it.
        d->finishPage();
    } catch (const Abort& abort) {
        m_hostFailed = abort.host;
        m_error = {abort.line, abort.problem};
        return nullptr;
    }
    return d->report;
}

} // namespace frh
