#pragma once

#include "Arrays.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Small text, path, list and file helpers shared by the readers and windows.
// Texts are single-byte Windows-1252.

// Words of line separated by runs of blanks (tabs belong to words), after
// trimming: words becomes 1..n; an empty or one-character line gives one word.
void SplitWords(const std::string& line, List1<std::string>& words);

// Fields of line split at runs of the separator character (code), blanks
// ordinary: words becomes 1..100 with the unused fields empty. A line of more
// than 100 fields raises run-time error 9.
void SplitBySeparator(const std::string& line, int separator, List1<std::string>& words);

// Without leading and trailing blanks (code 32 only).
std::string Trim(const std::string& text);

// Trims blanks, then keeps the characters with codes above 29.
std::string RemoveControlChars(const std::string& text);
// Keeps the characters with codes above 31; nothing is trimmed.
std::string StripControlChars(const std::string& text);
// Removes every blank.
std::string RemoveSpaces(const std::string& text);
// How many positions of text hold `character` (its first character).
int16_t CountChar(const std::string& text, const std::string& character);

// Lenient number syntax of the geological-file checks: digits and ". + - E",
// one point, a sign only first or after "E" ("E", "1E2E3" pass; "1e3" fails).
bool IsNumber(const std::string& text);

// Splits a file dialog's result: one full path, or a folder followed by
// NUL-separated names. path gets a NUL appended (as the caller's variable
// keeps it); folder loses a trailing separator (the root stays "/"); names
// lists the chosen names in order, firstName is the first.
void SplitPath(std::string& path, std::string& folder, std::string& firstName, List1<std::string>& names);

// Removes every item, from the last to the first.
void ClearCollection(List1<std::string>& list);
// Appends the source's items, in order, to the destination (not emptied first).
void CopyCollection(const List1<std::string>& source, List1<std::string>& destination);

// True when the file has length 0. A missing file raises run-time error 53.
bool IsFileEmpty(const std::filesystem::path& path);

// False, after the plain box "File is empty!", for an empty file. A missing
// file raises run-time error 53.
bool CheckFileNotEmpty(const std::filesystem::path& path);
// The same on the bytes already read from path (named in the box).
bool CheckFileNotEmpty(const std::filesystem::path& path, const std::string& bytes);

// False, after the plain box listing "Error in line: n" for every line whose
// length differs from lineLength. A missing file raises run-time error 53.
bool CheckLineLengths(const std::filesystem::path& path, int16_t lineLength);
bool CheckLineLengths(const std::filesystem::path& path, const std::string& bytes, int16_t lineLength);

// Upper bound of a 1-based array, 0 when it has no elements.
template <class T> int32_t ArrayUBound(const List1<T>& list) {
    return list.UBound();
}
template <class T, int Lo, int Hi> int32_t ArrayUBound(const BoundedArray<T, Lo, Hi>&) {
    return Hi;
}

std::string CopyString(const std::string& text);

// Windows-1252 letter case, as the messages show paths and names.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);

// The lines of a text file's bytes: CR LF or LF end a line, a last line
// without an ending counts, an ending at the very end adds no empty line.
List1<std::string> SplitLines(const std::string& bytes);

// The whole file as bytes. A missing file raises run-time error 53, one that
// cannot be read error 75 naming it and saying why ("Permission denied",
// "Is a directory", ...).
std::string ReadWholeFile(const std::filesystem::path& path);

// The same file handed to `take` in pieces of pieceSize bytes, in order, the
// last one shorter; the same errors. Only one piece is held at a time, and a
// file shorter than a piece takes only its own length (and a byte) of memory.
void ReadFileInPieces(const std::filesystem::path& path, size_t pieceSize,
                      const std::function<void(std::string_view piece)>& take);
