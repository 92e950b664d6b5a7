// The C entry points of the report engine library. Each one takes 32-bit integers and
// UTF-8 texts and answers a 32-bit integer; values of any type travel through the host's
// exchange variables (TMP_PARAM, TMP_PARAMS, TMP_RESULT, TMP_RETVAL).

#include "report_engine/engine/engine.h"
#include "report_engine/engine/hostapi.h"
#include "report_engine/engine/langres.h"
#include "report_engine/frsystabi.h"

#include <QString>

using frh::Engine;
using frh::HostApi;

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8 ? utf8 : "");
}

// Reads a host exchange variable by name. The default, TMP_PARAM, is where SetProperty,
// AddVariable and SetVariable find the value to store, so the host writes it before calling them.
QVariant param(const char* name = "TMP_PARAM")
{
    return HostApi::instance().readVariable(QString::fromLatin1(name));
}

// Writes a result into the named exchange variable. The entry points that answer this way return
// 1, and the host reads the value from the variable.
void answer(const char* name, const QVariant& value)
{
    HostApi::instance().writeVariable(QString::fromLatin1(name), value);
}

// Nothing that goes wrong inside the engine may unwind into the host.
template <typename Body> int32_t safely(Body body)
{
    // Any exception becomes an engine error with code FRH_ERR_DATA, and the entry point answers 0.
    // That is the same as an ordinary failure, so the return value alone does not tell the two
    // apart.
    try {
        return body();
    } catch (const std::exception& error) {
        Engine::instance().reportError(FRH_ERR_DATA, 0, QString::fromUtf8(error.what()));
    } catch (...) {
        Engine::instance().reportError(FRH_ERR_DATA, 0, QStringLiteral("error interno del motor"));
    }
    return 0;
}

} // namespace

FRH_EXPORT int32_t InitEngine(int32_t number, intptr_t address)
{
    // Passes the host's service number and address to HostApi and always answers 1.
    HostApi::instance().setService(number, address);
    return 1;
}

FRH_EXPORT int32_t InitSyst(int32_t)
{
    // Destroying first means each call starts from a new engine. The argument is not used.
    Engine::destroy();
    Engine::instance();
    return 1;
}

FRH_EXPORT int32_t CloseSyst()
{
    Engine::destroy(); // releases the host handles the data sets hold
    frh::LangRes::instance().clear();
    HostApi::instance().clear();
    return 1;
}

FRH_EXPORT int32_t LoadLangRes(const char* file)
{
    return frh::LangRes::instance().load(text(file)) ? 1 : 0;
}

FRH_EXPORT int32_t SetTitle(const char* title)
{
    Engine::instance().title = text(title);
    return 1;
}

FRH_EXPORT int32_t SetUserDataSet(const char* name, const char* fields)
{
    return safely([&] {
        // The data set's callbacks come from TMP_PARAMS. A zero handle means nothing was retained,
        // and the call answers 0 without adding the data set.
        const int32_t callbacks = HostApi::instance().retainVariable(QStringLiteral("TMP_PARAMS"));
        if (!callbacks)
            return 0;
        Engine::instance().addUserDataSet(text(name), text(fields), callbacks);
        return 1;
    });
}

FRH_EXPORT int32_t RemoveDataSet(const char* name)
{
    return Engine::instance().removeDataSet(text(name)) ? 1 : 0;
}

FRH_EXPORT int32_t ClearDataSets()
{
    Engine::instance().clearDataSets();
    return 1;
}

FRH_EXPORT int32_t GetGlobalDSList()
{
    // The list goes to TMP_RESULT; the return value only says the call ran.
    answer("TMP_RESULT", Engine::instance().dataSetList());
    return 1;
}

FRH_EXPORT int32_t LoadFromFile(const char* path)
{
    return safely([&] { return Engine::instance().loadFromFile(text(path)) ? 1 : 0; });
}

FRH_EXPORT int32_t LoadFromString(const char* templateText)
{
    return safely([&] { return Engine::instance().loadFromString(text(templateText)) ? 1 : 0; });
}

FRH_EXPORT int32_t SaveToFile(const char* path)
{
    return Engine::instance().saveToFile(text(path)) ? 1 : 0;
}

FRH_EXPORT int32_t SetFileName(const char* path)
{
    Engine::instance().setFileName(text(path));
    return 1;
}

FRH_EXPORT int32_t SaveToString()
{
    answer("TMP_RESULT", Engine::instance().templateText());
    return 1;
}

FRH_EXPORT int32_t SetProperty(const char* object, const char* property)
{
    Engine::instance().setProperty(text(object), text(property), param());
    return 1;
}

FRH_EXPORT int32_t GetProperty(const char* object, const char* property)
{
    // The value comes back in TMP_RETVAL, not through the return value.
    answer("TMP_RETVAL", Engine::instance().property(text(object), text(property)));
    return 1;
}

FRH_EXPORT int32_t SetADOConnectStr(const char* component, const char* connection)
{
    Engine::instance().setConnection(text(component), text(connection));
    return 1;
}

FRH_EXPORT int32_t AddVariable(const char* category, const char* name)
{
    Engine::instance().addVariable(text(category), text(name), param());
    return 1;
}

FRH_EXPORT int32_t SetVariable(const char* name)
{
    Engine::instance().setVariable(text(name), param());
    return 1;
}

FRH_EXPORT int32_t GetVariable(const char* name)
{
    answer("TMP_RETVAL", Engine::instance().variable(text(name)));
    return 1;
}

FRH_EXPORT int32_t DeletVariable(const char* name)
{
    Engine::instance().deleteVariable(text(name));
    return 1;
}

FRH_EXPORT int32_t DeletCategory(const char* category)
{
    Engine::instance().deleteCategory(text(category));
    return 1;
}

FRH_EXPORT int32_t SetSilentMode(int32_t silent)
{
    Engine::instance().silent = silent != 0;
    return 1;
}

FRH_EXPORT int32_t SetCopies(int32_t copies)
{
    // A count of zero or less leaves the setting alone, so SetCopies(0) just reads it back. After
    // SetCopies(3), SetCopies(0) answers 3.
    if (copies > 0)
        Engine::instance().copies = copies;
    return Engine::instance().copies;
}

FRH_EXPORT int32_t PrepareReport(int32_t)
{
    // The integer argument is ignored. An exception inside prepare() answers 0, just like a failed
    // preparation.
    return safely([] { return Engine::instance().prepare() ? 1 : 0; });
}

FRH_EXPORT int32_t ShowReport(int32_t)
{
    // The engine's own integer result goes to the host unchanged.
    return safely([] { return Engine::instance().showReport(); });
}

FRH_EXPORT int32_t ShowPreparedReport()
{
    return safely([] { return Engine::instance().showPrepared(); });
}

FRH_EXPORT int32_t DesignReport()
{
    return safely([] { return Engine::instance().designReport(); });
}

FRH_EXPORT int32_t Print(int32_t showDialog)
{
    return safely([&] { return Engine::instance().print(showDialog != 0); });
}

FRH_EXPORT int32_t DoExport(const char* path)
{
    return safely([&] { return Engine::instance().exportTo(text(path)) ? 1 : 0; });
}

FRH_EXPORT int32_t GetErrors()
{
    // All recorded errors go to TMP_RETVAL as one text, one error per line. Nothing here empties
    // the list.
    answer("TMP_RETVAL", Engine::instance().errors.join(u'\n'));
    return 1;
}

FRH_EXPORT int32_t FrNotifyError()
{
    Engine::instance().noteHostFailure();
    return 1;
}

FRH_EXPORT int32_t frMessageBox(const char* message, const char* title, int32_t icon)
{
    // Answers whatever messageBox returns, with no exception guard around it.
    return Engine::instance().messageBox(text(message), text(title), icon);
}
