#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace quor {

class ArrayBrowse;
class Database;

// The employee search dialog: every worker linked to the supervisor, whatever his payroll
// type or incidences. The chosen worker is read from vCodigo .. vMaterno after it closes.
class TBusEmpleados : public QDialog
{
    Q_OBJECT
public:
    TBusEmpleados(Database* cnx, const QString& supervisor, QWidget* parent = nullptr);

    // Loads the workers of Empresa (set by the opener: the console's company); a failure
    // leaves the list empty.
    void FormInitialize();

    // The workers of a supervisor in a company: code, name, paternal and maternal surname.
    static QList<QStringList> CargaEmpleados(Database& db, const QString& empresa,
                                             const QString& supervisor);

    void btnAceptarClick();
    void btnSalirClick();

    Database* CNX = nullptr;
    QString Empresa;
    QString supervisor;
    QString vCodigo;
    QString vNombre;
    QString vPaterno;
    QString vMaterno;

    ArrayBrowse* arrayEmpleados() const { return m_browse; }

private:
    ArrayBrowse* m_browse;
};

} // namespace quor
