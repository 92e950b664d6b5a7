#pragma once

#include <QString>
#include <optional>

namespace quor {

// How a typed quantity is read, one way everywhere in the capture: the point is the decimal
// mark and the comma only separates thousands, so a comma must be followed by exactly three
// digits and stand before any point ("1,250.5" is 1250.5). "1,5" is refused, never read as 15
// or as 1.5. Blanks around the number are ignored; an empty text is 0.
namespace quantitytext {

std::optional<double> parse(const QString& text);

// The message shown when a text cannot be read.
QString unreadableMessage(const QString& text);

// The most one day may carry: one day for a days-kind concept, 24 hours otherwise.
double dayLimit(bool daysKind);
// The message shown when a quantity is above the day's limit or negative.
QString outOfRangeMessage(bool daysKind);
inline bool withinDay(double quantity, bool daysKind)
{
    return quantity >= 0 && quantity <= dayLimit(daysKind);
}

} // namespace quantitytext
} // namespace quor
