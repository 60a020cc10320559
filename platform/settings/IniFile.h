#pragma once

#include <QString>
#include <QStringList>

namespace vesk {

// An INI file held in memory: "[Section]" lines open sections, "key=value" lines hold values,
// lines starting with ";" are comments. Section and key names match without regard to letter
// case. The file is read whole when the object is made and written whole by save(); every line
// the program does not touch (unknown keys, comments, other sections) is written back as it
// stood, so hand edits and keys of other versions survive.
class IniFile
{
public:
    // Longest value text handed out by readString(); a longer stored value is cut there.
    static constexpr qsizetype MaxValueLength = 2047;

    // Reads fileName when it exists. A missing or unreadable file is no error: it reads as empty
    // and every readString() gives its default.
    explicit IniFile(const QString &fileName);

    const QString &fileName() const noexcept { return m_fileName; }

    // The value of key in section, without the blanks around it and cut to MaxValueLength
    // characters; defaultValue when the section or the key is missing. Where a section or key
    // stands twice, the first one counts.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;

    // Sets key in section to value in memory. An existing key keeps its place and its spelling;
    // a new key goes to the end of its section; a new section goes to the end of the file.
    // A value holding a line break ("\n" or "\r") has no place in the file: it throws
    // vesk::Error "Unable to write to <file name>: ..." and nothing changes.
    void writeString(const QString &section, const QString &key, const QString &value);

    // Writes the file, creating its folder when missing, and replaces the old file only once the
    // new text has reached the disk (see FileReplacement). Throws vesk::Error "Unable to write
    // to <file name>" on failure, followed by ": " and the system's reason where there is one;
    // the old file then stays as it was.
    void save() const;

private:
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype headerLine) const;
    qsizetype findKey(qsizetype headerLine, const QString &key) const;

    QString m_fileName;
    QStringList m_lines;
};

} // namespace vesk
