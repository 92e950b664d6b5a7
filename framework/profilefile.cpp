#include "framework/profilefile.h"
#include "framework/windows1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace quor {

namespace {

// Profile files are small; a larger file is not one of ours: it reads as empty and is never
// rewritten (a rewrite would keep only what was read).
constexpr qint64 MaxProfileSize = 4 * 1024 * 1024;

// How the file's text is stored, decided once per file when it is read and kept when it is
// written: a byte-order mark names UTF-16 or UTF-8; without one the file is UTF-8 when all of
// it is valid UTF-8, else Windows-1252 (what Notepad and the Windows profile functions write).
// Deciding per file, not per line, means a stray byte never changes how other keys read.
enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1252 };

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

struct Codec
{
    Encoding encoding = Encoding::Utf8;

    static Codec detect(const QByteArray& data)
    {
        if (data.startsWith(Utf16LeBom))
            return {Encoding::Utf16Le};
        if (data.startsWith(Utf16BeBom))
            return {Encoding::Utf16Be};
        if (data.startsWith(Utf8Bom))
            return {Encoding::Utf8Bom};
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString ignored = decoder(data);
        return {decoder.hasError() ? Encoding::Windows1252 : Encoding::Utf8};
    }

    bool utf16() const { return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be; }
    // Bytes per code unit: lines are split on whole units.
    int unit() const { return utf16() ? 2 : 1; }

    QByteArray bom() const
    {
        switch (encoding) {
        case Encoding::Utf8Bom:
            return Utf8Bom;
        case Encoding::Utf16Le:
            return Utf16LeBom;
        case Encoding::Utf16Be:
            return Utf16BeBom;
        default:
            return {};
        }
    }

    QString decode(const QByteArray& bytes) const
    {
        if (encoding == Encoding::Windows1252)
            return decodeWindows1252(bytes);
        const auto flags =
            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
        QStringDecoder decoder(encoding == Encoding::Utf16Le   ? QStringConverter::Utf16LE
                               : encoding == Encoding::Utf16Be ? QStringConverter::Utf16BE
                                                               : QStringConverter::Utf8,
                               flags);
        return decoder.decode(bytes);
    }

    // std::nullopt when the file's encoding cannot hold the text.
    std::optional<QByteArray> encode(const QString& text) const
    {
        switch (encoding) {
        case Encoding::Windows1252:
            return encodeWindows1252(text);
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: {
            QStringEncoder encoder(encoding == Encoding::Utf16Le ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE,
                                   QStringConverter::Flag::Stateless);
            return QByteArray(encoder.encode(text));
        }
        default:
            return text.toUtf8();
        }
    }

    // The code unit at offset i is the ASCII character c.
    bool isAscii(const QByteArray& data, qsizetype i, char c) const
    {
        if (i < 0 || i + unit() > data.size())
            return false;
        switch (encoding) {
        case Encoding::Utf16Le:
            return data.at(i) == c && data.at(i + 1) == 0;
        case Encoding::Utf16Be:
            return data.at(i) == 0 && data.at(i + 1) == c;
        default:
            return data.at(i) == c;
        }
    }
};

// One line of the file as bytes in the file's encoding, with the line end it had ("\r\n",
// "\n", or none for an unterminated last line).
struct RawLine
{
    QByteArray text;
    QByteArray end;
};

// The file as lines of bytes: lines the program does not change are written back exactly as
// they were, whatever their line ends or stray bytes.
struct ProfileLines
{
    QList<RawLine> lines;
    bool readable = true; // false: the file exists but cannot be read, or is too large
    Codec codec;
    QByteArray lineEnd; // for new lines: the file's first line end (CR LF when new)
    // The half code unit a UTF-16 file with an odd byte count ends in: kept after the last
    // line, so that lines added after it stay aligned.
    QByteArray tail;

    QString decode(const QByteArray& text) const { return codec.decode(text); }
    std::optional<RawLine> encode(const QString& text) const
    {
        const auto bytes = codec.encode(text);
        if (!bytes)
            return std::nullopt;
        return RawLine{*bytes, lineEnd};
    }
};

ProfileLines readLines(const QString& path)
{
    ProfileLines profile;
    profile.lineEnd = *profile.codec.encode(QStringLiteral("\r\n"));
    QFile file(path);
    if (!file.exists())
        return profile;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxProfileSize) {
        profile.readable = false;
        return profile;
    }
    QByteArray data = file.readAll();
    profile.codec = Codec::detect(data);
    data.remove(0, profile.codec.bom().size());
    profile.lineEnd = *profile.codec.encode(QStringLiteral("\r\n"));

    const Codec& codec = profile.codec;
    const int unit = codec.unit();
    if (data.size() % unit != 0) {
        profile.tail = data.right(data.size() % unit);
        data.chop(profile.tail.size());
    }
    qsizetype start = 0;
    qsizetype i = 0;
    bool firstEnd = true;
    for (; i + unit <= data.size(); i += unit) {
        if (!codec.isAscii(data, i, '\n'))
            continue;
        const bool crlf = i > start && codec.isAscii(data, i - unit, '\r');
        const qsizetype textEnd = crlf ? i - unit : i;
        RawLine line{data.mid(start, textEnd - start), data.mid(textEnd, i + unit - textEnd)};
        if (firstEnd) {
            profile.lineEnd = line.end;
            firstEnd = false;
        }
        profile.lines.append(line);
        start = i + unit;
    }
    if (start < data.size())
        profile.lines.append(RawLine{data.mid(start), {}});
    return profile;
}

bool writeLines(const QString& path, ProfileLines profile)
{
    QByteArray data = profile.codec.bom();
    for (qsizetype i = 0; i < profile.lines.size(); ++i) {
        const RawLine& line = profile.lines.at(i);
        data += line.text;
        // Only the file's last line may stay unterminated.
        data += (line.end.isEmpty() && i + 1 < profile.lines.size()) ? profile.lineEnd : line.end;
    }
    data += profile.tail;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// "[name]" with optional blanks around; returns the trimmed name or a null string.
QString sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    return trimmed.mid(1, close - 1).trimmed();
}

struct KeyLine
{
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    QString value = trimmed.mid(eq + 1).trimmed();
    // A value wholly enclosed in double quotes is stored without them.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return KeyLine{trimmed.left(eq).trimmed(), value};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break in a value would end its line and let the rest pose as further keys or
// sections; the value is kept on its one line instead.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

ProfileFile ProfileFile::config()
{
    return ProfileFile(QDir::current().filePath(QStringLiteral("config.ini")));
}

std::optional<QString> ProfileFile::readRaw(const QString& section, const QString& key) const
{
    const ProfileLines profile = readLines(m_path);
    bool inSection = false;
    for (const RawLine& raw : profile.lines) {
        const QString line = profile.decode(raw.text);
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto kv = keyLine(line); kv && sameName(kv->key, key))
            return kv->value;
    }
    return std::nullopt;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const
{
    return readRaw(section, key).value_or(defaultValue);
}

double ProfileFile::readNumber(const QString& section, const QString& key,
                               double defaultValue) const
{
    const auto raw = readRaw(section, key);
    return raw ? numberFromText(*raw) : defaultValue;
}

bool ProfileFile::readLogical(const QString& section, const QString& key, bool defaultValue) const
{
    const auto raw = readRaw(section, key);
    return raw ? logicalFromText(*raw) : defaultValue;
}

double ProfileFile::numberFromText(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digitsStart = end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
        ++end;
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
            ++end;
    }
    if (end == digitsStart || (end == digitsStart + 1 && t[digitsStart] == QLatin1Char('.')))
        return 0;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok && qIsFinite(value) ? value : 0;
}

bool ProfileFile::logicalFromText(const QString& text)
{
    const QString upper = text.toUpper();
    return !upper.isEmpty() && QStringLiteral(".T.").contains(upper);
}

bool ProfileFile::writeString(const QString& section, const QString& key,
                              const QString& value) const
{
    ProfileLines profile = readLines(m_path);
    if (!profile.readable)
        return false; // rewriting what could not be read would lose it
    QList<RawLine>& lines = profile.lines;
    const auto encoded = profile.encode(key + QLatin1Char('=') + oneLine(value));
    const auto header = profile.encode(QLatin1Char('[') + section + QLatin1Char(']'));
    if (!encoded || !header)
        return false; // the file's encoding cannot hold the text: the file stays as it was
    const RawLine& newLine = *encoded;

    qsizetype sectionLine = -1;
    qsizetype lastInSection = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = profile.decode(lines[i].text);
        const QString name = sectionName(line);
        if (!name.isNull()) {
            if (inSection)
                break; // the wanted section ended without the key
            inSection = sameName(name, section);
            if (inSection)
                sectionLine = lastInSection = i;
            continue;
        }
        if (!inSection)
            continue;
        if (!line.trimmed().isEmpty())
            lastInSection = i;
        if (const auto kv = keyLine(line); kv && sameName(kv->key, key)) {
            lines[i].text = newLine.text; // the line keeps its own line end
            sectionLine = -2;             // replaced
            break;
        }
    }
    if (sectionLine >= 0) {
        lines.insert(lastInSection + 1, newLine);
    } else if (sectionLine == -1) {
        if (!lines.isEmpty() && !profile.decode(lines.last().text).trimmed().isEmpty())
            lines.append(RawLine{{}, profile.lineEnd});
        lines.append(*header);
        lines.append(newLine);
    }
    return writeLines(m_path, std::move(profile));
}

bool ProfileFile::writeLogical(const QString& section, const QString& key, bool value) const
{
    return writeString(section, key, value ? QStringLiteral(".T.") : QStringLiteral(".F."));
}

bool ProfileFile::writeNumber(const QString& section, const QString& key, double value) const
{
    return writeString(section, key, QString::number(value, 'g', 15));
}

} // namespace quor
