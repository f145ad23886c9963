/*
 * Checks the text, file and collection helpers by calling them directly and comparing their
 * results with values worked out by hand. Splitting, control-character cleaning, case mapping, the
 * lenient number test and path splitting are checked on literal strings. The file helpers run
 * against files written into a fresh test folder, and ScriptedMessageBoxes records each message
 * box they show instead of displaying it. Failures are expected as RuntimeError values and are
 * compared by number, and also by description where the wording matters.
 */
#include "Utilities.h"
#include "MessageBox.h"
#include "RuntimeError.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Copies a List1's items into a std::vector so that one EXPECT_EQ can compare and print a whole
// list.
std::vector<std::string> Items(const List1<std::string>& list) {
    return list.Items();
}

// Passes only if call throws a RuntimeError with the given number. A normal return records a
// failure without stopping the test, and any other exception type propagates and fails the test.
void ExpectError(int number, const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), number);
    }
}

// The sizes of the pieces a file is handed over in, and their bytes in order.
std::vector<size_t> PieceSizes(const fs::path& path, size_t pieceSize, std::string& bytes) {
    std::vector<size_t> sizes;
    // Cleared first so the string holds only this read, which lets callers reuse one string across
    // calls.
    bytes.clear();
    // The callback records each piece's length and appends its bytes, so callers can check both
    // how the file was cut and that no byte was lost or reordered.
    ReadFileInPieces(path, pieceSize, [&](std::string_view piece) {
        sizes.push_back(piece.size());
        bytes.append(piece);
    });
    return sizes;
}

} // namespace

// Word lists worked by hand from the splitting rules.
TEST(Utilities, SplitWordsAtRunsOfBlanks) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> words;
    };
    // Only spaces separate words and a run of them counts once. A tab stays inside its word, and
    // outer blanks add no empty words, so "  12.5   3 x " gives three. An empty or all-blank line
    // gives one empty word rather than none.
    const Case cases[] = {
        {"WorkedExample", "  12.5   3 x ", {"12.5", "3", "x"}},
        {"Empty", "", {""}},
        {"AllBlank", "    ", {""}},
        {"OneCharacter", "7", {"7"}},
        {"RunCountsOnce", "a  b", {"a", "b"}},
        {"TabBelongsToWord", "a\tb c", {"a\tb", "c"}},
        {"SettingsLine", " 9     L         |", {"9", "L", "|"}},
    };
    // The list is seeded with a stale item and reused for every case, so each call must replace
    // its contents rather than append to them.
    List1<std::string> words;
    words.Append("stale");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitWords(c.line, words);
        EXPECT_EQ(Items(words), c.words);
    }
}

TEST(Utilities, SplitBySeparatorKeepsOneHundredSlots) {
    List1<std::string> words;
    // Consecutive separators collapse, so "12/34//5" fills slots 1 to 3 with no empty field
    // between 34 and 5.
    SplitBySeparator("12/34//5", '/', words);
    // The result always has 100 one-based slots, and every slot past the last field is blank.
    ASSERT_EQ(words.UBound(), 100);
    EXPECT_EQ(words[1], "12");
    EXPECT_EQ(words[2], "34");
    EXPECT_EQ(words[3], "5");
    for (int i = 4; i <= 100; ++i)
        EXPECT_EQ(words[i], "");

    // Blanks at the ends of the whole text are dropped, but spaces next to an inner separator stay
    // with their field.
    SplitBySeparator(" a b / c ", '/', words);
    EXPECT_EQ(words[1], "a b ");
    EXPECT_EQ(words[2], " c");
    // A text with no separator leaves slot 1 empty instead of holding the whole text.
    SplitBySeparator("x", '/', words);
    EXPECT_EQ(words[1], "");

    // Builds "1/2/.../100", exactly 100 fields, so the last slot is filled.
    std::string hundred = "1";
    for (int i = 2; i <= 100; ++i)
        hundred += '/' + std::to_string(i);
    SplitBySeparator(hundred, '/', words);
    EXPECT_EQ(words[100], "100");
    // field 101 has no slot: error 9, never a write past the end
    ExpectError(9, [&] { SplitBySeparator(hundred + "/101", '/', words); });
}

TEST(Utilities, CleaningAndCounting) {
    // RemoveControlChars trims the outer spaces and drops \x01, \x1d and the tab, but keeps \x1e.
    EXPECT_EQ(RemoveControlChars("  a\x01\x1d\x1e"
                                 "b\tc  "),
              "a\x1e"
              "bc");
    // StripControlChars keeps the outer spaces and drops \x1f, CR and LF, so " a\x1f\r\n b "
    // becomes " a b ".
    EXPECT_EQ(StripControlChars(" a\x1f\r\n b "), " a b ");
    EXPECT_EQ(RemoveSpaces("  1 2  3 "), "123");
    // Every slash in "a/b//c" is counted, three in all. An empty pattern counts zero rather than
    // matching everywhere.
    EXPECT_EQ(CountChar("a/b//c", "/"), 3);
    EXPECT_EQ(CountChar("abc", ""), 0);
    // Bytes above 0x7F are case-mapped as well, and the expected strings fix the exact byte pairs.
    // \xd7 is left as it is.
    EXPECT_EQ(UpperCase("c:\\data\\m\xe9r\xff.ams"), "C:\\DATA\\M\xc9R\x9f.AMS");
    EXPECT_EQ(LowerCase("A\xc0\x8a\xd7Z"), "a\xe0\x9a\xd7z");
}

// Texts that the lenient number syntax accepts and rejects.
TEST(Utilities, IsNumberLenientSyntax) {
    struct Case {
        const char* text;
        bool number;
    };
    // The cases imply these rules: one optional leading sign, at most one dot, and an upper-case E
    // that may stand alone, repeat or carry its own sign. Outer blanks are ignored. A lower-case
    // e, a sign after a digit, a lone sign or dot, an inner blank and the empty text are rejected.
    const Case cases[] = {
        {"12", true},    {"-1.5", true}, {".5", true},   {"1.2E-3", true}, {"E", true},    {"1E", true},
        {"1E2E3", true}, {"+5", true},   {"1E+5", true}, {" 7 ", true},    {"1e3", false}, {"1.2.3", false},
        {"1-2", false},  {"", false},    {"+", false},   {"5+", false},    {".", false},   {"1 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumber(c.text), c.number);
    }
}

TEST(Utilities, SplitPathSingleAndMultipleSelection) {
    struct Case {
        const char* name;
        std::string path;
        const char* folder;
        const char* first;
        std::vector<std::string> names;
    };
    // A multi-select result is the folder followed by NUL-separated names. A single path is split
    // at its last slash. A root file gets "/" as its folder, and a trailing slash on the folder is
    // dropped.
    const Case cases[] = {
        {"OneFile", "/data/site/a.ams", "/data/site", "a.ams", {"a.ams"}},
        {"FileAtRoot", "/a.ams", "/", "a.ams", {"a.ams"}},
        {"SeveralFiles", std::string("/data\0a.ams\0b.ams", 17), "/data", "a.ams", {"a.ams", "b.ams"}},
        {"FolderWithSlash", std::string("/data/\0x\0y", 10), "/data", "x", {"x", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.path, folder, first;
        List1<std::string> names;
        names.Append("stale");
        SplitPath(path, folder, first, names);
        // SplitPath appends one NUL to the path it is given, so callers cannot expect that string
        // back unchanged.
        EXPECT_EQ(path, c.path + std::string(1, '\0'));
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(Items(names), c.names);
    }
}

TEST(Utilities, CollectionsAndUpperBounds) {
    List1<std::string> a, b;
    a.Append("1");
    a.Append("2");
    b.Append("0");
    // CopyCollection appends a's items after b's existing "0" rather than replacing them.
    CopyCollection(a, b);
    EXPECT_EQ(Items(b), (std::vector<std::string>{"0", "1", "2"}));
    ClearCollection(b);
    EXPECT_TRUE(b.Empty());
    // Clearing a list that is already empty must not raise an error.
    ClearCollection(b);

    // ArrayUBound gives 0 for a list that was never dimensioned or was erased, the ReDim bound
    // otherwise, and the template size for a fixed Arr1.
    List1<double> never;
    EXPECT_EQ(ArrayUBound(never), 0);
    never.ReDim(7);
    EXPECT_EQ(ArrayUBound(never), 7);
    never.Erase();
    EXPECT_EQ(ArrayUBound(never), 0);
    EXPECT_EQ(ArrayUBound(Arr1<float, 8>{}), 8);
    EXPECT_EQ(CopyString("x y"), "x y");
}

TEST(Utilities, FileChecksShowTheirBoxes) {
    const fs::path folder = FreshTestFolder("UtilitiesFiles");
    WriteFileBytes(folder / "Empty.GED", "");
    WriteFileBytes(folder / "Lines.ged", "abc\r\nab\r\nabc\nabc\r\nabcd\r\nabc");
    WriteFileBytes(folder / "good.ged", "abc\r\nabc\r\n");

    // Records boxes instead of showing them. Only the failing CheckFileNotEmpty and
    // CheckLineLengths calls add boxes, which gives the two counted below.
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(IsFileEmpty(folder / "Empty.GED"));
    EXPECT_FALSE(IsFileEmpty(folder / "good.ged"));
    EXPECT_TRUE(CheckFileNotEmpty(folder / "good.ged"));
    EXPECT_FALSE(CheckFileNotEmpty(folder / "Empty.GED"));
    EXPECT_TRUE(CheckLineLengths(folder / "good.ged", 3));
    EXPECT_FALSE(CheckLineLengths(folder / "Lines.ged", 3));

    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Prompt, "File is empty!");
    // the name as given: lower-cased it named another file
    EXPECT_EQ(boxes.Shown()[0].Title, "Error in opening file: <<Empty.GED>>");
    // The empty-file box uses the exclamation style alone and no custom captions.
    EXPECT_EQ(boxes.Shown()[0].Buttons, MsgStyle::Exclamation);
    EXPECT_FALSE(boxes.Shown()[0].Custom);
    // Each faulty line gets its own CRLF-terminated entry, numbered from 1.
    EXPECT_EQ(boxes.Shown()[1].Prompt, "Error in line: 2\r\nError in line: 5\r\n");
    EXPECT_EQ(boxes.Shown()[1].Title, "Error in opening file: <<Lines.ged>>");

    for (auto check : {+[](const fs::path& p) { return IsFileEmpty(p); },
                       +[](const fs::path& p) { return CheckFileNotEmpty(p); },
                       +[](const fs::path& p) { return CheckLineLengths(p, 3); }})
        ExpectError(53, [&] { check(folder / "missing.ged"); });
    // A folder read as a file raises 75, not 53: the path exists but cannot be read as a file.
    ExpectError(75, [&] { ReadWholeFile(folder); });
}

// An unreadable file used to say only "Cannot read file".
TEST(Utilities, AFileThatCannotBeReadSaysWhy) {
    const fs::path folder = FreshTestFolder("Unreadable");
    try {
        ReadWholeFile(folder);
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        // The description adds the system's reason after the path.
        EXPECT_EQ(e.Description(), "Cannot read file " + folder.string() + ": Is a directory");
    }
    try {
        ReadWholeFile(folder / "missing.ams");
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 53);
        // A missing path raises 53 with the full path in its description.
        EXPECT_EQ(e.Description(), "File not found: " + (folder / "missing.ams").string());
    }
}

TEST(Utilities, ReadFileInPiecesHandsOverFullPiecesThenTheRest) {
    const fs::path folder = FreshTestFolder("Pieces");
    struct Case {
        const char* name;
        size_t length, pieceSize;
        std::vector<size_t> sizes;
    };
    // Full pieces come first and then the rest. An empty file hands over no piece at all, not one
    // empty piece. A piece size of 2^46 must not be allocated before reading, so 3 bytes still
    // come as one piece of 3.
    const Case cases[] = {
        {"Empty", 0, 10, {}},
        {"OneByte", 1, 10, {1}},
        {"OneShort", 9, 10, {9}},
        {"ExactlyOne", 10, 10, {10}},
        {"OneOver", 11, 10, {10, 1}},
        {"TwoAndAHalf", 25, 10, {10, 10, 5}},
        // a piece was once made at full size first: 64 TiB for these 3 bytes
        {"PieceLargerThanMemory", 3, size_t{1} << 46, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written;
        // The bytes cycle through a to z so that any dropped or reordered piece changes the
        // content compared below.
        for (size_t i = 0; i < c.length; ++i)
            written += static_cast<char>('a' + i % 26);
        WriteFileBytes(folder / c.name, written);
        std::string bytes;
        EXPECT_EQ(PieceSizes(folder / c.name, c.pieceSize, bytes), c.sizes);
        EXPECT_EQ(bytes, written);
    }
    // A file whose length is not known beforehand (the system says 0) still
    // comes in full pieces.
    const fs::path unsized = "/proc/self/cmdline";
    std::string whole;
    // With a piece size far above the file's length, the whole content arrives as one piece.
    const std::vector<size_t> sizes = PieceSizes(unsized, 1 << 20, whole);
    ASSERT_EQ(sizes.size(), 1u);
    // More than 8 bytes ensures that the 4-byte read below yields several pieces.
    ASSERT_GT(whole.size(), 8u);
    std::string bytes;
    // The same bytes must come in full 4-byte pieces, with only the last allowed to be shorter.
    const std::vector<size_t> small = PieceSizes(unsized, 4, bytes);
    EXPECT_EQ(bytes, whole);
    for (size_t i = 0; i + 1 < small.size(); ++i)
        EXPECT_EQ(small[i], 4u) << i;
}

TEST(Utilities, SplitLinesTakesCrLfOrLf) {
    // CRLF and bare LF both end a line.
    EXPECT_EQ(Items(SplitLines("a\r\nb\nc")), (std::vector<std::string>{"a", "b", "c"}));
    // A final break adds no empty line after it, but an empty line between two breaks is kept.
    EXPECT_EQ(Items(SplitLines("a\r\n\r\n")), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").Empty());
}
