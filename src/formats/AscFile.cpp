#include "AscFile.h"

#include "Formatting.h"
#include "ReaderSupport.h"
#include "Utilities.h"

#include <tuple>
#include <utility>

namespace {

constexpr char FormFeed = '\f';
constexpr int SlashCode = 47;

// Reads the block's lines one by one, numbered from the block's first line.
class BlockLines {
public:
    BlockLines(TextLines& lines, int first) : mLines(lines), mLine(first) {}
    // Passes over lines up to the block's line number target and returns it.
    const std::string& Line(int target) {
        // A target at or before the current line reads nothing and returns the current line's
        // text, so callers must ask for lines in rising order.
        while (mLine < target)
            mText = mLines.Next("line " + std::to_string(++mLine) + " of a block");
        return mText;
    }
    int Current() const { return mLine; }

private:
    TextLines& mLines;
    int mLine;
    std::string mText;
};

// An azimuth/dip or trend/plunge word; a missing second part reads as 0.
std::pair<float, float> AnglePair(const std::string& word) {
    List1<std::string> parts;
    // The word is split at slashes: "120/35" gives (120, 35), and "120" gives (120, 0).
    SplitBySeparator(word, SlashCode, parts);
    // a one-character word splits into nothing: take it as the first part
    if (parts[1].empty())
        parts[1] = word;
    const float second = parts[2].empty() ? 0.0f : SingleNumber(NumberWord(parts[2]), parts[2]);
    return {SingleNumber(NumberWord(parts[1]), parts[1]), second};
}

std::string CodeLetter(char c) {
    std::string code = UpperCase(std::string(1, c));
    // A code "0" becomes empty, so unlike the .ams reader it does not make the plane-based systems
    // available.
    return code == "0" ? "" : code;
}

void ReadOrientationSets(const LineWords& words, AnisoSpecimen& specimen) {
    words.Require(6);
    for (int k = 1; k <= 2; ++k) {
        // Words 1 to 3 hold the first set and words 4 to 6 the second, each as codes, a foliation
        // pair and a lineation pair. The codes word gives foliation from its first letter and
        // lineation from its last, so "F" alone sets both.
        int first = k == 1 ? 1 : 4;
        std::string codes = RemoveSpaces(words.Text(first));
        specimen.FoliCode[k] = codes.empty() ? "" : CodeLetter(codes.front());
        specimen.LineCode[k] = codes.empty() ? "" : CodeLetter(codes.back());
        std::tie(specimen.FoliAz[k], specimen.FoliDip[k]) = AnglePair(words.Text(first + 1));
        std::tie(specimen.LineTrend[k], specimen.LinePlunge[k]) = AnglePair(words.Text(first + 2));
        if (!specimen.FoliCode[k].empty() || !specimen.LineCode[k].empty())
            specimen.CoorAvail[3] = specimen.CoorAvail[4] = true;
    }
}

void ReadHeaderLines(BlockLines& block, AnisoSpecimen& specimen) {
    LineWords line4(block.Line(4));
    line4.Require(11);
    specimen.OrientAz = line4.Single(2);
    for (int j = 1; j <= 4; ++j)
        specimen.P[j] = line4.Integer(j + 4);
    specimen.AscValue2 = line4.Single(11);

    LineWords line6(block.Line(6));
    line6.Require(11);
    specimen.OrientInc = line6.Single(2);
    specimen.AscFlag = Trim(line6.Text(6)) == "YES";
    specimen.AscValue3 = line6.Single(8);
    specimen.AscValue1 = line6.Single(11);

    ReadOrientationSets(LineWords(block.Line(11)), specimen);
    specimen.CoorAvail[1] = true;
    // The orientation system counts as available only when the azimuth or the inclination is
    // non-zero.
    specimen.CoorAvail[2] = specimen.OrientAz != 0 || specimen.OrientInc != 0;
}

// Line H, the first after line 11 whose first word is "Mean" or "Field".
std::string FindResultsHeading(BlockLines& block) {
    for (;;) {
        // Each pass reads one more line, and the heading line's number is left in Current() as h.
        std::string first = RemoveSpaces(LineWords(block.Line(block.Current() + 1)).Text(1));
        if (first == "Mean" || first == "Field")
            return first;
    }
}

void ReadResultsLine(const LineWords& words, const std::string& heading, AnisoSpecimen& specimen) {
    // For the heading "Field", the line holds the field, an optional frequency name, Kmean, its
    // error and three F-tests. For "Field 425 F1 …", at becomes 3 and at least 7 words are needed.
    int at = 2; // first of Kmean, KmeanErr, F, F12, F23 under "Field"
    if (heading == "Field") {
        specimen.Field = words.Single(1);
        if (words.Text(2).starts_with("F")) {
            specimen.FreqName = words.Text(2);
            specimen.FreqIdx = DigitsToInt(words.Text(2));
            at = 3;
        }
        words.Require(at + 4);
        specimen.Re.Kmean = words.Number(at);
        specimen.Re.KmeanErr = words.Number(at + 1);
        for (int f = 0; f <= 2; ++f)
            specimen.Re.FTest[f] = words.Number(at + 2 + f);
    } else {
        words.Require(6);
        // Under "Mean" the field and frequency are not given, so 425 and F1 are assumed. Word 2 is
        // skipped.
        specimen.Field = 425;
        specimen.FreqName = "F1";
        specimen.FreqIdx = 1;
        specimen.Re.Kmean = words.Number(1);
        specimen.Re.KmeanErr = words.Number(3);
        for (int f = 0; f <= 2; ++f)
            specimen.Re.FTest[f] = words.Number(4 + f);
    }
}

void ReadPrincipalLines(BlockLines& block, int h, AnisoSpecimen& specimen) {
    // Line h+11 gives K from words 1 to 3 and EllB from words 4 to 6.
    LineWords values(block.Line(h + 11));
    values.Require(6);
    for (int j = 1; j <= 3; ++j) {
        specimen.Re.K[j] = values.Number(j);
        specimen.Re.EllB[j] = values.Number(j + 3);
    }
    LineWords errors(block.Line(h + 13));
    errors.Require(4);
    for (int j = 1; j <= 3; ++j)
        specimen.Re.KErr[j] = errors.Number(j + 1);
    // An errors line of at most 4 words carries only the three K errors.
    if (errors.Count() <= 4) {
        // reports without their own angles repeat those of the principal values
        specimen.Re.EllA[1] = values.Number(6);
        specimen.Re.EllA[2] = values.Number(4);
        specimen.Re.EllA[3] = values.Number(5);
    } else {
        errors.Require(7);
        for (int j = 1; j <= 3; ++j)
            specimen.Re.EllA[j] = errors.Number(j + 4);
    }
}

void ReadTensorLines(BlockLines& block, int h, AnisoSpecimen& specimen) {
    for (int row = 0; row <= 1; ++row) {
        // Lines h+25 and h+26 give tensor elements 1 to 3 and 4 to 6 from their words 6 to 8.
        LineWords words(block.Line(h + 25 + row));
        words.Require(8);
        for (int j = 1; j <= 3; ++j)
            specimen.Re.Tensor[3 * row + j] = words.Number(j + 5);
    }
}

} // namespace

bool ReadAscFile(const std::string& path, SpecimenList& list, int16_t& count) {
    std::string current;
    return ReadTextRecords(path, list, count, [&](TextLines& lines) {
        if (current.size() < 2)
            current = lines.Next("the name line of a block");
        AnisoSpecimen specimen;
        specimen.Name = RemoveControlChars(current.substr(0, 15));
        BlockLines block(lines, 1);
        ReadHeaderLines(block, specimen);
        std::string heading = FindResultsHeading(block);
        int h = block.Current();
        ReadResultsLine(LineWords(block.Line(h + 4)), heading, specimen);
        ReadPrincipalLines(block, h, specimen);
        ReadTensorLines(block, h, specimen);
        specimen.InUse = true;
        current.clear();
        // The form-feed line stays in current, so the next call takes it as its name line without
        // reading another line.
        while (!lines.AtEnd()) {
            current = lines.Next("");
            if (!current.empty() && current.front() == FormFeed)
                break;
        }
        return specimen;
    });
}
