/*
 * Test helpers that parse template text, lay it out over rows held in memory, and search the
 * resulting pages. Rows serves a fixed list of QVariantLists through the DataSet cursor calls.
 * build registers those rows under their lowercased name, parses the text, then builds the report.
 * It stops at the first parse error, so Built holds either a report or a problem with its line.
 * findItem and textsOf then read the items of one prepared page.
 */
#pragma once
// Builds templates over rows given in a test and finds what landed on the pages.

#include "report_engine/engine/datasets.h"
#include "report_engine/engine/reportbuilder.h"
#include "report_engine/engine/reporttemplate.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace frh::layouttest {

// Rows given in the test, one QVariantList per row.
class Rows final : public DataSet
{
public:
    Rows(const QString& name, const QStringList& fields, std::vector<QVariantList> rows)
        : m_rows(std::move(rows))
    {
        m_name = name;
        setFields(fields);
    }
    bool first() override
    {
        m_row = 0;
        return true;
    }
    bool next() override
    {
        ++m_row;
        return true;
    }
    bool eof(bool& atEnd) override
    {
        // The end is reached once the cursor passes the last row, so an empty vector is already at
        // its end right after first().
        atEnd = m_row >= m_rows.size();
        return true;
    }
    bool value(int field, QVariant& out) override
    {
        out = m_rows[m_row].value(field);
        return true;
    }

private:
    std::vector<QVariantList> m_rows;
    size_t m_row = 0;
};

struct Built
{
    std::shared_ptr<ReportTemplate> layout;
    std::shared_ptr<PreparedReport> report;
    // Empty when parsing and building both succeed; otherwise it holds the first parse error or
    // the builder's error, and line is that error's template line.
    QString problem;
    int line = 0;
};

inline Built build(const QString& text, Rows* rows, const QHash<QString, QVariant>& variables = {})
{
    Built built;
    std::vector<TemplateError> errors;
    built.layout = parseTemplate(text, errors);
    if (!errors.empty()) {
        built.problem = errors.front().problem;
        built.line = errors.front().line;
        return built;
    }
    QHash<QString, DataSet*> sets;
    // The builder's set table is keyed by lowercased name; a null rows pointer builds with no data
    // sets at all.
    if (rows)
        sets.insert(rows->name().toLower(), rows);
    ReportBuilder builder(built.layout, sets, variables);
    built.report = builder.build();
    if (!built.report) {
        built.problem = builder.error().problem;
        built.line = builder.error().line;
    }
    return built;
}

inline const PreparedItem* findItem(const PreparedPage& page, const QString& text)
{
    for (const PreparedItem& item : page.items)
        if (item.element && item.text == text)
            return &item;
    return nullptr;
}

inline QStringList textsOf(const PreparedPage& page)
{
    QStringList texts;
    for (const PreparedItem& item : page.items)
        if (item.element && item.element->kind == Element::Kind::Text)
            texts.append(item.text);
    return texts;
}

} // namespace frh::layouttest
