#include "signin/schemaupdater.h"

#include "data/database.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "framework/waitcursor.h"
#include "signin/encriptapwd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace quor {

namespace {

constexpr int MaxLineLength = 850;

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
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(fromWindows1252(static_cast<unsigned char>(byte)));
    return text;
}

QStringList SchemaUpdater::splitBatches(const QString& script)
{
    QStringList batches;
    QString batch;
    auto send = [&] {
        if (!batch.trimmed().isEmpty())
            batches << batch;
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
        if (line.startsWith(QLatin1String("GO"), Qt::CaseInsensitive))
            send();
        else
            batch += line + QStringLiteral("\r\n");
    }
    send();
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
