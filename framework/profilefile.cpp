#include "framework/profilefile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace quor {

namespace {

// Profile files are small; a file larger than this is not one of ours and is read as empty.
constexpr qint64 MaxProfileSize = 4 * 1024 * 1024;

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxProfileSize)
        return {};
    const QString text = QString::fromLocal8Bit(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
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

struct KeyLine {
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

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

ProfileFile ProfileFile::config()
{
    return ProfileFile(QDir::current().filePath(QStringLiteral("config.ini")));
}

std::optional<QString> ProfileFile::readRaw(const QString& section, const QString& key) const
{
    bool inSection = false;
    for (const QString& line : readLines(m_path)) {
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
    if (end == digitsStart)
        return 0;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

bool ProfileFile::logicalFromText(const QString& text)
{
    const QString upper = text.toUpper();
    return !upper.isEmpty() && QStringLiteral(".T.").contains(upper);
}

bool ProfileFile::writeString(const QString& section, const QString& key,
                              const QString& value) const
{
    QStringList lines = readLines(m_path);
    const QString newLine = key + QLatin1Char('=') + value;

    qsizetype sectionLine = -1;
    qsizetype lastInSection = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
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
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
        if (const auto kv = keyLine(lines[i]); kv && sameName(kv->key, key)) {
            lines[i] = newLine;
            sectionLine = -2; // replaced
            break;
        }
    }
    if (sectionLine >= 0) {
        lines.insert(lastInSection + 1, newLine);
    } else if (sectionLine == -1) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(newLine);
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QStringLiteral("\r\n")).toLocal8Bit());
    file.write("\r\n");
    return file.commit();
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
