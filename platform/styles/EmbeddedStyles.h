#pragma once

#include "platform/styles/StyleDefinition.h"

#include <QByteArray>
#include <QList>

namespace vesk {

// The looks embedded among the program's resources (":/styles/styles.json"), in the order in
// which that file registers them. Read once, on first use.
const QList<StyleDefinition> &EmbeddedStyles();

// Reads style definitions from the JSON text of the resource: an array of objects, each with
// "name", "base" (a Qt style), "colours" and optionally "disabled", both of which map palette
// roles ("Window", "Highlight", ...) to colour texts ("#0078d7"). Throws vesk::Error naming
// the style and the fault when the text is not such an array.
QList<StyleDefinition> ReadStyleDefinitions(const QByteArray &json);

} // namespace vesk
