#pragma once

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

// Rows fetched by one statement, held in memory (a client-side cursor).
struct ResultSet
{
    QStringList columns;
    QList<ColumnType> types;
    QList<QVariantList> rows;

    int columnIndex(const QString& name) const;
};

using ResultSetPtr = std::shared_ptr<const ResultSet>;

} // namespace quor
