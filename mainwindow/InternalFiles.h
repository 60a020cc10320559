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

// Loads the samples, then the column definitions, from the files named on their tables, and
// opens the sample, cation, definition and result tables.
void LoadInternalFiles(TdmVsk &dm);

// Stores pending edits, then saves the column definitions and then the samples.
void SaveInternalFiles(TdmVsk &dm, const VeskSettings &settings);

} // namespace vesk
