#pragma once

#include <QString>
#include <QVariant>

namespace frh {

// The printed text of a value. format: empty (dates dd/mm/yyyy, numbers as they are), a
// number picture ("#,##0.00", "0"), a date picture ("dd/mm/yyyy", "dd/mm/yyyy hh:nn"),
// "upper", "lower" or "trim".
QString formatValue(const QVariant& value, const QString& format);

// A value as a number for totals; ok is false for values that are not numbers.
double numberOf(const QVariant& value, bool* ok);

} // namespace frh
