#include "framework/profilefile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace quor {

namespace {

// Profile files are small; a larger file is not one of ours: it reads as empty and is never
// rewritten (a rewrite would keep only what was read).
constexpr qint64 MaxProfileSize = 4 * 1024 * 1024;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// One line of the file as bytes, with the line end it had ("\r\n", "\n", or none for an
// unterminated last line).
struct RawLine
{
    QByteArray text;
    QByteArray end;
};

// The file as lines of bytes: lines the program does not change are written back exactly as
// they were, whatever their encoding or line ends.
struct ProfileLines
{
    QList<RawLine> lines;
    bool readable = true;        // false: the file exists but cannot be read, or is too large
    QByteArray lineEnd = "\r\n"; // for new lines: the file's first line end (CR LF when new)
    bool utf8 = true;            // else the file is in a one-byte code page, read as Latin-1
    bool bom = false;

    QString decode(const QByteArray& text) const
    {
        return utf8 ? QString::fromUtf8(text) : QString::fromLatin1(text);
    }
    RawLine encode(const QString& text) const
    {
        return {utf8 ? text.toUtf8() : text.toLatin1(), lineEnd};
    }
};

ProfileLines readLines(const QString& path)
{
    ProfileLines profile;
    QFile file(path);
    if (!file.exists())
        return profile;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxProfileSize) {
        profile.readable = false;
        return profile;
    }
    QByteArray data = file.readAll();
    if (data.startsWith(Utf8Bom)) {
        profile.bom = true;
        data.remove(0, Utf8Bom.size());
    }
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString ignored = decoder(data);
        profile.utf8 = !decoder.hasError();
    }
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype newline = data.indexOf('\n', start);
        RawLine line;
        if (newline < 0) {
            line.text = data.mid(start);
            start = data.size();
        } else {
            const bool crlf = newline > start && data.at(newline - 1) == '\r';
            line.text = data.mid(start, newline - start - (crlf ? 1 : 0));
            line.end = crlf ? QByteArray("\r\n") : QByteArray("\n");
            if (profile.lines.isEmpty())
                profile.lineEnd = line.end;
            start = newline + 1;
        }
        profile.lines.append(line);
    }
    return profile;
}

bool writeLines(const QString& path, ProfileLines profile)
{
    QByteArray data;
    if (profile.bom)
        data += Utf8Bom;
    for (qsizetype i = 0; i < profile.lines.size(); ++i) {
        const RawLine& line = profile.lines.at(i);
        data += line.text;
        // Only the file's last line may stay unterminated.
        data += (line.end.isEmpty() && i + 1 < profile.lines.size()) ? profile.lineEnd : line.end;
    }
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
    const RawLine newLine = profile.encode(key + QLatin1Char('=') + oneLine(value));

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
        lines.append(profile.encode(QLatin1Char('[') + section + QLatin1Char(']')));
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
