#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>

class ColorListBox;
class QComboBox;
class QListWidget;

// The main window's foliation and lineation lists, filled from the records'
// codes (elements 1 and 2): lstFoli/lstLine choose what the stereonet draws,
// odclFoli/odclLine (and cboFoli) the codes handed to the evaluation. Entries
// are upper-cased codes, each listed once per list (compared without regard
// to case), and carry the value given when they were added.
struct FoliLineLists {
    QListWidget& lstFoli;
    QListWidget& lstLine;
    ColorListBox& odclFoli;
    QComboBox& cboFoli;
    ColorListBox& odclLine;
};

// Adds the record's new foliation codes to lstFoli and lineation codes to lstLine.
void AddFoliLineNames(const FoliLineLists& lists, const AnisoSpecimen& record, int32_t value);

// Adds the record's new foliation codes to odclFoli and cboFoli and its new
// lineation codes to odclLine; odclLine gets the entry "0" (no lineation) once
// odclFoli holds a code. A list that had no choice and received a code chooses
// its entry 0 and sets FoliName or LineName to it. Raises no selection event.
void AddFoliLineCodes(const FoliLineLists& lists, const AnisoSpecimen& record, int32_t value);

// Remove every entry of that value: from lstFoli and lstLine, respectively
// from odclFoli and odclLine (cboFoli keeps its entries). Raise no selection event.
void RemoveFoliLineItems(const FoliLineLists& lists, int32_t value);
void RemoveFoliLineCodes(const FoliLineLists& lists, int32_t value);

// Give every entry of lstFoli and lstLine, respectively of odclFoli and
// odclLine, the value. No command reaches these two.
void SetFoliLineNamesData(const FoliLineLists& lists, int32_t value);
void SetFoliLineItemData(const FoliLineLists& lists, int32_t value);
