#include "tools/bulkinsert.h"
#include "data/database.h"

#include <exception>

namespace quor::gen {

namespace {
// SQLite accepts up to 32766 parameters per statement; stay well below and keep statements of
// a size whose preparation is cheap next to the rows they carry.
constexpr int MaxParameters = 4000;
constexpr int MaxRows = 200;
} // namespace

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : m_db(db), m_table(table), m_columns(columns),
      m_rowsPerStatement(
          qBound(1, MaxParameters / int(qMax<qsizetype>(1, columns.size())), MaxRows))
{
    m_fullStatement = statementFor(m_rowsPerStatement);
    m_pending.reserve(m_rowsPerStatement * columns.size());
}

BulkInsert::~BulkInsert()
{
    if (std::uncaught_exceptions() == 0 && m_pendingRows > 0) {
        try {
            flush();
        } catch (...) {
            // A destructor must not throw; callers that care call flush() themselves.
        }
    }
}

void BulkInsert::add(const QVariantList& row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_pending += row;
    if (++m_pendingRows == m_rowsPerStatement) {
        m_db.execute(m_fullStatement, m_pending);
        m_written += m_pendingRows;
        m_pending.clear();
        m_pendingRows = 0;
    }
}

void BulkInsert::flush()
{
    if (m_pendingRows == 0)
        return;
    m_db.execute(statementFor(m_pendingRows), m_pending);
    m_written += m_pendingRows;
    m_pending.clear();
    m_pendingRows = 0;
}

QString BulkInsert::statementFor(int rows) const
{
    QString marks = QStringLiteral("(");
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        marks += c == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    marks += QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                      .arg(m_table, m_columns.join(QLatin1Char(',')));
    sql.reserve(sql.size() + rows * (marks.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            sql += QLatin1Char(',');
        sql += marks;
    }
    return sql;
}

} // namespace quor::gen
