/*
 * Row sources the report walks through one interface: first, next, eof and value by field
 * position. UserDataSet forwards each step to host callbacks reached through HostApi. QueryDataSet
 * opens a database through QtSql, reads every row of a query into memory and then moves an index
 * over them. Both keep a lower-case name-to-position index, so field lookup ignores case.
 */
#include "report_engine/engine/datasets.h"

#include "report_engine/engine/hostapi.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace frh {

// Rebuilds the index on every call. With duplicate names, the later position wins, because insert
// replaces.
void DataSet::setFields(const QStringList& fields)
{
    m_fields = fields;
    m_index.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields.at(i).toLower(), i);
}

int DataSet::fieldIndex(const QString& field) const
{
    return m_index.value(field.toLower(), -1);
}

// ---- UserDataSet -----------------------------------------------------------------------------

UserDataSet::UserDataSet(const QString& name, const QString& fieldList, int32_t callbacks)
    : m_list(callbacks)
{
    m_name = name;
    QStringList fields;
    for (const QString& field : fieldList.split(u';', Qt::SkipEmptyParts))
        fields.append(field.trimmed());
    setFields(fields);
    const HostApi& host = HostApi::instance();
    // The host list holds at most five callbacks, read 1-based. A list of three fills slots 0 to 2
    // only. eof then always reports the end, and value always gives an empty QVariant.
    const int count = std::min(5, int(host.arrayLength(callbacks)));
    for (int i = 0; i < count; ++i)
        m_callbacks[i] = host.arrayElement(callbacks, i + 1);
}

// Releases each stored callback handle and then the list handle. The data set owns them from
// construction onwards.
UserDataSet::~UserDataSet()
{
    const HostApi& host = HostApi::instance();
    for (int32_t handle : m_callbacks)
        host.release(handle);
    host.release(m_list);
}

// which indexes m_callbacks: 0 first, 1 next. A failed evaluation answers false.
bool UserDataSet::call(int which)
{
    if (!m_callbacks[which])
        return true; // a data set without that callback simply does not move
    bool ok = false;
    HostApi::instance().eval(m_callbacks[which], &ok);
    return ok;
}

bool UserDataSet::first()
{
    return call(0);
}

bool UserDataSet::next()
{
    return call(1);
}

bool UserDataSet::eof(bool& atEnd)
{
    // Without an end callback the data set counts as ended at once, so a report does not loop over
    // it.
    if (!m_callbacks[3]) {
        atEnd = true;
        return true;
    }
    bool ok = false;
    atEnd = HostApi::instance().evalLogical(m_callbacks[3], &ok);
    return ok;
}

bool UserDataSet::value(int field, QVariant& out)
{
    // A missing value callback or an out-of-range field gives a null value, but not a failure.
    if (!m_callbacks[4] || field < 0 || field >= m_fields.size()) {
        out = QVariant();
        return true;
    }
    bool ok = false;
    // The value callback receives the field's name as text, not its position.
    out = HostApi::instance().evalWithText(m_callbacks[4], m_fields.at(field), &ok);
    return ok;
}

// ---- QueryDataSet ----------------------------------------------------------------------------

namespace {

// Splits "Key=Value;..." into lower-case trimmed keys and trimmed values. Only the first '='
// splits, so a value may contain '='. Pairs with no key, or no '=', are dropped. A repeated key
// keeps its last value.
QHash<QString, QString> connectionKeys(const QString& text)
{
    QHash<QString, QString> keys;
    for (const QString& pair : text.split(u';', Qt::SkipEmptyParts)) {
        const int eq = int(pair.indexOf(u'='));
        if (eq <= 0)
            continue;
        keys.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1).trimmed());
    }
    return keys;
}

// Returns the value of the first name present, in the order given. It returns an empty string when
// none is present.
QString firstOf(const QHash<QString, QString>& keys, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const auto found = keys.find(QString::fromLatin1(name));
        if (found != keys.end())
            return found.value();
    }
    return {};
}

} // namespace

// Example: "Provider=SQLITE;Data Source=app.db" gives QSQLITE on app.db, opened read-only. "Data
// Source=srv;Initial Catalog=nom;User ID=u;Password=p" gives, off Windows,
// "DRIVER={FreeTDS};TDS_Version=7.4;SERVER=srv;DATABASE=nom;UID=u;PWD=p;" for QODBC.
QueryDataSet::Target QueryDataSet::targetFor(const QString& connectionText, QString* error)
{
    const QHash<QString, QString> keys = connectionKeys(connectionText);
    const QString provider = firstOf(keys, {"provider"}).toUpper();
    Target target;
    if (provider == QLatin1String("SQLITE")) {
        target.driver = QStringLiteral("QSQLITE");
        target.databaseName = firstOf(keys, {"data source", "database"});
        target.options = QStringLiteral("QSQLITE_OPEN_READONLY");
        // A missing file sets error but still returns the target. Callers must check error, not
        // the target.
        if (target.databaseName.isEmpty() && error)
            *error = QStringLiteral("la conexión no indica el archivo de la base de datos");
        return target;
    }
    target.driver = QStringLiteral("QODBC");
    target.options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5");
    // A text that already names an ODBC driver is passed through unchanged.
    if (keys.contains(QStringLiteral("driver"))) {
        target.databaseName = connectionText; // already an ODBC text
        return target;
    }
#ifdef Q_OS_WIN
    QString text =
        QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};TrustServerCertificate=yes;");
#else
    QString text = QStringLiteral("DRIVER={FreeTDS};TDS_Version=7.4;");
#endif
    const QString server = firstOf(keys, {"data source", "server"});
    const QString database = firstOf(keys, {"initial catalog", "database"});
    if (server.isEmpty() && error)
        *error = QStringLiteral("la conexión no indica el servidor");
    text += QStringLiteral("SERVER=%1;DATABASE=%2;").arg(server, database);
    const QString trusted = firstOf(keys, {"trusted_connection", "integrated security"}).toLower();
    // Integrated login replaces user and password, which are then not written at all.
    if (trusted == QLatin1String("yes") || trusted == QLatin1String("sspi") ||
        trusted == QLatin1String("true"))
        text += QStringLiteral("Trusted_Connection=yes;");
    else
        text += QStringLiteral("UID=%1;PWD=%2;")
                    .arg(firstOf(keys, {"user id", "uid"}), firstOf(keys, {"password", "pwd"}));
    target.databaseName = text;
    return target;
}

// Example: "select * from t where {filter}" with column "nom" becomes "... where nom = ?", and
// with no column "... where 1=1". Without a placeholder, a filter wraps the query as a subquery
// aliased q.
QString QueryDataSet::filteredSql(const QString& sql, const QString& column)
{
    const QString condition =
        column.isEmpty() ? QStringLiteral("1=1") : column + QStringLiteral(" = ?");
    if (sql.contains(QLatin1String("{filter}")))
        return QString(sql).replace(QLatin1String("{filter}"), condition);
    if (column.isEmpty())
        return sql;
    // sql-corpus: skip (wraps a report definition's own query, which is not in the sources)
    return QStringLiteral("select * from (%1) q where q.%2").arg(sql, condition);
}

// Clears the rows first, so a failed load leaves no rows from an earlier one.
bool QueryDataSet::load(const QString& connectionText, const QString& sql, const QString& filter,
                        const QStringList& filterable)
{
    m_rows.clear();
    m_position = 0;
    QString column;
    QString key;
    if (!filter.trimmed().isEmpty()) {
        // "empresa=5" splits into column "empresa" and key "5". The key is kept untrimmed, and a
        // filter without '=' or with nothing before it matches no listed column.
        const int eq = int(filter.indexOf(u'='));
        column = eq > 0 ? filter.left(eq).trimmed() : QString();
        key = eq > 0 ? filter.mid(eq + 1) : QString();
        // Only a column the template lists may be named: the name goes into the text, the
        // value only as a bound parameter.
        bool allowed = false;
        for (const QString& candidate : filterable)
            if (candidate.compare(column, Qt::CaseInsensitive) == 0) {
                // Takes the template's spelling of the column, so only text from the template's
                // list reaches the SQL.
                column = candidate;
                allowed = true;
            }
        if (!allowed) {
            m_error =
                QStringLiteral("el filtro \"%1\" no corresponde a una columna permitida de %2")
                    .arg(filter, m_name);
            return false;
        }
    }
    QString problem;
    const Target target = targetFor(connectionText, &problem);
    if (!problem.isEmpty()) {
        m_error = problem;
        return false;
    }
    // A fresh connection name per load keeps each load from reusing or disturbing another
    // QSqlDatabase connection.
    const QString connectionName =
        QStringLiteral("frh-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner block ends db and query before removeDatabase, which QtSql expects once no
        // handle to the connection remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, connectionName);
        db.setDatabaseName(target.databaseName);
        db.setConnectOptions(target.options);
        if (!db.open()) {
            m_error = QStringLiteral("no se pudo abrir la conexión: ") + db.lastError().text();
        } else {
            QSqlQuery query(db);
            // A forward-only query reads each row once. All of them are copied into m_rows so
            // first() can start over.
            query.setForwardOnly(true);
            if (!query.prepare(filteredSql(sql, column))) {
                m_error = query.lastError().text();
            } else {
                if (!column.isEmpty())
                    query.addBindValue(key);
                if (!query.exec()) {
                    m_error = query.lastError().text();
                } else {
                    const QSqlRecord record = query.record();
                    QStringList fields;
                    for (int i = 0; i < record.count(); ++i)
                        fields.append(record.fieldName(i).toLower());
                    setFields(fields);
                    while (query.next()) {
                        QVariantList row;
                        row.reserve(record.count());
                        for (int i = 0; i < record.count(); ++i)
                            row.append(query.value(i));
                        m_rows.push_back(row);
                    }
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    // Success is judged by whether m_error is empty.
    return m_error.isEmpty();
}

bool QueryDataSet::first()
{
    // Navigation only moves an index over the loaded rows and never fails.
    m_position = 0;
    return true;
}

bool QueryDataSet::next()
{
    ++m_position;
    return true;
}

bool QueryDataSet::eof(bool& atEnd)
{
    atEnd = m_position >= qsizetype(m_rows.size());
    return true;
}

bool QueryDataSet::value(int field, QVariant& out)
{
    // Past the last row, or for a field the row does not have, the value is a null QVariant.
    out = (m_position < qsizetype(m_rows.size()) && field >= 0 &&
           field < m_rows[size_t(m_position)].size())
              ? m_rows[size_t(m_position)].at(field)
              : QVariant();
    return true;
}

} // namespace frh
