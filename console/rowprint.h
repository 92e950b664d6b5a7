#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quor {

// Prints rows taken from a page's list as data set "Datos 1". The title joins the general
// variables as ("TITULO", title) and stays there, as on every print; rows with nothing in
// them (the empty row of a list that found nothing) are left out, and with no row left a stop
// box says there is nothing to print. True when the report was shown.
bool printListedRows(const QString& report, const QString& title, const QList<QStringList>& rows);

// A row of count empty texts: what a list shows when its query finds nothing.
QStringList emptyRow(int count);

} // namespace quor
