/*
 * Builds the corpus of SQL Server statements and checks the sources' SQL literals against it.
 * `enumerated` gathers what the program generates itself: the schema script's batches, one call
 * per procedure signature, each statement function in each variant it renders, and the report
 * templates' queries. `sourceLiterals` scans the product's C++ files for string literals whose
 * first word looks like SQL. `build` keeps the enumerated list fixed, appends each complete
 * literal statement it does not cover, and reports uncovered fragments and %N-templated literals.
 * `format` turns the result into the "--@ origin" record file.
 */
#include "tools/sqlcorpus/sqlcorpus.h"

#include "console/absences.h"
#include "console/consolestatements.h"
#include "console/courses.h"
#include "console/curriculum.h"
#include "console/loans.h"
#include "console/overtime.h"
#include "console/receipts.h"
#include "console/socialsecurity.h"
#include "console/vacations.h"
#include "data/database.h"
#include "data/databasebackend.h"
#include "data/sqliteprocedures.h"
#include "prepayroll/conceptchange.h"
#include "prepayroll/payrollperiods.h"
#include "prepayroll/schedules.h"
#include "prepayroll/weekloader.h"
#include "report_engine/engine/datasets.h"
#include "report_engine/engine/reporttemplate.h"
#include "signin/schemaupdater.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace quor::sqlcorpus {

namespace {

void add(QList<Entry>& list, const QString& origin, const QString& text)
{
    list.append({origin, text});
}

void schemaBatches(QList<Entry>& list, const QString& sourceDir)
{
    // The script is read from the source tree, not from the installed program, so the corpus
    // follows the checked-out script.
    const QString name = QStringLiteral("sql/sqlserver/") + SchemaUpdater::scriptName();
    QFile file(QDir(sourceDir).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable script still yields a record, so the gap shows in the corpus file instead
        // of silently shrinking it.
        add(list, name, QStringLiteral("-- missing: %1 could not be read").arg(name));
        return;
    }
    const QStringList batches =
        SchemaUpdater::splitBatches(SchemaUpdater::decodeScript(file.readAll()));
    // Batches are numbered from 1 in the origin, so the third batch is labelled "batch 3".
    for (qsizetype i = 0; i < batches.size(); ++i)
        add(list, QStringLiteral("%1 batch %2").arg(name).arg(i + 1), batches[i]);
}

void procedureCalls(QList<Entry>& list)
{
    for (const SqliteProcedures::Signature& procedure : SqliteProcedures::signatures()) {
        // A negative argument count is clamped to zero, so a signature with -1 is recorded as a
        // call with "0 values".
        const qsizetype count = qMax(0, procedure.argumentCount);
        add(list, QStringLiteral("Database::call(%1, %2 values)").arg(procedure.name).arg(count),
            procedureStatement(procedure.name, count));
    }
}

// Renders booleans for origin labels; {true, false} gives "true, false".
QString flags(std::initializer_list<bool> values)
{
    QStringList parts;
    for (bool value : values)
        parts << (value ? QStringLiteral("true") : QStringLiteral("false"));
    return parts.join(QStringLiteral(", "));
}

// Each statement function is called once per variant it can render. The concrete arguments (105,
// 3, the 2024 dates, 5000) only select and fill a variant; each entry's origin names the flags
// used.
void statementFunctions(QList<Entry>& list)
{
    add(list, QStringLiteral("profileStatement()"), profileStatement());
    add(list, QStringLiteral("clockSettingsStatement()"), clockSettingsStatement());
    add(list, QStringLiteral("companyStatement()"), companyStatement());
    add(list, QStringLiteral("detailStatement()"), detailStatement());
    add(list, QStringLiteral("parentsStatement()"), parentsStatement());
    add(list, QStringLiteral("photoStatement()"), photoStatement());
    add(list, QStringLiteral("supervisorNameStatement()"), supervisorNameStatement());
    for (bool range : {false, true}) {
        const QString f = flags({range});
        add(list, QStringLiteral("VacationList::statement(%1)").arg(f),
            VacationList::statement(range));
        add(list, QStringLiteral("CourseList::statement(%1)").arg(f), CourseList::statement(range));
        add(list, QStringLiteral("ReceiptList::statement(%1)").arg(f),
            ReceiptList::statement(range));
        add(list, QStringLiteral("AbsenceList::statement(%1)").arg(f),
            AbsenceList::statement(range));
        add(list, QStringLiteral("SavingsFundLoans::statement(%1)").arg(f),
            SavingsFundLoans::statement(range));
        for (bool print : {false, true})
            add(list, QStringLiteral("OvertimeList::statement(%1)").arg(flags({range, print})),
                OvertimeList::statement(range, print));
    }
    add(list, QStringLiteral("HousingCredit::statement()"), HousingCredit::statement());
    // The three mask bits switch on the concept, period and start-range filters independently, so
    // the eight masks cover every combination. Mask 5, for example, sets the concept and the range
    // and is labelled "concept true, period false, range true".
    for (int mask = 0; mask < 8; ++mask) {
        OtherLoansFilter filter;
        if (mask & 1)
            filter.conceptNumber = 105;
        if (mask & 2)
            filter.period = 3;
        if (mask & 4)
            filter.startRange = DateRange{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        add(list,
            QStringLiteral("OtherLoans::statement(concept %1, period %2, range %3)")
                .arg(flags({bool(mask & 1)}), flags({bool(mask & 2)}), flags({bool(mask & 4)})),
            OtherLoans::statement(filter));
    }
    add(list, QStringLiteral("SocialSecurityMoves::headerStatement()"),
        SocialSecurityMoves::headerStatement());
    const QList<std::pair<MovementFilter::Kind, QString>> kinds{
        {MovementFilter::Kind::None, QStringLiteral("none")},
        {MovementFilter::Kind::Month, QStringLiteral("month")},
        {MovementFilter::Kind::Bimester, QStringLiteral("bimester")},
        {MovementFilter::Kind::Year, QStringLiteral("year")}};
    // Month and year are filled for every kind, so each kind renders its date condition, while
    // None ignores them.
    for (const auto& [kind, name] : kinds) {
        MovementFilter filter;
        filter.kind = kind;
        filter.month = 3;
        filter.year = 2024;
        add(list, QStringLiteral("SocialSecurityMoves::statement(%1)").arg(name),
            SocialSecurityMoves::statement(filter));
        add(list, QStringLiteral("SocialSecurityMoves::printStatement(%1)").arg(name),
            SocialSecurityMoves::printStatement(filter));
    }
    add(list, QStringLiteral("Curriculum::experienceStatement()"),
        Curriculum::experienceStatement());
    add(list, QStringLiteral("Curriculum::languageStatement()"), Curriculum::languageStatement());
    add(list, QStringLiteral("Curriculum::skillStatement()"), Curriculum::skillStatement());
    add(list, QStringLiteral("Curriculum::educationStatement()"), Curriculum::educationStatement());
    add(list, QStringLiteral("payrollTypesStatement()"), payrollTypesStatement());
    add(list, QStringLiteral("periodsOfTypeStatement()"), periodsOfTypeStatement());
    add(list, QStringLiteral("periodsOfTypeInYearStatement()"), periodsOfTypeInYearStatement());
    add(list, QStringLiteral("captureStatement()"), captureStatement());
    add(list, QStringLiteral("WeekLoader::weekQuery()"), WeekLoader::weekQuery());
    add(list, QStringLiteral("ConceptChange::dayConceptsStatement(SqlServer)"),
        ConceptChange::dayConceptsStatement(Engine::SqlServer));
    // Schedule 0 and schedule 4 give one sample statement per schedule value.
    for (int schedule : {0, 4})
        add(list, QStringLiteral("Schedules::employeesStatement(%1)").arg(schedule),
            Schedules::employeesStatement(schedule));
    // Counts 1 and 3 render both the single-item form and the repeated form of the statement.
    for (qsizetype count : {1, 3})
        add(list, QStringLiteral("Schedules::moveStatement(%1)").arg(count),
            Schedules::moveStatement(count));
    for (qsizetype count : {1, 3})
        add(list, QStringLiteral("Schedules::currentStatement(%1)").arg(count),
            Schedules::currentStatement(count));
    add(list, QStringLiteral("lockTimeoutStatement(5000)"), lockTimeoutStatement(5000));
}

// A literal's first word decides: a statement, a clause that continues one, or neither.
const QRegularExpression& statementStart()
{
    // The keyword must be followed by whitespace and then a non-space character. "select id from
    // t" matches, while "Selection" and a lone "SELECT" do not. The WITH alternative needs a name
    // and AS, which is the form that opens a common table expression.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|MERGE|EXEC|EXECUTE|CREATE|ALTER|DROP|)"
                       R"(TRUNCATE|DECLARE|IF|SET|BEGIN|WITH\s+\w+\s+AS)\s+\S)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& clauseStart()
{
    // Tested only when the statement pattern fails. "  order by name" and "LEFT JOIN x" match.
    // WITH directly followed by "(" also counts as a continuing clause, unlike the WITH name AS
    // form above.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*((AND|OR|WHERE|FROM|ORDER\s+BY|GROUP\s+BY|HAVING|UNION|VALUES|)"
                       R"((LEFT|RIGHT|INNER|OUTER|CROSS)\s+JOIN|JOIN)\s+\S|WITH\s*\())"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The queries of the shipped report templates, as the engine sends them: without a filter and
// with each column the template lets the program filter by.
void templateQueries(QList<Entry>& list, const QString& sourceDir, QStringList* problems)
{
    // Templates are listed by name so the corpus order does not depend on the file system.
    const QDir reports(QDir(sourceDir).filePath(QStringLiteral("FReports")));
    const QStringList names = reports.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString origin = QStringLiteral("FReports/") + name;
        QFile file(reports.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            add(list, origin, QStringLiteral("-- missing: %1 could not be read").arg(origin));
            continue;
        }
        std::vector<frh::TemplateError> errors;
        const auto report = frh::parseTemplate(frh::decodeTemplate(file.readAll()), errors);
        if (!report || !errors.empty()) {
            if (problems)
                problems->append(QStringLiteral("%1:%2: the template does not parse: %3")
                                     .arg(origin)
                                     .arg(errors.empty() ? 0 : errors.front().line)
                                     .arg(errors.empty() ? QString() : errors.front().problem));
            continue;
        }
        for (const frh::QueryDeclaration& query : report->queries) {
            const QString at =
                QStringLiteral("%1:%2 query %3").arg(origin).arg(query.line).arg(query.name);
            // Each query gives one unfiltered entry plus one entry per filterable column, each
            // rendered the way the engine builds it.
            add(list, at, frh::QueryDataSet::filteredSql(query.sql, QString()));
            for (const QString& column : query.filterable)
                add(list, at + QStringLiteral(" filter ") + column,
                    frh::QueryDataSet::filteredSql(query.sql, column));
        }
    }
}

} // namespace

// The order here is the order of the corpus file: schema batches, procedure calls, statement
// functions, then templates.
QList<Entry> enumerated(const QString& sourceDir, QStringList* problems)
{
    QList<Entry> list;
    schemaBatches(list, sourceDir);
    procedureCalls(list);
    statementFunctions(list);
    templateQueries(list, sourceDir, problems);
    return list;
}

// A small lexer. Adjacent double-quoted literals separated only by whitespace form one group. A
// comment, a character literal or any other character ends the group, and `finish` classifies it.
// A group is kept only if it reads as a statement or a clause.
QList<Literal> literalsOf(const QString& source, const QString& file)
{
    static const QRegularExpression skipMark(QStringLiteral(R"(//.*sql-corpus:\s*skip)"));
    const QStringList lines = source.split(QLatin1Char('\n'));
    QList<Literal> result;
    QString text; // the literals of the current group, joined
    qsizetype groupStart = -1;
    auto finish = [&] {
        if (groupStart < 0)
            return;
        const bool statement = statementStart().match(text).hasMatch();
        const bool fragment = !statement && clauseStart().match(text).hasMatch();
        if (statement || fragment) {
            // The line is the 0-based line of the group's first quote, found by counting the
            // newlines before it. The origin adds 1.
            const int line = int(source.left(groupStart).count(QLatin1Char('\n')));
            bool skipped = false;
            for (int l = qMax(0, line - 3); l <= line && !skipped; ++l)
                skipped = skipMark.match(lines.value(l)).hasMatch();
            result.append(
                {QStringLiteral("%1:%2").arg(file).arg(line + 1), text, fragment, skipped});
        }
        text.clear();
        groupStart = -1;
    };
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        // The scan stops at the newline, not after it; the whitespace branch then consumes it.
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            finish();
            const qsizetype end = source.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            finish();
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            finish();
            qsizetype j = i + 1;
            while (j < n && source[j] != QLatin1Char('\'') && source[j] != QLatin1Char('\n'))
                j += source[j] == QLatin1Char('\\') ? 2 : 1;
            i = j + 1;
        } else if (c == QLatin1Char('"')) {
            QString body;
            qsizetype j = i + 1;
            while (j < n && source[j] != QLatin1Char('"') && source[j] != QLatin1Char('\n')) {
                if (source[j] == QLatin1Char('\\') && j + 1 < n) {
                    const QChar e = source[j + 1];
                    body += e == QLatin1Char('n')   ? QChar(u'\n')
                            : e == QLatin1Char('t') ? QChar(u'\t')
                                                    : e;
                    j += 2;
                } else {
                    body += source[j++];
                }
            }
            // A raw string R"(...)" is taken whole.
            if (i > 0 && source[i - 1] == QLatin1Char('R') && body.startsWith(QLatin1Char('('))) {
                const qsizetype end = source.indexOf(QStringLiteral(")\""), i);
                body = source.mid(i + 2, end < 0 ? 0 : end - i - 2);
                j = end < 0 ? n : end + 1;
            }
            if (groupStart < 0)
                groupStart = i;
            text += body;
            i = j + 1;
        } else if (c.isSpace()) {
            ++i;
        } else {
            finish();
            ++i;
        }
    }
    finish();
    return result;
}

QList<Literal> sourceLiterals(const QString& sourceDir)
{
    static const QStringList areas{QStringLiteral("app"),        QStringLiteral("framework"),
                                   QStringLiteral("data"),       QStringLiteral("signin"),
                                   QStringLiteral("prepayroll"), QStringLiteral("console"),
                                   QStringLiteral("reports"),    QStringLiteral("report_engine")};
    // The embedded engine's own procedure bodies, functions and backend.
    static const QRegularExpression embedded(
        QStringLiteral(R"(^data/(procedures/|procedurebodies|sqlite))"));
    const QDir root(sourceDir);
    QStringList files;
    for (const QString& area : areas) {
        QDirIterator it(root.filePath(area), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = root.relativeFilePath(it.next());
            if (!embedded.match(relative).hasMatch())
                files << relative;
        }
    }
    // Sorting the relative paths makes the order of literals, and of appended corpus records,
    // independent of directory iteration. Files that cannot be opened are passed over.
    files.sort();
    QList<Literal> result;
    for (const QString& relative : std::as_const(files)) {
        QFile file(root.filePath(relative));
        if (file.open(QIODevice::ReadOnly))
            result += literalsOf(QString::fromUtf8(file.readAll()), relative);
    }
    return result;
}

bool covered(const Literal& literal, const QList<Entry>& statements)
{
    static const QRegularExpression marker(QStringLiteral(R"(%\d+)"));
    // For example, "SELECT a FROM %1 WHERE b = %2" splits into "SELECT a FROM " and " WHERE b = ".
    // Both must occur in that order within a single entry; the marker positions may hold anything.
    QStringList parts = literal.text.split(marker, Qt::SkipEmptyParts);
    // Parts that are only whitespace are dropped before matching, but the remaining parts keep
    // their surrounding spaces.
    parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
    // A literal made only of markers and whitespace leaves no parts and counts as covered.
    if (parts.isEmpty())
        return true;
    return std::any_of(statements.begin(), statements.end(), [&](const Entry& entry) {
        qsizetype from = 0;
        for (const QString& part : std::as_const(parts)) {
            from = entry.text.indexOf(part, from);
            if (from < 0)
                return false;
            from += part.size();
        }
        return true;
    });
}

QList<Entry> build(const QString& sourceDir, QStringList* uncovered)
{
    static const QRegularExpression marker(QStringLiteral(R"(%\d+)"));
    QList<Entry> corpus = enumerated(sourceDir, uncovered);
    // Literals are checked against this frozen copy, so a literal appended below never covers
    // another. Two identical literals in different files are therefore both appended.
    const QList<Entry> known = corpus;
    for (const Literal& literal : sourceLiterals(sourceDir)) {
        if (literal.skipped || covered(literal, known))
            continue;
        // A fragment or a templated literal cannot stand as a statement on its own, so when no
        // enumerated text covers it, it is reported instead of added.
        if (literal.fragment || literal.text.contains(marker)) {
            if (uncovered)
                uncovered->append(literal.origin + QStringLiteral(": ") + literal.text);
            continue;
        }
        corpus.append({literal.origin, literal.text});
    }
    return corpus;
}

QString format(const QList<Entry>& entries)
{
    QString text;
    for (const Entry& entry : entries) {
        text += QStringLiteral("--@ ") + entry.origin + QLatin1Char('\n');
        QString body = entry.text;
        // CRLF becomes LF, so a body read from a Windows-style file does not leave carriage
        // returns in the output.
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text += body;
        // The newline guarantees that the next record's "--@" line starts on a line of its own.
        if (!body.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    return text;
}

} // namespace quor::sqlcorpus
