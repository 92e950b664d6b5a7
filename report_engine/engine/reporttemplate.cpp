/*
 * Turns the line-based report template language into a ReportTemplate, and also decodes template
 * bytes, splits bracketed field texts into parts and writes a starter template. Parser::run splits
 * the text into lines, tokenizes each one and hands the leading keyword to a per-statement handler
 * that fills m_report; element lines always attach to the most recent band. Every problem is
 * appended to the caller's error list with the current m_line, and parsing goes on, so one run
 * collects every error. Cross-references and page geometry are checked only after the last line,
 * in validate(), because bands may name data sets declared further down.
 */
#include "report_engine/engine/reporttemplate.h"

#include "report_engine/engine/expression.h"
#include "report_engine/engine/formula.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>

namespace frh {

namespace {

// The largest measure, in millimetres, a template may give (about a metre and a half).
constexpr double MaxMeasure = 1500;

// One token of a line: key is the lower-cased name before '=', value is the text after it with
// quotes removed.
struct Token
{
    QString key; // empty for a bare word
    QString value;
};

// Splits a line into bare words and key=value pairs; values may be quoted ("" inside a quoted
// value is one quote).
bool tokenize(const QString& line, std::vector<Token>& tokens, QString* error)
{
    // i is a single cursor shared with the readValue lambda, so reading a value moves the outer
    // loop forward. For example, text x=0 value="a ""b""" gives {"",text}, {x,0} and {value,a
    // "b"}.
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        // A '#' starts a comment only at the start of a token, so color=#FF0000 keeps its hash
        // because it is read inside a value.
        if (i >= n || line.at(i) == u'#')
            break;
        Token token;
        QString word;
        // A quoted value ends at a lone quote and may hold spaces and '='. An unquoted value runs
        // to the next whitespace and may itself contain '='.
        const auto readValue = [&](QString& out) -> bool {
            if (i < n && line.at(i) == u'"') {
                ++i;
                while (true) {
                    // An unclosed quote fails the whole line, and run() then skips that line.
                    if (i >= n) {
                        *error = QStringLiteral("falta cerrar las comillas");
                        return false;
                    }
                    if (line.at(i) == u'"') {
                        // A doubled quote inside quotes adds one quote character and keeps
                        // reading.
                        if (i + 1 < n && line.at(i + 1) == u'"') {
                            out += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        return true;
                    }
                    out += line.at(i++);
                }
            }
            while (i < n && !line.at(i).isSpace())
                out += line.at(i++);
            return true;
        };
        // A token that opens with a quote is always a bare word, which lets a bare value hold
        // spaces.
        if (line.at(i) == u'"') {
            if (!readValue(word))
                return false;
            token.value = word;
        } else {
            // The word stops at '=' so that what comes before it can become a key.
            while (i < n && !line.at(i).isSpace() && line.at(i) != u'=')
                word += line.at(i++);
            if (i < n && line.at(i) == u'=') {
                ++i;
                // Keys are lower-cased, so property names ignore case, while values keep theirs.
                token.key = word.toLower();
                if (!readValue(token.value))
                    return false;
            } else {
                token.value = word;
            }
        }
        tokens.push_back(token);
    }
    return true;
}

// Built once. Lookups must lower-case the word first, since every key here is lower case.
const QHash<QString, Band::Kind>& bandKinds()
{
    static const QHash<QString, Band::Kind> kinds = {
        {QStringLiteral("title"), Band::Kind::Title},
        {QStringLiteral("pageheader"), Band::Kind::PageHeader},
        {QStringLiteral("pagefooter"), Band::Kind::PageFooter},
        {QStringLiteral("header"), Band::Kind::Header},
        {QStringLiteral("data"), Band::Kind::Data},
        {QStringLiteral("footer"), Band::Kind::Footer},
        {QStringLiteral("groupheader"), Band::Kind::GroupHeader},
        {QStringLiteral("groupfooter"), Band::Kind::GroupFooter},
        {QStringLiteral("summary"), Band::Kind::Summary},
    };
    return kinds;
}

// Holds the state of one parse: the caller's error list, the template being filled and the line
// number that fail() reports.
class Parser
{
public:
    Parser(std::vector<TemplateError>& errors) : m_errors(errors) {}

    std::shared_ptr<ReportTemplate> run(const QString& text)
    {
        // Each run starts from a new template, so one Parser reused does not mix two templates.
        m_report = std::make_shared<ReportTemplate>();
        // Splitting on '\n' alone is enough for CRLF files, because trimmed() below strips the
        // trailing '\r'.
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Line numbers are 1-based, which matches what an editor shows.
            m_line = i + 1;
            std::vector<Token> tokens;
            QString problem;
            if (!tokenize(lines.at(i).trimmed(), tokens, &problem)) {
                fail(problem);
                continue;
            }
            if (tokens.empty())
                continue;
            // A line must open with a bare keyword; a line such as x=1 is reported and skipped.
            if (!tokens.front().key.isEmpty()) {
                fail(QStringLiteral("se esperaba una palabra clave al inicio de la línea"));
                continue;
            }
            const QString keyword = tokens.front().value.toLower();
            // The keyword is removed, so each handler sees only its properties.
            tokens.erase(tokens.begin());
            statement(keyword, tokens);
        }
        // validate() runs after every line, so a header band may come before its data band and a
        // master may be declared later.
        validate();
        return m_report;
    }

private:
    // Uses m_line as it stands, so callers that report on another line set m_line first, as
    // validate() does.
    void fail(const QString& problem) { m_errors.push_back({m_line, problem}); }

    // On a bad value this records an error naming the key and returns 0. For example, "2000"
    // exceeds MaxMeasure and fails, while "-5" passes the range check because only the absolute
    // value is tested.
    double number(const Token& token)
    {
        bool ok = false;
        const double value = token.value.toDouble(&ok);
        // Measures are millimetres on a page: nan, infinities and sizes beyond any sheet are
        // mistakes, not layouts.
        ok = ok && std::isfinite(value) && std::abs(value) <= MaxMeasure;
        if (!ok)
            fail(QStringLiteral("\"%1\" no es un número válido para %2")
                     .arg(token.value, token.key));
        return ok ? value : 0;
    }

    // An invalid colour is returned as it is, after the error has been recorded.
    QColor color(const Token& token)
    {
        const QColor value = QColor::fromString(token.value);
        if (!value.isValid())
            fail(QStringLiteral("\"%1\" no es un color válido").arg(token.value));
        return value;
    }

    // Any other value gives false with no error, so "0", "no" and a typo all read as off.
    bool flag(const Token& token)
    {
        const QString v = token.value.toLower();
        return v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("si") ||
               v == QLatin1String("true");
    }

    // The parsed result is returned even when a problem was reported, so the caller always gets a
    // value.
    TextTemplate text(const QString& value)
    {
        QString problem;
        TextTemplate parsed = parseText(value, &problem);
        if (!problem.isEmpty())
            fail(problem);
        return parsed;
    }

    // Returns null after recording the error when the formula does not parse.
    std::shared_ptr<const Formula> condition(const Token& token)
    {
        QString problem;
        auto formula = Formula::parse(token.value, &problem);
        if (!formula)
            fail(problem);
        return formula;
    }

    // A bare word in a statement is called superfluous, while a key=value the statement lacks is
    // called an unknown property.
    void unknown(const QString& what, const Token& token)
    {
        if (token.key.isEmpty())
            fail(QStringLiteral("\"%1\" sobra en %2").arg(token.value, what));
        else
            fail(QStringLiteral("%1 no tiene la propiedad \"%2\"").arg(what, token.key));
    }

    // Only these five element keywords reach elementLine, which relies on that to pick the element
    // kind.
    void statement(const QString& keyword, const std::vector<Token>& tokens)
    {
        if (keyword == QLatin1String("report"))
            reportLine(tokens);
        else if (keyword == QLatin1String("page"))
            pageLine(tokens);
        else if (keyword == QLatin1String("font"))
            fontLine(tokens);
        else if (keyword == QLatin1String("query"))
            queryLine(tokens);
        else if (keyword == QLatin1String("band"))
            bandLine(tokens);
        else if (keyword == QLatin1String("text") || keyword == QLatin1String("line") ||
                 keyword == QLatin1String("box") || keyword == QLatin1String("image") ||
                 keyword == QLatin1String("barcode"))
            elementLine(keyword, tokens);
        else
            fail(QStringLiteral("palabra clave desconocida \"%1\"").arg(keyword));
    }

    void reportLine(const std::vector<Token>& tokens)
    {
        for (const Token& t : tokens) {
            if (t.key == QLatin1String("title"))
                m_report->title = t.value;
            else
                unknown(QStringLiteral("report"), t);
        }
    }

    void pageLine(const std::vector<Token>& tokens)
    {
        for (const Token& t : tokens) {
            if (t.key == QLatin1String("size")) {
                const QString v = t.value.toLower();
                // Named sizes are matched after lower-casing. Anything else is read as WxH in
                // millimetres, such as 210x297, and since the value is lower-cased "210X297" works
                // too.
                if (v == QLatin1String("letter") || v == QLatin1String("carta"))
                    m_report->pageSize = QPageSize(QPageSize::Letter);
                else if (v == QLatin1String("a4"))
                    m_report->pageSize = QPageSize(QPageSize::A4);
                else if (v == QLatin1String("legal") || v == QLatin1String("oficio"))
                    m_report->pageSize = QPageSize(QPageSize::Legal);
                else {
                    const QStringList wh = v.split(u'x');
                    bool okW = false, okH = false;
                    const double w = wh.value(0).toDouble(&okW), h = wh.value(1).toDouble(&okH);
                    if (wh.size() == 2 && okW && okH && w > 10 && h > 10 && w <= MaxMeasure &&
                        h <= MaxMeasure)
                        m_report->pageSize = QPageSize(QSizeF(w, h), QPageSize::Millimeter);
                    else
                        fail(QStringLiteral("tamaño de página desconocido \"%1\"").arg(t.value));
                }
            } else if (t.key == QLatin1String("orientation")) {
                const QString v = t.value.toLower();
                if (v == QLatin1String("landscape") || v == QLatin1String("horizontal"))
                    m_report->orientation = QPageLayout::Landscape;
                else if (v == QLatin1String("portrait") || v == QLatin1String("vertical"))
                    m_report->orientation = QPageLayout::Portrait;
                else
                    fail(QStringLiteral("orientación desconocida \"%1\"").arg(t.value));
            } else if (t.key == QLatin1String("margins")) {
                // The first bad part returns from pageLine itself, so any tokens after a bad
                // margins value on the same page line are never read.
                QList<double> m;
                for (const QString& part : t.value.split(u',')) {
                    bool ok = false;
                    const double margin = part.toDouble(&ok);
                    if (!ok || !std::isfinite(margin) || margin < 0 || margin > MaxMeasure) {
                        fail(QStringLiteral("márgenes inválidos \"%1\"").arg(t.value));
                        return;
                    }
                    m.append(margin);
                }
                // The order is left, top, right, bottom, matching QMarginsF. For example,
                // margins=10,15,10,20 gives a 15 mm top and a 20 mm bottom.
                if (m.size() == 1)
                    m_report->margins = QMarginsF(m[0], m[0], m[0], m[0]);
                else if (m.size() == 4)
                    m_report->margins = QMarginsF(m[0], m[1], m[2], m[3]);
                else
                    fail(QStringLiteral(
                        "los márgenes son uno o cuatro números (izq,arr,der,abajo)"));
            } else {
                unknown(QStringLiteral("page"), t);
            }
        }
    }

    void fontLine(const std::vector<Token>& tokens)
    {
        for (const Token& t : tokens) {
            if (t.key == QLatin1String("family"))
                m_report->fontFamily = t.value;
            else if (t.key == QLatin1String("size"))
                m_report->fontSize = number(t);
            else
                unknown(QStringLiteral("font"), t);
        }
    }

    void queryLine(const std::vector<Token>& tokens)
    {
        // Keeps its source line so that later checks on the query can point back to it.
        QueryDeclaration query;
        query.line = m_line;
        for (const Token& t : tokens) {
            if (t.key == QLatin1String("name"))
                query.name = t.value;
            else if (t.key == QLatin1String("connection"))
                query.connection = t.value;
            else if (t.key == QLatin1String("sql"))
                query.sql = t.value;
            else if (t.key == QLatin1String("filter"))
                query.filterable = t.value.split(u',', Qt::SkipEmptyParts);
            else
                unknown(QStringLiteral("query"), t);
        }
        // The query is still stored after this error, so the parse carries on with it.
        if (query.name.isEmpty() || query.sql.isEmpty())
            fail(QStringLiteral("query necesita name y sql"));
        // Each column is trimmed before the check, so " cliente" passes as "cliente" and is stored
        // trimmed, while "a-b" is rejected.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        for (QString& column : query.filterable) {
            column = column.trimmed();
            if (!identifier.match(column).hasMatch())
                fail(QStringLiteral("\"%1\" no es un nombre de columna válido para filter")
                         .arg(column));
        }
        m_report->queries.push_back(query);
    }

    void bandLine(const std::vector<Token>& tokens)
    {
        // The band keeps its line so that validate() can report on it after parsing.
        Band band;
        band.line = m_line;
        bool typed = false;
        for (const Token& t : tokens) {
            // Only the first bare word sets the kind; a second one falls through to unknown(). An
            // unknown kind drops the band entirely, so the element lines that follow join the
            // previous band, or fail if there is none.
            if (t.key.isEmpty() && !typed) {
                const auto found = bandKinds().find(t.value.toLower());
                if (found == bandKinds().end()) {
                    fail(QStringLiteral("tipo de banda desconocido \"%1\"").arg(t.value));
                    return;
                }
                band.kind = found.value();
                typed = true;
            } else if (t.key == QLatin1String("height")) {
                band.height = number(t);
            } else if (t.key == QLatin1String("dataset")) {
                band.dataSet = t.value;
            } else if (t.key == QLatin1String("master")) {
                band.master = t.value;
            } else if (t.key == QLatin1String("link")) {
                band.link = t.value;
            } else if (t.key == QLatin1String("condition")) {
                // condition is stored as a text template with brackets, while visible is parsed as
                // a formula.
                band.condition = text(t.value);
            } else if (t.key == QLatin1String("stripe")) {
                band.stripe = color(t);
            } else if (t.key == QLatin1String("repeat")) {
                band.repeat = flag(t);
            } else if (t.key == QLatin1String("visible")) {
                band.visible = condition(t);
            } else if (t.key == QLatin1String("newpage")) {
                band.newPage = flag(t);
            } else {
                unknown(QStringLiteral("band"), t);
            }
        }
        // A band without a kind is not stored.
        if (!typed) {
            fail(QStringLiteral("falta el tipo de banda (title, pageheader, data ...)"));
            return;
        }
        // These checks report errors but still store the band, so its element lines keep a band to
        // attach to.
        if (band.height <= 0)
            fail(QStringLiteral("la banda necesita una altura (height) mayor que cero"));
        // These kinds print rows of a data set, so they must name one.
        const bool needsDataSet =
            band.kind == Band::Kind::Data || band.kind == Band::Kind::Header ||
            band.kind == Band::Kind::Footer || band.kind == Band::Kind::GroupHeader ||
            band.kind == Band::Kind::GroupFooter;
        if (needsDataSet && band.dataSet.isEmpty())
            fail(QStringLiteral("la banda necesita el conjunto de datos (dataset)"));
        if (band.kind == Band::Kind::GroupHeader && band.condition.isEmpty())
            fail(QStringLiteral("groupheader necesita condition"));
        // Only group headers may repeat, and only group headers and data bands may start a new
        // page.
        if (band.repeat && band.kind != Band::Kind::GroupHeader)
            fail(QStringLiteral("repeat solo vale en una banda groupheader"));
        if (band.newPage && band.kind != Band::Kind::GroupHeader && band.kind != Band::Kind::Data)
            fail(QStringLiteral("newpage solo vale en una banda data o groupheader"));
        m_report->bands.push_back(band);
    }

    void elementLine(const QString& keyword, const std::vector<Token>& tokens)
    {
        // Elements belong to the band declared most recently above them.
        if (m_report->bands.empty()) {
            fail(QStringLiteral("%1 fuera de una banda").arg(keyword));
            return;
        }
        Element e;
        e.line = m_line;
        // statement() routes only five keywords here, so the last branch can only be barcode.
        e.kind = keyword == QLatin1String("text")    ? Element::Kind::Text
                 : keyword == QLatin1String("line")  ? Element::Kind::Line
                 : keyword == QLatin1String("box")   ? Element::Kind::Box
                 : keyword == QLatin1String("image") ? Element::Kind::Image
                                                     : Element::Kind::Barcode;
        const bool barcode = e.kind == Element::Kind::Barcode;
        // The defaults are left and vertically centred; each of align and valign replaces only its
        // own half.
        Qt::Alignment horizontal = Qt::AlignLeft, vertical = Qt::AlignVCenter;
        double x2 = 0, y2 = 0;
        bool hasX2 = false, hasY2 = false;
        for (const Token& t : tokens) {
            const QString& k = t.key;
            // A key that is not allowed for this kind falls through to unknown(); for example,
            // fill on a line is reported as a property that line lacks.
            if (k == QLatin1String("x") || k == QLatin1String("x1"))
                e.x = number(t);
            else if (k == QLatin1String("y") || k == QLatin1String("y1"))
                e.y = number(t);
            else if (k == QLatin1String("w"))
                e.w = number(t);
            else if (k == QLatin1String("h"))
                e.h = number(t);
            else if (k == QLatin1String("x2") && e.kind == Element::Kind::Line)
                x2 = number(t), hasX2 = true;
            else if (k == QLatin1String("y2") && e.kind == Element::Kind::Line)
                y2 = number(t), hasY2 = true;
            else if (k == QLatin1String("width") && e.kind != Element::Kind::Text)
                e.penWidth = number(t);
            else if (k == QLatin1String("color"))
                e.style.color = color(t);
            else if (k == QLatin1String("fill") && e.kind != Element::Kind::Line)
                e.style.fill = color(t);
            else if (k == QLatin1String("frame") && e.kind == Element::Kind::Text)
                e.style.frame = number(t);
            else if (k == QLatin1String("type") && barcode) {
                // On success typeOf stores the symbology in the element; a failure lists the
                // accepted names.
                if (!BarcodeSymbol::typeOf(t.value, &e.symbology))
                    fail(QStringLiteral("tipo de código desconocido \"%1\" (se admiten %2)")
                             .arg(t.value, BarcodeSymbol::names()));
            } else if (k == QLatin1String("text") && barcode)
                e.showText = flag(t);
            else if ((k == QLatin1String("value") && (e.kind == Element::Kind::Text || barcode)) ||
                     (k == QLatin1String("source") && e.kind == Element::Kind::Image))
                e.value = text(t.value);
            else if (k == QLatin1String("font") && e.kind == Element::Kind::Text)
                e.style.fontFamily = t.value;
            else if (k == QLatin1String("size") && e.kind == Element::Kind::Text)
                e.style.fontSize = number(t);
            else if (k == QLatin1String("bold") && e.kind == Element::Kind::Text)
                e.style.bold = flag(t);
            else if (k == QLatin1String("italic") && e.kind == Element::Kind::Text)
                e.style.italic = flag(t);
            else if (k == QLatin1String("underline") && e.kind == Element::Kind::Text)
                e.style.underline = flag(t);
            else if (k == QLatin1String("wrap") && e.kind == Element::Kind::Text)
                e.style.wrap = flag(t);
            else if (k == QLatin1String("visible"))
                e.visible = condition(t);
            else if (k == QLatin1String("grow") && e.kind == Element::Kind::Text)
                e.style.grow = flag(t);
            else if (k == QLatin1String("shrink") && e.kind == Element::Kind::Text)
                e.style.shrink = flag(t);
            else if (k == QLatin1String("align") && e.kind == Element::Kind::Text) {
                const QString v = t.value.toLower();
                if (v == QLatin1String("left"))
                    horizontal = Qt::AlignLeft;
                else if (v == QLatin1String("center"))
                    horizontal = Qt::AlignHCenter;
                else if (v == QLatin1String("right"))
                    horizontal = Qt::AlignRight;
                else if (v == QLatin1String("justify"))
                    horizontal = Qt::AlignJustify;
                else
                    fail(QStringLiteral("alineación desconocida \"%1\"").arg(t.value));
            } else if (k == QLatin1String("valign") && e.kind == Element::Kind::Text) {
                const QString v = t.value.toLower();
                if (v == QLatin1String("top"))
                    vertical = Qt::AlignTop;
                else if (v == QLatin1String("middle"))
                    vertical = Qt::AlignVCenter;
                else if (v == QLatin1String("bottom"))
                    vertical = Qt::AlignBottom;
                else
                    fail(QStringLiteral("alineación vertical desconocida \"%1\"").arg(t.value));
            } else
                unknown(keyword, t);
        }
        // Combined only after the loop, so the order of align and valign on the line does not
        // matter.
        e.style.align = horizontal | vertical;
        // A line stores its end point as an offset from its start. For example, x1=10 x2=60 gives
        // w=50. An offset may be negative or zero, so a horizontal line has h=0, while every other
        // kind needs a positive w and h.
        if (e.kind == Element::Kind::Line) {
            if (hasX2)
                e.w = x2 - e.x;
            if (hasY2)
                e.h = y2 - e.y;
        } else if (e.w <= 0 || e.h <= 0) {
            fail(QStringLiteral("%1 necesita ancho (w) y alto (h) mayores que cero").arg(keyword));
        }
        // An image with no source or a barcode with no value has nothing to draw.
        if ((e.kind == Element::Kind::Image) && e.value.isEmpty())
            fail(QStringLiteral("image necesita source"));
        if (barcode && e.value.isEmpty())
            fail(QStringLiteral("barcode necesita value"));
        m_report->bands.back().elements.push_back(e);
    }

    // Geometry is checked first, then each band's references. dataBands holds the lower-cased data
    // set of each data band, so the matches below ignore case.
    void validate()
    {
        validateGeometry();
        QStringList dataBands;
        for (const Band& band : m_report->bands)
            if (band.kind == Band::Kind::Data)
                dataBands.append(band.dataSet.toLower());
        for (const Band& band : m_report->bands) {
            // m_line is set to the band's own line, so these errors point at the band rather than
            // at the last line of the file.
            m_line = band.line;
            // A master must be the data set of some data band.
            if (!band.master.isEmpty() && !dataBands.contains(band.master.toLower()))
                fail(QStringLiteral("no hay banda data para el maestro \"%1\"").arg(band.master));
            // Only the presence of '=' is checked here; the field names on each side are not.
            if (!band.link.isEmpty() && !band.link.contains(u'='))
                fail(QStringLiteral("link se escribe campoDetalle=campoMaestro"));
            // Headers, footers and group bands print only around a data band of the same data set.
            const bool attached =
                band.kind == Band::Kind::Header || band.kind == Band::Kind::Footer ||
                band.kind == Band::Kind::GroupHeader || band.kind == Band::Kind::GroupFooter;
            if (attached && !dataBands.contains(band.dataSet.toLower()))
                fail(QStringLiteral("no hay banda data para el conjunto \"%1\"").arg(band.dataSet));
            // Cycles matter only for data bands that have a master.
            if (band.kind == Band::Kind::Data && !band.master.isEmpty())
                checkMasterChain(band);
        }
    }

    // Everything must fit the page: a band taller than the printable area would never print
    // (its rows would go missing) and an object off the sheet is cut off.
    void validateGeometry()
    {
        // The printable area is the sheet minus the margins. For example, Letter portrait (215.9 ×
        // 279.4 mm) with 12 mm margins gives 191.9 × 255.4 mm.
        const QSizeF page = m_report->pageSizeMm();
        const QMarginsF& margins = m_report->margins;
        const double width = page.width() - margins.left() - margins.right();
        const double height = page.height() - margins.top() - margins.bottom();
        if (width <= 0 || height <= 0) {
            m_line = 1;
            fail(QStringLiteral("los márgenes no dejan espacio en la página"));
            return;
        }
        // Every page header and footer band counts, even when there are several.
        double fixed = 0; // the bands printed on every page
        for (const Band& band : m_report->bands)
            if (band.kind == Band::Kind::PageHeader || band.kind == Band::Kind::PageFooter)
                fixed += band.height;
        // Allows small rounding in decimal measures, so a band of exactly the available height
        // passes.
        constexpr double Tolerance = 0.01;
        for (const Band& band : m_report->bands) {
            m_line = band.line;
            const bool everyPage =
                band.kind == Band::Kind::PageHeader || band.kind == Band::Kind::PageFooter;
            // A page header or footer must fit the area on its own, and every other band must fit
            // beside all of them. For example, with 255.4 mm and bands of 10 + 8 mm, any other
            // band may be at most 237.4 mm.
            if (band.height > height + Tolerance ||
                (!everyPage && band.height + fixed > height + Tolerance))
                fail(QStringLiteral("la banda mide %1 mm y en la página solo caben %2 mm")
                         .arg(band.height)
                         .arg(everyPage ? height : height - fixed));
            for (const Element& e : band.elements) {
                m_line = e.line;
                // Positions count from the margins; an object may reach into them, not
                // beyond the sheet.
                const double left = std::min(e.x, e.x + e.w), right = std::max(e.x, e.x + e.w);
                const double top = std::min(e.y, e.y + e.h), bottom = std::max(e.y, e.y + e.h);
                // Coordinates start at the top-left margin corner, so the allowed x range runs
                // from minus the left margin to the page width minus the left margin. For example,
                // a 12 mm left margin on a 215.9 mm sheet allows x from -12 to 203.9.
                if (left < -margins.left() - Tolerance ||
                    right > page.width() - margins.left() + Tolerance ||
                    top < -margins.top() - Tolerance ||
                    bottom > page.height() - margins.top() + Tolerance)
                    fail(QStringLiteral("el objeto queda fuera de la hoja (%1 x %2 mm)")
                             .arg(page.width())
                             .arg(page.height()));
            }
        }
    }

    // A detail band runs inside every row of its master: a chain of masters that comes back to
    // the band's own data set would never end.
    void checkMasterChain(const Band& band)
    {
        // Case is ignored throughout, as it is in validate().
        const QString own = band.dataSet.toLower();
        if (band.master.toLower() == own) {
            fail(QStringLiteral("la banda data \"%1\" no puede ser maestra de sí misma")
                     .arg(band.dataSet));
            return;
        }
        // path starts with the band's own data set, loopsBack adds the masters it passes and the
        // own set is appended again, so the message reads like a → b → c → a.
        QStringList path = {band.dataSet};
        QStringList seen;
        if (loopsBack(own, band.master, path, seen)) {
            path.append(band.dataSet);
            fail(QStringLiteral("la cadena de maestros forma un ciclo (%1)")
                     .arg(path.join(QStringLiteral(" → "))));
        }
    }

    // True when following master from data set to master comes back to own; path then holds
    // the data sets passed on the way. Each data set is entered once, so this ends.
    bool loopsBack(const QString& own, const QString& master, QStringList& path, QStringList& seen)
    {
        // Depth-first walk: when own is reached, path is left holding the chain that led back to
        // it.
        if (master.toLower() == own)
            return true;
        // seen keeps lower-cased names, so a data set reached again by another route is not walked
        // twice.
        if (seen.contains(master.toLower()))
            return false;
        seen.append(master.toLower());
        path.append(master);
        // Every data band of this data set that has a master is followed, so several bands sharing
        // one data set are all tried.
        for (const Band& other : m_report->bands)
            if (other.kind == Band::Kind::Data && !other.master.isEmpty() &&
                other.dataSet.compare(master, Qt::CaseInsensitive) == 0 &&
                loopsBack(own, other.master, path, seen))
                return true;
        // No loop passes through this master, so it is taken off the path before the caller tries
        // another branch.
        path.removeLast();
        return false;
    }

    // A reference to the caller's list; parseTemplate builds the Parser as a temporary, so the
    // list outlives it.
    std::vector<TemplateError>& m_errors;
    std::shared_ptr<ReportTemplate> m_report;
    int m_line = 0;
};

} // namespace

// Landscape swaps the dimensions; for example, A4 at 210 × 297 becomes 297 × 210.
QSizeF ReportTemplate::pageSizeMm() const
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// Returns the first band of the kind. An empty dataSet matches a band of that kind with any data
// set, and the result is null when none matches.
const Band* ReportTemplate::band(Band::Kind kind, const QString& dataSet) const
{
    for (const Band& b : bands)
        if (b.kind == kind &&
            (dataSet.isEmpty() || b.dataSet.compare(dataSet, Qt::CaseInsensitive) == 0))
            return &b;
    return nullptr;
}

// Returns text with a UTF-8 byte order mark stripped, then tries strict UTF-8, and only when that
// reports an error decodes every byte again one character at a time.
QString decodeTemplate(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older editors save in Windows-1252: Latin-1 except for 0x80-0x9F.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Each byte becomes exactly one UTF-16 unit, so the string is sized to the byte count and
    // overwrites the failed UTF-8 result.
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        // Bytes 0x80 to 0x9F go through the table, and every other byte is used as its own code
        // point.
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::shared_ptr<ReportTemplate> parseTemplate(const QString& text,
                                              std::vector<TemplateError>& errors)
{
    // The template is returned even when errors were recorded, so callers must check the error
    // list rather than test for null.
    return Parser(errors).run(text);
}

// Splits a text into literal parts and bracketed expressions, where each part holds either a
// literal or an index into expressions, with -1 for a literal. For example, "Página [PAGE] de
// [PAGES]" gives the literal "Página ", a Page expression, the literal " de " and a Pages
// expression.
TextTemplate parseText(const QString& text, QString* error)
{
    TextTemplate result;
    QString literal;
    // Empty literals are never stored, so two adjacent expressions leave no part between them.
    const auto flush = [&] {
        if (!literal.isEmpty())
            result.parts.push_back({literal, -1});
        literal.clear();
    };
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        // "[[" and "]]" stand for one bracket each. A lone ']' is kept literally by the branch
        // below.
        if (c == u'[' && i + 1 < n && text.at(i + 1) == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        if (c == u']' && i + 1 < n && text.at(i + 1) == u']') {
            literal += u']';
            i += 2;
            continue;
        }
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // The body ends at the first ']', so it cannot contain one. With no ']' the text from this
        // '[' on is dropped, and the literal gathered before it is still kept by the final flush.
        const int close = int(text.indexOf(u']', i + 1));
        if (close < 0) {
            if (error)
                *error = QStringLiteral("falta \"]\" en \"%1\"").arg(text);
            break;
        }
        const QString body = text.mid(i + 1, close - i - 1);
        i = close + 1;
        Expression e;
        // The format follows the last '|', so any earlier '|' stays part of the name.
        const int bar = int(body.lastIndexOf(u'|'));
        QString name = (bar >= 0 ? body.left(bar) : body).trimmed();
        e.format = bar >= 0 ? body.mid(bar + 1).trimmed() : QString();
        // A bad picture stops parsing only when the caller asked for the error; otherwise the
        // expression keeps that format.
        if (const QString problem = pictureProblem(e.format); !problem.isEmpty() && error) {
            *error = problem;
            break;
        }
        const QString upper = name.toUpper();
        // SUM(Importe) is an aggregate, but SUM(A+B) has an argument that is not plain, so it is
        // parsed as a formula instead.
        static const QRegularExpression aggregate(
            QStringLiteral("^(SUM|COUNT|AVG|MIN|MAX)\\s*\\((.*)\\)$"),
            QRegularExpression::CaseInsensitiveOption);
        // A name may hold spaces and dots ("Datos 1.Dato001", "R.F.C.Empresa"); anything with
        // an operator, a quote, a call or a logical word is an expression.
        static const QRegularExpression plain(QStringLiteral("^[^()'\"+\\-*/<>=&{},!]*$"));
        // Logical words count only between spaces or as a leading NOT, so a name such as "ORDEN"
        // stays plain.
        static const QRegularExpression logical(QStringLiteral("\\s(AND|OR|NOT)\\s|^NOT\\s"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto isPlain = [&](const QString& candidate) {
            return plain.match(candidate).hasMatch() && !logical.match(candidate).hasMatch();
        };
        const auto match = aggregate.match(name);
        // Each reserved name is accepted in two spellings, and the match ignores case through
        // upper.
        if (upper == QLatin1String("PAGE") || upper == QLatin1String("PAGE#"))
            e.kind = Expression::Kind::Page;
        else if (upper == QLatin1String("PAGES") || upper == QLatin1String("TOTALPAGES#"))
            e.kind = Expression::Kind::Pages;
        else if (upper == QLatin1String("DATE"))
            e.kind = Expression::Kind::Date;
        else if (upper == QLatin1String("TIME"))
            e.kind = Expression::Kind::Time;
        else if (upper == QLatin1String("LINE") || upper == QLatin1String("LINE#"))
            e.kind = Expression::Kind::Line;
        else if (match.hasMatch() && isPlain(match.captured(2))) {
            e.kind = Expression::Kind::Aggregate;
            const QString func = match.captured(1).toUpper();
            e.aggregate = func == QLatin1String("SUM")     ? Expression::Aggregate::Sum
                          : func == QLatin1String("COUNT") ? Expression::Aggregate::Count
                          : func == QLatin1String("AVG")   ? Expression::Aggregate::Avg
                          : func == QLatin1String("MIN")   ? Expression::Aggregate::Min
                                                           : Expression::Aggregate::Max;
            name = match.captured(2).trimmed();
        } else if (name.isEmpty()) {
            if (error)
                *error = QStringLiteral("corchetes vacíos en \"%1\"").arg(text);
            continue;
        } else if (!isPlain(name)) {
            QString problem;
            e.kind = Expression::Kind::Formula;
            e.formula = Formula::parse(name, &problem);
            if (!e.formula) {
                if (error)
                    *error = problem;
                break;
            }
        }
        // A plain name keeps Expression's default kind. An aggregate keeps only its inner argument
        // here.
        e.name = name;
        // The pending literal is stored first, so parts stay in text order.
        flush();
        result.parts.push_back({{}, int(result.expressions.size())});
        result.expressions.push_back(e);
    }
    // Picks up the literal after the last bracket, or all the text when there are none.
    flush();
    return result;
}

// Builds a starter template: a title band, one data band per given data set name, and a page
// footer that numbers the pages.
QString emptyTemplateText(const QStringList& dataSets)
{
    // 192 mm is about the printable width of Letter with 12 mm margins (215.9 − 24 = 191.9), and
    // validateGeometry lets an object reach into the margin, so this width passes.
    QString text =
        QStringLiteral("# Reporte nuevo: ajuste las bandas y los campos.\n"
                       "report title=\"Reporte\"\n"
                       "page size=Letter orientation=portrait margins=12,12,12,12\n"
                       "font family=\"DejaVu Sans\" size=9\n\n"
                       "band title height=16\n"
                       "  text x=0 y=0 w=192 h=8 size=13 bold=1 align=center value=\"[EMPRESA]\"\n"
                       "  text x=0 y=8 w=192 h=6 size=10 align=center value=\"[TITULO]\"\n\n");
    // Each data set gets a data band that prints only the row number, through [LINE].
    for (const QString& name : dataSets) {
        text += QStringLiteral("band data dataset=\"%1\" height=6\n"
                               "  text x=0 y=0 w=192 h=6 value=\"[LINE]\"\n\n")
                    .arg(name);
    }
    // [PAGE] and [PAGES] are reserved names, so the footer needs no data set.
    text +=
        QStringLiteral("band pagefooter height=8\n"
                       "  text x=0 y=2 w=192 h=6 align=right value=\"Página [PAGE] de [PAGES]\"\n");
    return text;
}

} // namespace frh
