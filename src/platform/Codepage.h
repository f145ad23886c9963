#pragma once

#include <QString>

#include <string>
#include <string_view>

// The program's texts are single-byte Windows-1252; these convert at the
// boundary to Qt. Characters with no Windows-1252 code become "?".
QString FromCp1252(std::string_view text);
std::string ToCp1252(const QString& text);
