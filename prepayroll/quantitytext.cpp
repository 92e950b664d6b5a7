/*
 * Reads typed quantities with the point as the decimal mark and the comma only as a thousands
 * separator, and gives the per-day limits and the messages the capture shows.
 */
#include "prepayroll/quantitytext.h"

#include <QRegularExpression>

namespace quor::quantitytext {

std::optional<double> parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    // Digits with optional thousands groups, then an optional decimal part.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d*)?$"));
    // A lone "." matches the pattern, since both groups are optional, but has no digits, so it is
    // refused here; "1,5" fails because a comma needs three digits after it, while ".5" and "5."
    // pass.
    if (trimmed == QLatin1String(".") || !form.match(trimmed).hasMatch())
        return std::nullopt;
    QString digits = trimmed;
    // "1,250.5" becomes "1250.5" before the conversion.
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString unreadableMessage(const QString& text)
{
    return QStringLiteral("La cantidad \"%1\" no es válida: use el punto para los decimales "
                          "(1.5) y la coma sólo para los miles (1,250.5). No se guardó.")
        .arg(text.trimmed());
}

double dayLimit(bool daysKind)
{
    return daysKind ? 1.0 : 24.0;
}

QString outOfRangeMessage(bool daysKind)
{
    return daysKind ? QStringLiteral("En un día se autorizan de 0 a 1 días. No se guardó.")
                    : QStringLiteral("En un día se autorizan de 0 a 24 horas. No se guardó.");
}

} // namespace quor::quantitytext
