#pragma once
// The product's name: the title of most message boxes, the start of the main caption, the first
// entry of the model list and the root of the navigation tree, in every language.
#include <QString>

inline const QString ProductName = QStringLiteral("MORVA ZR-614");
