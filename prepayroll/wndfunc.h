#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quor {

class Database;

// "Primas y parametros": moves the supervisor's employees from one work schedule to
// another by cutting them from one schedule's list and pasting them on another schedule.
class WndFunC : public QDialog
{
    Q_OBJECT
public:
    // cnx: the console's connection; empresa: the company number as text; nSupervisor:
    // the supervisor code.
    WndFunC(Database& cnx, QString empresa, QString nSupervisor, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    QListWidget* listbox() const { return m_listbox; }
    // Selects the tree item with this text (e.g. "D.- Horarios" or "  1.-Matutino").
    bool selectTreeItem(const QString& text);

public slots:
    void BtnSalirClick();
    void TreeClick();
    void BtnCortarClick();
    void BtnPegarClick();
    void BtnSeltodoClick();
    void BtnInvClick();

private:
    void createForm();
    void inicial();
    void setButtonsEnabled(bool enabled);
    bool isScheduleItem(const QTreeWidgetItem* item) const;

    Database& m_cnx;
    QString m_empresa;
    QString m_nSupervisor;
    QStringList m_oImss100;      // the list's items at the last cut
    QList<int> m_aSeleccionados; // positions cut (from 1); empty = nothing cut
    QTreeWidget* m_tree = nullptr;
    QListWidget* m_listbox = nullptr;
    QList<QPushButton*> m_buttons;
};

} // namespace quor
