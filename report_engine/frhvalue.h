#pragma once

// How a value is written and read as it crosses the engine library boundary (the kind
// letters of frsystabi.h). Both sides include this header, so the two ends of the road
// cannot drift apart. Nulls, arrays and callbacks are each side's own affair.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace frhvalue {

// The kind letter of a value that is neither null, an array nor a callback.
inline char kindOfType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return 'L';
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Double:
    case QMetaType::Float:
        return 'N';
    case QMetaType::QDate:
        return 'D';
    case QMetaType::QDateTime:
        return 'T';
    default:
        return 'C';
    }
}

// The text a value travels as, for its kind.
inline QString encode(const QVariant& value, char kind)
{
    switch (kind) {
    case 'L':
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case 'N':
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    case 'D': {
        const QDate date = value.toDate();
        return date.isValid() ? date.toString(Qt::ISODate) : QString();
    }
    case 'T':
        return value.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return value.toString();
    }
}

// The value a kind letter and its text stand for; any other kind reads as null.
inline QVariant decode(int kind, const QString& text)
{
    switch (kind) {
    case 'C':
        return text;
    case 'N': {
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        return text.toDouble();
    }
    case 'L':
        return text == QLatin1String("1");
    case 'D':
        return text.isEmpty() ? QVariant(QDate()) : QVariant(QDate::fromString(text, Qt::ISODate));
    case 'T':
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    default:
        return {};
    }
}

} // namespace frhvalue
