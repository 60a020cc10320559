#pragma once

#include <QString>

class QWidget;

namespace vesk {

class TdmVsk;
struct VeskSettings;

// The two files in the internal-files folder that keep the samples (NormChem.xml) and the
// column definitions (NormsFac.xml) between runs.

// The file's path: the folder as set, "/", the file name.
QString InternalFilePath(const VeskSettings &settings, const QString &fileName);

// Names both files on their tables and checks that they exist, warning once for each one
// that is missing ("Required internal file not found - " and its path), NormChem.xml first.
// True when both exist.
bool CheckInternalFiles(TdmVsk &dm, const VeskSettings &settings, QWidget *parent);

// Which of the two files a start has loaded. Only a loaded table goes back to its file: one
// that was never loaded must not replace a file that may hold the user's data.
struct LoadedInternalFiles
{
    bool samples = false;
    bool definitions = false;
};

// Loads the samples, then the column definitions, from the files named on their tables, and
// opens the sample, cation, definition and result tables. Marks each file in `loaded` as soon
// as it is in, so that a later failure still leaves the earlier file known as loaded.
void LoadInternalFiles(TdmVsk &dm, LoadedInternalFiles &loaded);

// Stores pending edits, then saves the column definitions and then the samples, each only
// when it was loaded.
void SaveInternalFiles(TdmVsk &dm, const VeskSettings &settings,
                       const LoadedInternalFiles &loaded);

} // namespace vesk
