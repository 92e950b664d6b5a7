#pragma once

#include "data/columnvalues.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace quor {

// The kind of a result column, as the engine declares it. Kept apart from the values so
// that a null still knows what it would have been (reports replace nulls by column kind).
enum class ColumnType { Unknown, Text, Integer, Decimal, Float, Bool, Date, DateTime, Binary };

// The column kind that holds values of a Qt type (Unknown for types no column yields).
ColumnType columnTypeOf(int metaTypeId);

// Rows fetched by one statement, held in memory (a client-side cursor), stored column by
// column: one typed array per column rather than one QVariant per cell.
struct ResultSet
{
    QStringList columns;
    QList<ColumnType> types;
    QList<ColumnValues> values; // one per column, in the order of columns

    int columnIndex(const QString& name) const;
    qsizetype rowCount() const { return values.isEmpty() ? 0 : values.front().size(); }

    // Appends a row of values, one per column (missing ones are null): for engines that hand
    // out QVariants and for rows made up in code.
    void appendRow(const QVariantList& row);
    void appendRows(const QList<QVariantList>& rows);
    QVariantList row(qsizetype index) const;
    QList<QVariantList> allRows() const;
};

using ResultSetPtr = std::shared_ptr<const ResultSet>;

} // namespace quor
