/*
 * Wraps the function pointers the host hands over, one service number at a time, in a process-wide
 * object that turns host values into QVariants and back. setService is called once per service,
 * and FRH_SERVICES_DONE marks the set complete. Each call checks its pointer first and answers an
 * empty or neutral result when the host did not supply that service. Texts cross as UTF-8, and
 * every text read goes through readText, which retries once with a larger buffer.
 */
#include "report_engine/engine/hostapi.h"
#include "report_engine/frhvalue.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>

namespace frh {

HostApi& HostApi::instance()
{
    static HostApi api;
    return api;
}

void HostApi::setService(int32_t number, intptr_t address)
{
    // The address arrives as an integer and is turned through void* into the typed pointer for its
    // service number.
    void* p = reinterpret_cast<void*>(address);
    switch (number) {
    case FRH_VALUE_RELEASE:
        m_release = reinterpret_cast<FrhValueRelease>(p);
        break;
    case FRH_VALUE_KIND:
        m_kind = reinterpret_cast<FrhValueKind>(p);
        break;
    case FRH_VALUE_TEXT:
        m_text = reinterpret_cast<FrhValueText>(p);
        break;
    case FRH_VALUE_NEW:
        m_new = reinterpret_cast<FrhValueNew>(p);
        break;
    case FRH_ARRAY_LENGTH:
        m_arrayLength = reinterpret_cast<FrhArrayLength>(p);
        break;
    case FRH_ARRAY_ELEMENT:
        m_arrayElement = reinterpret_cast<FrhArrayElement>(p);
        break;
    case FRH_EVAL:
        m_eval = reinterpret_cast<FrhEval>(p);
        break;
    case FRH_VAR_RETAIN:
        m_varRetain = reinterpret_cast<FrhVarRetain>(p);
        break;
    case FRH_VAR_READ:
        m_varRead = reinterpret_cast<FrhVarRead>(p);
        break;
    case FRH_VAR_WRITE:
        m_varWrite = reinterpret_cast<FrhVarWrite>(p);
        break;
    case FRH_EVAL_TO_TEXT:
        m_evalToText = reinterpret_cast<FrhEvalToText>(p);
        break;
    case FRH_EVAL_TO_LOGICAL:
        m_evalToLogical = reinterpret_cast<FrhEvalToLogical>(p);
        break;
    case FRH_RAISE_ERROR:
        m_raiseError = reinterpret_cast<FrhRaiseError>(p);
        break;
    case FRH_MESSAGE_BOX:
        m_messageBox = reinterpret_cast<FrhMessageBox>(p);
        break;
    // This number carries no pointer; it only sets the flag that ready() reports.
    case FRH_SERVICES_DONE:
        m_done = true;
        break;
    default:
        break; // services this engine does not use
    }
}

void HostApi::clear()
{
    *this = HostApi();
}

QVariant HostApi::decode(int32_t kind, const QString& text)
{
    return frhvalue::decode(kind, text);
}

int32_t HostApi::kindOf(const QVariant& value)
{
    // An invalid QVariant crosses as kind 'U'; any other value gets its kind from frhvalue.
    return value.isValid() ? frhvalue::kindOfType(value) : 'U';
}

QString HostApi::encode(const QVariant& value)
{
    // The text is encoded with the same kind letter that kindOf sends beside it, so the two always
    // agree.
    return frhvalue::encode(value, char(kindOf(value)));
}

namespace {

// Reads a text through a buffer service, growing the buffer when the first try was short.
template <typename Read> QString readText(Read read, int32_t* length)
{
    QVarLengthArray<char, 256> buffer(256);
    int32_t n = read(buffer.data(), int32_t(buffer.size()));
    // The code takes the service's answer as the text's full length. For a 300-byte text the
    // answer is 300, which is at least 256, so the buffer grows to 301 and the read is repeated.
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = read(buffer.data(), int32_t(buffer.size()));
    }
    *length = n;
    // A zero or negative length gives an empty text, and the caller still sees that length.
    return n > 0 ? QString::fromUtf8(buffer.data(), n) : QString();
}

} // namespace

QVariant HostApi::readVariable(const QString& name, bool* exists) const
{
    if (exists)
        *exists = false;
    if (!m_varRead)
        return {};
    const QByteArray key = name.toUtf8();
    int32_t kind = 'U';
    int32_t length = 0;
    const QString text = readText(
        [&](char* buffer, int32_t size) { return m_varRead(key.constData(), &kind, buffer, size); },
        &length);
    // A negative length means the host has no such variable, so exists stays false.
    if (length < 0)
        return {};
    if (exists)
        *exists = true;
    return decode(kind, text);
}

void HostApi::writeVariable(const QString& name, const QVariant& value) const
{
    if (m_varWrite)
        m_varWrite(name.toUtf8().constData(), kindOf(value), encode(value).toUtf8().constData());
}

int32_t HostApi::retainVariable(const QString& name) const
{
    return m_varRetain ? m_varRetain(name.toUtf8().constData()) : 0;
}

void HostApi::release(int32_t handle) const
{
    // Handle 0 stands for no value and is never passed on to the host.
    if (m_release && handle)
        m_release(handle);
}

int32_t HostApi::arrayLength(int32_t handle) const
{
    return m_arrayLength ? m_arrayLength(handle) : 0;
}

int32_t HostApi::arrayElement(int32_t handle, int32_t index) const
{
    return m_arrayElement ? m_arrayElement(handle, index) : 0;
}

QVariant HostApi::value(int32_t handle) const
{
    if (!m_kind || !m_text || !handle)
        return {};
    const int32_t kind = m_kind(handle);
    int32_t length = 0;
    const QString text =
        readText([&](char* buffer, int32_t size) { return m_text(handle, buffer, size); }, &length);
    return decode(kind, text);
}

QVariant HostApi::evalWithText(int32_t callback, const QString& argument, bool* ok) const
{
    *ok = false;
    if (!m_evalToText)
        return {};
    const QByteArray arg = argument.toUtf8();
    int32_t kind = 'U';
    int32_t length = 0;
    const QString text = readText(
        [&](char* buffer, int32_t size) {
            return m_evalToText(callback, arg.constData(), &kind, buffer, size);
        },
        &length);
    // -2 is the host's failure answer; any other length counts as success and is decoded.
    if (length == -2)
        return {};
    *ok = true;
    return decode(kind, text);
}

QVariant HostApi::eval(int32_t callback, bool* ok) const
{
    *ok = false;
    if (!m_eval)
        return {};
    const int32_t result = m_eval(callback, 0, nullptr);
    // A zero handle means the host code failed. On success the value is copied out, then released
    // so the host does not keep it alive.
    if (!result)
        return {};
    *ok = true;
    const QVariant answer = value(result);
    release(result);
    return answer;
}

bool HostApi::evalLogical(int32_t callback, bool* ok) const
{
    *ok = false;
    if (!m_evalToLogical)
        return false;
    const int32_t answer = m_evalToLogical(callback);
    *ok = answer != -2;
    return answer == 1;
}

bool HostApi::raiseError(int severity, int subcode, const QString& text, const QString& file) const
{
    if (!m_raiseError)
        return false;
    m_raiseError(severity, subcode, text.toUtf8().constData(), file.toUtf8().constData());
    return true;
}

int HostApi::messageBox(const QString& text, const QString& title, int icon) const
{
    // -1 tells the caller there is no host box.
    if (!m_messageBox)
        return -1;
    return m_messageBox(text.toUtf8().constData(), title.toUtf8().constData(), icon);
}

} // namespace frh
