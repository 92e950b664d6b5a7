#pragma once

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quor {

struct GeneralInfo;
struct ParentNames;

// The "Información General" page: read-only boxes with the worker's personnel record.
class TabInformacion : public QWidget
{
    Q_OBJECT
public:
    explicit TabInformacion(QWidget* parent = nullptr);

    // Writes the loaded record into its boxes (boxes the record leaves out keep their text).
    void showInfo(const GeneralInfo& info);
    void showParents(const ParentNames& parents);

    // A box by its object name, nullptr when there is none.
    QLineEdit* box(const QString& objectName) const;
    QPushButton* printButton() const { return m_print; }

private:
    QLineEdit* addBox(QWidget* parent, const char* name, const QRect& bounds,
                      const QString& initial = {});
    void addLabel(QWidget* parent, const char* name, const QString& caption, const QRect& bounds);

    QPushButton* m_print = nullptr;
    QHash<QString, QLineEdit*> m_boxes; // by object name: a selection fills forty of them
};

} // namespace quor
