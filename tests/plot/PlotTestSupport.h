#pragma once

#include "Arrays.h"
#include "PlotAxis.h"
#include "QPainterDeviceContext.h"
#include "RecordingDeviceContext.h"

#include <initializer_list>
#include <string>
#include <vector>

// Helpers shared by the plot drawing tests.

inline List1<double> ListOf(std::initializer_list<double> values) {
    List1<double> list;
    for (double v : values)
        list.Append(v);
    return list;
}

// A scale from min to max with its first tick (or class boundary) and steps.
inline PlotAxis AxisOf(double min, double max, double first, double major, double minor,
                       const std::string& title = "", const std::string& unit = "") {
    PlotAxis a;
    a.Min = min;
    a.Max = max;
    a.MinTick = first;
    a.Major = major;
    a.Minor = minor;
    a.Title = title;
    a.Unit = unit;
    return a;
}

// Describe() of the calls of one name.
inline std::vector<std::string> Described(const RecordingDeviceContext& dc, const std::string& name) {
    std::vector<std::string> out;
    for (const DcCall& call : dc.Calls(name))
        out.push_back(call.Describe());
    return out;
}

// The texts of the labels drawn with one alignment.
inline std::vector<std::string> TextsAligned(const RecordingDeviceContext& dc, int alignment) {
    std::vector<std::string> out;
    for (const DcCall& call : dc.Calls("TextOut"))
        if (call.TextAlign == alignment)
            out.push_back(call.Text);
    return out;
}

// "" when no two neighbouring labels of one alignment (centred ones, in the
// order drawn) overlap: each label's box is its text's advance in its font by
// the recording's metric, centred on its x as TextOut places it and fills it with its background.
// Else the first pair that overlaps.
inline std::string OverlappingLabels(const RecordingDeviceContext& dc, int alignment) {
    int previousRight = 0;
    std::string previous;
    for (const DcCall& call : dc.Calls("TextOut")) {
        if (call.TextAlign != alignment)
            continue;
        const int width = dc.TextWidth(call.Font, call.Text);
        const int left = call.Args[0] - width / 2;
        if (!previous.empty() && left < previousRight)
            return "'" + previous + "' and '" + call.Text + "'";
        previous = call.Text;
        previousRight = left + width;
    }
    return "";
}
