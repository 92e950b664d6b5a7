/*
 * Application-wide event filter that rewrites a QDateEdit's display format at its Polish event
 * while it still equals the locale's short date format. install adds at most one filter, found
 * again as a direct child of the application.
 */
#include "framework/dateeditconventions.h"
#include "framework/datepicker.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLocale>

namespace quor {

void DateEditConventions::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application ||
        application->findChild<DateEditConventions*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Parenting to the application keeps the filter alive and lets the check above find it.
    application->installEventFilter(new DateEditConventions(application));
}

bool DateEditConventions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Only date edits still on the locale's form: a chosen format stays.
        auto* edit = qobject_cast<QDateEdit*>(watched);
        if (edit && edit->displayFormat() == edit->locale().dateFormat(QLocale::ShortFormat))
            edit->setDisplayFormat(DatePicker::displayFormatText());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quor
