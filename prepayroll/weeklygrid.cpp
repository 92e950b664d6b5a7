#include "prepayroll/weeklygrid.h"

namespace quor {

struct WeeklyGrid::Private {
    PrenominaContext context;
    QDate firstDay;
};

WeeklyGrid::WeeklyGrid(QWidget* parent) : QGroupBox(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("oGroupBox20"));
}

WeeklyGrid::~WeeklyGrid() = default;

void WeeklyGrid::showWeek(const PrenominaContext& context, const QDate& firstDay)
{
    d->context = context;
    d->firstDay = firstDay;
}

void WeeklyGrid::reload() {}

QDate WeeklyGrid::firstDay() const
{
    return d->firstDay;
}

const PrenominaContext& WeeklyGrid::context() const
{
    return d->context;
}

void WeeklyGrid::setPeriodEditable(bool, bool) {}

void WeeklyGrid::setAmountsEnabled(bool) {}

} // namespace quor
