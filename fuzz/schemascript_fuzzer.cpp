// The schema-update script: any bytes decoded as the updater decodes the file and split into
// batches. Every non-blank line that cannot be a "GO" separator reaches a batch, in order, and a
// batch carries nothing the script does not have.
#include "fuzz/fuzzcheck.h"
#include "signin/schemaupdater.h"

#include <QSet>
#include <QStringList>
#include <cstdint>

using quor::SchemaUpdater;

namespace {

constexpr qsizetype MaxLineLength = 850;

// Separators are "GO" lines (with a repeat count or a comment); a line that does not begin
// with those letters is SQL whatever else it holds.
bool mayBeSeparator(const QString& line)
{
    return line.startsWith(QLatin1String("GO"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString script = SchemaUpdater::decodeScript(bytes);
    // Windows-1252 gives one character per byte; UTF-8 never more characters than bytes.
    FUZZ_CHECK(script.size() <= bytes.size());
    SchemaUpdater::crc32Of(bytes);

    // The lines as the updater reads them (a final line end adds no line).
    QStringList lines = script.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList sql;
    QSet<QString> known;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.left(MaxLineLength).trimmed();
        known.insert(line);
        if (!line.isEmpty() && !mayBeSeparator(line))
            sql.append(line);
    }

    QStringList carried;
    const QStringList batches = SchemaUpdater::splitBatches(script);
    for (const QString& batch : batches) {
        FUZZ_CHECK(!batch.trimmed().isEmpty());
        FUZZ_CHECK(batch.endsWith(QLatin1String("\r\n")));
        QStringList batchLines = batch.split(QLatin1String("\r\n"));
        batchLines.removeLast(); // after the final line end
        for (const QString& line : batchLines) {
            FUZZ_CHECK(known.contains(line));
            FUZZ_CHECK(line.compare(QLatin1String("GO"), Qt::CaseInsensitive) != 0);
            if (!line.isEmpty())
                carried.append(line);
        }
    }
    // The SQL lines are carried in order (a repeated batch carries them again).
    qsizetype next = 0;
    for (const QString& line : carried)
        if (next < sql.size() && line == sql.at(next))
            ++next;
    FUZZ_CHECK(next == sql.size());
    return 0;
}
