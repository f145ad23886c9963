#pragma once

#include <QFont>

#include <string>

struct FontDesc;

// "Liberation Sans", which has Arial's metrics, stands for Arial and for the
// bitmap face "MS Sans Serif" in both kinds of font below.

// The font that stands for a form font named by face and point size.
// "MS Sans Serif" and "Arial" both become "Liberation Sans" (Arial's metrics),
// at a pixel em of points x 9/8 rounded (8 pt: 9 px, 9.75 pt: 11 px): the
// bitmap face the layouts were measured with is narrower than Arial, and at
// this size a five-digit number, a fixed-format value or a heading such as
// "Frequency" fits the column or label width the layout gives it.
// Any other face keeps its name at the same pixel size.
QFont MappedFont(const std::string& face, double points, bool bold = false);

// The Qt font that a logical font of a device context draws with, on images,
// printers and a canvas's own text alike, and that a metafile's text is
// measured in. "Arial", "MS Sans Serif", "System" and no face at all become
// "Liberation Sans"; a positive height is the cell height, pixel size = height
// x 2048/2288 (Arial's em over its ascent plus descent); 0 is a cell of 16.
// Unsmoothed and fully hinted, as the program's pictures are drawn.
QFont QtFont(const FontDesc& font);
