/*
 * Holds a report template as a list of text lines, each carrying a numeric Id that stays with the
 * line across edits, and answers questions about its structure for the designer. Each line is
 * parsed into indentation, a keyword, properties and a trailing comment. Property edits rebuild a
 * line's raw text from those parts, while setText and replaceLine take raw text and text returns
 * it. Structure comes from line order alone: a band line owns the object lines that follow it, up
 * to the next band line. Each change emits changed once, and Id 0 means none.
 */
#include "report_engine/engine/templatedocument.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace frh {

namespace {

// Quotes are needed for an empty value, for any whitespace or quote character, and for a leading
// '#', which the reader would take as the start of a comment.
bool needsQuotes(const QString& value)
{
    if (value.isEmpty())
        return true;
    for (const QChar c : value)
        if (c.isSpace() || c == u'"')
            return true;
    return value.startsWith(u'#');
}

// Inner quotes are doubled, so a"b becomes "a""b", the form parse reads back.
QString quote(const QString& value)
{
    QString escaped = value;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

TemplateDocument::TemplateDocument(QObject* parent) : QObject(parent) {}

// Splits a line the way the template reader does (bare words, key=value, quoted values, a '#'
// starting a token begins a comment), remembering what it needs to write the line back.
TemplateDocument::Line TemplateDocument::parse(const QString& raw)
{
    // For the line `  text x=5 value="Total: [x]" # note` the result is an indent of two spaces,
    // keyword text, the properties x=5 and a quoted value, and the trailer " # note".
    Line line;
    line.raw = raw;
    int i = 0;
    const int n = int(raw.size());
    while (i < n && raw.at(i).isSpace())
        ++i;
    line.indent = raw.left(i);
    std::vector<Property> tokens;
    while (true) {
        // start lies before the whitespace, so a trailing comment keeps the spacing that came
        // before its '#'.
        int start = i;
        while (i < n && raw.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        if (raw.at(i) == u'#') {
            line.trailer = raw.mid(start);
            break;
        }
        Property token;
        // Reads a quoted value, in which "" stands for one quote, or else everything up to the
        // next whitespace. It returns false only when a quote is never closed.
        const auto readValue = [&](QString& out, bool& quoted) -> bool {
            if (i < n && raw.at(i) == u'"') {
                quoted = true;
                ++i;
                while (true) {
                    if (i >= n)
                        return false;
                    if (raw.at(i) == u'"') {
                        if (i + 1 < n && raw.at(i + 1) == u'"') {
                            out += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        return true;
                    }
                    out += raw.at(i++);
                }
            }
            while (i < n && !raw.at(i).isSpace())
                out += raw.at(i++);
            return true;
        };
        if (raw.at(i) == u'"') {
            // An unclosed quote returns the line unparsed, with no keyword and parsed false, so
            // property edits leave it alone.
            if (!readValue(token.value, token.quoted))
                return line;
        } else {
            QString word;
            while (i < n && !raw.at(i).isSpace() && raw.at(i) != u'=')
                word += raw.at(i++);
            if (i < n && raw.at(i) == u'=') {
                ++i;
                // Keys are lowercased here, so property lookups must use lowercase keys.
                token.key = word.toLower();
                if (!readValue(token.value, token.quoted))
                    return line;
            } else {
                token.value = word;
            }
        }
        tokens.push_back(token);
    }
    // Blank lines, comment-only lines and lines whose first token is key=value stay unparsed, with
    // an empty keyword.
    if (tokens.empty() || !tokens.front().key.isEmpty())
        return line;
    line.keyword = tokens.front().value.toLower();
    tokens.erase(tokens.begin());
    line.properties = std::move(tokens);
    line.parsed = true;
    return line;
}

// Puts exactly one space between tokens, so the original spacing between tokens is lost while the
// indent and trailer survive. A value is quoted if it was quoted before or if it needs quotes.
QString TemplateDocument::compose(const Line& line)
{
    QString text = line.indent + line.keyword;
    for (const Property& p : line.properties) {
        text += u' ';
        if (!p.key.isEmpty())
            text += p.key + u'=';
        text += p.quoted || needsQuotes(p.value) ? quote(p.value) : p.value;
    }
    return text + line.trailer;
}

void TemplateDocument::setText(const QString& text, const std::vector<Id>& ids)
{
    // Splitting on '\n' always yields at least one line, so an empty text becomes one empty line
    // and text gives it back unchanged.
    const QStringList lines = text.split(u'\n');
    const size_t count = size_t(lines.size());
    std::vector<Id> assigned = ids;
    // Without a matching id list, lines equal to the old ones at the start and at the end keep
    // their ids. The tail scan stops at the matched head, so no line is claimed twice: with old A
    // B C and new A X B C, lines A, B and C keep their ids and X gets a new one.
    if (assigned.size() != count) {
        assigned.assign(count, 0);
        size_t head = 0;
        while (head < count && head < m_lines.size() && m_lines[head].raw == lines[qsizetype(head)])
            assigned[head] = m_lines[head].id, ++head;
        size_t tail = 0;
        while (tail < count - head && tail < m_lines.size() - head &&
               m_lines[m_lines.size() - 1 - tail].raw == lines[qsizetype(count - 1 - tail)]) {
            assigned[count - 1 - tail] = m_lines[m_lines.size() - 1 - tail].id;
            ++tail;
        }
    }
    std::vector<Line> parsed;
    parsed.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Line line = parse(lines[qsizetype(i)]);
        line.id = assigned[i] ? assigned[i] : m_nextId++;
        // m_nextId stays above every id in use, so ids supplied by the caller never collide with
        // fresh ones.
        m_nextId = std::max(m_nextId, line.id + 1);
        parsed.push_back(std::move(line));
    }
    m_lines = std::move(parsed);
    emit changed();
}

// Passing this list back to setText with the same text restores every line's id.
std::vector<TemplateDocument::Id> TemplateDocument::ids() const
{
    std::vector<Id> result;
    result.reserve(m_lines.size());
    for (const Line& line : m_lines)
        result.push_back(line.id);
    return result;
}

void TemplateDocument::replaceLine(Id id, const QString& raw)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    Line line = parse(raw);
    line.id = id;
    m_lines[size_t(index)] = std::move(line);
    emit changed();
}

QString TemplateDocument::text() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_lines.size()));
    for (const Line& line : m_lines)
        lines.append(line.raw);
    return lines.join(u'\n');
}

int TemplateDocument::indexOf(Id id) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].id == id)
            return int(i);
    return -1;
}

bool TemplateDocument::contains(Id id) const
{
    return indexOf(id) >= 0;
}

// parse lowercases keywords, so this test is case-sensitive. Any keyword other than the heading
// ones counts as an object.
bool TemplateDocument::isObjectKeyword(const QString& keyword)
{
    static const QStringList heading = {QStringLiteral("report"), QStringLiteral("page"),
                                        QStringLiteral("font"), QStringLiteral("query"),
                                        QStringLiteral("band")};
    return !keyword.isEmpty() && !heading.contains(keyword);
}

std::vector<TemplateDocument::Id> TemplateDocument::bands() const
{
    std::vector<Id> ids;
    for (const Line& line : m_lines)
        if (line.keyword == QLatin1String("band"))
            ids.push_back(line.id);
    return ids;
}

std::vector<TemplateDocument::Id> TemplateDocument::objects(Id band) const
{
    std::vector<Id> ids;
    const int start = indexOf(band);
    if (start < 0 || m_lines[size_t(start)].keyword != QLatin1String("band"))
        return ids;
    // Comment, blank and heading lines among the objects are skipped without ending the band; only
    // the next band line ends it.
    for (size_t i = size_t(start) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.keyword == QLatin1String("band"))
            break;
        if (isObjectKeyword(line.keyword))
            ids.push_back(line.id);
    }
    return ids;
}

TemplateDocument::Id TemplateDocument::bandOf(Id object) const
{
    const int index = indexOf(object);
    if (index < 0 || !isObjectKeyword(m_lines[size_t(index)].keyword))
        return 0;
    // The owning band is the nearest band line above. An object that comes before any band gets 0.
    for (int i = index - 1; i >= 0; --i)
        if (m_lines[size_t(i)].keyword == QLatin1String("band"))
            return m_lines[size_t(i)].id;
    return 0;
}

QString TemplateDocument::keyword(Id id) const
{
    const int index = indexOf(id);
    return index < 0 ? QString() : m_lines[size_t(index)].keyword;
}

QString TemplateDocument::bandKind(Id band) const
{
    const int index = indexOf(band);
    if (index < 0)
        return {};
    // The kind is the first bare word after band, lowercased: band Data height=10 gives data.
    for (const Property& p : m_lines[size_t(index)].properties)
        if (p.key.isEmpty())
            return p.value.toLower();
    return {};
}

QString TemplateDocument::property(Id id, const QString& key) const
{
    const int index = indexOf(id);
    if (index < 0)
        return {};
    // The reader lets a later repetition win.
    QString value;
    for (const Property& p : m_lines[size_t(index)].properties)
        if (p.key == key)
            value = p.value;
    // A missing key and an empty value both give an empty string; hasProperty tells them apart.
    return value;
}

bool TemplateDocument::hasProperty(Id id, const QString& key) const
{
    const int index = indexOf(id);
    if (index < 0)
        return false;
    for (const Property& p : m_lines[size_t(index)].properties)
        if (p.key == key)
            return true;
    return false;
}

std::vector<TemplateDocument::Property> TemplateDocument::properties(Id id) const
{
    std::vector<Property> result;
    const int index = indexOf(id);
    if (index >= 0)
        for (const Property& p : m_lines[size_t(index)].properties)
            if (!p.key.isEmpty())
                result.push_back(p);
    return result;
}

void TemplateDocument::edited(int index)
{
    // Rebuilding the line normalizes its spacing, so any property edit rewrites the whole line.
    Line& line = m_lines[size_t(index)];
    line.raw = compose(line);
    emit changed();
}

void TemplateDocument::setProperty(Id id, const QString& key, const QString& value)
{
    const int index = indexOf(id);
    // Unparsed lines are never rewritten, so a comment or a malformed line is not turned into a
    // keyword line.
    if (index < 0 || !m_lines[size_t(index)].parsed)
        return;
    auto& props = m_lines[size_t(index)].properties;
    const QString lower = key.toLower();
    bool found = false;
    for (auto it = props.begin(); it != props.end();) {
        if (it->key != lower) {
            ++it;
            continue;
        }
        // The first match takes the new value in place and keeps its quoting. Later duplicates are
        // erased, and an empty value erases every match.
        if (value.isEmpty() || found) {
            it = props.erase(it);
            continue;
        }
        it->value = value;
        found = true;
        ++it;
    }
    if (!found && !value.isEmpty())
        props.push_back({lower, value, false});
    edited(index);
}

QString TemplateDocument::measure(double mm)
{
    if (!std::isfinite(mm))
        return QStringLiteral("0");
    // Rounds to hundredths and strips trailing zeros: 3.14159 gives "3.14" and 10 gives "10". A
    // tiny negative such as -0.001 comes out as "-0", which is turned into "0" below.
    QString text = QString::number(std::round(mm * 100) / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QRectF TemplateDocument::geometry(Id object) const
{
    const auto number = [&](const char* key) {
        return property(object, QString::fromLatin1(key)).toDouble();
    };
    // x1 and y1 take precedence over x and y, and missing numbers read as 0.
    const double x = hasProperty(object, QStringLiteral("x1")) ? number("x1") : number("x");
    const double y = hasProperty(object, QStringLiteral("y1")) ? number("y1") : number("y");
    double w = number("w"), h = number("h");
    // A line with x2 or y2 measures from its start point, so x1=10 x2=40 gives width 30, and a
    // line drawn leftwards gets a negative width.
    if (keyword(object) == QLatin1String("line")) {
        if (hasProperty(object, QStringLiteral("x2")))
            w = number("x2") - x;
        if (hasProperty(object, QStringLiteral("y2")))
            h = number("y2") - y;
    }
    return QRectF(x, y, w, h);
}

void TemplateDocument::setGeometry(Id object, const QRectF& rect)
{
    const int index = indexOf(object);
    if (index < 0 || !m_lines[size_t(index)].parsed)
        return;
    QSignalBlocker quiet(this); // one change signal for the whole rectangle
    // A line written with end points keeps that form and gets x2 and y2 instead of w and h. x or
    // x1, and y or y1, keep whichever spelling the line already uses.
    const bool endPoints =
        keyword(object) == QLatin1String("line") &&
        (hasProperty(object, QStringLiteral("x2")) || hasProperty(object, QStringLiteral("x1")));
    const bool x1 = hasProperty(object, QStringLiteral("x1"));
    const bool y1 = hasProperty(object, QStringLiteral("y1"));
    setProperty(object, x1 ? QStringLiteral("x1") : QStringLiteral("x"), measure(rect.x()));
    setProperty(object, y1 ? QStringLiteral("y1") : QStringLiteral("y"), measure(rect.y()));
    if (endPoints) {
        setProperty(object, QStringLiteral("x2"), measure(rect.x() + rect.width()));
        setProperty(object, QStringLiteral("y2"), measure(rect.y() + rect.height()));
    } else {
        setProperty(object, QStringLiteral("w"), measure(rect.width()));
        setProperty(object, QStringLiteral("h"), measure(rect.height()));
    }
    quiet.unblock();
    emit changed();
}

double TemplateDocument::bandHeight(Id band) const
{
    return property(band, QStringLiteral("height")).toDouble();
}

TemplateDocument::Id TemplateDocument::insertObject(Id band, const QString& lineText, int position,
                                                    Id id)
{
    const int bandIndex = indexOf(band);
    if (bandIndex < 0 || m_lines[size_t(bandIndex)].keyword != QLatin1String("band"))
        return 0;
    const std::vector<Id> existing = objects(band);
    // position counts among the band's objects: with objects A B C, position 1 inserts before B. A
    // negative or too large position goes after the last object, or right after the band line when
    // the band has none. The method returns 0 when band is not a band line.
    int at = bandIndex + 1;
    if (position >= 0 && position < int(existing.size()))
        at = indexOf(existing[size_t(position)]);
    else if (!existing.empty())
        at = indexOf(existing.back()) + 1;
    Line line = parse(lineText);
    line.id = id ? id : m_nextId++;
    m_lines.insert(m_lines.begin() + at, std::move(line));
    emit changed();
    return m_lines[size_t(at)].id;
}

void TemplateDocument::removeObject(Id object, int* position, QString* lineText)
{
    const Id band = bandOf(object);
    const int index = indexOf(object);
    if (index < 0)
        return;
    // position and lineText are what insertObject needs to put the line back in the same place,
    // with the same text and, if given, the same id.
    if (position) {
        const std::vector<Id> siblings = objects(band);
        *position = int(std::find(siblings.begin(), siblings.end(), object) - siblings.begin());
    }
    if (lineText)
        *lineText = m_lines[size_t(index)].raw;
    m_lines.erase(m_lines.begin() + index);
    emit changed();
}

TemplateDocument::Id TemplateDocument::insertBand(Id after, const QString& lineText, Id id)
{
    int at = int(m_lines.size());
    // A new band goes after the last object of after, or after its line when it has none. An
    // unknown after appends the band at the end.
    if (const int index = indexOf(after); index >= 0) {
        const std::vector<Id> inside = objects(after);
        at = (inside.empty() ? index : indexOf(inside.back())) + 1;
    } else if (!m_lines.empty() && m_lines.back().raw.trimmed().isEmpty()) {
        at = int(m_lines.size()) - 1; // before the final empty line of a text ending in a newline
    }
    Line line = parse(lineText);
    line.id = id ? id : m_nextId++;
    m_lines.insert(m_lines.begin() + at, std::move(line));
    emit changed();
    return m_lines[size_t(at)].id;
}

void TemplateDocument::removeBand(Id band)
{
    const int index = indexOf(band);
    // A line is removed only when objects reports nothing under it, so a band's objects must be
    // removed first.
    if (index < 0 || !objects(band).empty())
        return;
    m_lines.erase(m_lines.begin() + index);
    emit changed();
}

QString TemplateDocument::lineText(Id id) const
{
    const int index = indexOf(id);
    return index < 0 ? QString() : m_lines[size_t(index)].raw;
}

QString TemplateDocument::objectLine(const QString& keyword,
                                     const std::vector<std::pair<QString, QString>>& properties)
{
    Line line;
    // New object lines get a two-space indent. value and source are always quoted; other
    // properties only when they need it.
    line.indent = QStringLiteral("  ");
    line.keyword = keyword;
    for (const auto& [key, value] : properties)
        line.properties.push_back(
            {key, value, key == QLatin1String("value") || key == QLatin1String("source")});
    return compose(line);
}

QHash<QString, QString> TemplateDocument::fieldDescriptions() const
{
    // "# Datos 1: Dato001 clave, Dato002 curso," possibly continued on the next comment lines.
    static const QRegularExpression heading(QStringLiteral("^\\s*#\\s*([^:#]+):\\s*(.*)$"));
    static const QRegularExpression entry(QStringLiteral("^\\s*([A-Za-z_][\\w.]*)\\s+(.+?)\\s*$"));
    QHash<QString, QString> names;
    QString dataSet;
    for (const Line& line : m_lines) {
        const QString raw = line.raw.trimmed();
        // Any line that is not a comment ends the current data set's list, blank lines included.
        if (!raw.startsWith(u'#')) {
            dataSet.clear();
            continue;
        }
        QString list;
        // A comment with a colon starts a new data set. Following comment lines without one
        // continue its list after the '#' is dropped.
        if (const auto match = heading.match(raw); match.hasMatch()) {
            dataSet = match.captured(1).trimmed();
            list = match.captured(2);
        } else if (!dataSet.isEmpty()) {
            list = raw.mid(1);
        }
        if (dataSet.isEmpty())
            continue;
        // Each item is an identifier followed by its description; items without a description are
        // skipped, and a final period is dropped. "Datos 1: Dato001 clave" maps "datos 1.dato001"
        // to clave.
        for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
            const auto match = entry.match(item);
            if (!match.hasMatch())
                continue;
            QString description = match.captured(2);
            if (description.endsWith(u'.'))
                description.chop(1);
            names.insert(dataSet.toLower() + u'.' + match.captured(1).toLower(), description);
        }
    }
    return names;
}

} // namespace frh
