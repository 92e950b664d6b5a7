#pragma once

// The plain Qt copy of a window the baselines fill: the same kinds and number of widgets at
// the same places, made of stock Qt widgets.
#include "framework/arraybrowse.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace quor::bench {

// A copy of a page made of the plain Qt widgets at the same places: a QTableWidget for each
// list (its shown columns), and the same group boxes, folders, labels, boxes, pickers, combos
// and buttons.
inline void mirror(const QWidget* source, QWidget* target)
{
    for (const QObject* object : source->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (!child)
            continue;
        QWidget* copy = nullptr;
        if (const auto* list = qobject_cast<const ArrayBrowse*>(child)) {
            auto* table = new QTableWidget(target);
            int shown = 0;
            for (const BrowseColumn& column : list->columns())
                shown += column.hidden ? 0 : 1;
            table->setColumnCount(shown);
            copy = table;
        } else if (const auto* folder = qobject_cast<const QTabWidget*>(child)) {
            auto* tabs = new QTabWidget(target);
            for (int i = 0; i < folder->count(); ++i) {
                auto* page = new QWidget;
                page->setObjectName(folder->widget(i)->objectName());
                mirror(folder->widget(i), page);
                tabs->addTab(page, folder->tabText(i));
            }
            copy = tabs;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(child)) {
            copy = new QGroupBox(group->title(), target);
            mirror(child, copy);
        } else if (const auto* check = qobject_cast<const QCheckBox*>(child)) {
            auto* box = new QCheckBox(check->text(), target);
            box->setChecked(check->isChecked());
            copy = box;
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
            copy = new QPushButton(button->text(), target);
        } else if (const auto* picker = qobject_cast<const QDateEdit*>(child)) {
            copy = new QDateEdit(picker->date(), target);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(child)) {
            auto* items = new QComboBox(target);
            for (int i = 0; i < combo->count(); ++i)
                items->addItem(combo->itemText(i));
            copy = items;
        } else if (qobject_cast<const QLineEdit*>(child)) {
            copy = new QLineEdit(target);
        } else if (const auto* label = qobject_cast<const QLabel*>(child)) {
            copy = new QLabel(label->text(), target);
        } else {
            copy = new QWidget(target);
            mirror(child, copy);
        }
        copy->setObjectName(child->objectName());
        copy->setGeometry(child->geometry());
        copy->setVisible(child->isVisibleTo(source));
    }
}

} // namespace quor::bench
