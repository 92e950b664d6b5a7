#include "report_engine/engine/expression.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace frh {

namespace {

QString numberPicture(double number, const QString& format)
{
    const int point = int(format.indexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(format.size()) - point - 1;
    const bool grouped = format.contains(u',');
    QString text = QString::number(std::abs(number), 'f', decimals);
    if (grouped) {
        const int dot = int(text.indexOf(u'.'));
        int integerEnd = dot < 0 ? int(text.size()) : dot;
        for (int i = integerEnd - 3; i > 0; i -= 3)
            text.insert(i, u',');
    }
    // A value that rounds to zero prints without a sign.
    const bool negative = number < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QStringLiteral("-") + text : text;
}

QString datePicture(const QDateTime& value, const QString& format)
{
    QString qt = format;
    // Pictures are written as the office writes them: mm is the month, nn the minutes.
    qt.replace(QLatin1String("mm"), QLatin1String("MM"));
    qt.replace(QLatin1String("nn"), QLatin1String("mm"));
    qt.replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
    qt.replace(QLatin1String("DD"), QLatin1String("dd"));
    return QLocale::c().toString(value, qt);
}

bool isNumberPicture(const QString& format)
{
    if (format.isEmpty())
        return false;
    for (QChar c : format)
        if (c != u'#' && c != u'0' && c != u',' && c != u'.')
            return false;
    return true;
}

} // namespace

double numberOf(const QVariant& value, bool* ok)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *ok = true;
        return value.toDouble();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? (*ok = false, 0.0) : text.toDouble(ok);
    }
    default:
        *ok = false;
        return 0;
    }
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString lower = format.toLower();
    if (lower == QLatin1String("upper"))
        return value.toString().toUpper();
    if (lower == QLatin1String("lower"))
        return value.toString().toLower();
    if (lower == QLatin1String("trim"))
        return value.toString().trimmed();

    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        if (!date.isValid())
            return {};
        return format.isEmpty() ? date.toString(QStringLiteral("dd/MM/yyyy"))
                                : datePicture(QDateTime(date, QTime(0, 0)), format);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            return {};
        if (format.isEmpty())
            return moment.time() == QTime(0, 0)
                       ? moment.date().toString(QStringLiteral("dd/MM/yyyy"))
                       : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        return datePicture(moment, format);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");

    if (isNumberPicture(format)) {
        bool ok = false;
        const double number = numberOf(value, &ok);
        return ok ? numberPicture(number, format) : value.toString();
    }
    if (value.typeId() == QMetaType::Double) {
        QString text = QString::number(value.toDouble(), 'f', 6);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    return value.toString();
}

} // namespace frh
