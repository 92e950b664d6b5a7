/*
 * Runs a modal dialog for moving workers between schedules: a tree whose "D.- Horarios" branch
 * lists each schedule plus one for workers without any, and a list of the chosen item's workers.
 * Choosing a schedule item fills the list and enables the four tool buttons. Cortar snapshots the
 * whole list and the selected positions; Pegar turns those positions into worker codes and moves
 * them with Schedules::move to the schedule now current. The cut lives in m_oImss100 and
 * m_aSeleccionados between the two clicks, so the order is: cut, choose the target schedule,
 * paste.
 */
#include "prepayroll/wndfunc.h"

#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "prepayroll/schedules.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

namespace quor {

WndFunC::WndFunC(Database& cnx, QString empresa, QString nSupervisor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_cnx(cnx),
      m_empresa(std::move(empresa)), m_nSupervisor(std::move(nSupervisor))
{
    // The form must exist first: inicial reads the tree's top-level item.
    createForm();
    inicial();
}

void WndFunC::createForm()
{
    setObjectName(QStringLiteral("WndFunC"));
    setWindowTitle(QStringLiteral("Primas y parametros"));
    setFixedSize(855, 533);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setModal(true);

    auto* explorer = new QFrame(this);
    explorer->setObjectName(QStringLiteral("oExplorerBar1"));
    explorer->setGeometry(0, 0, 274, 533);
    explorer->setFrameShape(QFrame::StyledPanel);
    auto* group = new QLabel(QStringLiteral("Primas y parámetros"), explorer);
    group->setGeometry(11, 10, 252, 20);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);

    auto* bevel2 = new QFrame(explorer);
    bevel2->setObjectName(QStringLiteral("oBevel2"));
    bevel2->setGeometry(11, 36, 252, 282);
    m_tree = new QTreeWidget(bevel2);
    m_tree->setObjectName(QStringLiteral("oTree"));
    m_tree->setGeometry(0, 0, 242, 278);
    m_tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral(" Parametros")});
    root->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    auto* branch = new QTreeWidgetItem(root, {QStringLiteral("D.- Horarios")});
    branch->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    // Fires for any change of current item, including the one made by selectTreeItem.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, guard([this] { TreeClick(); }));

    auto* bevel3 = new QFrame(explorer);
    bevel3->setObjectName(QStringLiteral("oBevel3"));
    bevel3->setGeometry(11, 355, 252, 100);
    auto* salir = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_ArrowBack),
                                  QStringLiteral("Regresar al menú principal"), bevel3);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    salir->setGeometry(16, 16, 226, 50);
    connect(salir, &QPushButton::clicked, this, [this] { BtnSalirClick(); });

    auto* bevel4 = new QFrame(this);
    bevel4->setObjectName(QStringLiteral("oBevel4"));
    bevel4->setGeometry(274, 0, 581, 53);
    struct ToolButton
    {
        const char* name;
        const char* caption;
        int left;
        void (WndFunC::*handler)();
    };
    // Each entry gives the button's name, caption, left edge and the handler called through the
    // member pointer; every button is 106 by 46.
    const ToolButton toolButtons[] = {
        {"oBtnCortar", "Cortar", 8, &WndFunC::BtnCortarClick},
        {"oBtnPegar", "Pegar", 116, &WndFunC::BtnPegarClick},
        {"oBtnSeltodo", "Seleccionar todos", 360, &WndFunC::BtnSeltodoClick},
        {"oBtnInv", "Invertir selección", 468, &WndFunC::BtnInvClick},
    };
    for (const ToolButton& tool : toolButtons) {
        auto* button = new QPushButton(QString::fromUtf8(tool.caption), bevel4);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setGeometry(tool.left, 0, 106, 46);
        const auto handler = tool.handler;
        connect(button, &QPushButton::clicked, this,
                guard([this, handler] { (this->*handler)(); }));
        m_buttons << button;
    }

    auto* splitter = new QFrame(this);
    splitter->setObjectName(QStringLiteral("oSplitter1"));
    splitter->setGeometry(274, 53, 581, 5);
    splitter->setFrameShape(QFrame::HLine);

    auto* hint = new QLabel(
        QStringLiteral(
            "Para marcar varios trabajadores favor de mantener presionada la tecla Ctrl"),
        this);
    hint->setObjectName(QStringLiteral("oLabel1"));
    hint->setGeometry(308, 64, 521, 17);
    hint->setFont(bold);

    m_listbox = new QListWidget(this);
    m_listbox->setObjectName(QStringLiteral("oListbox"));
    m_listbox->setGeometry(274, 100, 581, 433);
    m_listbox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The buttons stay off until a schedule item is chosen.
    setButtonsEnabled(false);
}

void WndFunC::inicial()
{
    m_aSeleccionados.clear();
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    const QStringList schedules = Schedules(m_cnx, m_empresa, m_nSupervisor).scheduleItems();
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* branch = root->child(i);
        // Only children whose text starts with 'D' get schedules; here that is the "D.- Horarios"
        // branch.
        if (!branch->text(0).startsWith(QLatin1Char('D')))
            continue;
        for (const QString& schedule : schedules)
            new QTreeWidgetItem(branch, {schedule});
        // Workers whose schedule is empty, so that they can be given one.
        new QTreeWidgetItem(branch, {Schedules::unassignedItemText()});
    }
    m_tree->expandAll();
}

bool WndFunC::selectTreeItem(const QString& text)
{
    // An exact, recursive match; the first hit becomes current, which runs TreeClick.
    const auto found = m_tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    m_tree->setCurrentItem(found.first());
    return true;
}

void WndFunC::setButtonsEnabled(bool enabled)
{
    for (QPushButton* button : std::as_const(m_buttons))
        button->setEnabled(enabled);
}

bool WndFunC::isScheduleItem(const QTreeWidgetItem* item) const
{
    // True only for items whose parent starts with 'D'; the root and the branch itself do not
    // qualify.
    return item && item->parent() && item->parent()->text(0).startsWith(QLatin1Char('D'));
}

void WndFunC::TreeClick()
{
    // Buttons and list are reset first, so any item that is neither kind (the " Parametros" root,
    // which starts with a blank) leaves an empty list with the buttons off.
    setButtonsEnabled(false);
    m_listbox->clear();
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const Schedules schedules(m_cnx, m_empresa, m_nSupervisor);
    if (item->text(0).startsWith(QLatin1Char('D'))) {
        // The branch lists the schedules while the buttons stay off, so they cannot cut or paste
        // schedule lines.
        m_listbox->addItems(schedules.scheduleItems());
        return;
    }
    if (isScheduleItem(item)) {
        setButtonsEnabled(true);
        m_listbox->addItems(schedules.employeeItems(Schedules::scheduleOf(item->text(0))));
    }
}

void WndFunC::BtnCortarClick()
{
    m_oImss100.clear();
    m_aSeleccionados.clear();
    // The whole list is kept because choosing the target schedule clears the list. Positions are
    // 1-based: selecting rows 0 and 2 stores {1, 3}.
    for (int i = 0; i < m_listbox->count(); ++i) {
        m_oImss100 << m_listbox->item(i)->text();
        if (m_listbox->item(i)->isSelected())
            m_aSeleccionados << i + 1;
    }
    if (m_aSeleccionados.isEmpty())
        msgInfo(QStringLiteral("No hay trabajadores seleccionados para cortar."));
    else
        msgInfo(QStringLiteral("Trabajadores cortados: %1. Elija el horario al que pasarán y "
                               "pulse \"Pegar\".")
                    .arg(m_aSeleccionados.size()));
}

void WndFunC::BtnPegarClick()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!m_aSeleccionados.isEmpty() && isScheduleItem(item)) {
        const int schedule = Schedules::scheduleOf(item->text(0));
        // A schedule number of 0 stops the paste and keeps the cut, so another target can still be
        // chosen.
        if (schedule == 0) {
            // Nobody is moved to an empty schedule; the cut waits for a real one.
            msgStop(QStringLiteral("Elija el horario al que pasarán los trabajadores; no se movió "
                                   "ninguno."));
            return;
        }
        QStringList codes;
        for (int position : std::as_const(m_aSeleccionados))
            codes << Schedules::codeOf(m_oImss100.value(position - 1));
        const int moved = Schedules(m_cnx, m_empresa, m_nSupervisor).move(codes, schedule);
        // The count alone is shown when every code moved; e.g. 2 of 3 moved reads "2 de 3".
        msgInfo(moved == codes.size()
                    ? QStringLiteral("Trabajadores movidos al horario %1: %2.")
                          .arg(item->text(0).trimmed())
                          .arg(moved)
                    : QStringLiteral("Trabajadores movidos al horario %1: %2 de %3.")
                          .arg(item->text(0).trimmed())
                          .arg(moved)
                          .arg(codes.size()));
    }
    // Reached also when there was no cut or the current item is not a schedule, so such a paste
    // discards the cut.
    m_aSeleccionados.clear();
    m_oImss100.clear();
    // Refreshes the list so it shows the current item's workers after the move.
    TreeClick();
}

void WndFunC::BtnSeltodoClick()
{
    for (int i = 0; i < m_listbox->count(); ++i)
        m_listbox->item(i)->setSelected(true);
}

void WndFunC::BtnInvClick()
{
    for (int i = 0; i < m_listbox->count(); ++i)
        m_listbox->item(i)->setSelected(!m_listbox->item(i)->isSelected());
}

void WndFunC::BtnSalirClick()
{
    // Closing by rejection ends the dialog's exec with Rejected.
    reject();
}

} // namespace quor
