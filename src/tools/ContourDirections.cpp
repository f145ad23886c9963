/*
 * Picks, per display mode, one direction from each record that the grids and the net show, and
 * hands it on in three forms. ContourDirection chooses the direction. LoadContourData turns it
 * into float direction cosines in the shared ContourData and ContourDataCount. ContourDataText and
 * PendaroExportText write lines closed by CR LF. All three walk the records through ForEachShown,
 * so the list, the clipboard and the export follow the same records in the same order.
 */
#include "ContourDirections.h"

#include "ContourGrid.h"
#include "Directions.h"
#include "Formatting.h"
#include "RecordRows.h"

#include <cmath>
#include <functional>

namespace {

// degrees per radian, as a float, as the stored directions use it
constexpr float DegreesPerRadian = 57.29578f;

// The first of slots 1 and 2 holding the code; 0 for none.
int CodeSlot(const Arr1<std::string, 4>& codes, const std::string& code) {
    // An empty code returns before any comparison, so it never matches an empty slot.
    if (code.empty())
        return 0;
    // Slot 1 is tried first, so it wins when both slots hold the code.
    for (int k = 1; k <= 2; ++k)
        if (codes[k] == code)
            return k;
    return 0;
}

// The records the grids and the net show, so that the window's N is theirs.
void ForEachShown(int16_t coorSystem, int16_t component,
                  const std::function<void(const AnisoSpecimen&)>& visit) {
    for (int i : ShownRecords(SpecimenCount, coorSystem, component))
        visit(Specimens[i]);
}

std::string Line(const std::string& dec, const std::string& inc) {
    return dec + "/" + inc + "\r\n";
}

// Halves away from zero as the pattern "0" rounds, without its leading blank.
std::string Rounded(double degrees) {
    // Only a single leading blank is removed; any other first character stays.
    std::string text = FormatNum(degrees, "0");
    return text.front() == ' ' ? text.substr(1) : text;
}

} // namespace

bool ContourDirection(const AnisoSpecimen& record, int16_t mode, const std::string& foliCode,
                      const std::string& lineCode, double& dec, double& inc) {
    if (mode >= 1 && mode <= 3) {
        dec = record.Re.Dec[mode];
        inc = record.Re.Inc[mode];
        return true;
    }
    if (mode == 4) {
        const int k = CodeSlot(record.FoliCode, foliCode);
        // When no slot matches, dec and inc keep the caller's values and false is returned.
        if (k)
            PoleToPlane(record.FoliAzCur[k], record.FoliDipCur[k], dec, inc);
        return k != 0;
    }
    if (mode == 5) {
        const int k = CodeSlot(record.LineCode, lineCode);
        if (k) {
            dec = record.LineTrendCur[k];
            inc = record.LinePlungeCur[k];
        }
        return k != 0;
    }
    return false;
}

void LoadContourData(int16_t mode, int16_t coorSystem, int16_t component, const std::string& foliCode,
                     const std::string& lineCode) {
    // Cleared first, so a mode that no record has leaves an empty list and a count of 0.
    ContourData.Erase();
    ContourDataCount = 0;
    ForEachShown(coorSystem, component, [&](const AnisoSpecimen& record) {
        double dec = 0, inc = 0;
        if (!ContourDirection(record, mode, foliCode, lineCode, dec, inc))
            return;
        // The float constant is widened to double for the division; dec 90, inc 0 gives X about 0,
        // Y 1, Z 0.
        const double d = dec / DegreesPerRadian, f = inc / DegreesPerRadian;
        ContourNode node;
        node.Inside = true;
        node.X = static_cast<float>(std::cos(d) * std::cos(f));
        node.Y = static_cast<float>(std::sin(d) * std::cos(f));
        node.Z = static_cast<float>(std::sin(f));
        node.Dec = static_cast<float>(dec);
        node.Inc = static_cast<float>(inc);
        ContourData.Append(node);
        ++ContourDataCount;
    });
}

std::string ContourDataText(int16_t mode, int16_t coorSystem, int16_t component, const std::string& foliCode,
                            const std::string& lineCode) {
    std::string text;
    ForEachShown(coorSystem, component, [&](const AnisoSpecimen& record) {
        double dec = 0, inc = 0;
        // Records without a direction of the mode add no line.
        if (ContourDirection(record, mode, foliCode, lineCode, dec, inc))
            text += Line(std::to_string(CLng(dec)), std::to_string(CLng(inc)));
    });
    return text;
}

std::string PendaroExportText(int16_t coorSystem, int16_t component) {
    std::string text;
    ForEachShown(coorSystem, component, [&](const AnisoSpecimen& record) {
        // Always slot 1 of Re, whatever the contour window's display mode.
        text += Line(Rounded(record.Re.Dec[1]), Rounded(record.Re.Inc[1]));
    });
    return text;
}
