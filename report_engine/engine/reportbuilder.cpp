#include "report_engine/engine/reportbuilder.h"

#include "report_engine/engine/expression.h"

#include <QDate>
#include <QDir>
#include <QTime>
#include <limits>

namespace frh {

namespace {

// Master-detail levels a report may nest. The template reader refuses a chain of masters that
// loops; this bound keeps any layout that slips past it from exhausting the stack.
constexpr int MaxDetailDepth = 16;

// Leaves the build: a template problem (with its line) or a failed host callback.
struct Abort
{
    bool host = false;
    int line = 0;
    QString problem;
};

// A data set being walked, with the referenced fields of the current and the previous row
// (footers print the last row of the group they close).
struct Cursor
{
    DataSet* data = nullptr;
    std::vector<int> referenced;
    QHash<int, QVariant> current;
    QHash<int, QVariant> previous;
    bool atEnd = true;
    int line = 0;

    void reference(int field)
    {
        if (std::find(referenced.begin(), referenced.end(), field) == referenced.end())
            referenced.push_back(field);
    }
    void fetch()
    {
        current.clear();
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
        previous = current;
        if (!data->next())
            throw Abort{true, 0, {}};
        checkEnd();
        fetch();
    }
    QVariant value(int field, bool usePrevious) const
    {
        return (usePrevious || atEnd) ? previous.value(field) : current.value(field);
    }
};

// "Datos.codigo.007", "Datos 1.Dato001": every field name ends in its three-digit position.
bool looksLikeField(const QString& name)
{
    static const QRegularExpression field(QStringLiteral("^.+\\..*\\d{3}$"));
    return field.match(name).hasMatch();
}

struct Binding
{
    Cursor* cursor = nullptr; // null: a constant
    int field = -1;
    QVariant constant;
};

struct Accumulator
{
    Expression::Aggregate kind = Expression::Aggregate::Sum;
    Cursor* cursor = nullptr;
    int field = -1; // -1: counts rows
    double sum = 0;
    int count = 0;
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
        if (field < 0) {
            ++count;
            return;
        }
        bool ok = false;
        const double number = numberOf(cursor->current.value(field), &ok);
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

struct ReportBuilder::Impl
{
    std::shared_ptr<const ReportTemplate> layout;
    QHash<QString, DataSet*> dataSets;
    QHash<QString, QVariant> variables;

    std::shared_ptr<PreparedReport> report;
    std::vector<std::unique_ptr<Cursor>> cursors;
    QHash<QString, Cursor*> cursorByName;
    QHash<const Expression*, Binding> bindings;
    QHash<const Expression*, Accumulator*> accumulatorOf;
    std::vector<std::unique_ptr<Accumulator>> accumulators;
    QHash<const Band*, std::vector<Accumulator*>> bandAccumulators;
    QHash<Cursor*, std::vector<Accumulator*>> cursorAccumulators;

    double cursorY = 0;
    double bodyTop = 0;
    std::vector<const Band*> activeHeaders;
    QDate today = QDate::currentDate();
    QTime now = QTime::currentTime();

    Cursor* cursorFor(const QString& name, int line)
    {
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
            bandAccumulators[&band].push_back(accumulator.get());
            cursorAccumulators[accumulator->cursor].push_back(accumulator.get());
            accumulators.push_back(std::move(accumulator));
        }
    }

    void bindAll()
    {
        for (const Band& band : layout->bands) {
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
            for (const Element& element : band.elements)
                for (const Expression& e : element.value.expressions)
                    bindExpression(e, band, element.line);
        }
    }

    QString evaluate(const TextTemplate& text, const Band& band, bool usePrevious, bool* pagesToken)
    {
        QString out;
        for (const TextTemplate::Part& part : text.parts) {
            if (part.expression < 0) {
                out += part.literal;
                continue;
            }
            const Expression& e = text.expressions[size_t(part.expression)];
            switch (e.kind) {
            case Expression::Kind::Page:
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
                out += e.format.isEmpty() ? now.toString(QStringLiteral("HH:mm"))
                                          : formatValue(QDateTime(today, now), e.format);
                break;
            case Expression::Kind::Line: {
                Cursor* cursor =
                    band.dataSet.isEmpty() ? nullptr : cursorByName.value(band.dataSet.toLower());
                out += QString::number(cursor ? cursor->line : 0);
                break;
            }
            case Expression::Kind::Aggregate:
                out += formatValue(accumulatorOf.value(&e)->result(), e.format);
                break;
            case Expression::Kind::Name: {
                const Binding binding = bindings.value(&e);
                out +=
                    formatValue(binding.cursor ? binding.cursor->value(binding.field, usePrevious)
                                               : binding.constant,
                                e.format);
                break;
            }
            }
        }
        return out;
    }

    QSizeF pageMm() const { return layout->pageSizeMm(); }
    double bodyBottom() const
    {
        const Band* footer = layout->band(Band::Kind::PageFooter);
        return pageMm().height() - layout->margins.bottom() - (footer ? footer->height : 0);
    }

    void emitBand(const Band* band, double top, bool usePrevious, QColor stripe = {})
    {
        if (!band)
            return;
        PreparedPage& page = report->pages.back();
        const double left = layout->margins.left();
        if (stripe.isValid()) {
            PreparedItem item;
            item.rect = QRectF(left, top,
                               pageMm().width() - layout->margins.left() - layout->margins.right(),
                               band->height);
            item.fill = stripe;
            page.items.push_back(item);
        }
        for (const Element& element : band->elements) {
            PreparedItem item;
            item.element = &element;
            item.rect = QRectF(left + element.x, top + element.y, element.w, element.h);
            switch (element.kind) {
            case Element::Kind::Text:
                item.text = evaluate(element.value, *band, usePrevious, &item.pagesToken);
                if (item.text.isEmpty() && !element.style.fill.isValid() &&
                    element.style.frame <= 0)
                    continue;
                break;
            case Element::Kind::Image: {
                const QString path = evaluate(element.value, *band, usePrevious, nullptr).trimmed();
                if (path.isEmpty())
                    continue;
                if (!report->images.contains(path)) {
                    QImage image(QDir::current().absoluteFilePath(path));
                    report->images.insert(path, image);
                }
                if (report->images.value(path).isNull())
                    continue; // a missing logo leaves its place empty
                item.text = path;
                break;
            }
            case Element::Kind::Line:
            case Element::Kind::Box:
                break;
            }
            page.items.push_back(std::move(item));
        }
    }

    void finishPage()
    {
        if (report->pages.empty())
            return;
        if (const Band* footer = layout->band(Band::Kind::PageFooter))
            emitBand(footer, pageMm().height() - layout->margins.bottom() - footer->height, false);
    }

    void newPage()
    {
        finishPage();
        const bool first = report->pages.empty();
        report->pages.emplace_back();
        cursorY = layout->margins.top();
        if (first) {
            if (const Band* title = layout->band(Band::Kind::Title)) {
                emitBand(title, cursorY, false);
                cursorY += title->height;
            }
        }
        if (const Band* header = layout->band(Band::Kind::PageHeader)) {
            emitBand(header, cursorY, false);
            cursorY += header->height;
        }
        if (!activeHeaders.empty()) {
            emitBand(activeHeaders.back(), cursorY, false);
            cursorY += activeHeaders.back()->height;
        }
        bodyTop = cursorY;
    }

    void place(const Band* band, bool usePrevious = false, QColor stripe = {})
    {
        if (!band)
            return;
        // A band taller than the free space goes to a new page, unless the page is still
        // empty (a band taller than the page would otherwise never be placed).
        if (cursorY + band->height > bodyBottom() + 0.001 && cursorY > bodyTop + 0.001)
            newPage();
        emitBand(band, cursorY, usePrevious, stripe);
        cursorY += band->height;
    }

    std::vector<const Band*> bandsOf(Band::Kind kind, const QString& dataSet) const
    {
        std::vector<const Band*> found;
        for (const Band& band : layout->bands)
            if (band.kind == kind && band.dataSet.compare(dataSet, Qt::CaseInsensitive) == 0)
                found.push_back(&band);
        return found;
    }

    void resetBand(const Band* band)
    {
        if (!band)
            return;
        for (Accumulator* accumulator : bandAccumulators.value(band))
            accumulator->reset();
    }

    void runData(const Band& band, Cursor* master, int depth = 0)
    {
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
        const auto footerOf = [&](size_t level) -> const Band* {
            return level < groupFooters.size() ? groupFooters[level] : nullptr;
        };

        std::vector<const Band*> details;
        for (const Band& other : layout->bands)
            if (other.kind == Band::Kind::Data &&
                other.master.compare(band.dataSet, Qt::CaseInsensitive) == 0)
                details.push_back(&other);

        Cursor* linkMaster = nullptr;
        int linkDetailField = -1, linkMasterField = -1;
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

        resetBand(footer);
        std::vector<QString> keys(levels);
        bool any = false;
        int printed = 0;
        cursor->first();
        while (!cursor->atEnd) {
            if (linkMaster && cursor->current.value(linkDetailField).toString() !=
                                  linkMaster->current.value(linkMasterField).toString()) {
                cursor->next();
                continue;
            }
            if (!any) {
                place(header);
                if (header)
                    activeHeaders.push_back(header);
                any = true;
            }
            size_t changed = levels;
            std::vector<QString> newKeys(levels);
            for (size_t level = 0; level < levels; ++level) {
                newKeys[level] =
                    evaluate(groupHeaders[level]->condition, *groupHeaders[level], false, nullptr);
                if (changed == levels && (printed == 0 || newKeys[level] != keys[level]))
                    changed = level;
            }
            if (printed > 0)
                for (size_t level = levels; level-- > changed;)
                    place(footerOf(level), true);
            for (size_t level = changed; level < levels; ++level) {
                resetBand(footerOf(level));
                place(groupHeaders[level]);
            }
            keys = newKeys;

            ++cursor->line;
            ++printed;
            ++report->rows;
            for (Accumulator* accumulator : cursorAccumulators.value(cursor))
                accumulator->add();
            place(&band, false,
                  (band.stripe.isValid() && printed % 2 == 0) ? band.stripe : QColor());
            for (const Band* detail : details)
                runData(*detail, cursor, depth + 1);
            cursor->next();
        }
        if (any) {
            for (size_t level = levels; level-- > 0;)
                place(footerOf(level), true);
            place(footer, true);
            if (header)
                activeHeaders.pop_back();
        }
    }
};

ReportBuilder::ReportBuilder(std::shared_ptr<const ReportTemplate> layout,
                             QHash<QString, DataSet*> dataSets, QHash<QString, QVariant> variables)
    : d(std::make_unique<Impl>())
{
    d->layout = std::move(layout);
    d->dataSets = std::move(dataSets);
    d->variables = std::move(variables);
}

ReportBuilder::~ReportBuilder() = default;

std::shared_ptr<PreparedReport> ReportBuilder::build()
{
    d->report = std::make_shared<PreparedReport>();
    d->report->layout = d->layout;
    try {
        d->bindAll();
        d->newPage();
        for (const Band& band : d->layout->bands)
            if (band.kind == Band::Kind::Data && band.master.isEmpty())
                d->runData(band, nullptr);
        d->place(d->layout->band(Band::Kind::Summary));
        d->finishPage();
    } catch (const Abort& abort) {
        m_hostFailed = abort.host;
        m_error = {abort.line, abort.problem};
        return nullptr;
    }
    return d->report;
}

} // namespace frh
