/*
 * Keeps one wait indicator in force through a file-wide pointer. current() returns the installed
 * indicator, or else a static cursor-based default. A RecordingWaitIndicator installs itself when
 * built and restores the pointer it replaced when destroyed, so nested recorders must be destroyed
 * in reverse order.
 */
#include "framework/waitcursor.h"

#include <QGuiApplication>

namespace quor {

namespace {

// The application's wait cursor; nothing without a GUI application (console tools).
class CursorWaitIndicator final : public WaitIndicator
{
public:
    void begin() override
    {
        // Only the step from depth 0 to 1 sets the override cursor. The depth still counts without
        // a GUI application, so begin and end stay balanced.
        if (m_depth++ == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void end() override
    {
        // An unmatched end at depth zero is ignored, so the depth never goes negative.
        if (m_depth > 0 && --m_depth == 0 &&
            qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    int m_depth = 0;
};

WaitIndicator* g_installed = nullptr;

} // namespace

WaitIndicator& WaitIndicator::current()
{
    static CursorWaitIndicator cursor;
    return g_installed ? *g_installed : cursor;
}

void WaitIndicator::install(WaitIndicator* indicator)
{
    g_installed = indicator;
}

RecordingWaitIndicator::RecordingWaitIndicator() : m_previous(g_installed)
{
    install(this);
}

RecordingWaitIndicator::~RecordingWaitIndicator()
{
    install(m_previous);
}

void RecordingWaitIndicator::begin()
{
    if (m_depth++ == 0)
        ++m_started;
}

void RecordingWaitIndicator::end()
{
    if (m_depth > 0)
        --m_depth;
}

} // namespace quor
