// config.ini reader and writer: any bytes as the file, every typed read, then writes that must
// read back and must leave the other keys as they read before.
#include "framework/profilefile.h"
#include "fuzz/fuzzcheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>

using quor::ProfileFile;

namespace {

struct Key
{
    const char* section;
    const char* key;
};

// The program's own keys, plus a section and key no seed has.
const Key Keys[] = {{"CONFIG", "MOTOR"},      {"CONFIG", "BD"},
                    {"CONFIG", "SERVER"},     {"CONFIG", "PWD"},
                    {"config", "autowin"},    {"CONFIG", "Timeout"},
                    {"VARIABLES", "Empresa"}, {"VARIABLES", "NombreEmpresa"},
                    {"NUEVA", "Clave"}};
constexpr int KeyCount = int(sizeof Keys / sizeof Keys[0]);

QString section(int i)
{
    return QString::fromLatin1(Keys[i].section);
}
QString key(int i)
{
    return QString::fromLatin1(Keys[i].key);
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every write is committed to disk (QSaveFile): kept in memory where the system allows,
    // so that the disk does not set the pace.
    static QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm/quor-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/quor-fuzz-XXXXXX"));
    FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const ProfileFile profile(path);

    QList<std::optional<QString>> before;
    for (int i = 0; i < KeyCount; ++i) {
        before.append(profile.readRaw(section(i), key(i)));
        FUZZ_CHECK(profile.readString(section(i), key(i), QStringLiteral("x")) ==
                   before.last().value_or(QStringLiteral("x")));
        const double number = profile.readNumber(section(i), key(i), 0);
        FUZZ_CHECK(qIsFinite(number));
        profile.readLogical(section(i), key(i), false);
    }

    // Which keys to write and what, from the input's digest so that every input writes.
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    for (int round = 0; round < 2; ++round) {
        const int target = uchar(digest.at(round)) % KeyCount;
        const QString value =
            QString::fromLatin1(digest.mid(2 + 4 * round, 4).toHex()) + QStringLiteral(" v");
        FUZZ_CHECK(profile.writeString(section(target), key(target), value));
        FUZZ_CHECK(profile.readString(section(target), key(target)) == value);
        before[target] = value;
        // An ASCII file has one reading whatever the encoding: nothing else may change.
        if (isAscii(bytes)) {
            for (int i = 0; i < KeyCount; ++i)
                FUZZ_CHECK(profile.readRaw(section(i), key(i)) == before.at(i));
        }
    }
    FUZZ_CHECK(profile.writeNumber(QStringLiteral("CONFIG"), QStringLiteral("Timeout"), 30));
    FUZZ_CHECK(profile.readNumber(QStringLiteral("CONFIG"), QStringLiteral("Timeout")) == 30);
    FUZZ_CHECK(profile.writeLogical(QStringLiteral("CONFIG"), QStringLiteral("AutoWin"), true));
    FUZZ_CHECK(profile.readLogical(QStringLiteral("CONFIG"), QStringLiteral("AutoWin")));
    return 0;
}
