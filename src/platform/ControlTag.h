#pragma once

#include <QObject>

#include <string>

// The free text every control carries (the forms arm their lists with it).
// A control that was never tagged reads "".
std::string Tag(const QObject& control);
void SetTag(QObject& control, const std::string& text);
