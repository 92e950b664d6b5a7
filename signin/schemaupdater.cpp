#include "signin/schemaupdater.h"

#include "data/database.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "framework/waitcursor.h"
#include "framework/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace quor {

namespace {

constexpr int MaxLineLength = 850;

// How often a batch repeats when its separator carries a count; a larger count is taken as
// this one, so that a typing slip cannot keep the login busy for hours.
constexpr int MaxBatchRepeats = 1000;

// The batch separator of SQL Server's tools: "GO" alone on its line, in any case, optionally
// followed by a repeat count and a line comment. The line has already been trimmed.
// Returns 0 when the line is SQL, else how many times the batch is sent.
int separatorCount(const QString& line)
{
    static const QRegularExpression separator(QStringLiteral(R"(^GO(?:\s+(\d+))?\s*(?:--.*)?$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = separator.match(line);
    if (!match.hasMatch())
        return 0;
    if (!match.hasCaptured(1))
        return 1;
    bool ok = false;
    const qlonglong count = match.captured(1).toLongLong(&ok);
    // "GO 0" sends the batch once, as a plain "GO" would: nothing of the script is dropped.
    if (!ok || count > MaxBatchRepeats)
        return MaxBatchRepeats;
    return count < 1 ? 1 : int(count);
}

struct LoggedRun
{
    QString script;
    qint64 checksum;
};

} // namespace

SchemaUpdater::SchemaUpdater(Database& db, QString folder) : m_db(db), m_folder(std::move(folder))
{
}

quint32 SchemaUpdater::crc32Of(const QByteArray& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt: feed large files in slices.
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const uInt slice = uInt(qMin<qsizetype>(left, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), slice);
        data += slice;
        left -= slice;
    }
    return quint32(crc);
}

QString SchemaUpdater::decodeScript(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QStringList SchemaUpdater::splitBatches(const QString& script)
{
    QStringList batches;
    QString batch;
    auto send = [&](int times) {
        if (!batch.trimmed().isEmpty()) {
            for (int i = 0; i < times; ++i)
                batches << batch;
        }
        batch.clear();
    };
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A final newline does not make one more (empty) line.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        line = line.left(MaxLineLength).trimmed();
        if (const int times = separatorCount(line))
            send(times);
        else
            batch += line + QStringLiteral("\r\n");
    }
    send(1);
    return batches;
}

void SchemaUpdater::ensureLogTable()
{
    if (m_db.engine() == Engine::SqlServer) {
        m_db.executeBatch(QStringLiteral(
            "IF OBJECT_ID('dbo.ActualizaDB') IS NULL CREATE TABLE dbo.ActualizaDB (Script "
            "VARCHAR(100), Fecha    DATETIME, Hora     VARCHAR(20),Longitud NUMERIC(10,0), "
            "CheckSum NUMERIC(15,0) ) ON [Primary] "));
    } else {
        // sql-corpus: skip (the embedded engine's dialect)
        m_db.executeBatch(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ActualizaDB (Script VARCHAR(100), Fecha DATETIME,"
            " Hora VARCHAR(20), Longitud NUMERIC(10,0), CheckSum NUMERIC(15,0))"));
    }
}

int SchemaUpdater::run()
{
    ensureLogTable();

    QList<LoggedRun> logged;
    {
        Recordset rs =
            m_db.query(QStringLiteral("SELECT Script,Fecha,Hora,Longitud,CheckSum FROM ActualizaDB"
                                      " WHERE upper(Script)=?"),
                       {scriptName().toUpper()});
        for (; !rs.eof(); rs.moveNext()) {
            logged.append(
                {rs.field(0).trimmed().toUpper(), qint64(std::llround(rs.field(4).toDouble()))});
        }
    }

    QDir folder(m_folder);
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    int count = 0;
    for (const QFileInfo& info : files) {
        if (info.fileName().compare(scriptName(), Qt::CaseInsensitive) != 0)
            continue;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("No se pudo leer el archivo %1: %2")
                              .arg(info.fileName(), file.errorString()));
        const QByteArray bytes = file.readAll();
        file.close();
        const quint32 crc = crc32Of(bytes);
        const QString name = info.fileName().trimmed();
        const bool unchanged = std::any_of(logged.begin(), logged.end(), [&](const LoggedRun& r) {
            return r.script == name.toUpper() && r.checksum == qint64(crc);
        });
        if (unchanged)
            continue;

        ++count;
        Transaction transaction(m_db);
        try {
            for (const QString& batch : splitBatches(decodeScript(bytes)))
                m_db.executeBatch(batch);
        } catch (const DbError& error) {
            throw DbError(QStringLiteral("No se pudo actualizar la base de datos con %1: %2")
                              .arg(name, error.description()),
                          error.statement());
        }
        const QDateTime modified = info.lastModified();
        m_db.execute(QStringLiteral("INSERT INTO ActualizaDB (Script,Fecha,Hora,Longitud,CheckSum)"
                                    " VALUES (?,?,?,?,?)"),
                     {name, modified.date(), modified.time().toString(QStringLiteral("hh:mm:ss")),
                      qint64(info.size()), qint64(crc)});
        transaction.commit();
    }
    return count;
}

int EjecutaCGI(Database& db, const QString& folder)
{
    int count = 0;
    {
        WaitCursor wait;
        count = SchemaUpdater(db, folder).run();
    }
    if (count > 0) {
        msgInfo(QStringLiteral("Se Actualizo su base de datos (se cargaron ") +
                    padLeft(QString::number(count), 3) + QStringLiteral(" archivos)"),
                QStringLiteral("Atencion"));
    }
    return count;
}

} // namespace quor
