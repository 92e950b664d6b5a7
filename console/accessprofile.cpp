/*
 * Builds the console's access profile from the supervisor portal's function letters, then grants a
 * page or the report panel by looking for its letter in the joined text.
 */
#include "console/accessprofile.h"

#include "console/consolestatements.h"
#include "data/database.h"

namespace quor {

AccessProfile AccessProfile::load(Database& db)
{
    Recordset rs = db.query(profileStatement(), {QStringLiteral("PS")});
    QString joined;
    for (; !rs.eof(); rs.moveNext()) {
        const QString function = rs.field(0).toString();
        joined += (function.isEmpty() ? QStringLiteral("Z") : function) + QLatin1Char(',');
    }
    return AccessProfile(joined);
}

QChar AccessProfile::pageLetter(int page)
{
    // Page 1 gives A and page 10 gives J.
    return QChar(QLatin1Char('A').unicode() + page - 1);
}

bool AccessProfile::pageEnabled(int page) const
{
    return m_functions.contains(pageLetter(page));
}

bool AccessProfile::reportsEnabled() const
{
    return m_functions.contains(QLatin1Char('R'));
}

} // namespace quor
