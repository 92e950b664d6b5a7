#pragma once

#include <QObject>

namespace quor {

// Gives every date edit of the program the date form dd/mm/yyyy when it is first shown,
// unless its owner chose another form: no locale offers that form with a four-digit year as
// its short date, so the locale alone cannot do it.
class DateEditConventions : public QObject
{
    Q_OBJECT

public:
    // Installs one filter on the application (idempotent).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace quor
