#pragma once

#include <QString>

#include <string>

// The program's texts are single-byte Windows-1252; these convert at the
// boundary to Qt. Characters with no Windows-1252 code become "?".
QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);
