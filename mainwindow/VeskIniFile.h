#pragma once

#include "tables/VeskSettings.h"

#include <QString>

namespace vesk {

// Reads the settings file "Vesk.ini" in the folder "Wendlor/" of the user's configuration
// folder into settings; a missing file, section or key gives its default. Also hands the
// style read to chosenStyle (the data module's ChosenStyle).
void GetIniFile(VeskSettings &settings, QString &chosenStyle);

// Writes every setting to the settings file, creating its folder when missing. Throws
// vesk::Error "Unable to write to <settings file>" (with the system's reason where there is
// one) when the file cannot be written.
void SetIniFile(VeskSettings &settings);

// DefaultMinimum as the settings file stores it: three digits before the point, four after,
// and an exponent of at least two digits that carries a sign only when negative (0.001 is
// "100.0000e-05"). The point is "." whatever the user's regional settings, so that the value
// reads back.
QString FormatDefaultMinimum(double value);

} // namespace vesk
