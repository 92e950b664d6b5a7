/*
 * Writes a prepared report's tables to disk as an Excel workbook or as CSV. Every cell value first
 * passes through typed, so numeric text becomes a number. The XLSX writer then chooses a typed
 * cell call from the value's type and turns the column's picture into an Excel number format
 * through excelFormat, keeping one workbook format per distinct string. The CSV writer takes only
 * the first table and builds its whole text in memory before saving. Both put a message in error
 * and return false on failure.
 */
#include "report_engine/engine/tableexport.h"

#include "report_engine/engine/expression.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <memory>
#include <xlsxwriter.h>

namespace frh {

namespace {

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Only the built-in integer and floating types count. Bool, strings and dates give false, so a
// number held as text must go through typed first.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Excel's number format for a column picture: number pictures are Excel's own; date pictures
// write minutes as "n", which Excel spells "mm" after the hour.
QString excelFormat(const QVariant& value, const QString& picture)
{
    // A missing or rejected picture falls back to day/month/year. Hours and minutes are added only
    // for a QDateTime whose time is not midnight: one at 14:30 gets "dd/mm/yyyy hh:mm", one at
    // 00:00 only the date.
    if (isDate(value)) {
        if (picture.isEmpty() || pictureProblem(picture).size())
            return value.typeId() == QMetaType::QDateTime &&
                           value.toDateTime().time() != QTime(0, 0)
                       ? QStringLiteral("dd/mm/yyyy hh:mm")
                       : QStringLiteral("dd/mm/yyyy");
        QString format = picture;
        // Every n, in either case, becomes m, so "dd/mm/yyyy hh:nn" turns into "dd/mm/yyyy hh:mm",
        // which Excel reads as minutes because it follows the hour.
        static const QRegularExpression minutes(QStringLiteral("n"),
                                                QRegularExpression::CaseInsensitiveOption);
        return format.replace(minutes, QStringLiteral("m"));
    }
    // A number picture holds digit placeholders; Excel reads it as it stands.
    const bool numberPicture = picture.contains(u'0') || picture.contains(u'#');
    // An empty result makes formatFor return null, so the cell keeps Excel's default format. A
    // picture without 0 or #, such as "upper", never reaches Excel.
    return numberPicture && pictureProblem(picture).isEmpty() ? picture : QString();
}

QString sheetName(const QString& name, QStringList& used)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString base = QString(name).replace(forbidden, QStringLiteral("_")).left(31).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Datos");
    QString candidate = base;
    for (int n = 2; used.contains(candidate, Qt::CaseInsensitive); ++n)
        candidate = base.left(27) + QStringLiteral(" (%1)").arg(n);
    used.append(candidate);
    return candidate;
}

// Quotes a field only when it holds a comma, a double quote or a line break, doubling any inner
// quotes: He said "hi" becomes "He said ""hi""".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QVariant TableExport::typed(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    // Accepts an optional minus, up to fifteen integer digits with no leading zero unless the
    // whole part is 0, and an optional fraction. "9.5" and "-0.25" become doubles; "007", "1e5"
    // and "1,5" stay text. Fifteen digits stay below 2^53, so whole numbers convert exactly.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d{0,14})(\\.\\d+)?$"));
    const QString text = value.toString().trimmed();
    if (number.match(text).hasMatch())
        return text.toDouble();
    return value;
}

bool TableExport::writeXlsx(const PreparedReport& report, const QString& path, QString* error)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        *error = QStringLiteral("no se pudo crear \"%1\"").arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    QHash<QString, lxw_format*> formats;
    // Formats belong to the workbook. The hash gives one format per distinct Excel string so
    // repeated cells share it, and an empty string maps to null, the default format.
    const auto formatFor = [&](const QString& excel) -> lxw_format* {
        if (excel.isEmpty())
            return nullptr;
        auto found = formats.find(excel);
        if (found == formats.end()) {
            lxw_format* format = workbook_add_format(book);
            format_set_num_format(format, excel.toUtf8().constData());
            found = formats.insert(excel, format);
        }
        return found.value();
    };
    QStringList used;
    for (const DataTable& table : report.tables) {
        const QByteArray name = sheetName(table.name, used).toUtf8();
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
        // Widths, in characters, start at 8 and only grow: heading length plus 2, at least 12 for
        // dates, at least 10 for numbers, text length plus 2. They are capped at 60 when applied.
        std::vector<int> widths(size_t(table.headings.size()), 8);
        for (qsizetype c = 0; c < table.headings.size(); ++c) {
            worksheet_write_string(sheet, 0, lxw_col_t(c),
                                   table.headings.at(c).toUtf8().constData(), heading);
            widths[size_t(c)] = std::max(widths[size_t(c)], int(table.headings.at(c).size()) + 2);
        }
        lxw_row_t row = 1;
        for (const QVariantList& values : table.rows) {
            for (qsizetype c = 0; c < values.size(); ++c) {
                const QVariant value = typed(values.at(c));
                const lxw_col_t col = lxw_col_t(c);
                const QString picture = table.formats.value(c);
                // Invalid and null values leave the cell blank.
                if (!value.isValid() || value.isNull())
                    continue;
                if (isDate(value)) {
                    // A plain QDate is written as midnight of that day, so it takes the same
                    // lxw_datetime path.
                    const QDateTime moment = value.typeId() == QMetaType::QDate
                                                 ? QDateTime(value.toDate(), QTime(0, 0))
                                                 : value.toDateTime();
                    lxw_datetime when = {moment.date().year(),   moment.date().month(),
                                         moment.date().day(),    moment.time().hour(),
                                         moment.time().minute(), double(moment.time().second())};
                    worksheet_write_datetime(sheet, row, col, &when,
                                             formatFor(excelFormat(value, picture)));
                    widths[size_t(c)] = std::max(widths[size_t(c)], 12);
                } else if (isNumber(value)) {
                    worksheet_write_number(sheet, row, col, value.toDouble(),
                                           formatFor(excelFormat(value, picture)));
                    widths[size_t(c)] = std::max(widths[size_t(c)], 10);
                } else if (value.typeId() == QMetaType::Bool) {
                    // Booleans get no number format and do not widen the column.
                    worksheet_write_boolean(sheet, row, col, value.toBool(), nullptr);
                } else {
                    const QString text = formatValue(value, picture);
                    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
                    widths[size_t(c)] = std::max(widths[size_t(c)], int(text.size()) + 2);
                }
            }
            ++row;
        }
        for (size_t c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widths[c], 60),
                                 nullptr);
    }
    // With no tables, the workbook still gets one empty sheet named Datos.
    if (report.tables.empty())
        workbook_add_worksheet(book, "Datos");
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        *error =
            QStringLiteral("no se pudo escribir \"%1\" (%2)")
                .arg(QFileInfo(path).absoluteFilePath(), QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

bool TableExport::writeCsv(const PreparedReport& report, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("no se pudo crear \"%1\"").arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    QString text;
    if (!report.tables.empty()) {
        // Only the first table is written, with its headings as the first line and every line
        // ending in CRLF.
        const DataTable& table = report.tables.front();
        QStringList fields;
        for (const QString& heading : table.headings)
            fields.append(csvField(heading));
        text += fields.join(u',') + QStringLiteral("\r\n");
        for (const QVariantList& values : table.rows) {
            fields.clear();
            for (qsizetype c = 0; c < values.size(); ++c) {
                // Numbers stay plain (no thousands separator) so a sheet reads them back.
                const QVariant value = typed(values.at(c));
                fields.append(csvField(isNumber(value)
                                           ? formatValue(value, QString())
                                           : formatValue(value, table.formats.value(c))));
            }
            text += fields.join(u',') + QStringLiteral("\r\n");
        }
    }
    // The UTF-8 byte-order mark is written even when there are no tables and the file holds
    // nothing else.
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    // commit also fails when an earlier write failed, so this one check covers both writes.
    if (!file.commit()) {
        *error =
            QStringLiteral("no se pudo escribir \"%1\"").arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    return true;
}

} // namespace frh
