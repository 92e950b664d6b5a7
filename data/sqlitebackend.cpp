/*
 * Implements DatabaseBackend over the SQLite C library, and makeSqliteBackend returns it. open
 * requires an existing file and opens it without the library's mutex. It then installs a busy
 * handler, extended result codes and T-SQL functions, and proves the file is a database with a
 * first query. query and execute both go through Statement, which reuses prepared statements
 * cached by SQL text, binds Qt values and steps them. query reads each value into typed column
 * arrays, guided by the declared type. m_clock times each statement for the timeout's progress
 * handler, while m_busyClock times lock waits, and WaitScope nesting decides when the wait cursor
 * turned on during a lock wait goes away.
 */
#include "data/databasebackend.h"
#include "data/dbfailure.h"
#include "data/sqlitefunctions.h"
#include "data/textform.h"
#include "framework/waitcursor.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <sqlite3.h>

namespace quor {

namespace {

// Order matters here. DATETIME and TIMESTAMP are tested before the DATE prefix, so "DATETIME" is
// not read as Date, and BIT and BOOL come before INT. "BIGINT" gives Integer and "DECIMAL(10,2)"
// gives Decimal. A null declaration, as for expression columns, gives Unknown.
ColumnType typeFromDeclaration(const char* declared)
{
    if (!declared)
        return ColumnType::Unknown;
    const QByteArray d = QByteArray(declared).toUpper();
    if (d.startsWith("BIT") || d.startsWith("BOOL"))
        return ColumnType::Bool;
    if (d.contains("DATETIME") || d.contains("TIMESTAMP"))
        return ColumnType::DateTime;
    if (d.startsWith("DATE"))
        return ColumnType::Date;
    if (d.contains("INT"))
        return ColumnType::Integer;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB"))
        return ColumnType::Text;
    if (d.contains("DEC") || d.contains("NUMERIC") || d.contains("MONEY"))
        return ColumnType::Decimal;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return ColumnType::Float;
    if (d.contains("BLOB") || d.contains("BINARY") || d.contains("IMAGE"))
        return ColumnType::Binary;
    return ColumnType::Unknown;
}

// Dates live in SQLite as ISO text ("yyyy-MM-dd", or with " HH:mm:ss" when the time matters).
QVariant dateFromText(const QString& text, bool withTime)
{
    // When the first ten characters are not a valid ISO date, the original text comes back
    // unchanged. A time is read only from text of at least 19 characters, at offset 11, so either
    // a space or 'T' separator works. An unreadable time falls back to midnight.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return text;
    if (!withTime)
        return date;
    QTime time(0, 0);
    if (text.size() >= 19)
        time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    return QDateTime(date, time.isValid() ? time : QTime(0, 0));
}

bool looksLikeIsoDate(const char* text, int size)
{
    // Only the length and the separator positions are checked, not the digits. The size test comes
    // first, so text[10] is read only on 19- or 23-character text.
    return (size == 10 || size == 19 || size == 23) && text[4] == '-' && text[7] == '-' &&
           (size == 10 || text[10] == ' ' || text[10] == 'T');
}

class SqliteBackend final : public DatabaseBackend
{
public:
    explicit SqliteBackend(ConnectionSettings settings) : m_settings(std::move(settings)) {}
    ~SqliteBackend() override { close(); }

    void open() override
    {
        // Reopening first closes the current connection and its cached statements.
        close();
        const QString path = m_settings.database.trimmed();
        if (path.isEmpty())
            throw DbError(QStringLiteral("No se indicó el archivo de la base de datos."));
        // Never create a database by mistake: a missing file is an error.
        if (!QFileInfo(path).isFile())
            throw DbError(DbFailure::Missing,
                          QStringLiteral("No existe el archivo de base de datos \"%1\". Revise "
                                         "la clave BD de config.ini o pida al administrador que "
                                         "lo restaure.")
                              .arg(path),
                          path);
        sqlite3* db = nullptr;
        // A connection is used by one thread at a time: no mutex on each call.
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open may still return a handle that carries the message; without one, the
            // library's text for the code is used. Kinds that sqliteFailure recognises get their
            // own error, and anything else gets a generic message that includes the path.
            const QString message =
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(db);
            const DbFailure kind = sqliteFailure(rc);
            if (kind != DbFailure::General)
                throw dbFailureError(kind, message);
            throw DbError(
                QStringLiteral("No se pudo abrir la base de datos \"%1\": %2").arg(path, message));
        }
        m_db = db;
        // The busy handler receives this object as its context. Extended codes make the later
        // failure classification see the precise code.
        sqlite3_busy_handler(m_db, &SqliteBackend::busy, this);
        sqlite3_extended_result_codes(m_db, 1);
        registerTsqlFunctions(m_db);
        // A file that is not a database only shows itself on the first read.
        try {
            query(QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
        } catch (...) {
            close();
            throw;
        }
        // Applied last, because installing the progress handler needs m_db. A call made before
        // open only stores the value.
        setCommandTimeout(m_settings.commandTimeout);
    }

    bool isOpen() const override { return m_db != nullptr; }

    void close() override
    {
        if (m_db) {
            // Cached statements are finalized before the connection closes, so their handles are
            // released here.
            for (const CachedStatement& cached : std::as_const(m_statements))
                sqlite3_finalize(cached.handle);
            m_statements.clear();
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }

    void setCommandTimeout(int seconds) override
    {
        // Once this is set, the progress handler runs every 20000 virtual-machine steps and
        // interrupts a statement that has run longer than the timeout. A value of zero or less
        // removes the handler. For example, 30 seconds becomes 30000 ms.
        m_timeoutMs = qint64(seconds) * 1000;
        if (!m_db)
            return;
        if (m_timeoutMs > 0)
            sqlite3_progress_handler(m_db, 20000, &SqliteBackend::progress, this);
        else
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }

    ResultSetPtr query(const QString& sql, const QVariantList& params) override
    {
        // Declared before the Statement, so it is destroyed after it. The statement is reset
        // first, and then a wait cursor shown by the busy handler goes off, even when an exception
        // is thrown.
        const WaitScope wait(*this);
        Statement st(*this, sql, params);
        auto result = std::make_shared<ResultSet>();
        // The columns are read after the first step: a statement kept prepared is compiled
        // again there when the schema changed, and "SELECT *" may then have more columns.
        bool row = st.step();
        const int columnCount = sqlite3_column_count(st.handle);
        result->columns.reserve(columnCount);
        result->types.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            result->columns.append(QString::fromUtf8(sqlite3_column_name(st.handle, c)));
            result->types.append(typeFromDeclaration(sqlite3_column_decltype(st.handle, c)));
        }
        // Raw pointers are taken after the resize, and nothing resizes the columns inside the
        // loop, so the pointers stay valid.
        result->values.resize(columnCount);
        ColumnValues* values = result->values.data();
        const ColumnType* types = result->types.constData();
        for (; row; row = st.step()) {
            for (int c = 0; c < columnCount; ++c)
                readColumn(st.handle, c, types[c], values[c]);
        }
        // Columns computed by expressions have no declared type: take it from the values.
        for (int c = 0; c < columnCount; ++c) {
            // The first non-null value decides the type through columnTypeOf. A column with only
            // nulls, or with no rows, stays Unknown; count(*), for example, becomes Integer.
            if (result->types[c] != ColumnType::Unknown)
                continue;
            const ColumnValues& column = result->values[c];
            for (qsizetype r = 0; r < column.size(); ++r) {
                if (!column.isNull(r)) {
                    result->types[c] = columnTypeOf(column.value(r).typeId());
                    break;
                }
            }
        }
        return result;
    }

    int execute(const QString& sql, const QVariantList& params) override
    {
        const WaitScope wait(*this);
        Statement st(*this, sql, params);
        // Any rows produced are stepped through and discarded. sqlite3_changes reports the rows
        // changed by the most recent INSERT, UPDATE or DELETE on the connection.
        while (st.step()) {
        }
        return sqlite3_changes(m_db);
    }

    void executeBatch(const QString& sql) override
    {
        requireOpen();
        const WaitScope wait(*this);
        // sqlite3_exec runs every statement in the text, without the statement cache or
        // parameters. Starting the clock makes the command timeout cover the whole batch.
        startClock();
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            // The engine's own message is preferred and then freed with sqlite3_free. Without one,
            // the connection's last error is used.
            const QString message = error ? QString::fromUtf8(error) : lastError();
            sqlite3_free(error);
            throw failure(sqlite3_extended_errcode(m_db), message, sql);
        }
    }

    void begin(bool immediate) override
    {
        // BEGIN IMMEDIATE takes the write lock at once, so any lock wait happens here, through the
        // busy handler, rather than at the first write.
        execute(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {});
    }
    void commit() override { execute(QStringLiteral("COMMIT"), {}); }
    void rollback() override
    {
        // Does nothing without a connection or when no transaction is open, so it can be called
        // after any failure without throwing again.
        if (m_db && !sqlite3_get_autocommit(m_db))
            execute(QStringLiteral("ROLLBACK"), {});
    }

    void* nativeHandle() const override { return m_db; }

private:
    // A prepared statement with its parameters bound. Statements are kept prepared per SQL
    // text and reset on scope exit for the next run of the same text; one already running
    // (the same text again from a nested call) is prepared afresh and finalized.
    struct Statement
    {
        Statement(SqliteBackend& owner, const QString& sql, const QVariantList& params)
            : owner(owner), text(sql)
        {
            owner.requireOpen();
            const auto found = owner.m_statements.find(sql);
            // An idle cached statement is reused and marked busy. Only text that is absent from
            // the cache is prepared to be kept. Text whose cached statement is already running
            // gets a fresh handle that release() finalizes.
            if (found != owner.m_statements.end() && !found->busy) {
                handle = found->handle;
                found->busy = true;
                cached = true;
            } else {
                prepare(found == owner.m_statements.end());
            }
            try {
                const int expected = sqlite3_bind_parameter_count(handle);
                // The bound count must match exactly; for example, two placeholders with three
                // values throws before anything runs.
                if (expected != params.size())
                    throw DbError(
                        QStringLiteral("La instrucción espera %1 parámetros y recibió %2.")
                            .arg(expected)
                            .arg(params.size()),
                        sql);
                for (int i = 0; i < params.size(); ++i)
                    bind(i + 1, params[i]);
            } catch (...) {
                // A throwing constructor never runs the destructor, so the handle is returned or
                // finalized here.
                release();
                throw;
            }
            // Started only after binding, so the timeout measures execution alone.
            owner.startClock();
        }
        ~Statement() { release(); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        void prepare(bool keep)
        {
            const QByteArray utf8 = text.toUtf8();
            const char* tail = nullptr;
            // Only the first statement is compiled, and tail points past it. The remainder may be
            // only whitespace or a lone ";": "SELECT 1; " is accepted and "SELECT 1; SELECT 2"
            // throws. Text that holds no statement compiles to a null handle.
            if (sqlite3_prepare_v2(owner.m_db, utf8.constData(), int(utf8.size()), &handle,
                                   &tail) != SQLITE_OK)
                throw owner.lastFailure(text);
            if (!handle)
                throw DbError(QStringLiteral("La instrucción SQL está vacía."), text);
            if (tail && QByteArray(tail).trimmed().size() > 0 &&
                QByteArray(tail).trimmed() != ";") {
                sqlite3_finalize(handle);
                handle = nullptr;
                throw DbError(QStringLiteral("Una instrucción con parámetros no puede llevar "
                                             "varias sentencias."),
                              text);
            }
            if (keep) {
                // When 200 statements are cached, every idle one is finalized, not just one. The
                // new entry goes in marked busy because this Statement is about to run it.
                if (owner.m_statements.size() >= MaxCachedStatements)
                    owner.dropIdleStatements();
                owner.m_statements.insert(text, CachedStatement{handle, true});
                cached = true;
            }
        }

        // Back to the cache, reset (which also ends its read of the database), or finalized.
        void release()
        {
            if (!handle)
                return;
            if (cached) {
                // Resetting ends the statement's read of the database, and clearing the bindings
                // releases the copies of its values.
                sqlite3_reset(handle);
                sqlite3_clear_bindings(handle);
                const auto found = owner.m_statements.find(text);
                // The handle goes back only while the cache entry still holds this same handle; in
                // any other case it is finalized.
                if (found != owner.m_statements.end() && found->handle == handle) {
                    found->busy = false;
                    handle = nullptr;
                    return;
                }
            }
            sqlite3_finalize(handle);
            handle = nullptr;
        }

        bool step()
        {
            const int rc = sqlite3_step(handle);
            if (rc == SQLITE_ROW)
                return true;
            if (rc == SQLITE_DONE)
                return false;
            // The progress handler's interrupt surfaces here and is reported as a timeout. Other
            // codes go through lastFailure with the extended code.
            if (rc == SQLITE_INTERRUPT)
                throw DbError(QStringLiteral("Se agotó el tiempo de espera de la consulta."), text);
            throw owner.lastFailure(text);
        }

        void bind(int index, const QVariant& value)
        {
            int rc = SQLITE_OK;
            // An invalid or null QVariant binds NULL. Booleans bind as 0 or 1, and every integer
            // kind, Char included, binds as a 64-bit integer.
            if (!value.isValid() || value.isNull()) {
                rc = sqlite3_bind_null(handle, index);
            } else {
                switch (value.typeId()) {
                case QMetaType::Bool:
                    rc = sqlite3_bind_int(handle, index, value.toBool() ? 1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Char:
                    rc = sqlite3_bind_int64(handle, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(handle, index, value.toDouble());
                    break;
                case QMetaType::QDate:
                    // Dates are stored as ISO text, the form that readColumn and dateFromText
                    // parse back.
                    rc = bindText(index, value.toDate().toString(Qt::ISODate));
                    break;
                case QMetaType::QDateTime: {
                    const QDateTime dt = value.toDateTime();
                    // Midnight is stored as the plain date, as every date-only value is.
                    rc = bindText(index, dt.time() == QTime(0, 0)
                                             ? dt.date().toString(Qt::ISODate)
                                             : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                    break;
                }
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    rc = sqlite3_bind_blob(handle, index, bytes.constData(), int(bytes.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                default:
                    rc = bindText(index, value.toString());
                }
            }
            if (rc != SQLITE_OK)
                throw DbError(owner.lastError(), text);
        }

        int bindText(int index, const QString& s)
        {
            const QByteArray utf8 = s.toUtf8();
            // Also transient, because utf8 is freed on return.
            return sqlite3_bind_text(handle, index, utf8.constData(), int(utf8.size()),
                                     SQLITE_TRANSIENT);
        }

        SqliteBackend& owner;
        QString text;
        sqlite3_stmt* handle = nullptr;
        bool cached = false;
    };

    struct CachedStatement
    {
        sqlite3_stmt* handle = nullptr;
        bool busy = false; // running now
    };
    static constexpr qsizetype MaxCachedStatements = 200;

    // Busy statements are skipped because a Statement is still stepping them.
    void dropIdleStatements()
    {
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (it->busy) {
                ++it;
            } else {
                sqlite3_finalize(it->handle);
                it = m_statements.erase(it);
            }
        }
    }

    // One value of the current row into its column. The connection has no mutex (one thread
    // uses it), so the column's value object can be read directly: one library call per value
    // instead of one per question asked of it.
    static void readColumn(sqlite3_stmt* st, int c, ColumnType declared, ColumnValues& out)
    {
        sqlite3_value* value = sqlite3_column_value(st, c);
        // The value's storage class chooses the branch, and the declared type refines it. An
        // integer becomes a bool in a Bool column, a double in Decimal or Float columns, and an
        // integer otherwise. The default case is text.
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            out.appendNull();
            return;
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(value);
            if (declared == ColumnType::Bool)
                out.appendBool(v != 0);
            else if (declared == ColumnType::Decimal || declared == ColumnType::Float)
                out.appendDouble(double(v));
            else
                out.appendInteger(v);
            return;
        }
        case SQLITE_FLOAT:
            out.appendDouble(sqlite3_value_double(value));
            return;
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
            out.append(QByteArray(data, sqlite3_value_bytes(value)));
            return;
        }
        default: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int size = sqlite3_value_bytes(value);
            // Text is parsed as a date when the column is declared as one, or when an undeclared
            // column's text has the ISO shape.
            if (declared == ColumnType::Date || declared == ColumnType::DateTime ||
                (declared == ColumnType::Unknown && looksLikeIsoDate(data, size))) {
                // In undeclared columns, anything longer than ten characters counts as having a
                // time. Date-only text first tries the fast isoDate; otherwise dateFromText keeps
                // the text when it is not a valid date.
                const bool withTime = declared == ColumnType::DateTime ||
                                      (declared == ColumnType::Unknown && size > 10);
                if (!withTime) {
                    const QDate date = isoDate(data, size);
                    if (date.isValid()) {
                        out.appendDate(date);
                        return;
                    }
                }
                out.append(dateFromText(QString::fromLatin1(data, size), withTime));
                return;
            }
            if (declared == ColumnType::Integer || declared == ColumnType::Decimal ||
                declared == ColumnType::Float) {
                bool ok = false;
                // Text in a numeric column is trimmed and parsed. In an Integer column the cast
                // truncates, so " 12.7 " becomes 12. Text that does not parse stays text.
                const double number = QByteArray(data, size).trimmed().toDouble(&ok);
                if (ok) {
                    if (declared == ColumnType::Integer)
                        out.appendInteger(qint64(number));
                    else
                        out.appendDouble(number);
                    return;
                }
            }
            out.appendUtf8(data, size);
        }
        }
    }

    // Waits a few seconds for another connection's lock, under the wait indicator, then lets
    // the statement fail with SQLITE_BUSY.
    static int busy(void* self, int attempt)
    {
        auto* backend = static_cast<SqliteBackend*>(self);
        // The first call of each wait starts the lock clock and shows the wait cursor, but only
        // inside a statement run and only once.
        if (attempt == 0) {
            backend->m_busyClock.start();
            if (backend->m_waitDepth > 0 && !backend->m_waitCursor)
                backend->m_waitCursor.emplace();
        }
        // Returning 0 gives up, and the statement fails as busy. With a 5-second wait there are
        // about 250 retries of 20 ms. A wait of zero, or a negative one, gives up on the first
        // call.
        if (backend->m_busyClock.elapsed() >= backend->busyWaitMs())
            return 0;
        sqlite3_sleep(20);
        return 1;
    }

    qint64 busyWaitMs() const { return qint64(qMax(0, m_settings.busyWaitSeconds)) * 1000; }

    // One statement's run: the wait indicator a lock wait turned on goes off when it ends.
    struct WaitScope
    {
        // The depth counts nested statement runs. The cursor is reset only when the outermost run
        // ends, so an inner call cannot hide the cursor of an outer wait.
        explicit WaitScope(SqliteBackend& owner) : owner(owner) { ++owner.m_waitDepth; }
        ~WaitScope()
        {
            if (--owner.m_waitDepth == 0)
                owner.m_waitCursor.reset();
        }
        WaitScope(const WaitScope&) = delete;
        WaitScope& operator=(const WaitScope&) = delete;
        SqliteBackend& owner;
    };

    DbError failure(int extendedCode, const QString& engineText, const QString& sql) const
    {
        // The configured wait is passed along with the kind that sqliteFailure derives from the
        // extended code.
        return dbFailureError(sqliteFailure(extendedCode), engineText, sql,
                              m_settings.busyWaitSeconds);
    }

    DbError lastFailure(const QString& sql) const
    {
        // Without a connection there is no code to classify, so a plain error is returned.
        if (!m_db)
            return DbError(lastError(), sql);
        return failure(sqlite3_extended_errcode(m_db), lastError(), sql);
    }

    static int progress(void* self)
    {
        auto* backend = static_cast<SqliteBackend*>(self);
        // Any nonzero return interrupts the running statement. m_clock was last started when the
        // statement was bound or the batch began.
        return backend->m_timeoutMs > 0 && backend->m_clock.elapsed() > backend->m_timeoutMs;
    }

    void startClock() { m_clock.start(); }

    void requireOpen() const
    {
        if (!m_db)
            throw DbError(QStringLiteral("No hay conexión con la base de datos."));
    }

    QString lastError() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                    : QStringLiteral("No hay conexión con la base de datos.");
    }

    ConnectionSettings m_settings;
    sqlite3* m_db = nullptr;
    // Each entry is owned here until it is finalized by close() or dropIdleStatements(), or
    // released by a Statement when it no longer matches.
    QHash<QString, CachedStatement> m_statements; // prepared statements by SQL text
    qint64 m_timeoutMs = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_busyClock;
    // Set only by WaitScope, and read by the busy handler to decide whether a wait cursor may be
    // shown.
    int m_waitDepth = 0;
    // Engaged by the busy handler during a lock wait and reset when the outermost WaitScope ends.
    std::optional<WaitCursor> m_waitCursor;
};

} // namespace

std::unique_ptr<DatabaseBackend> makeSqliteBackend(const ConnectionSettings& settings)
{
    return std::make_unique<SqliteBackend>(settings);
}

} // namespace quor
