#pragma once

#include "report_engine/frsystabi.h"

#include <QString>
#include <QVariant>

namespace frh {

// The services the host program handed over with InitEngine. Values cross as a kind letter
// and a text (see frsystabi.h) and are turned into QVariants here.
class HostApi
{
public:
    static HostApi& instance();

    void setService(int32_t number, intptr_t address);
    void clear();
    bool ready() const { return m_done; }

    // An exchange or public variable of the host; invalid when absent.
    QVariant readVariable(const QString& name, bool* exists = nullptr) const;
    void writeVariable(const QString& name, const QVariant& value) const;
    // Keeps the variable's value alive on the host side and answers its handle (0 absent).
    int32_t retainVariable(const QString& name) const;
    void release(int32_t handle) const;
    int32_t arrayLength(int32_t handle) const;
    int32_t arrayElement(int32_t handle, int32_t index) const;
    QVariant value(int32_t handle) const;

    // Callbacks; ok is false when the host code failed (the host has reported it).
    QVariant evalWithText(int32_t callback, const QString& argument, bool* ok) const;
    QVariant eval(int32_t callback, bool* ok) const;
    bool evalLogical(int32_t callback, bool* ok) const;

    // Reports an error through the host's error path; false when no host is listening.
    bool raiseError(int severity, int subcode, const QString& text, const QString& file) const;
    // The host's message box; -1 when the host has none.
    int messageBox(const QString& text, const QString& title, int icon) const;

    static QVariant decode(int32_t kind, const QString& text);
    static int32_t kindOf(const QVariant& value);
    static QString encode(const QVariant& value);

private:
    FrhValueRelease m_release = nullptr;
    FrhValueKind m_kind = nullptr;
    FrhValueText m_text = nullptr;
    FrhValueNew m_new = nullptr;
    FrhArrayLength m_arrayLength = nullptr;
    FrhArrayElement m_arrayElement = nullptr;
    FrhEval m_eval = nullptr;
    FrhVarRetain m_varRetain = nullptr;
    FrhVarRead m_varRead = nullptr;
    FrhVarWrite m_varWrite = nullptr;
    FrhEvalToText m_evalToText = nullptr;
    FrhEvalToLogical m_evalToLogical = nullptr;
    FrhRaiseError m_raiseError = nullptr;
    FrhMessageBox m_messageBox = nullptr;
    bool m_done = false;
};

} // namespace frh
