#pragma once

#include "console/courses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quor {

class Database;

// The payroll receipts of one employee, one per period of the yearly payroll history, in the
// order of the operation year and period. A row holds sixteen texts: period, month, start and
// closing dates, days paid, total salary, perceptions, deductions, income tax, social
// security, net, start and closing date-times (yyyy-mm-dd hh:mm:ss), codigo, full name and
// an empty slot; the "Recibos" page shows the first eleven, the printout all of them.
//
// A date range keeps the periods that start on or after its first day and close on or
// before its last day.
class ReceiptList
{
public:
    static constexpr int kColumnCount = 16;
    static constexpr int kShownColumns = 11;
    // The empty list's row has one text fewer than a receipt: no trailing slot.
    static constexpr int kPlaceholderColumns = 15;

    static QString statement(bool withRange);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& range = std::nullopt);
    static QStringList placeholderRow();

    static QStringList headers();
    static QList<int> widths();

    static QString reportName() { return QStringLiteral("RecibosNomina.fr3"); }
    static QString reportTitle() { return QStringLiteral("RECIBOS DE NOMINA"); }
    // The title of a single receipt's printout.
    static QString selectedReportTitle(const QStringList& row);
};

} // namespace quor
