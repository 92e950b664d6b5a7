/*
 * A date edit fixed to the program's display format with a calendar popup, defaulting to today.
 */
#include "framework/datepicker.h"

namespace quor {

DatePicker::DatePicker(QWidget* parent) : DatePicker(QDate::currentDate(), parent) {}

DatePicker::DatePicker(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setDisplayFormat(displayFormatText());
    setCalendarPopup(true);
}

} // namespace quor
