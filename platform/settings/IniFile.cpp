#include "platform/settings/IniFile.h"

#include "platform/Error.h"
#include "platform/files/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <optional>

namespace vesk {

namespace {

// The name of a "[name]" line, or nothing when the line opens no section.
std::optional<QString> sectionNameOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

// The position of the "=" of a "key=value" line, or -1 for comments, blank lines and lines
// without a key.
qsizetype equalsSignOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return -1;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed().isEmpty())
        return -1;
    return equals;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A byte-order mark decides the encoding (a file saved by another editor may be UTF-16);
    // without one the file is UTF-8, which is what save() writes.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    QString text = decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
    , m_lines(readLines(fileName))
{
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionNameOf(m_lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype headerLine) const
{
    qsizetype i = headerLine + 1;
    while (i < m_lines.size() && !sectionNameOf(m_lines[i]))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype headerLine, const QString &key) const
{
    const qsizetype end = sectionEnd(headerLine);
    for (qsizetype i = headerLine + 1; i < end; ++i) {
        const qsizetype equals = equalsSignOf(m_lines[i]);
        if (equals >= 0 && sameName(m_lines[i].left(equals).trimmed(), key))
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return defaultValue;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return defaultValue;
    const QString &text = m_lines[line];
    return text.mid(equalsSignOf(text) + 1).trimmed().left(MaxValueLength);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break would end the value and let the rest stand as lines of their own: keys and
    // sections that the next start would read.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
        throw Error(QStringLiteral("Unable to write to %1: the value of %2 holds a line break")
                        .arg(m_fileName, key));
    }
    const qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(key + QLatin1Char('=') + value);
        return;
    }
    const qsizetype line = findKey(header, key);
    if (line >= 0) {
        const QString storedKey = m_lines[line].left(equalsSignOf(m_lines[line])).trimmed();
        m_lines[line] = storedKey + QLatin1Char('=') + value;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    qsizetype insertAt = sectionEnd(header);
    while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, key + QLatin1Char('=') + value);
}

void IniFile::save() const
{
    // The system's reason, where there is one, follows the file name: "No space left on
    // device" tells the user what to do about it.
    const auto fail = [this](const QString &reason) {
        QString message = QStringLiteral("Unable to write to ") + m_fileName;
        if (!reason.isEmpty())
            message += QStringLiteral(": ") + reason;
        throw Error(message);
    };
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath()))
        fail(QString());
    QByteArray bytes;
    for (const QString &line : m_lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    FileReplacement file(m_fileName);
    if (!file.open() || !file.write(bytes.constData(), bytes.size()) || !file.commit())
        fail(file.reason());
}

} // namespace vesk
