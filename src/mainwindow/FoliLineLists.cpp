/*
 * Keeps the main window's foliation and lineation lists in step with the records' codes. Codes
 * from elements 1 and 2 of a record are added upper-cased, once per list, each tagged with the
 * caller's value. Entries are later removed or retagged by that value. The plain lists hold the
 * value in each item's Qt::UserRole data, and the colour lists hold it in their own item value.
 * Duplicates are found by comparing upper-cased text, so "s1" and "S1" count as one code.
 * AddFoliLineCodes also sets the first choice of lists that had none, with their signals blocked.
 */
#include "FoliLineLists.h"

#include "Codepage.h"
#include "ColorListBox.h"
#include "LightColors.h"
#include "Utilities.h"
#include "ViewState.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <string>

namespace {

constexpr int32_t FoliColor = LightCyanColor, LineColor = LightMagentaColor;
// the code "0" stands for no lineation
constexpr int32_t NoLineColor = 0x800080;
const char* const NoLineCode = "0";

// Both sides are upper-cased before comparing, so a record's lower-case code matches the
// upper-cased entry already stored.
bool SameCode(const std::string& a, const std::string& b) {
    return UpperCase(a) == UpperCase(b);
}

// Item text is a QString, so it is converted to the code page before it is compared with the
// record's code.
bool Contains(const QListWidget& list, const std::string& code) {
    for (int i = 0; i < list.count(); ++i)
        if (SameCode(ToCp1252(list.item(i)->text()), code))
            return true;
    return false;
}

bool Contains(const ColorListBox& list, const std::string& code) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (SameCode(list.ItemText(i), code))
            return true;
    return false;
}

void AddName(QListWidget& list, const std::string& code, int32_t value) {
    // Empty codes are skipped. A code already listed in any case is not added again, and the first
    // entry keeps its value; e.g. "s1" adds nothing when "S1" is listed.
    if (code.empty() || Contains(list, code))
        return;
    // addItem hands the new item to the list widget, which owns it from then on.
    auto* item = new QListWidgetItem(FromCp1252(UpperCase(code)));
    item->setData(Qt::UserRole, value);
    list.addItem(item);
}

void RemoveByValue(QListWidget& list, int32_t value) {
    // Walking backwards keeps the indexes still to be visited valid while takeItem shifts later
    // items down. takeItem returns ownership, hence the delete.
    for (int i = list.count() - 1; i >= 0; --i)
        if (list.item(i)->data(Qt::UserRole).toInt() == value)
            delete list.takeItem(i);
}

// Removing the chosen entry leaves the list without a choice (the list control
// would move it to a neighbour), so that the next codes are chosen afresh.
void RemoveByValue(ColorListBox& list, int32_t value) {
    // No selection signal is raised while entries are removed or the choice is reset.
    const QSignalBlocker quiet(list);
    bool removedChoice = false;
    for (int i = list.ListCount() - 1; i >= 0; --i)
        if (list.ItemValue(i) == value) {
            // Checked before removeItem, while i still names the chosen entry.
            removedChoice = removedChoice || i == list.ListIndex();
            list.removeItem(i);
        }
    if (removedChoice)
        list.SetListIndex(-1);
}

// Chooses entry 0 of a list that had no choice before this call.
void ChooseFirst(ColorListBox& list, bool hadChoice, bool added, std::string& name) {
    // Returns early when the list had a choice, got no new entry or is empty; e.g. no prior
    // choice, an entry added and 3 entries chooses entry 0 and copies its text into name.
    if (hadChoice || !added || list.ListCount() == 0)
        return;
    list.SetListIndex(0);
    name = list.ItemText(0);
}

} // namespace

void AddFoliLineNames(const FoliLineLists& lists, const AnisoSpecimen& record, int32_t value) {
    // Only elements 1 and 2 of the code arrays are read.
    for (int k = 1; k <= 2; ++k) {
        AddName(lists.lstFoli, record.FoliCode[k], value);
        AddName(lists.lstLine, record.LineCode[k], value);
    }
}

void AddFoliLineCodes(const FoliLineLists& lists, const AnisoSpecimen& record, int32_t value) {
    // the list control chooses its first entry by itself: note the choice before adding
    const bool hadFoli = lists.odclFoli.ListIndex() >= 0;
    const bool hadLine = lists.odclLine.ListIndex() >= 0;
    // The blockers last until the function returns, so neither AddItem nor ChooseFirst reaches the
    // lists' click handlers.
    const QSignalBlocker quietFoli(lists.odclFoli);
    const QSignalBlocker quietLine(lists.odclLine);
    bool addedFoli = false, addedLine = false;
    for (int k = 1; k <= 2; ++k) {
        const std::string& foli = record.FoliCode[k];
        // Duplicates of cboFoli's entries are checked through odclFoli, since both get the same
        // codes together.
        if (!foli.empty() && !Contains(lists.odclFoli, foli)) {
            const std::string code = UpperCase(foli);
            lists.cboFoli.addItem(FromCp1252(code), value);
            lists.odclFoli.AddItem(code, FoliColor, value);
            addedFoli = true;
        }
        const std::string& line = record.LineCode[k];
        if (!line.empty() && !Contains(lists.odclLine, line)) {
            lists.odclLine.AddItem(UpperCase(line), LineColor, value);
            addedLine = true;
        }
    }
    // The no-lineation entry is added once and only after some foliation code is listed. It
    // carries this call's value and counts as an added lineation entry for ChooseFirst.
    if (!Contains(lists.odclLine, NoLineCode) && lists.odclFoli.ListCount() > 0) {
        lists.odclLine.AddItem(NoLineCode, NoLineColor, value);
        addedLine = true;
    }
    // FoliName and LineName change only when their list newly gets entry 0 chosen.
    ChooseFirst(lists.odclFoli, hadFoli, addedFoli, FoliName);
    ChooseFirst(lists.odclLine, hadLine, addedLine, LineName);
}

void RemoveFoliLineItems(const FoliLineLists& lists, int32_t value) {
    RemoveByValue(lists.lstFoli, value);
    RemoveByValue(lists.lstLine, value);
}

void RemoveFoliLineCodes(const FoliLineLists& lists, int32_t value) {
    // cboFoli is left as it is, so its entries survive these removals.
    RemoveByValue(lists.odclFoli, value);
    RemoveByValue(lists.odclLine, value);
}

void SetFoliLineNamesData(const FoliLineLists& lists, int32_t value) {
    for (QListWidget* list : {&lists.lstFoli, &lists.lstLine})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setData(Qt::UserRole, value);
}

void SetFoliLineItemData(const FoliLineLists& lists, int32_t value) {
    for (ColorListBox* list : {&lists.odclFoli, &lists.odclLine})
        for (int i = 0; i < list->ListCount(); ++i)
            list->SetItemValue(i, value);
}
