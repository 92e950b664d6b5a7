#pragma once

#include <QString>
#include <QVariant>

namespace frh {

// The printed text of a value. format: empty (dates dd/mm/yyyy, numbers in their shortest
// exact text), a number picture ("#,##0.00", "$#,##0.00;($#,##0.00);-", "0%", quoted text),
// a date picture ("dd/mm/yyyy", "d \"de\" mmmm \"de\" yyyy", "dddd dd-mmm-yy hh:nn", Spanish
// names), "upper", "lower" or "trim".
QString formatValue(const QVariant& value, const QString& format);

// Why a format cannot be used (empty when it can): a template error.
QString pictureProblem(const QString& format);

// A value as a number for totals; ok is false for values that are not numbers.
double numberOf(const QVariant& value, bool* ok);

} // namespace frh
