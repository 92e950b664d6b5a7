// A stand-in engine library for the bridge tests: it exports a few entries, records every
// call with the arguments it received (and the exchange variables it can see) in the host
// variable FAKE_LOG, and lacks the rest so that the bridge's refusal can be checked.

#include "report_engine/frsystabi.h"

#include <cstdio>
#include <string>

namespace {

// These callbacks stay null until InitEngine receives the matching number.
FrhVarRead varRead = nullptr;
FrhVarWrite varWrite = nullptr;
FrhVarRetain varRetain = nullptr;
FrhArrayLength arrayLength = nullptr;
FrhValueRelease valueRelease = nullptr;
FrhMessageBox messageBox = nullptr;
// Holds the entries, each followed by "|". It is cleared when FRH_SERVICES_DONE arrives.
std::string logText;

// Republishes the whole log into FAKE_LOG after each entry, so the host always sees the full
// history. Entries made before the write callback arrives are kept and sent with the next write.
void record(const std::string& entry)
{
    logText += entry + "|";
    if (varWrite)
        varWrite("FAKE_LOG", 'C', logText.c_str());
}

std::string text(const char* value)
{
    // Quotes the text it receives and writes null for a null pointer, so the log tells the two
    // apart.
    return value ? "\"" + std::string(value) + "\"" : "null";
}

// Gives "?" with no read callback and "absent" on a negative result. Otherwise it gives the type
// letter, a colon and the text, for example "C:previas".
std::string variable(const char* name)
{
    if (!varRead)
        return "?";
    char buffer[512];
    int32_t kind = 0;
    const int32_t n = varRead(name, &kind, buffer, sizeof buffer);
    if (n < 0)
        return "absent";
    return std::string(1, char(kind)) + ":" + std::string(buffer);
}

} // namespace

// Each call hands over one service by number, and unknown numbers are ignored. FRH_SERVICES_DONE
// starts a new log whose first entry is this call. Every call returns 1.
FRH_EXPORT int32_t InitEngine(int32_t number, intptr_t address)
{
    void* p = reinterpret_cast<void*>(address);
    switch (number) {
    case FRH_VAR_READ:
        varRead = reinterpret_cast<FrhVarRead>(p);
        break;
    case FRH_VAR_WRITE:
        varWrite = reinterpret_cast<FrhVarWrite>(p);
        break;
    case FRH_VAR_RETAIN:
        varRetain = reinterpret_cast<FrhVarRetain>(p);
        break;
    case FRH_ARRAY_LENGTH:
        arrayLength = reinterpret_cast<FrhArrayLength>(p);
        break;
    case FRH_VALUE_RELEASE:
        valueRelease = reinterpret_cast<FrhValueRelease>(p);
        break;
    case FRH_MESSAGE_BOX:
        messageBox = reinterpret_cast<FrhMessageBox>(p);
        break;
    case FRH_SERVICES_DONE:
        logText.clear();
        record("InitEngine(56," + std::to_string(address) + ")");
        break;
    default:
        break;
    }
    return 1;
}

FRH_EXPORT int32_t InitSyst(int32_t flag)
{
    record("InitSyst(" + std::to_string(flag) + ")");
    return 1;
}

FRH_EXPORT int32_t CloseSyst()
{
    record("CloseSyst()");
    return 1;
}

FRH_EXPORT int32_t FrNotifyError()
{
    record("FrNotifyError()");
    return 1;
}

FRH_EXPORT int32_t frMessageBox(const char* message, const char* title, int32_t icon)
{
    record("frMessageBox(" + text(title) + "," + std::to_string(icon) + ")");
    // Forwards the call to the host's message box when one was given, and otherwise answers 1.
    return messageBox ? messageBox(message, title, icon) : 1;
}

FRH_EXPORT int32_t SetCollate(int32_t value)
{
    record("SetCollate(" + std::to_string(value) + ")");
    return 1;
}

FRH_EXPORT int32_t SetCopies(int32_t value)
{
    record("SetCopies(" + std::to_string(value) + ")");
    // Returns 7 instead of 1, so a caller can see whether this entry's own result is passed back.
    return 7;
}

FRH_EXPORT int32_t SetConvertNulls(int32_t value)
{
    record("SetConvertNulls(" + std::to_string(value) + ")");
    return 1;
}

FRH_EXPORT int32_t SetOutlineWidth(int32_t value)
{
    record("SetOutlineWidth(" + std::to_string(value) + ")");
    return 1;
}

FRH_EXPORT int32_t SetZoom(int32_t value)
{
    record("SetZoom(" + std::to_string(value) + "," + variable("TMP_PARAM") + ")");
    return 1;
}

FRH_EXPORT int32_t SetPageNumbers(int32_t flag, const char* pages)
{
    // Logs TMP_RETVAL as it was on entry, then overwrites it with "previas".
    record("SetPageNumbers(" + std::to_string(flag) + "," + text(pages) + "," +
           variable("TMP_RETVAL") + ")");
    if (varWrite)
        varWrite("TMP_RETVAL", 'C', "previas");
    return 1;
}

FRH_EXPORT int32_t SetIcon(int32_t number, const char* name)
{
    record("SetIcon(" + std::to_string(number) + "," + text(name) + ")");
    return 1;
}

FRH_EXPORT int32_t SetVisualActions(int32_t action, int32_t flag)
{
    record("SetVisualActions(" + std::to_string(action) + "," + std::to_string(flag) + "," +
           variable("TMP_PARAMA") + "," + variable("TMP_PARAMB") + ")");
    return 1;
}

FRH_EXPORT int32_t SetVersion()
{
    // Stays -1 in the log unless both the retain and the length callbacks were given.
    int32_t length = -1;
    if (varRetain && arrayLength) {
        const int32_t handle = varRetain("TMP_PARAM");
        length = arrayLength(handle);
        valueRelease(handle);
    }
    record("SetVersion(" + std::to_string(length) + ")");
    return 1;
}

FRH_EXPORT int32_t AddVariable(const char* category, const char* name)
{
    record("AddVariable(" + text(category) + "," + text(name) + "," + variable("TMP_PARAM") + ")");
    return 1;
}

FRH_EXPORT int32_t ShowReport(int32_t n)
{
    record("ShowReport(" + std::to_string(n) + ")");
    return 1;
}
