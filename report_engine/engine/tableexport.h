#pragma once

#include "report_engine/engine/reportbuilder.h"

#include <QString>

namespace frh {

// The rows of a list report as data: XLSX with typed cells (numbers as numbers, dates as
// dates, in the column's picture), one sheet per data band, or CSV (UTF-8 with a byte-order
// mark, comma-separated, as Excel opens it) of the first data band.
class TableExport
{
public:
    static bool writeXlsx(const PreparedReport& report, const QString& path, QString* error);
    static bool writeCsv(const PreparedReport& report, const QString& path, QString* error);

    // A cell value as it goes to a typed sheet: numbers written as text by the program
    // ("9.5") become numbers, codes with leading zeros ("007") stay text.
    static QVariant typed(const QVariant& value);
};

} // namespace frh
