#pragma once

namespace quor {

// Shows the user that the window thread is busy on purpose (a database waiting for another
// writer, a connection being reopened, a schema update), so that a short wait never looks
// like a frozen window. Tests install a recorder instead of the real cursor.
class WaitIndicator
{
public:
    virtual ~WaitIndicator() = default;

    // Calls nest: only the outermost begin/end pair is visible.
    virtual void begin() = 0;
    virtual void end() = 0;

    // The indicator in force; the application's wait cursor until replaced.
    static WaitIndicator& current();
    // Installs an indicator (not owned); nullptr restores the wait cursor.
    static void install(WaitIndicator* indicator);
};

// Counts the waits instead of changing the cursor. Installs itself for its lifetime.
class RecordingWaitIndicator : public WaitIndicator
{
public:
    RecordingWaitIndicator();
    ~RecordingWaitIndicator() override;

    void begin() override;
    void end() override;

    int started() const { return m_started; }
    bool active() const { return m_depth > 0; }

private:
    int m_started = 0;
    int m_depth = 0;
    WaitIndicator* m_previous = nullptr;
};

// The wait indicator on for the life of the scope, however the scope ends.
class WaitCursor
{
public:
    WaitCursor() : m_indicator(WaitIndicator::current()) { m_indicator.begin(); }
    ~WaitCursor() { m_indicator.end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // The indicator that began, even if another is installed meanwhile.
    WaitIndicator& m_indicator;
};

} // namespace quor
