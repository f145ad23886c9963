#include "FoliLineLists.h"

#include "ColorListBox.h"
#include "ViewState.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Lists {
    QListWidget lstFoli, lstLine;
    ColorListBox odclFoli, odclLine;
    QComboBox cboFoli;
    FoliLineLists Refs() { return {lstFoli, lstLine, odclFoli, cboFoli, odclLine}; }

    void Add(const AnisoSpecimen& record, int32_t value = 1) {
        AddFoliLineNames(Refs(), record, value);
        AddFoliLineCodes(Refs(), record, value);
    }
};

std::vector<std::string> Texts(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i)->text().toStdString());
    return out;
}
std::vector<std::string> Texts(const ColorListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i)
        out.push_back(list.ItemText(i));
    return out;
}
std::vector<std::string> Texts(const QComboBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.itemText(i).toStdString());
    return out;
}

AnisoSpecimen Coded(const char* foli1, const char* foli2, const char* line1, const char* line2) {
    AnisoSpecimen s;
    s.FoliCode[1] = foli1;
    s.FoliCode[2] = foli2;
    s.LineCode[1] = line1;
    s.LineCode[2] = line2;
    s.FoliCode[3] = "S9"; // elements 3 and 4 are never listed
    s.LineCode[4] = "L9";
    return s;
}

using Names = std::vector<std::string>;

} // namespace

// Codes are upper-cased and listed once whatever their case; "0" follows the
// first foliation; the first codes brought in are chosen, later ones only added.
TEST(FoliLineLists, BuildFromRecords) {
    FoliName = LineName = "";
    Lists lists;
    lists.Add(Coded("", "", "", "")); // no codes: nothing, not even "0"
    EXPECT_EQ(lists.odclLine.ListCount(), 0);
    lists.Add(Coded("", "", "l1", ""));
    lists.Add(Coded("s1", "S0", "L1", "")); // "L1" is "l1" again
    lists.Add(Coded("S1", "s2", "l2", "l1"));

    EXPECT_EQ(Texts(lists.lstFoli), (Names{"S1", "S0", "S2"}));
    EXPECT_EQ(Texts(lists.lstLine), (Names{"L1", "L2"}));
    EXPECT_EQ(Texts(lists.odclFoli), (Names{"S1", "S0", "S2"}));
    EXPECT_EQ(Texts(lists.cboFoli), (Names{"S1", "S0", "S2"}));
    EXPECT_EQ(Texts(lists.odclLine), (Names{"L1", "0", "L2"}));
    EXPECT_EQ(lists.odclFoli.ItemColor(0), 0xFFFFC0);
    EXPECT_EQ(lists.odclLine.ItemColor(0), 0xFFC0FF);
    EXPECT_EQ(lists.odclLine.ItemColor(1), 0x800080);
    EXPECT_EQ(lists.odclLine.ItemValue(2), 1);
    EXPECT_EQ(lists.odclFoli.ListIndex(), 0);
    EXPECT_EQ(lists.odclLine.ListIndex(), 0);
    EXPECT_EQ(FoliName, "S1");
    EXPECT_EQ(LineName, "L1");
}

// A rebuild removes the entries of value 1 and clears the choice, so the next
// data set's first codes are chosen; cboFoli keeps every code. Neither the
// removal nor the building raises a selection event (which would re-evaluate).
TEST(FoliLineLists, RebuildChoosesNewCodes) {
    FoliName = LineName = "";
    Lists lists;
    lists.Add(Coded("S1", "", "L1", ""));
    lists.odclLine.AddItem("KEEP", 0, 2);
    int events = 0;
    for (ColorListBox* list : {&lists.odclFoli, &lists.odclLine})
        QObject::connect(list, &QComboBox::currentIndexChanged, [&events] { ++events; });

    RemoveFoliLineItems(lists.Refs(), 1);
    RemoveFoliLineCodes(lists.Refs(), 1);
    EXPECT_EQ(lists.lstFoli.count(), 0);
    EXPECT_EQ(lists.lstLine.count(), 0);
    EXPECT_EQ(lists.odclFoli.ListIndex(), -1);
    EXPECT_EQ(lists.odclLine.ListIndex(), -1);
    EXPECT_EQ(Texts(lists.odclLine), (Names{"KEEP"}));

    lists.Add(Coded("F2", "", "", ""));
    EXPECT_EQ(Texts(lists.odclFoli), (Names{"F2"}));
    EXPECT_EQ(Texts(lists.cboFoli), (Names{"S1", "F2"}));
    EXPECT_EQ(Texts(lists.odclLine), (Names{"KEEP", "0"}));
    EXPECT_EQ(FoliName, "F2");
    EXPECT_EQ(LineName, "KEEP"); // the list's entry 0 once "0" came in
    EXPECT_EQ(events, 0);

    SetFoliLineNamesData(lists.Refs(), 7);
    SetFoliLineItemData(lists.Refs(), 7);
    RemoveFoliLineItems(lists.Refs(), 7);
    RemoveFoliLineCodes(lists.Refs(), 7);
    EXPECT_EQ(lists.lstFoli.count() + lists.odclFoli.ListCount() + lists.odclLine.ListCount(), 0);
}
