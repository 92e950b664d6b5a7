/*
 * Builds the prepayroll page: a group with a bold navy period caption and combos for year, month
 * and period, a WeeklyGrid below it, and a dark-red notice placed over the grid's area. The combos
 * get fixed starting items and are handed out through accessors; nothing is connected here, so
 * filling the periods and reacting to choices is left to callers. setCaptureOpen switches between
 * grid and notice.
 */
#include "console/pages/tabnomina.h"

#include "prepayroll/payrollperiods.h"
#include "prepayroll/weeklygrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace quor {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(bounds);
    return l;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QRect& bounds)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setCurrentIndex(0);
    c->setGeometry(bounds);
    return c;
}

} // namespace

TabNomina::TabNomina(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabNomina"));

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("oGroupBox19"));
    box->setGeometry(12, 8, 766, 58);

    m_periodLabel = label(box, "oLabel102", QStringLiteral("Nómina actual :"), {20, 8, 740, 14});
    QFont bold = m_periodLabel->font();
    bold.setBold(true);
    m_periodLabel->setFont(bold);
    QPalette navy = m_periodLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_periodLabel->setPalette(navy);

    label(box, "oLabel75", QStringLiteral("Año"), {20, 36, 26, 14});
    QStringList years{QStringLiteral("Todos")};
    for (int year = 1990; year <= 2030; ++year)
        years << QString::number(year);
    m_year = combo(box, "oCombobox2", years, {48, 32, 98, 21});

    label(box, "oLabel74", QStringLiteral("Mes"), {152, 36, 24, 14});
    m_month = combo(box, "oCombobox1",
                    {QStringLiteral("Todos"), QStringLiteral("Enero"), QStringLiteral("Febrero"),
                     QStringLiteral("Marzo"), QStringLiteral("Abril"), QStringLiteral("Mayo"),
                     QStringLiteral("Junio"), QStringLiteral("Julio"), QStringLiteral("Agosto"),
                     QStringLiteral("Septiembre"), QStringLiteral("Octubre"),
                     QStringLiteral("Noviembre"), QStringLiteral("Diciembre")},
                    {176, 32, 98, 21});

    label(box, "oLabel72", QStringLiteral("Periodo"), {280, 36, 40, 14});
    m_period = combo(box, "oCombobox3", {QStringLiteral("Todos")}, {320, 32, 230, 21});

    m_grid = new WeeklyGrid(this);
    m_grid->setObjectName(QStringLiteral("oGroupBox20"));
    m_grid->setGeometry(12, 68, 766, 258);

    // The notice lies inside the grid's rectangle (104..603 by 204..253 against 12..778 by
    // 68..326) and starts hidden, so the grid shows until setCaptureOpen(false).
    m_notice = label(this, "otxtMensaje", captureClosedNotice(), {104, 204, 499, 49});
    QFont noticeFont = m_notice->font();
    noticeFont.setPointSize(10);
    noticeFont.setBold(true);
    m_notice->setFont(noticeFont);
    QPalette darkRed = m_notice->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_notice->setPalette(darkRed);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->hide();
}

void TabNomina::setCaptureOpen(bool open)
{
    // Both widgets are set on every call, so one is always hidden whatever the previous state.
    m_grid->setVisible(open);
    m_notice->setVisible(!open);
}

} // namespace quor
