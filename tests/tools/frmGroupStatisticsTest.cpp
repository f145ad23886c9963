#include "frmGroupStatistics.h"
#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "ColorValue.h"
#include "FormRegistry.h"
#include "GroupStats.h"
#include "ToolWindowOwner.h"
#include "ScopedAnisoSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

int32_t Back(const QLabel* label) {
    return RgbValueFromColor(label->palette().color(QPalette::Window));
}

// Group results whose texts are worked out by hand in the test below.
void SetGroupResults(int16_t n) {
    GroupMean = AnisoSpecimen{};
    GroupBoot = AnisoSpecimen{};
    GroupMean.GroupN = n;
    BootResultsValid = n >= 2 && n <= 100;
    const double k[] = {0.345, 0.3312, 0.3238};
    const double dec[] = {12.34, 102.0, 250.96};
    const double inc[] = {-5.56, 3.0, 84.44};
    const double ellA[] = {7.26, 11.04, 20.0};
    const double ellB[] = {3.14, 0.96, 15.55};
    const double bootA[] = {10.04, 12.5, 8.81};
    const double bootB[] = {4.0, 6.66, 2.02};
    for (int i = 1; i <= 3; ++i) {
        GroupMean.Re.K[i] = k[i - 1];
        GroupMean.Re.Dec[i] = dec[i - 1];
        GroupMean.Re.Inc[i] = inc[i - 1];
        GroupMean.Re.EllA[i] = ellA[i - 1];
        GroupMean.Re.EllB[i] = ellB[i - 1];
        GroupBoot.Re.EllA[i] = bootA[i - 1];
        GroupBoot.Re.EllB[i] = bootB[i - 1];
    }
    GroupMean.Factor[1] = 1.0456f;
    GroupMean.Factor[2] = UndefinedFactor;
    GroupMean.FactorMean[0] = 3.456e-4f;
    GroupMean.FactorMean[1] = 1.05f;
    GroupMean.FactorSD[0] = 1.5e-5f;
    GroupMean.FactorSD[1] = 0.0125f;
}

} // namespace

TEST(frmGroupStatistics, ShowsEveryResultInItsFormat) {
    ToolWindowOwner main;
    SetGroupResults(5);
    SpecimenCount = 5;
    frmGroupStatistics& form = Forms::GroupStatistics();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Group Statistics");
    form.AnisoView_DisplayGroupStatistics();
    const auto& j = form.lblJelinek;
    const auto& b = form.lblBootStat;

    // "0.000" and "0.0 " round half away from zero, one blank before values
    // that are not negative, the angle pattern's own trailing blank kept.
    struct CellCase {
        const QLabel* label;
        const char* text;
    };
    const CellCase cases[] = {
        {j[60], "N = 5"},
        {j[2], " 0.345"},
        {j[8], " 0.331"},
        {j[14], " 0.324"},
        {j[3], " 12.3 "},
        {j[9], " 102.0 "},
        {j[15], " 251.0 "},
        {j[4], "-5.6 "},
        {j[10], " 3.0 "},
        {j[16], " 84.4 "},
        {j[5], " 7.3 "},
        {j[11], " 11.0 "},
        {j[17], " 20.0 "},
        {j[6], " 3.1 "},
        {j[12], " 1.0 "},
        {j[18], " 15.6 "},
        {b[1], " 10.0 "},
        {b[3], " 12.5 "},
        {b[5], " 8.8 "},
        {b[2], " 4.0 "},
        {b[4], " 6.7 "},
        {b[6], " 2.0 "},
        {j[33], "N/A"},
        {j[34], " 1.046"},
        {j[36], " 0.000"},
        // an undefined factor of the mean tensor is written as it is stored
        {j[35], " 1000000000.000"},
        // Km in 4 significant digits, exponent a multiple of 3
        {j[42], " 345.6E-06"},
        {j[43], " 1.050"},
        {j[51], " 15.00E-06"},
        {j[52], " 0.013"},
        {j[59], " 0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.label), c.text);
    }
}

TEST(frmGroupStatistics, CellsShowOnlyWhereTheGroupAndDataSetSizesAllow) {
    ToolWindowOwner main;
    frmGroupStatistics& form = Forms::GroupStatistics();
    // Step conditions: principal values, factors and averages need n > 0, the
    // Jelinek angles n >= 5, the standard errors n >= 2; the bootstrap angles
    // follow the data set's size, 5 to 100 records, where a bootstrap ran.
    struct SizeCase {
        const char* name;
        int16_t n;
        int16_t count;
        bool jelinek;
        bool boot;
    };
    const SizeCase cases[] = {
        {"Empty", 0, 0, false, false},
        {"One", 1, 1, false, false},
        {"Two", 2, 4, false, false},
        {"Three", 3, 3, false, false},
        {"FourOfFive", 4, 5, false, true},
        {"Five", 5, 5, true, true},
        {"Hundred", 100, 100, true, true},
        {"HundredOne", 101, 101, true, false},
        {"FiftyOfHundredOne", 50, 101, true, false},
        // no bootstrap for fewer than two: its zero angles are not shown
        {"NoneOfTen", 0, 10, false, false},
        {"OneOfTen", 1, 10, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGroupResults(c.n);
        SpecimenCount = c.count;
        form.AnisoView_DisplayGroupStatistics();
        auto shown = [&](const QLabel* label) { return !label->text().isEmpty(); };
        EXPECT_EQ(Text(form.lblJelinek[60]), c.n > 0 ? "N = " + std::to_string(c.n) : "");
        for (int first : {1, 7, 13}) {
            for (int at = first + 1; at <= first + 3; ++at)
                EXPECT_EQ(shown(form.lblJelinek[static_cast<size_t>(at)]), c.n > 0) << at;
            for (int at = first + 4; at <= first + 5; ++at)
                EXPECT_EQ(shown(form.lblJelinek[static_cast<size_t>(at)]), c.jelinek) << at;
        }
        for (int at = 1; at <= 6; ++at)
            EXPECT_EQ(shown(form.lblBootStat[static_cast<size_t>(at)]), c.boot) << at;
        for (int at = 33; at <= 50; ++at)
            EXPECT_EQ(shown(form.lblJelinek[static_cast<size_t>(at)]), c.n > 0) << at;
        for (int at = 51; at <= 59; ++at)
            EXPECT_EQ(shown(form.lblJelinek[static_cast<size_t>(at)]), c.n >= 2) << at;
        // headings stay
        EXPECT_EQ(Text(form.lblJelinek[0]), "Mean Tensor");
        EXPECT_EQ(Text(form.lblBootStat[0]), "Bootstrap");
        // it shows FactorSD: it used to be headed "Std. Err."
        EXPECT_EQ(Text(form.lblJelinek[63]), "Std. Dev.");
    }
}

TEST(frmGroupStatistics, LoadColoursTheValueCellsAndFactorNamesFollowTheSettings) {
    ToolWindowOwner main;
    frmGroupStatistics& form = Forms::GroupStatistics();
    const auto& j = form.lblJelinek;
    const auto& b = form.lblBootStat;
    // &HBBGGRR: light red &HC0C0FF, light green &HC0FFC0, light blue &HFFC0C0, light cyan &HFFFFC0
    struct ColourCase {
        const QLabel* label;
        int32_t color;
    };
    const ColourCase cases[] = {
        {j[2], 0xC0C0FF},  {j[6], 0xC0C0FF},  {b[1], 0xC0C0FF},  {b[2], 0xC0C0FF},  {j[8], 0xC0FFC0},
        {j[12], 0xC0FFC0}, {b[3], 0xC0FFC0},  {b[4], 0xC0FFC0},  {j[14], 0xFFC0C0}, {j[18], 0xFFC0C0},
        {b[5], 0xFFC0C0},  {b[6], 0xFFC0C0},  {j[34], 0xFFFFC0}, {j[41], 0xFFFFC0}, {j[43], 0xFFFFC0},
        {j[50], 0xFFFFC0}, {j[52], 0xFFFFC0}, {j[59], 0xFFFFC0}, {j[33], 0xFFFFFF}, {j[42], 0xFFFFFF},
        {j[51], 0xFFFFFF},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(cases[i].label->autoFillBackground());
        EXPECT_EQ(Back(cases[i].label), cases[i].color);
    }
    EXPECT_EQ(form.fraJelinek->title(), "Group Statistics");
    EXPECT_EQ(Text(j[24]), "Km");

    const char* labels[] = {"L", "F", "0", "Pj", "T", "U", "Q", "E"};
    for (int i = 1; i <= 8; ++i)
        AnisoSet.FactorLabel[i] = labels[i - 1];
    SetGroupResults(3);
    SpecimenCount = 3;
    form.AnisoFacName_Show();
    form.AnisoView_DisplayGroupStatistics();
    EXPECT_EQ(Text(j[25]), "L");
    EXPECT_EQ(Text(j[32]), "E");
    // an empty slot leaves its name empty but its values filled
    EXPECT_EQ(Text(j[27]), "");
    EXPECT_EQ(Text(j[36]), " 0.000");
    EXPECT_EQ(Text(j[45]), " 0.000");
}

// Fault pinned: closed and opened again it read "Fac1".."Fac8": the names
// were written only at start-up and after the factor dialog.
TEST(frmGroupStatistics, EveryOpeningShowsTheCurrentFactorNames) {
    ToolWindowOwner main;
    ScopedAnisoSettings keep;
    for (const char* first : {"Qa", "Qb"}) {
        SCOPED_TRACE(first);
        AnisoSet = DefaultAnisoSettings();
        AnisoSet.FactorLabel[1] = first;
        AnisoSet.FactorLabel[8] = "0";
        frmGroupStatistics& form = Forms::GroupStatistics();
        form.show();
        EXPECT_EQ(Text(form.lblJelinek[25]), first);
        EXPECT_EQ(Text(form.lblJelinek[26]), "F");
        EXPECT_EQ(Text(form.lblJelinek[32]), "");
        form.close();
        FlushDeletes();
        ASSERT_FALSE(Forms::IsLoaded("frmGroupStatistics"));
    }
    // renamed while hidden: the next showing has the new name
    AnisoSet.FactorLabel[2] = "Fz";
    Forms::GroupStatistics().show();
    EXPECT_EQ(Text(Forms::GroupStatistics().lblJelinek[26]), "Fz");
    AnisoSet.FactorLabel[2] = "Fy";
    Forms::GroupStatistics().hide();
    Forms::GroupStatistics().show();
    EXPECT_EQ(Text(Forms::GroupStatistics().lblJelinek[26]), "Fy");
    Forms::GroupStatistics().close();
    FlushDeletes();
}

TEST(frmGroupStatistics, CloseAnnouncesItselfOnce) {
    ToolWindowOwner main;
    frmGroupStatistics& form = Forms::GroupStatistics();
    QSignalSpy closed(&form, &frmGroupStatistics::Closed);
    form.show();
    form.close();
    FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmGroupStatistics"));
    EXPECT_EQ(closed.count(), 1);
    // the next refresh loads it again, hidden
    SetGroupResults(2);
    SpecimenCount = 2;
    Forms::GroupStatistics().AnisoView_DisplayGroupStatistics();
    EXPECT_TRUE(Forms::IsLoaded("frmGroupStatistics"));
    EXPECT_FALSE(Forms::GroupStatistics().isVisible());
    EXPECT_EQ(Text(Forms::GroupStatistics().lblJelinek[60]), "N = 2");
}

// Fault pinned: as a plain window it fell behind the main window at the first
// click there; like the data table it is the main window's dialog, which the
// window manager keeps above its owner.
TEST(frmGroupStatistics, StaysAboveTheMainWindowAsItsDialog) {
    if (Forms::IsLoaded("frmGroupStatistics"))
        Forms::Unload(&Forms::GroupStatistics());
    FlushDeletes();
    ToolWindowOwner main;
    main.window.show();
    frmGroupStatistics& form = Forms::GroupStatistics();
    form.show();
    EXPECT_EQ(form.windowType(), Qt::Dialog);
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->transientParent(), main.window.windowHandle());
    Forms::Unload(&form);
    FlushDeletes();
}

// Fault pinned: the frame's title and the "N = n" label overlapped, and
// formatted values were too wide for their cells.
TEST(frmGroupStatistics, TitleStandsClearOfTheGroupSizeAndValuesFitTheirCells) {
    ToolWindowOwner main;
    SetGroupResults(32767);
    GroupMean.Re.Dec[1] = 359.94;
    GroupMean.Re.Inc[2] = -89.96;
    GroupMean.Re.EllA[3] = 179.94;
    GroupMean.Factor[2] = -0.9996f;
    GroupMean.FactorMean[0] = -876.54e-6f;
    frmGroupStatistics& form = Forms::GroupStatistics();
    form.show();
    form.AnisoView_DisplayGroupStatistics();
    ASSERT_EQ(Text(form.lblJelinek[60]), "N = 32767");
    ASSERT_EQ(Text(form.lblJelinek[3]), " 359.9 ");

    QRect title = form.TitleRect();
    QLabel* size = form.lblJelinek[60];
    QRect sizeText(size->x() + (size->width() - size->fontMetrics().horizontalAdvance(size->text())) / 2,
                   size->y(), size->fontMetrics().horizontalAdvance(size->text()), size->height());
    EXPECT_GT(title.width(), 0);
    EXPECT_FALSE(title.intersects(size->geometry()));
    EXPECT_LE(sizeText.right(), form.fraJelinek->width());

    // every value cell's text, the undefined factor's aside, fits its box
    for (QLabel* label : form.fraJelinek->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->text().contains("1000000000"))
            continue;
        SCOPED_TRACE(label->text().toStdString());
        int room = label->contentsRect().width();
        if (label->frameWidth() > 0 && !(label->alignment() & Qt::AlignHCenter))
            room -= label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2; // the framed label's indent
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room);
    }
    form.close();
    FlushDeletes();
}
