/*
 * Tests ProfileFile, a reader and writer of INI-style profile files, against real files in a fresh
 * temporary directory for each test. Each test writes exact bytes with writeBytes, calls the read
 * and write methods, and compares readBytes against the expected bytes, so line ends, byte-order
 * marks, encodings and untouched lines are all checked byte for byte. The tests require that every
 * call goes to the file, that reads never create it and fall back to the given default, and that a
 * failed write leaves the file unchanged. The last test feeds malformed and random files and uses
 * contentLines and keptInOrder to check that a write replaces at most one existing line.
 */
#include "framework/profilefile.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace quor;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A QVERIFY failure here returns from this helper only; the test is marked failed but its own
    // code goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> contentLines(const QByteArray& bytes)
{
    // A trailing newline would leave an empty last piece, so it is dropped; "a\r\nb\n" and "a\nb"
    // both give "a", "b".
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// True when every line of before is still in after, in order, except at most `replaced` lines.
bool keptInOrder(const QList<QByteArray>& before, const QList<QByteArray>& after, int replaced)
{
    // Greedy match: each line of before is searched for from j onward, and a hit moves j past it.
    // Example: before a, b, c and after a, x, c with replaced 1: a is found at 0, b is missing
    // (count 1), c is found at 2, so the result is true.
    qsizetype j = 0;
    int missing = 0;
    for (const QByteArray& line : before) {
        qsizetype k = j;
        while (k < after.size() && after.at(k) != line)
            ++k;
        // Not found: j stays put, so the lines after this one can still match where the missing
        // line would have been.
        if (k == after.size()) {
            if (++missing > replaced)
                return false;
            continue;
        }
        j = k + 1;
    }
    return true;
}

// Covers CRLF lines, comments, a mixed-case section name, padded and quoted values, a key repeated
// in another case, a blank line and a value holding '='.
const char* const SampleConfig = "; Conexion a la base de datos\r\n"
                                 "[Config]\r\n"
                                 "Motor = SQLSERVER\r\n"
                                 "  server=  (local)  \r\n"
                                 "bd=\"nomina\"\r\n"
                                 "; clave de acceso\r\n"
                                 "PWD=wuzo\r\n"
                                 "pwd=second\r\n"
                                 "\r\n"
                                 "[VARIABLES]\r\n"
                                 "Empresa=7\r\n"
                                 "Otra=x=y\r\n";

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsIgnoreCaseOfSectionsAndKeys();
    void numericReads_data();
    void numericReads();
    void logicalReads_data();
    void logicalReads();
    void missingFileAndKeysGiveDefaults();
    void writesKeepTheRestOfTheFile();
    void writesAddKeysAndSections();
    void writesKeepLineEndsMarkAndEncoding();
    void encodingsRoundTrip_data();
    void encodingsRoundTrip();
    void strayByteDoesNotChangeOtherKeys();
    void oddUtf16FileKeepsItsLastByteAfterTheLines();
    void windowsCodePageRefusesWhatItCannotHold();
    void everyCallGoesToTheFile();
    void lineBreaksInValuesStayOnOneLine();
    void unreadableOrHugeFilesAreNeverRewritten();
    void parserSurvivesBadFiles();

private:
    // Replaced in init before every test, so each test starts with an empty directory and no
    // config.ini.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestProfileFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only the path is set; the file itself does not exist until a test writes it.
    m_path = m_dir->filePath(QStringLiteral("config.ini"));
}

void TestProfileFile::readsIgnoreCaseOfSectionsAndKeys()
{
    writeBytes(m_path, SampleConfig);
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("CONFIG", "MOTOR"), QStringLiteral("SQLSERVER"));
    // Blanks around the value are trimmed; "Motor = SQLSERVER" shows that blanks around the key
    // and '=' are allowed too.
    QCOMPARE(ini.readString("config", "Server"), QStringLiteral("(local)")); // blanks trimmed
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("nomina"));      // quotes removed
    // PWD and pwd are one key when case is ignored, and the earlier line's value is returned.
    QCOMPARE(ini.readString("CONFIG", "PWD"), QStringLiteral("wuzo"));       // first one wins
    QCOMPARE(ini.readString("variables", "EMPRESA"), QStringLiteral("7"));
    // Only the first '=' separates the key, so the rest of the line is the value.
    QCOMPARE(ini.readString("VARIABLES", "Otra"), QStringLiteral("x=y"));
    // A key belongs to its own section only; comments are not keys.
    QCOMPARE(ini.readString("VARIABLES", "MOTOR", "none"), QStringLiteral("none"));
    QCOMPARE(ini.readRaw("CONFIG", "; clave de acceso"), std::nullopt);
    // Empresa lives in VARIABLES, so a lookup in CONFIG finds nothing.
    QCOMPARE(ini.readRaw("CONFIG", "Empresa"), std::nullopt);
}

void TestProfileFile::numericReads_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("value");
    // The value is the leading numeric part, so "12abc" gives 12 and "2.75s" gives 2.75. Text with
    // no digits gives 0, not the default, because the key is present. Four hundred nines, beyond
    // double range, also give 0.
    QTest::newRow("digits") << "30" << 30.0;
    QTest::newRow("text") << "abc" << 0.0;
    QTest::newRow("leading digits") << "12abc" << 12.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("decimals") << "2.75s" << 2.75;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("too large") << QString(400, QLatin1Char('9')) << 0.0;
}

void TestProfileFile::numericReads()
{
    QFETCH(QString, stored);
    QFETCH(double, value);
    writeBytes(m_path, "[CONFIG]\nTimeout=" + stored.toUtf8() + "\n");
    QCOMPARE(ProfileFile(m_path).readNumber("CONFIG", "Timeout", 99), value);
    // The static parser must agree with what a read from the file returns.
    QCOMPARE(ProfileFile::numberFromText(stored), value);
}

void TestProfileFile::logicalReads_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("value");
    // True only for a single T in either case, optionally wrapped in dots and blanks. TRUE, 1,
    // yes, .T.T and an empty value all read as false.
    for (const char* on : {"t", "T", ".T", "T.", ".T.", ".t.", " t "})
        QTest::newRow(on) << QString::fromLatin1(on) << true;
    for (const char* off : {"yes", "F", ".F.", "TRUE", "1", ".T.T", ""})
        QTest::newRow(*off ? off : "empty") << QString::fromLatin1(off) << false;
}

void TestProfileFile::logicalReads()
{
    QFETCH(QString, stored);
    QFETCH(bool, value);
    writeBytes(m_path, "[CONFIG]\nAutoWin=" + stored.toUtf8() + "\n");
    // The default is the opposite of the expected value, so falling back to the default would fail
    // the comparison.
    QCOMPARE(ProfileFile(m_path).readLogical("CONFIG", "AutoWin", !value), value);
}

void TestProfileFile::missingFileAndKeysGiveDefaults()
{
    const ProfileFile missing(m_path);
    QCOMPARE(missing.readString("CONFIG", "SERVER", "(local)"), QStringLiteral("(local)"));
    QCOMPARE(missing.readNumber("CONFIG", "Timeout", 0), 0.0);
    QCOMPARE(missing.readNumber("CONFIG", "Timeout", 15), 15.0);
    QCOMPARE(missing.readLogical("CONFIG", "AutoWin", false), false);
    QCOMPARE(missing.readLogical("CONFIG", "AutoWin", true), true);
    QCOMPARE(missing.readRaw("CONFIG", "BD"), std::nullopt);
    // None of the reads above created the file.
    QVERIFY(!QFile::exists(m_path)); // reading creates nothing

    writeBytes(m_path, SampleConfig);
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("CONFIG", "ID", "sa"), QStringLiteral("sa"));
    QCOMPARE(ini.readNumber("NOSECTION", "Timeout", 3), 3.0);
    // A key that is present but empty is not missing.
    writeBytes(m_path, "[CONFIG]\nID=\n");
    // A key written as "ID=" reads as an empty string, not the default "sa".
    QCOMPARE(ini.readString("CONFIG", "ID", "sa"), QString());
    QCOMPARE(ProfileFile::config().path(), QDir::current().filePath("config.ini"));
}

void TestProfileFile::writesKeepTheRestOfTheFile()
{
    writeBytes(m_path, SampleConfig);
    const ProfileFile ini(m_path);
    // The existing server line is replaced whole, without its padding, and keeps the file's CRLF
    // ending.
    QVERIFY(ini.writeString("CONFIG", "server", "SRV\\NOMINA"));
    // A new key goes after the section's last key line and before the blank line; true is stored
    // as ".T.".
    QVERIFY(ini.writeLogical("config", "AUTOWIN", true));
    QVERIFY(ini.writeString("VARIABLES", "Empresa", "12"));
    const QByteArray expected = "; Conexion a la base de datos\r\n"
                                "[Config]\r\n"
                                "Motor = SQLSERVER\r\n"
                                "server=SRV\\NOMINA\r\n"
                                "bd=\"nomina\"\r\n"
                                "; clave de acceso\r\n"
                                "PWD=wuzo\r\n"
                                "pwd=second\r\n"
                                "AUTOWIN=.T.\r\n"
                                "\r\n"
                                "[VARIABLES]\r\n"
                                "Empresa=12\r\n"
                                "Otra=x=y\r\n";
    // Every line that was not written stays byte for byte, including comments, the spaces around
    // Motor's '=', the quotes and the duplicate pwd.
    QCOMPARE(readBytes(m_path), expected);
    QCOMPARE(ini.readString("CONFIG", "Server"), QStringLiteral("SRV\\NOMINA"));
    QCOMPARE(ini.readLogical("CONFIG", "AutoWin"), true);
    QVERIFY(ini.writeLogical("CONFIG", "AutoWin", false));
    QCOMPARE(ini.readString("CONFIG", "AUTOWIN"), QStringLiteral(".F."));
}

void TestProfileFile::writesAddKeysAndSections()
{
    // No file exists yet, so the first write creates it with CRLF ends; each later new section
    // follows a blank line.
    const ProfileFile ini(m_path);
    QVERIFY(ini.writeString("VARIABLES", "NombreEmpresa", ""));
    QVERIFY(ini.writeNumber("CONFIG", "Timeout", 30));
    QVERIFY(ini.writeString("CONFIG", "BD", "O'Brien & Cía"));
    QCOMPARE(readBytes(m_path), QByteArray("[VARIABLES]\r\n"
                                           "NombreEmpresa=\r\n"
                                           "\r\n"
                                           "[CONFIG]\r\n"
                                           "Timeout=30\r\n"
                                           "BD=O'Brien & Cía\r\n"));
    QCOMPARE(ini.readNumber("CONFIG", "Timeout"), 30.0);
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("O'Brien & Cía"));
    // readRaw separates a present empty value (an empty string) from a missing key (nullopt).
    QCOMPARE(ini.readRaw("VARIABLES", "NombreEmpresa"), std::optional<QString>(QString()));
    // Numbers are written in their short form: 30 as "30" and 2.5 as "2.5".
    QVERIFY(ini.writeNumber("CONFIG", "Timeout", 2.5));
    QCOMPARE(ini.readString("CONFIG", "Timeout"), QStringLiteral("2.5"));
}

void TestProfileFile::writesKeepLineEndsMarkAndEncoding()
{
    // Unix line ends and a byte-order mark, as editors leave them.
    writeBytes(m_path, "\xEF\xBB\xBF[CONFIG]\nBD=nomina\n");
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("nomina"));
    QVERIFY(ini.writeString("CONFIG", "SERVER", "srv"));
    // The mark and the LF ends are kept, and the added line ends with LF as well.
    QCOMPARE(readBytes(m_path), QByteArray("\xEF\xBB\xBF[CONFIG]\nBD=nomina\nSERVER=srv\n"));

    // An unterminated last line gets its line end only when a line follows it.
    writeBytes(m_path, "[CONFIG]\r\nBD=nomina");
    // The unterminated BD line gains CRLF only because ID now follows it in the same section.
    QVERIFY(ini.writeString("CONFIG", "ID", "sa"));
    QCOMPARE(readBytes(m_path), QByteArray("[CONFIG]\r\nBD=nomina\r\nID=sa\r\n"));
    writeBytes(m_path, "[CONFIG]\nBD=nomina\n[VARIABLES]\nEmpresa=1");
    QVERIFY(ini.writeString("CONFIG", "ID", "sa"));
    // The insertion goes into CONFIG, so the unterminated last line in VARIABLES stays as it was.
    QCOMPARE(readBytes(m_path), QByteArray("[CONFIG]\nBD=nomina\nID=sa\n[VARIABLES]\nEmpresa=1"));

    // A file in the Windows code page: its text reads right and its bytes stay as they were.
    writeBytes(m_path, "[VARIABLES]\r\nNombre=Compa\xF1\xED"
                       "a\r\n");
    QCOMPARE(ini.readString("VARIABLES", "Nombre"), QStringLiteral("Compañía"));
    // The new value is encoded in the same one-byte code page, as the expected bytes show.
    QVERIFY(ini.writeString("VARIABLES", "Ciudad", "León"));
    QCOMPARE(readBytes(m_path), QByteArray("[VARIABLES]\r\nNombre=Compa\xF1\xED"
                                           "a\r\nCiudad=Le\xF3n\r\n"));
    QCOMPARE(ini.readString("VARIABLES", "Ciudad"), QStringLiteral("León"));
}

namespace {

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding)
{
    // No mark is written here; the rows add their own marks separately.
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

void TestProfileFile::encodingsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("bytes"); // "[VARIABLES]\r\nMoneda=€ año\r\n" in the encoding
    // A row with -1 gives its expected bytes literally, since there is no converter enum for this
    // code page.
    QTest::addColumn<int>("encoding");     // QStringConverter::Encoding of the body; -1: 1252
    const QString body = QStringLiteral("[VARIABLES]\r\nMoneda=€ año\r\n");
    QTest::newRow("UTF-16 LE with mark")
        << QByteArray("\xFF\xFE") << encoded(body, QStringConverter::Utf16LE)
        << int(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE with mark")
        << QByteArray("\xFE\xFF") << encoded(body, QStringConverter::Utf16BE)
        << int(QStringConverter::Utf16BE);
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBF") << body.toUtf8() << int(QStringConverter::Utf8);
    // Without a mark, the file must still be recognised as UTF-8 from its content.
    QTest::newRow("UTF-8") << QByteArray() << body.toUtf8() << int(QStringConverter::Utf8);
    QTest::newRow("Windows-1252") << QByteArray()
                                  << QByteArray("[VARIABLES]\r\nMoneda=\x80 a\xF1o\r\n") << -1;
}

void TestProfileFile::encodingsRoundTrip()
{
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    writeBytes(m_path, mark + bytes);
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("VARIABLES", "Moneda"), QStringLiteral("€ año"));

    // A changed value, a new key and a new section are written in the file's own encoding.
    QVERIFY(ini.writeString("VARIABLES", "Moneda", "€uro"));
    QVERIFY(ini.writeString("VARIABLES", "Simbolo", "€"));
    // The CONFIG section is new, so it is appended after a blank line, in the file's encoding.
    QVERIFY(ini.writeString("CONFIG", "BD", "nómina"));
    QCOMPARE(ini.readString("VARIABLES", "Moneda"), QStringLiteral("€uro"));
    QCOMPARE(ini.readString("VARIABLES", "Simbolo"), QStringLiteral("€"));
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("nómina"));

    const QString expected =
        QStringLiteral("[VARIABLES]\r\nMoneda=€uro\r\nSimbolo=€\r\n\r\n[CONFIG]\r\nBD=nómina\r\n");
    // The mark is kept as it was; only the body is compared against the expected text in the row's
    // encoding.
    const QByteArray body = encoding < 0
                                ? QByteArray("[VARIABLES]\r\nMoneda=\x80uro\r\nSimbolo=\x80\r\n"
                                             "\r\n[CONFIG]\r\nBD=n\xF3mina\r\n")
                                : encoded(expected, QStringConverter::Encoding(encoding));
    QCOMPARE(readBytes(m_path), mark + body);
}

void TestProfileFile::strayByteDoesNotChangeOtherKeys()
{
    // A UTF-8 file with its mark and one byte that is not UTF-8 (pasted from elsewhere): the
    // other keys still read as UTF-8, and a write leaves the stray byte where it was.
    writeBytes(m_path, "\xEF\xBB\xBF[CONFIG]\r\nBD=n\xC3\xB3mina\r\nID=us\xF1o\r\n"
                       "Servidor=M\xC3\xA9rida\r\n");
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("nómina"));
    QCOMPARE(ini.readString("CONFIG", "Servidor"), QStringLiteral("Mérida"));
    // The new value, which holds non-ASCII letters, is written as UTF-8 despite the stray byte.
    QVERIFY(ini.writeString("CONFIG", "PWD", "contraseña€"));
    QCOMPARE(ini.readString("CONFIG", "PWD"), QStringLiteral("contraseña€"));
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("nómina"));
    QVERIFY(readBytes(m_path).contains("ID=us\xF1o\r\n"));
    QVERIFY(readBytes(m_path).startsWith("\xEF\xBB\xBF[CONFIG]"));
}

void TestProfileFile::oddUtf16FileKeepsItsLastByteAfterTheLines()
{
    // A UTF-16 file cut after half a code unit: keys added after its last line still read
    // back, and the stray byte stays at the end of the file.
    QByteArray bytes = QByteArray("\xFF\xFE") +
                       encoded(QStringLiteral("[CONFIG]\r\nBD=uno\r\n"), QStringConverter::Utf16LE);
    // One extra byte makes the file length odd, splitting a UTF-16 code unit.
    bytes += 'x';
    writeBytes(m_path, bytes);
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("uno"));
    QVERIFY(ini.writeString("CONFIG", "Clave", "dos"));
    QVERIFY(ini.writeString("NUEVA", "Clave", "tres"));
    QCOMPARE(ini.readString("CONFIG", "Clave"), QStringLiteral("dos"));
    QCOMPARE(ini.readString("NUEVA", "Clave"), QStringLiteral("tres"));
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("uno"));
    QVERIFY(readBytes(m_path).endsWith('x'));
    // The length stays odd, so the added lines went before the stray byte.
    QCOMPARE(readBytes(m_path).size() % 2, 1);
}

void TestProfileFile::windowsCodePageRefusesWhatItCannotHold()
{
    const QByteArray before("[CONFIG]\r\nBD=n\xF3mina\r\n");
    writeBytes(m_path, before);
    const ProfileFile ini(m_path);
    // Cyrillic has no place in Windows-1252: the write fails and the file is left alone
    // instead of storing question marks.
    QVERIFY(!ini.writeString("CONFIG", "PWD", QStringLiteral("пароль")));
    QVERIFY(!ini.writeString(QStringLiteral("ЯЧЕЙКА"), "PWD", "x"));
    // Both failed writes left the file untouched byte for byte.
    QCOMPARE(readBytes(m_path), before);
    QCOMPARE(ini.readString("CONFIG", "PWD", "ninguno"), QStringLiteral("ninguno"));
}

void TestProfileFile::everyCallGoesToTheFile()
{
    // Two objects on one path share nothing but the file, so each sees the other's writes.
    const ProfileFile first(m_path);
    const ProfileFile second(m_path);
    QVERIFY(first.writeString("CONFIG", "BD", "uno"));
    QCOMPARE(second.readString("CONFIG", "BD"), QStringLiteral("uno"));
    writeBytes(m_path, "[CONFIG]\nBD=dos\n"); // changed behind the program's back
    QCOMPARE(first.readString("CONFIG", "BD"), QStringLiteral("dos"));
    QVERIFY(QFile::remove(m_path));
    // After the file is removed, reads fall back to the default.
    QCOMPARE(first.readString("CONFIG", "BD", "default"), QStringLiteral("default"));
}

void TestProfileFile::lineBreaksInValuesStayOnOneLine()
{
    writeBytes(m_path, "[CONFIG]\r\nBD=nomina\r\n");
    const ProfileFile ini(m_path);
    // Line breaks in a value become blanks: "\r\n" and "\n" each turn into one space, so no new
    // section or key can be injected.
    QVERIFY(ini.writeString("CONFIG", "PWD", "x\r\n[CONFIG]\nBD=master"));
    QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("nomina"));
    QCOMPARE(ini.readString("CONFIG", "PWD"), QStringLiteral("x [CONFIG] BD=master"));
    // Three lines: the header, BD and the single PWD line.
    QCOMPARE(contentLines(readBytes(m_path)).size(), 3);
}

void TestProfileFile::unreadableOrHugeFilesAreNeverRewritten()
{
    // A folder that does not exist cannot take the file.
    const ProfileFile nowhere(m_dir->filePath("missing/config.ini"));
    // The missing directory is not created and the write fails.
    QVERIFY(!nowhere.writeString("CONFIG", "BD", "x"));
    QCOMPARE(nowhere.readString("CONFIG", "BD", "d"), QStringLiteral("d"));

    // Far larger than any profile: read as empty, and a write must not cut it down.
    QByteArray huge = "[CONFIG]\nBD=nomina\n";
    // The file is 5 MiB and more; reads treat it as empty, and the failed write must keep its
    // size.
    huge += QByteArray(5 * 1024 * 1024, 'A');
    writeBytes(m_path, huge);
    const ProfileFile ini(m_path);
    QCOMPARE(ini.readString("CONFIG", "BD", "d"), QStringLiteral("d"));
    QVERIFY(!ini.writeString("CONFIG", "SERVER", "x"));
    QCOMPARE(QFileInfo(m_path).size(), huge.size());
}

void TestProfileFile::parserSurvivesBadFiles()
{
    // A fixed seed gives the same random files on every run.
    QRandomGenerator random(20240501); // fixed seed: failures can be replayed
    const QList<QByteArray> pieces = {
        "[",      "]",  "=",  "\n",       "\r\n", "\r",   ";",    "[CONFIG]",         "BD=x",
        "bd = y", "[]", "=z", " [config", "\"",   "\xFF", "\xC3", QByteArray(1, '\0')};
    // Builds at least length bytes; on one step in three it appends a structural piece, otherwise
    // a random byte, so the result can overshoot by one piece.
    const auto junk = [&](int length) {
        QByteArray bytes;
        while (bytes.size() < length) {
            if (random.bounded(3) == 0)
                bytes += pieces.at(random.bounded(int(pieces.size())));
            else
                bytes += char(random.bounded(256));
        }
        return bytes;
    };

    // Hand-made cases: an empty file, keys before any section, unclosed brackets, empty keys, a
    // 300000-character value, 200000 '[' on one line and a header with 1000 ']'.
    QList<QByteArray> files = {
        "",
        "no sections at all\nBD=1\n",
        "[\n[\n[[\n]\n",
        "=\n==\n=value\n[CONFIG]\n=no key\n",
        "[CONFIG]\nBD=" + QByteArray(300000, 'x') + "\n",
        QByteArray(200000, '['),
        "[CONFIG" + QByteArray(1000, ']') + "\nBD=1\n",
    };
    for (int i = 0; i < 60; ++i)
        files.append(junk(random.bounded(1, 4000)));

    const ProfileFile ini(m_path);
    for (int i = 0; i < files.size(); ++i) {
        const QByteArray& bytes = files.at(i);
        writeBytes(m_path, bytes);
        const QString context = QStringLiteral("file %1").arg(i);
        // Reads give a value or the default, never a failure.
        const QString server = ini.readString("CONFIG", "SERVER", "(default)");
        const double timeout = ini.readNumber("CONFIG", "BD", 5);
        QVERIFY2(qIsFinite(timeout), qPrintable(context));
        ini.readLogical("CONFIG", "AutoWin", true);
        // An empty section and key must not fail either.
        ini.readRaw("", "");
        // A value read back never spans more than one line.
        QVERIFY2(!server.contains(QLatin1Char('\n')), qPrintable(context));

        // A write is read back and keeps every other line.
        QVERIFY2(ini.writeString("CONFIG", "BD", "Compañía 7"), qPrintable(context));
        QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("Compañía 7"));
        // Of the old lines, at most the one replaced by BD may be missing; all the others keep
        // their order.
        QVERIFY2(keptInOrder(contentLines(bytes), contentLines(readBytes(m_path)), 1),
                 qPrintable(context));
        // A second write into a new section must leave the first value intact.
        QVERIFY2(ini.writeLogical("Otra", "Clave", true), qPrintable(context));
        QCOMPARE(ini.readLogical("Otra", "Clave"), true);
        QCOMPARE(ini.readString("CONFIG", "BD"), QStringLiteral("Compañía 7"));
    }
}

// QTEST_MAIN provides main and runs every private slot in order, calling init before each one.
QTEST_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
