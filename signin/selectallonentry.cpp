#include "signin/selectallonentry.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace quor {

namespace {

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // The click that gave the focus would place the cursor afterwards; select later.
            QPointer<QLineEdit> edit = qobject_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, edit, [edit] {
                if (edit)
                    edit->selectAll();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void selectAllOnEntry(QLineEdit* edit)
{
    edit->installEventFilter(new SelectAllFilter(edit));
}

} // namespace quor
