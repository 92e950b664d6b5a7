#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quor::sqlcorpus {

// One statement the program can send to SQL Server, with where it comes from.
struct Entry
{
    QString origin;
    QString text;
};

// A string literal (adjacent literals joined, as the compiler joins them) that holds SQL.
struct Literal
{
    QString origin; // file:line
    QString text;
    bool fragment = false; // starts with a clause (AND, ORDER BY...), not a statement
    bool skipped = false;  // marked "sql-corpus: skip" in a comment just above
};

// What the program builds itself: every batch of the SQL Server schema update as the update
// splits it, every procedure call as the ODBC path forms it, every statement function with
// each of its variants, and every query of the report templates in FReports/. A template that
// does not parse goes to problems.
QList<Entry> enumerated(const QString& sourceDir, QStringList* problems = nullptr);

// The SQL literals of one source text; file names the origin.
QList<Literal> literalsOf(const QString& source, const QString& file);
// The SQL literals of the product's sources under sourceDir (the embedded engine's own
// procedure bodies and functions excepted: they never reach SQL Server).
QList<Literal> sourceLiterals(const QString& sourceDir);

// True when every part of the literal between its %N markers is inside one of the texts.
bool covered(const Literal& literal, const QList<Entry>& statements);

// The corpus: the enumerated statements, then each complete literal statement that none of
// them contains. A literal that is a fragment or has %N markers and that no enumerated
// statement covers goes to uncovered (as "origin: text"), and so does a template that does not
// parse.
QList<Entry> build(const QString& sourceDir, QStringList* uncovered);

// The corpus file: each record is a line "--@ <origin>" followed by the statement's lines.
QString format(const QList<Entry>& entries);

} // namespace quor::sqlcorpus
