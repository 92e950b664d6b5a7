#pragma once

#include "prepayroll/conceptchange.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace quor {

class Database;
class NumberEdit;

// "Modificar el concepto reportado por el reloj": replaces the concept of one day's
// incidence, or adds one on a day the clock reported nothing. Its effect is what it wrote.
class CambiaConcepto : public QDialog
{
    Q_OBJECT
public:
    CambiaConcepto(Database& db, ConceptChangeInput input, QWidget* parent = nullptr);

    const ConceptChangeInput& input() const { return m_input; }
    // Whether Grabar wrote something.
    bool saved() const { return m_saved; }

    QComboBox* conceptos() const { return m_conceptos; }
    NumberEdit* horasCambio() const { return m_horasCambio; }

    // Chooses the item whose text begins with prefix (e.g. "011") and applies its rules, as
    // leaving the combo does. Returns false when no item matches.
    bool chooseConcept(const QString& prefix);

public slots:
    void changeconc();
    void Grabar();
    void ClicCancelar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createForm();
    void Inicializar();

    Database& m_db;
    ConceptChangeInput m_input;
    bool m_saved = false;
    QLabel* m_cConcepto = nullptr;
    QLabel* m_dFecha = nullptr;
    QLabel* m_oDias = nullptr;
    QComboBox* m_conceptos = nullptr;
    QLabel* m_dFechacambio = nullptr;
    QLabel* m_oLabel3 = nullptr;
    NumberEdit* m_horasCambio = nullptr;
};

} // namespace quor
