/*
 * String and file helpers shared by the file readers: trimming, splitting lines into words or
 * separator fields, filtering characters, Windows-1252 case mapping, and splitting a file-dialog
 * result into a folder and names. File contents are read through ReadFileInPieces, which hands
 * fixed-size pieces to a callback; ReadWholeFile and CheckLineLengths build on it. Every read
 * failure becomes run-time error 53 or 75 through RaiseUnreadable. The file checks instead show a
 * message box and return false.
 */
#include "Utilities.h"

#include "MessageBox.h"
#include "RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Error 53 for a missing file, 75 for one that is there but cannot be read,
// saying why (the system's reason for errno).
[[noreturn]] void RaiseUnreadable(const fs::path& path, int reason) {
    // ENOTDIR also counts as missing, since a path that runs through a regular file names nothing.
    if (reason == ENOENT || reason == ENOTDIR)
        RaiseError(ErrorNumber::FileNotFound, "Utilities", "File not found: " + path.string());
    RaiseError(ErrorNumber::PathFileAccess, "Utilities",
               "Cannot read file " + path.string() + ": " + std::generic_category().message(reason));
}

std::uintmax_t FileLength(const fs::path& path) {
    std::error_code ec;
    // The error_code overload reports failures instead of throwing, so they become error 53 or 75
    // like any read.
    const std::uintmax_t length = fs::file_size(path, ec);
    if (ec)
        RaiseUnreadable(path, ec.value());
    return length;
}

// Title of the plain boxes of the file checks; the name as given, since
// another case would name another file here.
std::string FileCheckTitle(const fs::path& path) {
    return "Error in opening file: <<" + path.filename().string() + ">>";
}

// Windows-1252 upper-case letters with a lower-case partner 0x20 (Latin-1)
// or 0x10 (S, OE, Z with caron) above, and Y diaeresis.
bool IsUpperLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C ||
           c == 0x8E || c == 0x9F;
}

unsigned char ToLower(unsigned char c) {
    if (!IsUpperLetter(c))
        return c;
    if (c == 0x9F)
        return 0xFF;
    // 0x8A, 0x8C and 0x8E lie below 0x9F and move up by 0x10. The Latin-1 capitals move up by
    // 0x20, e.g. 0xC9 to 0xE9.
    return static_cast<unsigned char>(c < 0x9F && c >= 0x8A ? c + 0x10 : c + 0x20);
}

unsigned char ToUpper(unsigned char c) {
    if (c == 0xFF)
        return 0x9F;
    // These are the reverse of the 0x10 pairs. 0xF7 is left alone, just as 0xD7 is when lowering.
    if (c == 0x9A || c == 0x9C || c == 0x9E)
        return static_cast<unsigned char>(c - 0x10);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    return c;
}

template <class F> std::string MapBytes(const std::string& text, F map) {
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return result;
}

} // namespace

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void SplitWords(const std::string& line, List1<std::string>& words) {
    words.ReDim(1);
    const std::string t = Trim(line);
    // A trimmed line of zero or one character becomes a single word holding it, so words[1] always
    // exists.
    if (t.size() < 2) {
        words[1] = t;
        return;
    }
    // After trimming, the first character is not a blank, so it opens word 1 without a test. A run
    // of blanks adds only one new word, because insideWord stays false until a non-blank comes.
    words[1] = t.substr(0, 1);
    bool insideWord = true;
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] != ' ') {
            words[words.UBound()] += t[i];
            insideWord = true;
        } else if (insideWord) {
            words.Append("");
            insideWord = false;
        }
    }
}

void SplitBySeparator(const std::string& line, int separator, List1<std::string>& words) {
    // A trimmed line shorter than 2 characters returns before any field is set, so even a
    // one-character line leaves field 1 as ReDim gave it.
    words.ReDim(100);
    const std::string t = Trim(line);
    if (t.size() < 2)
        return;
    int field = 1;
    words[field] = t.substr(0, 1);
    bool insideWord = true;
    for (size_t i = 1; i < t.size(); ++i) {
        // The byte is compared as unsigned so that a separator code above 127 can match.
        if (static_cast<unsigned char>(t[i]) != separator) {
            words[field] += t[i];
            insideWord = true;
        } else if (insideWord) {
            // words[101] raises error 9: a line holds at most 100 fields
            ++field;
            (void)words[field];
            insideWord = false;
        }
    }
}

std::string RemoveControlChars(const std::string& text) {
    std::string result;
    // Blanks are trimmed first, then bytes 0 to 29 are dropped. Bytes 30 and 31 survive here,
    // unlike in StripControlChars.
    for (char c : Trim(text))
        if (static_cast<unsigned char>(c) > 29)
            result += c;
    return result;
}

std::string StripControlChars(const std::string& text) {
    std::string result;
    for (char c : text)
        if (static_cast<unsigned char>(c) > 31)
            result += c;
    return result;
}

std::string RemoveSpaces(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != ' ')
            result += c;
    return result;
}

int16_t CountChar(const std::string& text, const std::string& character) {
    if (character.empty())
        return 0;
    int count = 0;
    for (char c : text)
        if (c == character[0])
            ++count;
    // Capped at 32767 so the count fits an int16_t. Only the first character of `character` is
    // counted.
    return static_cast<int16_t>(std::min(count, 32767));
}

bool IsNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    if (t.size() == 1 && (t[0] == '-' || t[0] == '+' || t[0] == '.'))
        return false;
    bool seenPoint = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            continue;
        if (c == 'E')
            continue;
        if (c == '.') {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else if (c == '+' || c == '-') {
            // A sign is allowed only first or right after E, e.g. "1E-3" passes and "1-3" fails.
            if (i > 0 && t[i - 1] != 'E')
                return false;
        } else {
            return false;
        }
    }
    return true;
}

void SplitPath(std::string& path, std::string& folder, std::string& firstName, List1<std::string>& names) {
    // The appended NUL ends the last name, so the loop below finds every name by its terminator.
    // The caller's path keeps this extra character.
    path += '\0';
    ClearCollection(names);
    const size_t firstNul = path.find('\0');
    size_t namesStart = 0;
    // A single NUL, the one just added, means one full path was chosen. More NULs mean the folder
    // comes first and the names after it, e.g. "dir\0a\0b".
    if (firstNul == path.size() - 1) {
        // one chosen file: the full path
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            folder.clear();
        } else {
            // A file in the root keeps "/" as its folder: "/a.dat" gives folder "/" and name
            // "a.dat".
            folder = slash == 0 ? "/" : path.substr(0, slash);
            namesStart = slash + 1;
        }
    } else {
        folder = path.substr(0, firstNul);
        namesStart = firstNul + 1;
    }
    for (size_t start = namesStart, end; (end = path.find('\0', start)) != std::string::npos; start = end + 1)
        if (end > start)
            names.Append(path.substr(start, end - start));
    firstName = names.Empty() ? "" : names[1];
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
}

void ClearCollection(List1<std::string>& list) {
    // Removing from the top down keeps the indexes still to be removed valid.
    for (int i = list.UBound(); i >= 1; --i)
        list.Remove(i);
}

void CopyCollection(const List1<std::string>& source, List1<std::string>& destination) {
    for (const std::string& item : source)
        destination.Append(item);
}

bool IsFileEmpty(const fs::path& path) {
    return FileLength(path) == 0;
}

bool CheckFileNotEmpty(const fs::path& path) {
    // Only an empty file reaches the message box; a missing one raises error 53 in FileLength
    // first.
    return !IsFileEmpty(path) || CheckFileNotEmpty(path, std::string());
}

bool CheckFileNotEmpty(const fs::path& path, const std::string& bytes) {
    if (!bytes.empty())
        return true;
    MsgBox("File is empty!", MsgStyle::Exclamation, FileCheckTitle(path));
    return false;
}

bool CheckLineLengths(const fs::path& path, int16_t lineLength) {
    return CheckLineLengths(path, ReadWholeFile(path), lineLength);
}

bool CheckLineLengths(const fs::path& path, const std::string& bytes, int16_t lineLength) {
    const List1<std::string> lines = SplitLines(bytes);
    std::string message;
    // Line numbers count from 1, and every line of the wrong length is listed, not just the first.
    for (int i = 1; i <= lines.UBound(); ++i)
        if (static_cast<int>(lines[i].size()) != lineLength)
            message += "Error in line: " + std::to_string(i) + "\r\n";
    if (message.empty())
        return true;
    MsgBox(message, MsgStyle::Exclamation, FileCheckTitle(path));
    return false;
}

std::string CopyString(const std::string& text) {
    return text;
}

std::string UpperCase(const std::string& text) {
    return MapBytes(text, ToUpper);
}

std::string LowerCase(const std::string& text) {
    return MapBytes(text, ToLower);
}

List1<std::string> SplitLines(const std::string& bytes) {
    List1<std::string> lines;
    size_t start = 0;
    // The loop stops at the end of the text, so a final line ending adds no empty line: "ab\r\n"
    // gives the one line "ab", and empty text gives no lines.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        size_t stop = end;
        // Only a CR right before the LF is dropped, so CRLF and LF files give the same lines. A
        // lone CR elsewhere stays in the text.
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.Append(bytes.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

std::string ReadWholeFile(const fs::path& path) {
    std::string bytes;
    // Pieces are appended in order. A read failure raises before anything is returned.
    ReadFileInPieces(path, 65536, [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void ReadFileInPieces(const fs::path& path, size_t pieceSize,
                      const std::function<void(std::string_view piece)>& take) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseUnreadable(path, errno);
    // Closes the descriptor when the function is left, whether it returns normally or
    // RaiseUnreadable ends it.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // A directory can be opened read-only, so it is caught here as EISDIR and reported as error 75
    // instead of being read.
    int reason = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    pieceSize = std::max<size_t>(pieceSize, 1);
    // A small file is read into a piece of its own size, and one byte more to
    // meet its end: a full-size piece, zero-filled, cost a small file's read
    // more than the reading itself.
    size_t room = pieceSize;
    // E.g. a 100-byte file with pieceSize 65536 gets a 101-byte buffer. The first read returns 100
    // bytes and the second meets the end with 0.
    if (reason == 0 && S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) < pieceSize)
        room = static_cast<size_t>(info.st_size) + 1;
    // not zero-filled: read() writes every byte that is handed on
    auto piece = std::make_unique_for_overwrite<char[]>(room);
    bool end = false;
    while (reason == 0 && !end) {
        size_t filled = 0;
        // A whole piece is filled before it is handed on, so every piece but the last has exactly
        // pieceSize bytes, even when read() returns less.
        while (filled < pieceSize) {
            // Reached only when a small file's buffer is full and its end has not yet come.
            if (filled == room) {
                // the file grew while read: its pieces still come at full size
                auto larger = std::make_unique_for_overwrite<char[]>(pieceSize);
                std::copy_n(piece.get(), filled, larger.get());
                piece = std::move(larger);
                room = pieceSize;
            }
            const ssize_t n = ::read(fd, piece.get() + filled, room - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                reason = errno;
            if (n <= 0) {
                end = true;
                break;
            }
            filled += static_cast<size_t>(n);
        }
        // A read error discards the partial piece, and an empty file never calls take.
        if (reason == 0 && filled > 0)
            take(std::string_view(piece.get(), filled));
    }
    if (reason != 0)
        RaiseUnreadable(path, reason);
}
