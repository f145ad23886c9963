#pragma once

#include <QFont>

#include <string>

// The font that stands for a form font named by face and point size.
// "MS Sans Serif" and "Arial" both become "Liberation Sans" (Arial's metrics),
// at a pixel em of points x 9/8 rounded (8 pt: 9 px, 9.75 pt: 11 px): the
// bitmap face the layouts were measured with is narrower than Arial, and at
// this size a five-digit number, a fixed-format value or a heading such as
// "Frequency" fits the column or label width the layout gives it.
// Any other face keeps its name at the same pixel size.
QFont MappedFont(const std::string& face, double points, bool bold = false);
