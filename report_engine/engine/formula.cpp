/*
 * Parses a report formula into a flat node list and evaluates it against values the caller
 * supplies. Formula::parse trims the text and runs the recursive-descent Parser. The parser reads
 * tokens on demand, appends each node to m_nodes after its children, and records every named
 * value, page value or total it meets as an Expression in m_references. evaluate then receives one
 * value per recorded reference, in recording order, and run walks the tree from m_root, handing
 * calls to call. Both stages report the first problem as text and then stop producing results.
 */
#include "report_engine/engine/formula.h"

#include "report_engine/engine/expression.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>

namespace frh {

namespace {

// The fewest and most arguments a function accepts. callOf checks a call's count against them once
// its arguments have parsed.
struct FunctionShape
{
    int least;
    int most;
};

// Functions a formula may call, with how many arguments each takes.
const QHash<QString, FunctionShape>& functions()
{
    // Every entry takes at least one argument, which call relies on when it reads args[0].
    static const QHash<QString, FunctionShape> shapes = {
        {QStringLiteral("IF"), {3, 3}},     {QStringLiteral("IIF"), {3, 3}},
        {QStringLiteral("UPPER"), {1, 1}},  {QStringLiteral("LOWER"), {1, 1}},
        {QStringLiteral("TRIM"), {1, 1}},   {QStringLiteral("LEFT"), {2, 2}},
        {QStringLiteral("RIGHT"), {2, 2}},  {QStringLiteral("MID"), {2, 3}},
        {QStringLiteral("SUBSTR"), {2, 3}}, {QStringLiteral("LEN"), {1, 1}},
        {QStringLiteral("LENGTH"), {1, 1}}, {QStringLiteral("REPLACE"), {3, 3}},
        {QStringLiteral("ROUND"), {1, 2}},  {QStringLiteral("ABS"), {1, 1}},
        {QStringLiteral("INT"), {1, 1}},    {QStringLiteral("FORMAT"), {2, 2}},
        {QStringLiteral("EMPTY"), {1, 1}},  {QStringLiteral("YEAR"), {1, 1}},
        {QStringLiteral("MONTH"), {1, 1}},  {QStringLiteral("DAY"), {1, 1}},
    };
    return shapes;
}

const QHash<QString, Expression::Aggregate>& aggregates()
{
    // Totals are not functions: callOf gives them their own Expression of kind Aggregate instead
    // of a Call node.
    static const QHash<QString, Expression::Aggregate> kinds = {
        {QStringLiteral("SUM"), Expression::Aggregate::Sum},
        {QStringLiteral("COUNT"), Expression::Aggregate::Count},
        {QStringLiteral("AVG"), Expression::Aggregate::Avg},
        {QStringLiteral("MIN"), Expression::Aggregate::Min},
        {QStringLiteral("MAX"), Expression::Aggregate::Max},
    };
    return kinds;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    // A name may hold points and #, so "Orders.Total" and "PAGE#" each read as one name; it must
    // still start with a letter or _.
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'#';
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

QDateTime momentOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// Prints a value as formatValue does with no format, so null becomes empty text and a date reads
// dd/MM/yyyy.
QString textOf(const QVariant& v)
{
    return formatValue(v, QString());
}

} // namespace

class Formula::Parser
{
public:
    Parser(Formula& formula, const QString& text) : f(formula), s(text) {}

    bool run(QString* problem)
    {
        // Reads the first token, then parses the whole text as one OR expression. Any token left
        // over, such as the 2 in "1 2", is reported as extra text.
        next();
        f.m_root = orExpression();
        if (m_problem.isEmpty() && m_kind != Token::End)
            fail(QStringLiteral("sobra \"%1\"").arg(s.mid(m_start).trimmed()));
        if (!m_problem.isEmpty()) {
            *problem = QStringLiteral("expresión inválida \"%1\": %2").arg(s, m_problem);
            return false;
        }
        return true;
    }

private:
    enum class Token { End, Number, Text, Name, Symbol };

    // Keeps only the first message and forces the End token. Every parsing loop then stops, and
    // the recursion unwinds without reading further.
    void fail(const QString& problem)
    {
        if (m_problem.isEmpty())
            m_problem = problem;
        m_kind = Token::End;
    }

    // Reads the next token into m_kind / m_value.
    void next()
    {
        if (!m_problem.isEmpty())
            return;
        while (m_pos < s.size() && s.at(m_pos).isSpace())
            ++m_pos;
        m_start = m_pos;
        m_value.clear();
        if (m_pos >= s.size()) {
            m_kind = Token::End;
            return;
        }
        const QChar c = s.at(m_pos);
        // A number is any run of digits and points, starting with a point only if a digit follows.
        // ".5" is a number, while "1.2.3" is read whole and then rejected by primary.
        if (c.isDigit() || (c == u'.' && m_pos + 1 < s.size() && s.at(m_pos + 1).isDigit())) {
            while (m_pos < s.size() && (s.at(m_pos).isDigit() || s.at(m_pos) == u'.'))
                m_value += s.at(m_pos++);
            m_kind = Token::Number;
            return;
        }
        if (c == u'\'' || c == u'"') {
            ++m_pos;
            while (true) {
                if (m_pos >= s.size()) {
                    fail(QStringLiteral("falta cerrar las comillas"));
                    return;
                }
                // A doubled quote stands for one quote character, so 'it''s' reads as it's.
                if (s.at(m_pos) == c) {
                    if (m_pos + 1 < s.size() && s.at(m_pos + 1) == c) {
                        m_value += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                m_value += s.at(m_pos++);
            }
            m_kind = Token::Text;
            return;
        }
        // Braces take everything up to the next } as one name, spaces included, as in {Order
        // Date}. A braced name is never a keyword, special value or function.
        if (c == u'{') {
            const qsizetype close = s.indexOf(u'}', m_pos + 1);
            if (close < 0) {
                fail(QStringLiteral("falta \"}\""));
                return;
            }
            m_value = s.mid(m_pos + 1, close - m_pos - 1).trimmed();
            m_pos = close + 1;
            m_kind = Token::Name;
            m_braced = true;
            if (m_value.isEmpty())
                fail(QStringLiteral("llaves vacías"));
            return;
        }
        if (isNameStart(c)) {
            while (m_pos < s.size() && isNamePart(s.at(m_pos)))
                m_value += s.at(m_pos++);
            m_kind = Token::Name;
            m_braced = false;
            return;
        }
        // Two-character symbols are tried first so that "<=" is not read as "<" followed by "=".
        for (const char* symbol : {"<>", "<=", ">=", "!=", "=="}) {
            if (s.mid(m_pos, 2) == QLatin1String(symbol)) {
                m_value = QLatin1String(symbol);
                m_pos += 2;
                m_kind = Token::Symbol;
                return;
            }
        }
        if (QStringLiteral("+-*/&=<>(),").contains(c)) {
            m_value = c;
            ++m_pos;
            m_kind = Token::Symbol;
            return;
        }
        fail(QStringLiteral("\"%1\" no se entiende").arg(c));
    }

    bool symbol(const char* text) const
    {
        return m_kind == Token::Symbol && m_value == QLatin1String(text);
    }
    bool keyword(const char* word) const
    {
        // Keywords match only bare names, in any case, so {and} is a name called and.
        return m_kind == Token::Name && !m_braced &&
               m_value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    int add(Node node)
    {
        f.m_nodes.push_back(std::move(node));
        return int(f.m_nodes.size()) - 1;
    }
    int binary(Node::Op op, const QString& name, int left, int right)
    {
        Node node;
        node.op = op;
        node.name = name;
        node.children = {left, right};
        return add(node);
    }

    // Precedence from loosest to tightest is OR, AND, NOT, comparison, + - &, * /, then unary
    // sign. "NOT a = 1 AND b" reads as (NOT (a = 1)) AND b.
    int orExpression()
    {
        int left = andExpression();
        while (keyword("OR")) {
            next();
            left = binary(Node::Op::Or, QStringLiteral("OR"), left, andExpression());
        }
        return left;
    }
    int andExpression()
    {
        int left = notExpression();
        while (keyword("AND")) {
            next();
            left = binary(Node::Op::And, QStringLiteral("AND"), left, notExpression());
        }
        return left;
    }
    int notExpression()
    {
        if (keyword("NOT")) {
            next();
            Node node;
            node.op = Node::Op::Not;
            node.children = {notExpression()};
            return add(node);
        }
        return comparison();
    }
    int comparison()
    {
        const int left = sum();
        // Only one comparison is taken per level, so "a = b = c" leaves the second = unread, and
        // run reports it as extra text.
        for (const char* op : {"=", "==", "<>", "!=", "<", ">", "<=", ">="}) {
            if (symbol(op)) {
                QString name = m_value;
                // == and != are stored as = and <>, so evaluation only needs six comparison names.
                if (name == QLatin1String("=="))
                    name = QStringLiteral("=");
                else if (name == QLatin1String("!="))
                    name = QStringLiteral("<>");
                next();
                return binary(Node::Op::Binary, name, left, sum());
            }
        }
        return left;
    }
    int sum()
    {
        int left = product();
        // & sits at the same level as + and -, read left to right. "a" & 1 + 2 is ("a" & 1) + 2,
        // which gives "a12".
        while (symbol("+") || symbol("-") || symbol("&")) {
            const QString op = m_value;
            next();
            left = binary(Node::Op::Binary, op, left, product());
        }
        return left;
    }
    int product()
    {
        int left = unary();
        while (symbol("*") || symbol("/")) {
            const QString op = m_value;
            next();
            left = binary(Node::Op::Binary, op, left, unary());
        }
        return left;
    }
    int unary()
    {
        if (symbol("-")) {
            next();
            Node node;
            node.op = Node::Op::Negate;
            node.children = {unary()};
            return add(node);
        }
        if (symbol("+")) {
            next();
            return unary();
        }
        return primary();
    }

    // A reference's index is its position in m_references, which is also its position in the
    // values passed to evaluate.
    int reference(const Expression& e)
    {
        Node node;
        node.op = Node::Op::Reference;
        node.reference = int(f.m_references.size());
        f.m_references.push_back(e);
        return add(node);
    }

    int primary()
    {
        Node node;
        switch (m_kind) {
        case Token::End:
            fail(QStringLiteral("falta un valor al final"));
            return add(node);
        case Token::Number: {
            bool ok = false;
            node.constant = m_value.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("\"%1\" no es un número").arg(m_value));
            next();
            return add(node);
        }
        case Token::Text:
            node.constant = m_value;
            next();
            return add(node);
        case Token::Symbol:
            // A parenthesised group adds no node of its own; the inner index is returned directly.
            if (symbol("(")) {
                next();
                const int inner = orExpression();
                expect(")");
                return inner;
            }
            fail(QStringLiteral("falta un valor antes de \"%1\"").arg(m_value));
            return add(node);
        case Token::Name:
            break;
        }
        const QString name = m_value;
        const bool braced = m_braced;
        next();
        // A bare name followed by ( is a call. It is upper-cased, so function names are
        // case-insensitive.
        if (!braced && symbol("("))
            return callOf(name.toUpper());
        const QString upper = name.toUpper();
        if (!braced) {
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                node.constant = upper == QLatin1String("TRUE");
                return add(node);
            }
            static const QHash<QString, Expression::Kind> specials = {
                {QStringLiteral("PAGE"), Expression::Kind::Page},
                {QStringLiteral("PAGE#"), Expression::Kind::Page},
                {QStringLiteral("PAGES"), Expression::Kind::Pages},
                {QStringLiteral("TOTALPAGES#"), Expression::Kind::Pages},
                {QStringLiteral("DATE"), Expression::Kind::Date},
                {QStringLiteral("TIME"), Expression::Kind::Time},
                {QStringLiteral("LINE"), Expression::Kind::Line},
                {QStringLiteral("LINE#"), Expression::Kind::Line}};
            // These bare names stand for page and clock values instead of named values; braced,
            // the same words are ordinary names.
            const auto special = specials.find(upper);
            if (special != specials.end()) {
                Expression e;
                e.kind = special.value();
                return reference(e);
            }
            // A keyword where a value should be, as in "AND 1", is an error instead of a
            // reference.
            if (upper == QLatin1String("AND") || upper == QLatin1String("OR") ||
                upper == QLatin1String("NOT")) {
                fail(QStringLiteral("falta un valor antes de %1").arg(upper));
                return add(node);
            }
        }
        // Any other name, braced or bare, becomes a named reference whose value the caller
        // supplies.
        Expression e;
        e.name = name;
        return reference(e);
    }

    void expect(const char* text)
    {
        if (symbol(text))
            next();
        else
            fail(m_kind == Token::End ? QStringLiteral("falta \"%1\"").arg(QLatin1String(text))
                                      : QStringLiteral("se esperaba \"%1\" y hay \"%2\"")
                                            .arg(QLatin1String(text), m_value));
    }

    int callOf(const QString& name)
    {
        next(); // (
        const auto aggregate = aggregates().find(name);
        if (aggregate != aggregates().end()) {
            // A total reads a field (or, for COUNT, a data set or nothing), not a value.
            Expression e;
            e.kind = Expression::Kind::Aggregate;
            e.aggregate = aggregate.value();
            // A total's argument is one name token, not an expression. SUM(price) works, SUM(price
            // * 2) fails at the *, and COUNT() takes no name.
            if (m_kind == Token::Name) {
                e.name = m_value;
                next();
            } else if (!symbol(")")) {
                fail(QStringLiteral("%1 lleva el nombre de un campo").arg(name));
            }
            expect(")");
            return reference(e);
        }
        const auto shape = functions().find(name);
        if (shape == functions().end()) {
            fail(QStringLiteral("función desconocida %1").arg(name));
            return add(Node());
        }
        Node node;
        node.op = Node::Op::Call;
        node.name = name;
        if (!symbol(")")) {
            node.children.push_back(orExpression());
            while (symbol(",")) {
                next();
                node.children.push_back(orExpression());
            }
        }
        expect(")");
        const int count = int(node.children.size());
        // A wrong count stops the parse: LEFT(x) reports that LEFT takes 2 arguments, and MID(x)
        // that MID takes 2 to 3.
        if (m_problem.isEmpty() && (count < shape->least || count > shape->most))
            fail(shape->least == shape->most
                     ? QStringLiteral("%1 lleva %2 argumentos").arg(name).arg(shape->least)
                     : QStringLiteral("%1 lleva de %2 a %3 argumentos")
                           .arg(name)
                           .arg(shape->least)
                           .arg(shape->most));
        // A constant picture in FORMAT is checked while parsing, so a bad literal picture is a
        // template error before any row prints. Computed pictures are checked in call.
        if (m_problem.isEmpty() && name == QLatin1String("FORMAT")) {
            const Node& picture = f.m_nodes[size_t(node.children[1])];
            if (picture.op == Node::Op::Constant)
                if (const QString bad = pictureProblem(picture.constant.toString()); !bad.isEmpty())
                    fail(bad);
        }
        return add(node);
    }

    Formula& f;
    const QString& s;
    qsizetype m_pos = 0;
    qsizetype m_start = 0;
    Token m_kind = Token::End;
    QString m_value;
    bool m_braced = false;
    QString m_problem;
};

std::shared_ptr<const Formula> Formula::parse(const QString& text, QString* problem)
{
    // Answers null with the problem set for empty or invalid text. A parsed formula is shared as
    // const, and evaluate does not change it.
    auto formula = std::make_shared<Formula>();
    formula->m_text = text.trimmed();
    if (formula->m_text.isEmpty()) {
        *problem = QStringLiteral("expresión vacía");
        return nullptr;
    }
    // The parser holds a reference to m_text, which belongs to the same formula and so outlives
    // the parser.
    Parser parser(*formula, formula->m_text);
    if (!parser.run(problem))
        return nullptr;
    return formula;
}

bool Formula::isTrue(const QVariant& value)
{
    // Null is false and booleans are themselves. Numbers and numeric text are true when non-zero,
    // and anything else is true when its printed text is not blank: "0" is false, "no" is true.
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool number = false;
    const double n = numberOf(value, &number);
    if (number)
        return n != 0;
    return !textOf(value).trimmed().isEmpty();
}

QVariant Formula::evaluate(const std::vector<QVariant>& values, QString* problem) const
{
    problem->clear();
    const QVariant result = run(m_root, values, problem);
    return problem->isEmpty() ? result : QVariant();
}

QVariant Formula::run(int index, const std::vector<QVariant>& values, QString* problem) const
{
    // Once a problem is set every further node answers null, so one error ends the evaluation.
    if (!problem->isEmpty())
        return {};
    const Node& node = m_nodes[size_t(index)];
    const auto numberArgument = [&](const QVariant& v, const QString& what, double* out) {
        bool ok = false;
        *out = numberOf(v, &ok);
        if (!ok && problem->isEmpty())
            *problem =
                QStringLiteral("%1 necesita un número y recibió \"%2\"").arg(what, textOf(v));
        return ok;
    };
    switch (node.op) {
    case Node::Op::Constant:
        return node.constant;
    case Node::Op::Reference:
        // values must hold an entry for every reference the parser recorded.
        return values[size_t(node.reference)];
    case Node::Op::Not:
        return !isTrue(run(node.children[0], values, problem));
    case Node::Op::Negate: {
        const QVariant v = run(node.children[0], values, problem);
        // Negating an empty value stays empty; any other non-number raises a problem.
        if (v.isNull())
            return {};
        double n = 0;
        return numberArgument(v, QStringLiteral("\"-\""), &n) ? QVariant(-n) : QVariant();
    }
    case Node::Op::And:
        // && and || skip the right side when the left decides, so a problem there is not raised;
        // the result is always a boolean.
        return isTrue(run(node.children[0], values, problem)) &&
               isTrue(run(node.children[1], values, problem));
    case Node::Op::Or:
        return isTrue(run(node.children[0], values, problem)) ||
               isTrue(run(node.children[1], values, problem));
    case Node::Op::Call:
        return call(node, values, problem);
    case Node::Op::Binary:
        break;
    }
    const QVariant a = run(node.children[0], values, problem);
    const QVariant b = run(node.children[1], values, problem);
    if (!problem->isEmpty())
        return {};
    const QString& op = node.name;
    if (op == QLatin1String("&"))
        return textOf(a) + textOf(b);
    bool aNumber = false, bNumber = false;
    const double x = numberOf(a, &aNumber), y = numberOf(b, &bNumber);
    const bool numbers = aNumber && bNumber;
    if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
        op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=")) {
        // Numbers compare as numbers and two dates by moment. Everything else compares by printed
        // text, case-sensitively, so 10 < 9 is false but "10" against "b" compares as text.
        int order = 0;
        if (numbers)
            order = x < y ? -1 : (x > y ? 1 : 0);
        else if (isDate(a) && isDate(b))
            order = momentOf(a) < momentOf(b) ? -1 : (momentOf(b) < momentOf(a) ? 1 : 0);
        else
            order = textOf(a).compare(textOf(b));
        if (op == QLatin1String("="))
            return order == 0;
        if (op == QLatin1String("<>"))
            return order != 0;
        if (op == QLatin1String("<"))
            return order < 0;
        if (op == QLatin1String(">"))
            return order > 0;
        if (op == QLatin1String("<="))
            return order <= 0;
        return order >= 0;
    }
    // Arithmetic with an empty value gives an empty value, as a missing amount prints blank.
    if (a.isNull() || b.isNull())
        return op == QLatin1String("+") ? QVariant(textOf(a) + textOf(b)) : QVariant();
    // A date plus or minus a number moves it by whole days, with the count truncated toward zero,
    // and gives a date without time: date + 1.9 adds one day.
    if (isDate(a) && (op == QLatin1String("+") || op == QLatin1String("-")) && bNumber)
        return momentOf(a).addDays(qint64(op == QLatin1String("+") ? y : -y)).date();
    // Subtracting two dates gives the days between them as a number, ignoring times.
    if (isDate(a) && isDate(b) && op == QLatin1String("-"))
        return double(momentOf(b).date().daysTo(momentOf(a).date()));
    // + adds numbers but joins anything else as text, so "A" + 1 gives "A1". The other operators
    // need numbers on both sides.
    if (op == QLatin1String("+"))
        return numbers ? QVariant(x + y) : QVariant(textOf(a) + textOf(b));
    if (!numbers) {
        *problem = QStringLiteral("\"%1\" necesita números y recibió \"%2\" y \"%3\"")
                       .arg(op, textOf(a), textOf(b));
        return {};
    }
    if (op == QLatin1String("-"))
        return x - y;
    if (op == QLatin1String("*"))
        return x * y;
    // Nothing to divide by (an average of no rows) prints empty.
    return y == 0 ? QVariant() : QVariant(x / y);
}

QVariant Formula::call(const Node& node, const std::vector<QVariant>& values,
                       QString* problem) const
{
    const QString& name = node.name;
    // IF runs only the branch it picks, so a problem in the other branch is never raised.
    if (name == QLatin1String("IF") || name == QLatin1String("IIF"))
        return isTrue(run(node.children[0], values, problem))
                   ? run(node.children[1], values, problem)
                   : run(node.children[2], values, problem);
    std::vector<QVariant> args;
    for (int child : node.children)
        args.push_back(run(child, values, problem));
    if (!problem->isEmpty())
        return {};
    const auto number = [&](size_t i, double* out) {
        bool ok = false;
        *out = numberOf(args[i], &ok);
        if (!ok)
            *problem =
                QStringLiteral("%1 necesita un número y recibió \"%2\"").arg(name, textOf(args[i]));
        return ok;
    };
    const QString text = textOf(args[0]);
    if (name == QLatin1String("UPPER"))
        return text.toUpper();
    if (name == QLatin1String("LOWER"))
        return text.toLower();
    if (name == QLatin1String("TRIM"))
        return text.trimmed();
    if (name == QLatin1String("LEN") || name == QLatin1String("LENGTH"))
        return double(text.size());
    if (name == QLatin1String("EMPTY"))
        return text.trimmed().isEmpty();
    if (name == QLatin1String("REPLACE"))
        return QString(text).replace(textOf(args[1]), textOf(args[2]));
    if (name == QLatin1String("FORMAT")) {
        const QString picture = textOf(args[1]);
        // A picture computed at run time is checked here, since parsing can only check constant
        // ones.
        if (const QString bad = pictureProblem(picture); !bad.isEmpty()) {
            *problem = bad;
            return {};
        }
        return formatValue(args[0], picture);
    }
    if (name == QLatin1String("YEAR") || name == QLatin1String("MONTH") ||
        name == QLatin1String("DAY")) {
        if (args[0].isNull())
            return {};
        // Only real date values count; ISO date text is not converted here, so YEAR("2015-11-14")
        // is an error.
        if (!isDate(args[0])) {
            *problem = QStringLiteral("%1 necesita una fecha y recibió \"%2\"").arg(name, text);
            return {};
        }
        const QDate date = momentOf(args[0]).date();
        return double(name == QLatin1String("YEAR")    ? date.year()
                      : name == QLatin1String("MONTH") ? date.month()
                                                       : date.day());
    }
    if (name == QLatin1String("LEFT") || name == QLatin1String("RIGHT")) {
        double count = 0;
        if (!number(1, &count))
            return {};
        // Counts are truncated and floored at zero: LEFT("abc", 1.9) gives "a", and a negative
        // count gives "".
        const qsizetype n = std::max<qsizetype>(0, qsizetype(count));
        return name == QLatin1String("LEFT") ? text.left(n) : text.right(n);
    }
    if (name == QLatin1String("MID") || name == QLatin1String("SUBSTR")) {
        double start = 0, count = -1;
        if (!number(1, &start) || (args.size() > 2 && !number(2, &count)))
            return {};
        // MID counts from 1, and a start of 0 or less begins at the first character. Without a
        // count it runs to the end: MID("report", 3, 2) gives "po".
        const qsizetype from = std::max<qsizetype>(0, qsizetype(start) - 1);
        return args.size() > 2 ? text.mid(from, std::max<qsizetype>(0, qsizetype(count)))
                               : text.mid(from);
    }
    // ABS, INT and ROUND pass an empty value through as empty.
    if (args[0].isNull())
        return {};
    double x = 0;
    if (!number(0, &x))
        return {};
    if (name == QLatin1String("ABS"))
        return std::abs(x);
    // INT cuts toward zero, so INT(-2.7) is -2.
    if (name == QLatin1String("INT"))
        return std::trunc(x);
    // ROUND: half away from zero, on the decimal the value was written with.
    double places = 0;
    if (args.size() > 1 && !number(1, &places))
        return {};
    // places is rounded to a whole number, and a negative value rounds to tens, hundreds and so
    // on. For ROUND(2.675, 2), the product 267.49999999999997 becomes 267.5 at fifteen digits and
    // rounds to 268, giving 2.68.
    const double scale = std::pow(10.0, std::round(places));
    const double decimal = QString::number(x * scale, 'g', 15).toDouble();
    return std::round(decimal) / scale;
}

} // namespace frh
