#pragma once

#include <string>

class QFont;

// path (cut at its first NUL) shortened to fit widthPixels in font: unchanged
// when it fits; else the longest start of the folders, "..." and the file name
// ("/home/us.../a.ams"); when even ".../a.ams" is too wide, the start of the
// file name and "..."; at the narrowest "...".
std::string CompactPath(const std::string& path, int widthPixels, const QFont& font);
