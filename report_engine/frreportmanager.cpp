/*
 * Forwards report-engine calls to a dynamically loaded library, driven by tables of rows. Each row
 * names a method, the library entry, a call shape, how the caller's arguments become flat
 * arguments, which exchange variables to declare and how the entry's int32 answer becomes a
 * result. resolve looks up every row's entry address once; call finds the row by method name,
 * builds the ExchangeScope and the flat list, lets an optional adapter rewrite or skip them, then
 * invokeShape casts the address to the matching function type. frReportManager loads the library
 * in New, before any forwarded call, and unloads it in DestroyFR; the four option objects resolve
 * their own tables against the same handle.
 */
#include "report_engine/frreportmanager.h"

#include "framework/messageservice.h"
#include "report_engine/frsystabi.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <array>

namespace quor {

namespace {

// One call being assembled: the caller's arguments, the flat arguments of the entry and the
// exchange variables declared for it.
struct Call
{
    // Held by reference: a Call lives only inside frForwarder::call, while the caller's list and
    // scope exist.
    const QVariantList& args;
    ExchangeScope& scope;
    // Positional arguments, in the order they are handed to the entry; an adapter may replace the
    // whole list.
    QVariantList flat;
    bool skip = false; // the adapter answered without calling the library
    QVariant answer;   // what a skipped call returns

    // An index past the end reads as an invalid QVariant instead of going out of range.
    QVariant arg(int i) const { return i < args.size() ? args.at(i) : QVariant(); }
    // An argument passed as an invalid QVariant counts as omitted, so a row's default is used for
    // it.
    bool given(int i) const { return i < args.size() && args.at(i).isValid(); }
};

using Adapter = void (*)(Call&);

// A forwarding method: which entry it calls, with which shape, where each flat argument comes
// from, which exchange variables it declares and what it returns.
//   flat:     comma list; "N" = argument N, "N=v" = argument N or v when omitted ('' = empty
//             text), "#v" = the constant v.
//   exchange: semicolon list; "NAME=N" = argument N, "NAME=N+" = arguments N.. as a list,
//             "NAME:''" = preset to empty text, "NAME" = declared empty.
//   result:   "=1" answer is 1, ">0" answer above 0, "int" the answer, "self"/"none" nothing,
//             "$NAME" the exchange variable's content after the call.
struct Forward
{
    const char* method;
    const char* entry;
    // Only the letters between the first and second underscore are read; they choose the C
    // signature in invokeShape.
    const char* shape; // "FUNC_<letters>_I" or "PROC_<letters>"
    const char* flat;
    const char* exchange;
    const char* result;
    // Runs after the flat list and exchange variables are built, so it can overwrite either or
    // stop the call.
    Adapter adapt = nullptr;
};

// Text as (0, text), anything else as (number, null): SetIcon, LoadFromResource.
void textOrNumber(Call& c)
{
    // Example: SetIcon("x.ico") passes (0, "x.ico"); SetIcon(5) passes (5, null), and the null
    // reaches the entry as a null char pointer.
    const QVariant x = c.arg(0);
    if (x.typeId() == QMetaType::QString)
        c.flat = {0, x};
    else
        c.flat = {x, QVariant()};
}

void visualActions(Call& c)
{
    // Only mode 3 declares the two extra variables, taken from arguments 2 and 3; the flat list
    // stays as the row "0,1=0" built it.
    if (c.arg(0).toInt() == 3) {
        c.scope.declare(QStringLiteral("TMP_PARAMB"), c.arg(2));
        c.scope.declare(QStringLiteral("TMP_PARAMA"), c.arg(3));
    }
}

// Work-area data sets are not part of this program: no work area is ever in use.
void noWorkArea(Call& c)
{
    // A skipped call returns false before any entry address is looked up, so a missing SetWorkArea
    // entry never throws.
    c.skip = true;
    c.answer = false;
}

void pageOrPrinter(Call& c)
{
    // The row's flat list is empty, so this adapter supplies both values: (1, arg) when given, (0,
    // empty text) when not.
    if (c.given(0))
        c.flat = {1, c.arg(0)};
    else
        c.flat = {0, QString()};
}

void fourElementVersion(Call& c)
{
    // Shorter lists are padded with empty texts, e.g. {1, 2} becomes {1, 2, "", ""}; longer lists
    // pass unchanged.
    QVariantList version = c.arg(0).toList();
    while (version.size() < 4)
        version.append(QString());
    c.scope.declare(QStringLiteral("TMP_PARAM"), version);
}

// Rows are searched in order by method name, ignoring case. The entry column is the name looked up
// in the library, so it can differ from the method, as the DeleteVariable and InputBox rows show.
// Example: StartManualBuild(a, b) declares TMP_PARAM from a, and its flat list "1=0,2=-1,3=3"
// gives (b, -1, 3).
const Forward kManagerTable[] = {
    {"SetIcon", "SetIcon", "FUNC_IC_I", "", "", "=1", textOrNumber},
    {"SetTitle", "SetTitle", "FUNC_C_I", "0", "", "=1"},
    {"SetVisualActions", "SetVisualActions", "FUNC_II_I", "0,1=0", "", "=1", visualActions},
    {"LoadLangRes", "LoadLangRes", "FUNC_C_I", "0", "", "=1"},
    {"SetFormatSettings", "SetFormatSettings", "PROC_I", "0", "TMP_PARAM=1", "none"},
    {"LoadFromFile", "LoadFromFile", "FUNC_C_I", "0", "", "=1"},
    {"LoadFromResource", "LoadFromResource", "FUNC_IC_I", "", "", "=1", textOrNumber},
    {"LoadFromBlob", "LoadFromBlob", "FUNC_IC_I", "0,1", "", "=1"},
    {"LoadFromString", "LoadFromString", "FUNC_C_I", "0", "", "=1"},
    {"SaveToFile", "SaveToFile", "PROC_C", "0", "", "self"},
    {"SaveToBlob", "SaveToBlob", "PROC_IC", "0,1", "", "none"},
    {"SaveToString", "SaveToString", "PROC_", "", "TMP_RESULT:''", "$TMP_RESULT"},
    {"SetFileName", "SetFileName", "PROC_C", "0", "", "none"},
    {"AddReport", "AddReport", "FUNC__I", "", "", "none"},
    {"SelectReport", "SelectReport", "FUNC_I_I", "0", "", "none"},
    {"RemoveReport", "RemoveReport", "PROC_I", "0", "", "none"},
    {"ClearReports", "ClearReports", "PROC_", "", "", "none"},
    {"Clear", "Clear", "PROC_", "", "", "self"},
    {"LoadFPFile", "LoadFPFile", "FUNC_C_I", "0", "", "=1"},
    {"SaveToFPFile", "SaveToFPFile", "PROC_C", "0", "", "self"},
    {"LoadStyleSheet", "LoadStyleSheet", "PROC_C", "0", "", "self"},
    {"LoadStyleSheetFromString", "LoadStyleSheetFromString", "PROC_C", "0", "", "self"},
    {"GetErrors", "GetErrors", "FUNC__I", "", "TMP_RETVAL", "$TMP_RETVAL"},
    {"DoExport", "DoExport", "PROC_C", "0", "", "self"},
    {"GetProperty", "GetProperty", "FUNC_CC_I", "0,1", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetProperty", "SetProperty", "FUNC_CC_I", "0,1", "TMP_PARAM=2", "=1"},
    {"SetEventHandler", "SetEventHandler", "FUNC_CC_I", "0,1", "TMP_PARAM=2", "=1"},
    {"AddFunction", "AddFunction", "PROC_CCC", "0,1='',2=''", "", "self"},
    {"SetObjProperty", "SetObjProperty", "FUNC_CCC_I", "0,1,2", "", "=1"},
    {"AddVariable", "AddVariable", "PROC_CC", "0,1", "TMP_PARAM=2", "self"},
    {"SetVariable", "SetVariable", "PROC_C", "0", "TMP_PARAM=1", "self"},
    {"GetVariable", "GetVariable", "FUNC_C_I", "0", "TMP_RETVAL", "$TMP_RETVAL"},
    {"DeleteVariable", "DeletVariable", "PROC_C", "0", "", "self"},
    {"DeleteCategory", "DeletCategory", "PROC_C", "0", "", "self"},
    {"SetScriptVar", "SetScriptVar", "PROC_C", "0", "TMP_PARAM=1", "self"},
    {"GetScriptVar", "GetScriptVar", "FUNC_C_I", "0", "TMP_RETVAL", "$TMP_RETVAL"},
    {"Calc", "Calc", "FUNC_C_I", "0", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetWorkArea", "SetWorkArea", "FUNC_CIII_I", "0,1,2=0,#0", "TMP_PARAMS=3", "=1", noWorkArea},
    {"SetMasterDetail", "SetMasterDetail", "FUNC_CC_I", "0,1", "TMP_PARAM=2", "=1"},
    {"SetResyncPair", "SetResyncPair", "FUNC_CC_I", "0,1", "", "=1"},
    {"SetTxtDataSet", "SetTxtDataSet", "FUNC_CC_I", "0,1", "", "=1"},
    {"SetFieldAliases", "SetFieldAliases", "FUNC_CC_I", "0,1", "", "=1"},
    {"ClearResyncPair", "ClearResyncPair", "FUNC_CC_I", "0,1", "", "=1"},
    {"SetUserDataSet", "SetUserDataSet", "FUNC_CC_I", "0,1", "TMP_PARAMS=2+", "=1"},
    {"Resync", "Resync", "FUNC_C_I", "0", "", "=1"},
    {"RemoveDataSet", "RemoveDataSet", "FUNC_C_I", "0", "", "=1"},
    {"ClearMasterDetail", "ClearMasterDetail", "PROC_C", "0", "", "self"},
    {"ClearDataSets", "ClearDataSets", "PROC_", "", "", "self"},
    {"SetADOConnectStr", "SetADOConnectStr", "FUNC_CC_I", "0,1", "", "=1"},
    {"SetADOConnectPartStr", "SetADOConnectPartStr", "FUNC_CCC_I", "0,1,2", "", "=1"},
    {"StartManualBuild", "StartManualBuild", "FUNC_III_I", "1=0,2=-1,3=3", "TMP_PARAM=0", "none"},
    {"MemoAt", "MemoAt", "FUNC_C_I", "0", "TMP_PARAM=1+;TMP_RESULT:''", "$TMP_RESULT"},
    {"PictureAt", "PictureAt", "FUNC_C_I", "0", "TMP_PARAM=1+;TMP_RESULT:''", "$TMP_RESULT"},
    {"LineAt", "LineAt", "FUNC__I", "", "TMP_PARAM=0+;TMP_RESULT:''", "$TMP_RESULT"},
    {"SetDefaultFontProperty", "SetDefaultFontProperty", "FUNC_C_I", "0", "TMP_PARAM=1", "none"},
    {"NewPage", "NewPage", "PROC_", "", "", "none"},
    {"PrepareScript", "PrepareScript", "PROC_", "", "", "none"},
    {"SetManualObjProperty", "SetManualObjProperty", "FUNC_CC_I", "0,1", "TMP_PARAM=2", "none"},
    {"NewReport", "NewReport", "PROC_C", "0", "", "none"},
    {"AddPage", "AddPage", "PROC_C", "0", "", "none"},
    {"AddBand", "AddBand", "FUNC_CCI_I", "0,1,2", "", ">0"},
    {"AddGlobalDsToReport", "AddGlobalDsToReport", "FUNC_C_I", "0", "", ">0"},
    {"IsObjectExists", "IsObjectExists", "FUNC_C_I", "0", "", ">0"},
    {"GetGlobalDSList", "GetGlobalDSList", "PROC_", "", "TMP_RESULT:''", "$TMP_RESULT"},
    {"AddMemo", "AddMemo", "FUNC_CCC_I", "0,1,2", "TMP_PARAM=3+", ">0"},
    {"AddPicture", "AddPicture", "FUNC_CCC_I", "0,1,2", "TMP_PARAM=3+", ">0"},
    {"CreateFRObject", "CreateFRObject", "FUNC_CCC_I", "0,1,2", "TMP_PARAM=3+", ">0"},
    {"AddLine", "AddLine", "FUNC_CC_I", "0,1", "TMP_PARAM=2+", ">0"},
    {"EnumAllObjects", "EnumAllObjects", "PROC_", "", "TMP_PARAM=0", "none"},
    {"GetPropList", "GetPropList", "PROC_C", "0", "TMP_RETVAL:''", "$TMP_RETVAL"},
    {"SendMail", "SendMail", "FUNC_CICCCCCCCC_I", "0,1,2,3,4,5,6,7,8,9", "TMP_RESULT:''",
     "$TMP_RESULT"},
    {"InputBox", "frInputBox", "FUNC_CCC_I", "0,1,2", "TMP_RESULT:''", "$TMP_RESULT"},
    {"SetTabTreeExpanded", "SetTabTreeExpanded", "FUNC_II_I", "0,1=0", "", "none"},
};

// Entries the manager calls itself, outside the forwarding table.
const char* const kManagerEntries[] = {"InitSyst",           "CloseSyst",    "FrNotifyError",
                                       "frMessageBox",       "ShowReport",   "PrepareReport",
                                       "ShowPreparedReport", "DesignReport", "Print"};

// Defaults apply when an argument is omitted, e.g. SetConvertNulls() sends 1 and SetDoublePass()
// sends 0.
const Forward kEngineTable[] = {
    {"SetConvertNulls", "SetConvertNulls", "PROC_I", "0=1", "", "self"},
    {"SetDoublePass", "SetDoublePass", "PROC_I", "0=0", "", "self"},
    {"SetPrintIfEmpty", "SetPrintIfEmpty", "PROC_I", "0=1", "", "self"},
    {"SetSilentMode", "SetSilentMode", "PROC_I", "0=0", "", "self"},
    {"SetNewSilentMode", "SetNewSilentMode", "PROC_I", "0", "", "none"},
    {"SetMaxMemSize", "SetMaxMemSize", "PROC_I", "0", "", "self"},
    {"SetTempDir", "SetTempDir", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetUseFileCache", "SetUseFileCache", "PROC_I", "0=0", "", "self"},
};

// SetCopies() sends -1 and returns the entry's raw int instead of a success flag.
const Forward kPrintTable[] = {
    {"SetCopies", "SetCopies", "FUNC_I_I", "0=-1", "", "int"},
    {"SetCollate", "SetCollate", "FUNC_I_I", "0=2", "", "=1"},
    {"SetShowDialog", "SetShowDialog", "FUNC_I_I", "0=2", "", "=1"},
    {"SetReverse", "SetReverse", "FUNC_I_I", "0=2", "", "=1"},
    {"SetPageNumbers", "SetPageNumbers", "FUNC_IC_I", "", "TMP_RETVAL:''", "$TMP_RETVAL",
     pageOrPrinter},
    {"SetPrinter", "SetPrinter", "FUNC_IC_I", "", "TMP_RETVAL:''", "$TMP_RETVAL", pageOrPrinter},
    {"SetPrintPages", "SetPrintPages", "FUNC_I_I", "0=-1", "", "int"},
    {"ClearOptions", "ClearOptions", "PROC_", "", "", "self"},
};

// SetZoom both passes its argument and declares it as TMP_PARAM, then returns that variable's
// content after the call.
const Forward kPreviewTable[] = {
    {"SetAllowEdit", "SetAllowEdit", "PROC_I", "0=1", "", "self"},
    {"SetDoubleBuffered", "SetDoubleBuffered", "PROC_I", "0=1", "", "self"},
    {"SetMaximized", "SetMaximized", "PROC_I", "0=1", "", "self"},
    {"SetOutlineExpand", "SetOutlineExpand", "PROC_I", "0=1", "", "self"},
    {"SetOutlineVisible", "SetOutlineVisible", "PROC_I", "0=0", "", "self"},
    {"SetShowCaptions", "SetShowCaptions", "PROC_I", "0=0", "", "self"},
    {"SetPictureCacheInFile", "SetPictureCacheInFile", "PROC_I", "0=0", "", "self"},
    {"SetButtons", "SetButtons", "PROC_I", "0=0", "", "self"},
    {"SetBounds", "SetBounds", "PROC_IIII", "0,1,2,3", "", "self"},
    {"SetOutlineWidth", "SetOutlineWidth", "PROC_I", "0=120", "", "self"},
    {"SetZoom", "SetZoom", "PROC_I", "0=0", "TMP_PARAM=0", "$TMP_PARAM"},
    {"SetZoomMode", "SetZoomMode", "PROC_I", "0=-1", "", "none"},
    {"SetModal", "SetModal", "PROC_I", "0", "", "none"},
    {"SetRemoveReportOnClose", "SetRemoveReportOnClose", "PROC_I", "0", "", "none"},
};

// SetVersion sends no flat arguments; its adapter declares TMP_PARAM, and the result is read back
// from that variable.
const Forward kReportTable[] = {
    {"SetAuthor", "SetAuthor", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetCreateDate", "SetCreateDate", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetLastChange", "SetLastChange", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetDescription", "SetDescription", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetInitString", "SetInitString", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetName", "SetName", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetPassword", "SetPassword", "FUNC_C_I", "0=''", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetCompressed", "SetCompressed", "FUNC_I_I", "0=-1", "TMP_RETVAL", "$TMP_RETVAL"},
    {"SetVersion", "SetVersion", "FUNC__I", "", "", "$TMP_PARAM", fourElementVersion},
};

// N is taken from the array type, so a row added to a table is counted without any other change.
template <size_t N> const void* tableOf(const Forward (&rows)[N], int& count)
{
    count = int(N);
    return rows;
}

// "''" stands for empty text; anything else goes through toInt, so non-numeric text becomes 0 and
// "-1" becomes -1.
QVariant literal(const QString& text)
{
    if (text == QLatin1String("''"))
        return QString();
    return text.toInt();
}

// A function-local static shared by the manager and all option objects: one loaded library per
// process.
QLibrary*& libraryHandle()
{
    static QLibrary* handle = nullptr;
    return handle;
}

// An empty path means defaultLibraryPath uses the file next to the executable.
QString& libraryOverride()
{
    static QString path;
    return path;
}

// Calls an entry with the argument layout its shape names. Every entry answers an int32;
// procedures' answers are ignored by the caller.
int32_t invokeShape(quintptr address, const QByteArray& letters, const QVariantList& flat)
{
    // Per-slot storage keeps each UTF-8 buffer alive until the entry returns; ten slots match the
    // longest shape, CICCCCCCCC.
    std::array<QByteArray, 10> texts;
    // A missing argument or one that does not convert to an integer is sent as 0.
    const auto I = [&](int i) -> int32_t {
        if (i >= flat.size())
            return 0;
        bool ok = false;
        const int32_t value = flat.at(i).toInt(&ok);
        return ok ? value : 0;
    };
    // A missing or invalid argument is sent as a null pointer; anything else is sent as its text,
    // e.g. the int 3 as "3".
    const auto C = [&](int i) -> const char* {
        if (i >= flat.size() || !flat.at(i).isValid())
            return nullptr;
        texts[size_t(i)] = flat.at(i).toString().toUtf8();
        return texts[size_t(i)].constData();
    };
    void* f = reinterpret_cast<void*>(address);
    using c = const char*;
    using i = int32_t;
    // Each letter string maps to exactly one function-pointer type; a shape used in a table needs
    // its own branch here.
    if (letters.isEmpty())
        return reinterpret_cast<i (*)()>(f)();
    if (letters == "I")
        return reinterpret_cast<i (*)(i)>(f)(I(0));
    if (letters == "C")
        return reinterpret_cast<i (*)(c)>(f)(C(0));
    if (letters == "IC")
        return reinterpret_cast<i (*)(i, c)>(f)(I(0), C(1));
    if (letters == "II")
        return reinterpret_cast<i (*)(i, i)>(f)(I(0), I(1));
    if (letters == "CC")
        return reinterpret_cast<i (*)(c, c)>(f)(C(0), C(1));
    if (letters == "CCC")
        return reinterpret_cast<i (*)(c, c, c)>(f)(C(0), C(1), C(2));
    if (letters == "CCI")
        return reinterpret_cast<i (*)(c, c, i)>(f)(C(0), C(1), I(2));
    if (letters == "III")
        return reinterpret_cast<i (*)(i, i, i)>(f)(I(0), I(1), I(2));
    if (letters == "IIII")
        return reinterpret_cast<i (*)(i, i, i, i)>(f)(I(0), I(1), I(2), I(3));
    if (letters == "CIII")
        return reinterpret_cast<i (*)(c, i, i, i)>(f)(C(0), I(1), I(2), I(3));
    if (letters == "CICCCCCCCC")
        return reinterpret_cast<i (*)(c, i, c, c, c, c, c, c, c, c)>(f)(
            C(0), I(1), C(2), C(3), C(4), C(5), C(6), C(7), C(8), C(9));
    // Unknown shapes are found only when called, not when entries are resolved.
    throw ReportError(0, 2, QStringLiteral("FRH"), 2014,
                      QStringLiteral("Call shape not supported: ") + QString::fromLatin1(letters));
}

// "FUNC_CC_I" -> "CC"; "PROC_C" -> "C".
QByteArray lettersOf(const QString& shape)
{
    // "FUNC__I" and "PROC_" give empty letters, which invokeShape calls with no arguments.
    QString body = shape.section(QLatin1Char('_'), 1, 1);
    return body.toLatin1();
}

ReportError missingEntry(const QString& entry)
{
    return ReportError(0, 2, QStringLiteral("FRH"), 2013,
                       QStringLiteral("Entry point not found in FRH library: ") + entry);
}

} // namespace

// ---- frForwarder ---------------------------------------------------------------------------

void frForwarder::resolve(QLibrary* library, const char* const* extra, int extraCount)
{
    // Entries the library lacks, or all entries when library is null, are stored as 0, so the
    // error comes later from call as missingEntry.
    m_entries.clear();
    int count = 0;
    const auto* rows = static_cast<const Forward*>(table(count));
    const auto lookUp = [&](const char* name) {
        const auto address = library ? reinterpret_cast<quintptr>(library->resolve(name)) : 0;
        m_entries.insert(QString::fromLatin1(name), address);
    };
    for (int i = 0; i < count; ++i)
        lookUp(rows[i].entry);
    // The manager's own entries go into the same map, so callEntry and forwarded calls share one
    // lookup.
    for (int i = 0; i < extraCount; ++i)
        lookUp(extra[i]);
}

QVariant frForwarder::call(const QString& method, const QVariantList& args)
{
    int count = 0;
    const auto* rows = static_cast<const Forward*>(table(count));
    const Forward* row = nullptr;
    for (int i = 0; i < count && !row; ++i)
        if (method.compare(QLatin1String(rows[i].method), Qt::CaseInsensitive) == 0)
            row = &rows[i];
    if (!row)
        throw ReportError(0, 2, QStringLiteral("FRH"), 2013,
                          QStringLiteral("Unknown report engine method: ") + method);

    // The scope lasts only for this call; "$NAME" results are read from it before it ends.
    ExchangeScope scope;
    Call c{args, scope, {}, false, {}};
    // Example: "TMP_PARAM=1+;TMP_RESULT:''" declares TMP_PARAM as the arguments from index 1 on
    // and TMP_RESULT as empty text.
    for (const QString& item : QString::fromLatin1(row->exchange).split(u';', Qt::SkipEmptyParts)) {
        if (item.contains(u'=')) {
            const QString name = item.section(u'=', 0, 0);
            QString source = item.section(u'=', 1);
            if (source.endsWith(u'+')) {
                source.chop(1);
                // An index beyond the last argument gives an empty list.
                c.scope.declare(name, args.mid(source.toInt()));
            } else {
                // A missing argument is declared as an invalid QVariant.
                c.scope.declare(name, c.arg(source.toInt()));
            }
        } else if (item.contains(u':')) {
            c.scope.declare(item.section(u':', 0, 0), literal(item.section(u':', 1)));
        } else {
            c.scope.declare(item);
        }
    }
    // Example: AddFunction("f") with "0,1='',2=''" gives ("f", "", "").
    for (const QString& item : QString::fromLatin1(row->flat).split(u',', Qt::SkipEmptyParts)) {
        if (item.startsWith(u'#')) {
            c.flat.append(literal(item.mid(1)));
        } else if (item.contains(u'=')) {
            const int index = item.section(u'=', 0, 0).toInt();
            c.flat.append(c.given(index) ? c.arg(index) : literal(item.section(u'=', 1)));
        } else {
            c.flat.append(c.arg(item.toInt()));
        }
    }
    // Runs after both lists are built, so adapters see the row's defaults and can change them.
    if (row->adapt)
        row->adapt(c);
    if (c.skip)
        return c.answer;

    const QString entry = QString::fromLatin1(row->entry);
    const quintptr address = entryAddress(entry);
    // The address is 0 when the entry was not found at resolve time, or when no library was loaded
    // then.
    if (!address)
        throw missingEntry(entry);
    const QString shape = QString::fromLatin1(row->shape);
    const int32_t answer = invokeShape(address, lettersOf(shape), c.flat);

    const QString result = QString::fromLatin1(row->result);
    // Only an answer of exactly 1 is success; 2 reads as false. "self" and "none" both fall
    // through to an invalid QVariant.
    if (result == QLatin1String("=1"))
        return answer == 1;
    if (result == QLatin1String(">0"))
        return answer > 0;
    if (result == QLatin1String("int"))
        return answer;
    if (result.startsWith(u'$'))
        return c.scope.value(result.mid(1));
    return {};
}

// ---- option objects --------------------------------------------------------------------------

frPrintOptions::frPrintOptions(frReportManager* manager) : frOptions(manager)
{
    // Resolved against whatever handle exists now; New creates these objects only after the
    // library is loaded.
    resolve(frReportManager::frSystHandle(), nullptr, 0);
}
const void* frPrintOptions::table(int& count) const
{
    return tableOf(kPrintTable, count);
}

frPreviewOptions::frPreviewOptions(frReportManager* manager) : frOptions(manager)
{
    resolve(frReportManager::frSystHandle(), nullptr, 0);
}
const void* frPreviewOptions::table(int& count) const
{
    return tableOf(kPreviewTable, count);
}

frEngineOptions::frEngineOptions(frReportManager* manager) : frOptions(manager)
{
    resolve(frReportManager::frSystHandle(), nullptr, 0);
}
const void* frEngineOptions::table(int& count) const
{
    return tableOf(kEngineTable, count);
}

frReportOptions::frReportOptions(frReportManager* manager) : frOptions(manager)
{
    resolve(frReportManager::frSystHandle(), nullptr, 0);
}
const void* frReportOptions::table(int& count) const
{
    return tableOf(kReportTable, count);
}

// ---- frReportManager -------------------------------------------------------------------------

frReportManager::frReportManager() = default;

frReportManager::~frReportManager()
{
    // A report abandoned by an exception must not leave the library loaded.
    if (m_ready) {
        try {
            DestroyFR();
        } catch (...) {
        }
    }
}

const void* frReportManager::table(int& count) const
{
    return tableOf(kManagerTable, count);
}

QLibrary* frReportManager::frSystHandle()
{
    return libraryHandle();
}

bool frReportManager::isLoaded()
{
    return libraryHandle() != nullptr;
}

QString frReportManager::defaultLibraryPath()
{
    // A path set with setLibraryOverride wins over the file next to the executable.
    if (!libraryOverride().isEmpty())
        return libraryOverride();
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(QUOR_FRSYSTH_FILE_NAME));
}

void frReportManager::setLibraryOverride(const QString& path)
{
    libraryOverride() = path;
}

frReportManager& frReportManager::New(const QString& library, bool flag)
{
    // This manager keeps m_ready false, so its own DestroyFR later leaves the other manager's
    // library loaded.
    if (libraryHandle())
        return *this; // one manager at a time holds the library
    const QString path = library.isEmpty() ? defaultLibraryPath() : library;
    auto* handle = new QLibrary(path);
    // The engine links Qt itself; keeping its code mapped after unload protects Qt's
    // registries (metatypes, plugins) from pointing into freed memory.
    handle->setLoadHints(QLibrary::PreventUnloadHint);
    // A failed load frees the QLibrary before throwing, so libraryHandle stays null and New can be
    // tried again.
    if (!handle->load()) {
        delete handle;
        ReportError error(21, 2, QStringLiteral("FRH"), 2012,
                          QStringLiteral("Can not load FRH library"), path);
        error.callStack = {{QStringLiteral("FRREPORTMANAGER:NEW"), 0}};
        throw error;
    }
    // Published before PrepareCalls, which reads the handle through libraryHandle.
    libraryHandle() = handle;
    m_ready = true;
    // Entries must be resolved before InitSyst can be called; the option objects come last so they
    // resolve against the loaded library.
    PrepareCalls();
    callEntry("InitSyst", QStringLiteral("FUNC_I_I"), {flag ? 1 : 0});
    PrintOptions = std::make_unique<frPrintOptions>(this);
    PreviewOptions = std::make_unique<frPreviewOptions>(this);
    EngineOptions = std::make_unique<frEngineOptions>(this);
    ReportOptions = std::make_unique<frReportOptions>(this);
    return *this;
}

void frReportManager::PrepareCalls()
{
    QLibrary* handle = libraryHandle();
    // InitEngine is not in kManagerEntries; it is resolved by name here and handed over as
    // ReportHost's function type.
    ReportHost::registerServices(
        reinterpret_cast<ReportHost::InitEngineFn>(handle->resolve("InitEngine")));
    ReportHost::setEngineErrorSink(
        [this](int severity, int subcode, const QString& text, const QString& file) {
            FrNotifyError(ReportError(0, severity, QStringLiteral("FRH"), subcode, text, file));
        });
    resolve(handle, kManagerEntries, int(std::size(kManagerEntries)));
}

frReportManager& frReportManager::DestroyFR()
{
    // The option objects are dropped even by a manager that never loaded the library.
    PrintOptions.reset();
    PreviewOptions.reset();
    EngineOptions.reset();
    ReportOptions.reset();
    if (!m_ready)
        return *this; // only the manager that loaded the library frees it
    // CloseSyst is optional: it is called only if the library exported it.
    if (entryAddress(QStringLiteral("CloseSyst")))
        callEntry("CloseSyst", QStringLiteral("FUNC__I"), {});
    ReportHost::setEngineErrorSink({});
    m_entries.clear();
    m_ready = false;
    QLibrary* handle = libraryHandle();
    // Cleared before unloading, so isLoaded is already false when unload runs.
    libraryHandle() = nullptr;
    handle->unload();
    delete handle;
    return *this;
}

int32_t frReportManager::callEntry(const char* entry, const QString& shape,
                                   const QVariantList& args)
{
    const QString name = QString::fromLatin1(entry);
    // Uses the same entry map as forwarded calls; an entry missing there throws missingEntry.
    const quintptr address = entryAddress(name);
    if (!address)
        throw missingEntry(name);
    return invokeShape(address, lettersOf(shape), args);
}

int32_t frReportManager::guardedCall(const char* entry, const QString& shape,
                                     const QVariantList& args)
{
    // The previous handler is saved in bSaveError; Restore's destructor puts it back even when
    // callEntry throws.
    bSaveError = setReportErrorHandler([this](const ReportError& error) { FrNotifyError(error); });
    struct Restore
    {
        frReportManager* manager;
        ~Restore() { setReportErrorHandler(manager->bSaveError); }
    } restore{this};
    return callEntry(entry, shape, args);
}

frReportManager& frReportManager::ShowReport(int n)
{
    // The entry's answer is ignored; only errors reported while it runs reach the user.
    guardedCall("ShowReport", QStringLiteral("FUNC_I_I"), {n});
    return *this;
}

bool frReportManager::PrepareReport(int n)
{
    // Reports success only when the entry answers exactly 1.
    return guardedCall("PrepareReport", QStringLiteral("FUNC_I_I"), {n}) == 1;
}

frReportManager& frReportManager::ShowPreparedReport()
{
    guardedCall("ShowPreparedReport", QStringLiteral("FUNC__I"), {});
    return *this;
}

frReportManager& frReportManager::DesignReport()
{
    guardedCall("DesignReport", QStringLiteral("FUNC__I"), {});
    return *this;
}

bool frReportManager::Print(bool showDialog)
{
    return guardedCall("Print", QStringLiteral("FUNC_I_I"), {showDialog ? 1 : 0}) == 1;
}

bool frReportManager::FrNotifyError(const ReportError& error)
{
    // The library is told first if it exports FrNotifyError; the message then goes to its
    // frMessageBox or, without one, to msgStop above severity 1 and msgInfo otherwise.
    if (entryAddress(QStringLiteral("FrNotifyError")))
        callEntry("FrNotifyError", QStringLiteral("PROC_"), {});
    if (entryAddress(QStringLiteral("frMessageBox"))) {
        callEntry("frMessageBox", QStringLiteral("FUNC_CCI_I"),
                  {error.message(), error.title(), error.icon()});
    } else if (error.severity > 1) {
        msgStop(error.message(), error.title());
    } else {
        msgInfo(error.message(), error.title());
    }
    return true;
}

bool frReportManager::SetUserDataSet(const QString& name, const QString& fields,
                                     ReportCallback goTop, ReportCallback skip,
                                     ReportCallback skipBack, ReportCallback eof,
                                     ReportCallback value)
{
    // Goes through the SetUserDataSet row: name and fields become the flat arguments, and the five
    // callbacks, arguments 2 to 6, become the TMP_PARAMS list; true only on an answer of 1.
    return call(QStringLiteral("SetUserDataSet"),
                {name, fields, QVariant::fromValue(goTop), QVariant::fromValue(skip),
                 QVariant::fromValue(skipBack), QVariant::fromValue(eof),
                 QVariant::fromValue(value)})
        .toBool();
}

} // namespace quor
