/*
 * Shortens a path to a pixel width by measuring candidate texts with the font's metrics, using a
 * binary search to find how much to keep. It tries the whole path first. Next comes the longest
 * start of the folder part, then "..." and the slash with the file name. Last comes the longest
 * start of the file name followed by "...".
 */
#include "CompactPath.h"

#include "Codepage.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// The longest n in 0..maxLength for which fits(n) holds, or -1; fits must
// hold for every n below one for which it holds.
template <class F> int LongestFitting(int maxLength, F fits) {
    int best = -1;
    // Binary search, which needs fits to be monotone. With maxLength 10 and fits true up to 6, it
    // tries 5, 8, 6 and 7 and returns 6.
    for (int low = 0, high = maxLength; low <= high;) {
        const int middle = (low + high) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace

std::string CompactPath(const std::string& path, int widthPixels, const QFont& font) {
    // Only the part before the first NUL is measured, so a NUL-separated list shows only its first
    // part.
    const std::string text = path.substr(0, path.find('\0'));
    const QFontMetrics metrics(font);
    auto fits = [&](const std::string& candidate) {
        return metrics.horizontalAdvance(FromCp1252(candidate)) <= widthPixels;
    };
    if (fits(text))
        return text;

    const size_t slash = text.rfind('/');
    // tail keeps the slash, as in "/a.ams". With no slash the folder is empty, so only n = 0 is
    // tried, which gives "..." and the whole name.
    const std::string tail = slash == std::string::npos ? text : text.substr(slash);
    const std::string folder = slash == std::string::npos ? "" : text.substr(0, slash);
    const int keep = LongestFitting(static_cast<int>(folder.size()), [&](int n) {
        return fits(folder.substr(0, static_cast<size_t>(n)) + "..." + tail);
    });
    if (keep >= 0)
        return folder.substr(0, static_cast<size_t>(keep)) + "..." + tail;

    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const int nameKeep = LongestFitting(static_cast<int>(name.size()), [&](int n) {
        return fits(name.substr(0, static_cast<size_t>(n)) + "...");
    });
    // A nameKeep of 0 gives "..." alone; -1, when even "..." is too wide, still returns "...".
    return nameKeep > 0 ? name.substr(0, static_cast<size_t>(nameKeep)) + "..." : "...";
}
