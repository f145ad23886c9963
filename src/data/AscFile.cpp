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
    // Starts on the name line, which the caller has already read, with no text held, so
    // Line(first) returns an empty string.
    BlockLines(TextLines& lines, int first) : mLines(lines), mLine(first) {}
    // Passes over lines up to the block's line number target and returns it.
    const std::string& Line(int target) {
        // Reads forward only: a target at or below the current line returns the last text read
        // without reading anything, so callers must ask in rising order.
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
    // SlashCode is the character code of '/', so "120/35" gives (120, 35) and "120" gives (120,
    // 0).
    SplitBySeparator(word, SlashCode, parts);
    // a one-character word splits into nothing: take it as the first part
    if (parts[1].empty())
        parts[1] = word;
    const float second = parts[2].empty() ? 0.0f : SingleNumber(NumberWord(parts[2]), parts[2]);
    return {SingleNumber(NumberWord(parts[1]), parts[1]), second};
}

std::string CodeLetter(char c) {
    // The digit 0 in place of a letter gives an empty code.
    std::string code = UpperCase(std::string(1, c));
    return code == "0" ? "" : code;
}

void ReadOrientationSets(const LineWords& words, AnisoSpecimen& spec) {
    words.Require(6);
    for (int k = 1; k <= 2; ++k) {
        // Words 1 to 3 hold the first set and words 4 to 6 the second: a code word, then foliation
        // azimuth/dip, then lineation trend/plunge; the code word's first character is the
        // foliation code and its last the lineation code.
        int first = k == 1 ? 1 : 4;
        std::string codes = RemoveSpaces(words.Text(first));
        spec.FoliCode[k] = codes.empty() ? "" : CodeLetter(codes.front());
        spec.LineCode[k] = codes.empty() ? "" : CodeLetter(codes.back());
        std::tie(spec.FoliAz[k], spec.FoliDip[k]) = AnglePair(words.Text(first + 1));
        std::tie(spec.LineTrend[k], spec.LinePlunge[k]) = AnglePair(words.Text(first + 2));
        // A code in either set marks coordinate systems 3 and 4 as available.
        if (!spec.FoliCode[k].empty() || !spec.LineCode[k].empty())
            spec.CoorAvail[3] = spec.CoorAvail[4] = true;
    }
}

void ReadHeaderLines(BlockLines& block, AnisoSpecimen& spec) {
    LineWords line4(block.Line(4));
    line4.Require(11);
    spec.OrientAz = line4.Single(2);
    for (int j = 1; j <= 4; ++j)
        spec.P[j] = line4.Integer(j + 4);
    spec.AscValue2 = line4.Single(11);

    LineWords line6(block.Line(6));
    line6.Require(11);
    spec.OrientInc = line6.Single(2);
    spec.AscFlag = Trim(line6.Text(6)) == "YES";
    spec.AscValue3 = line6.Single(8);
    spec.AscValue1 = line6.Single(11);

    ReadOrientationSets(LineWords(block.Line(11)), spec);
    spec.CoorAvail[1] = true;
    // System 1 is always available; system 2 only when an orientation angle is nonzero.
    spec.CoorAvail[2] = spec.OrientAz != 0 || spec.OrientInc != 0;
}

// Line H, the first after line 11 whose first word is "Mean" or "Field".
std::string FindResultsHeading(BlockLines& block) {
    for (;;) {
        std::string first = RemoveSpaces(LineWords(block.Line(block.Current() + 1)).Text(1));
        if (first == "Mean" || first == "Field")
            return first;
    }
}

void ReadResultsLine(const LineWords& words, const std::string& heading, AnisoSpecimen& spec) {
    int at = 2; // first of Kmean, KmeanErr, F, F12, F23 under "Field"
    if (heading == "Field") {
        spec.Field = words.Single(1);
        // An optional frequency word such as "F2" (FreqIdx 2) shifts the five values one word to
        // the right.
        if (words.Text(2).starts_with("F")) {
            spec.FreqName = words.Text(2);
            spec.FreqIdx = DigitsToInt(words.Text(2));
            at = 3;
        }
        words.Require(at + 4);
        spec.Re.Kmean = words.Number(at);
        spec.Re.KmeanErr = words.Number(at + 1);
        for (int f = 0; f <= 2; ++f)
            spec.Re.FTest[f] = words.Number(at + 2 + f);
    } else {
        // A "Mean" heading has no field or frequency word: field 425 and frequency F1 are set, and
        // word 2 is passed over.
        words.Require(6);
        spec.Field = 425;
        spec.FreqName = "F1";
        spec.FreqIdx = 1;
        spec.Re.Kmean = words.Number(1);
        spec.Re.KmeanErr = words.Number(3);
        for (int f = 0; f <= 2; ++f)
            spec.Re.FTest[f] = words.Number(4 + f);
    }
}

void ReadPrincipalLines(BlockLines& block, int h, AnisoSpecimen& spec) {
    LineWords values(block.Line(h + 11));
    values.Require(6);
    for (int j = 1; j <= 3; ++j) {
        spec.Re.K[j] = values.Number(j);
        spec.Re.EllB[j] = values.Number(j + 3);
    }
    LineWords errors(block.Line(h + 13));
    errors.Require(4);
    for (int j = 1; j <= 3; ++j)
        spec.Re.KErr[j] = errors.Number(j + 1);
    if (errors.Count() <= 4) {
        // reports without their own angles repeat those of the principal values
        spec.Re.EllA[1] = values.Number(6);
        spec.Re.EllA[2] = values.Number(4);
        spec.Re.EllA[3] = values.Number(5);
    } else {
        // Otherwise words 5 to 7 hold the three angles.
        errors.Require(7);
        for (int j = 1; j <= 3; ++j)
            spec.Re.EllA[j] = errors.Number(j + 4);
    }
}

void ReadTensorLines(BlockLines& block, int h, AnisoSpecimen& spec) {
    for (int row = 0; row <= 1; ++row) {
        LineWords words(block.Line(h + 25 + row));
        words.Require(8);
        for (int j = 1; j <= 3; ++j)
            spec.Re.Tensor[3 * row + j] = words.Number(j + 5);
    }
}

} // namespace

bool ReadAscFile(const std::string& path, SpecimenList& list, int16_t& count) {
    std::string current;
    return ReadTextRecords(path, list, count, [&](TextLines& lines) {
        // On the first call, or when the kept name line is shorter than 2 characters, a fresh line
        // is read as the name.
        if (current.size() < 2)
            current = lines.Next("the name line of a block");
        AnisoSpecimen spec;
        spec.Name = RemoveControlChars(current.substr(0, 15));
        BlockLines block(lines, 1);
        ReadHeaderLines(block, spec);
        std::string heading = FindResultsHeading(block);
        int h = block.Current();
        ReadResultsLine(LineWords(block.Line(h + 4)), heading, spec);
        ReadPrincipalLines(block, h, spec);
        ReadTensorLines(block, h, spec);
        spec.InUse = true;
        // Cleared so that, when the text has already ended, the next call reads a new name line;
        // otherwise the loop stops on the first form-feed line and keeps it.
        current.clear();
        while (!lines.AtEnd()) {
            current = lines.Next("");
            if (!current.empty() && current.front() == FormFeed)
                break;
        }
        return spec;
    });
}
