/*
 * Builds and fills a fixed-size window of labels for group statistics. The upper table has one row
 * per axis (Kmax, Kint, Kmin) with the mean semi-axis, declination, inclination, and Jelinek and
 * bootstrap confidence angles. The lower table has rows for Km and the eight factors, with
 * mean-tensor, average and standard-deviation columns. Every label is placed in twips inside the
 * frame and kept at a fixed index of lblJelinek or lblBootStat, and the fill methods write by
 * those indices. The constructor builds and colours the labels and writes the factor names; each
 * showing writes the names and the last group results again. Closing emits Closed and then
 * unregisters the window.
 */
#include "frmGroupStatistics.h"

#include "AnisoSettings.h"
#include "AnisoSpecimen.h"
#include "Codepage.h"
#include "ControlColors.h"
#include "DeviceContext.h"
#include "FontMap.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "GroupStats.h"
#include "LightColors.h"
#include "MainFormLink.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <string>

namespace {

// Every label is this many twips tall.
constexpr int CellHeight = 285;
// x positions of the upper table's columns, twips inside the frame
constexpr int UpperX[] = {240, 1080, 2880, 3600, 4440, 5160, 6000, 6720};
// The row-label column, then the mean-tensor, average and standard-deviation columns.
constexpr int LowerX[] = {240, 1080, 2880, 4440};

using NamedColor::White;

// Label kinds: how a label reads and is framed.
enum LabelKind { Heading, RowLabel, Value, BootValue, GroupSize };

// Bootstrap cells use plain MS Sans Serif. Headings, row labels and the group size use bold Arial,
// and other values use plain Arial.
QFont LabelFont(int kind) {
    if (kind == BootValue)
        return MappedFont("MS Sans Serif", 9.75);
    return MappedFont("Arial", 9.75, kind == Heading || kind == RowLabel || kind == GroupSize);
}

// The result has one decimal, followed by the pattern's space.
std::string Angle(double degrees) {
    return FormatNum(degrees, "0.0 ");
}

} // namespace

frmGroupStatistics::frmGroupStatistics() {
    CreateControls();
    Form_Load();
    AnisoFacName_Show();
}

// Value and bootstrap cells get a box. Row labels are left-aligned and everything else is centred;
// numeric cells are aligned right afterwards by their callers.
QLabel* frmGroupStatistics::AddLabel(int x, int y, int width, const char* caption, int kind) {
    auto* label = new QLabel(QString::fromLatin1(caption), fraJelinek);
    label->setGeometry(TwipsToPixels(x), TwipsToPixels(y), TwipsToPixels(width), TwipsToPixels(CellHeight));
    label->setFont(LabelFont(kind));
    if (kind == Value || kind == BootValue) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    label->setAlignment((kind == RowLabel ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    return label;
}

void frmGroupStatistics::AddLine(int index, int x1, int x2, int y) {
    auto* line = new QFrame(fraJelinek);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(2);
    // The 2-pixel line is centred on y by starting one pixel above it.
    line->setGeometry(TwipsToPixels(x1), TwipsToPixels(y) - 1, TwipsToPixels(x2 - x1), 2);
    Line1[index] = line;
}

void frmGroupStatistics::CreateControls() {
    setWindowTitle("Group Statistics");
    setWindowFlag(Qt::Window);
    fraJelinek = new QGroupBox("Group Statistics", this);
    fraJelinek->setFont(MappedFont("Arial", 9.75, true));
    fraJelinek->setStyleSheet("QGroupBox { color: #0000FF; }");
    fraJelinek->setGeometry(TwipsToPixels(240), TwipsToPixels(120), TwipsToPixels(7575), TwipsToPixels(5175));
    // The window is the frame plus margins: 240 + 7575 + 240 = 8055 twips wide and 120 + 5175 +
    // 240 = 5535 high.
    setFixedSize(TwipsToPixels(240 + 7575 + 240), TwipsToPixels(120 + 5175 + 240));
    CreateUpperTable();
    CreateLowerTable();
    // This must follow CreateUpperTable, which makes lblJelinek[60], and the frame's title and
    // font, which TitleRect measures.
    KeepGroupSizeClearOfTitle();
    AddLine(20, 240, 4320, 600);
    AddLine(0, 4440, 7560, 600);
    AddLine(21, 240, 5850, 2200);
    // the owner keeps it above the main window and takes it along when it goes;
    // only a dialog-type window is kept above its owner by the window manager
    QWidget* owner = gMainForm ? gMainForm->FormWindow() : nullptr;
    if (owner)
        setParent(owner, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
}

void frmGroupStatistics::CreateUpperTable() {
    lblJelinek[60] = AddLabel(240, 0, 1575, "", GroupSize);
    lblJelinek[0] = AddLabel(240, 360, 4095, "Mean Tensor", Heading);
    lblJelinek[19] = AddLabel(4440, 360, 3135, "Confidence Ellipses", Heading);
    lblJelinek[20] = AddLabel(600, 645, 2415, "Normed Semi-Axes", Heading);
    lblJelinek[21] = AddLabel(2880, 645, 735, "Dec", Heading);
    lblJelinek[22] = AddLabel(3600, 645, 735, "Inc", Heading);
    lblJelinek[23] = AddLabel(4440, 645, 1455, "Jelinek", Heading);
    lblBootStat[0] = AddLabel(5880, 645, 1695, "Bootstrap", Heading);
    const char* axes[] = {"Kmax", "Kint", "Kmin"};
    for (int k = 0; k < 3; ++k) {
        // For Kint (k = 1): y = 1245, and the row label is 7, the semi-axis 8, Dec 9, Inc 10, and
        // the Jelinek angles 11 and 12. Its bootstrap cells are lblBootStat[3] and [4]; index 0 is
        // the Bootstrap heading.
        int y = 945 + 300 * k, first = 1 + 6 * k;
        lblJelinek[static_cast<size_t>(first)] = AddLabel(240, y, 735, axes[k], RowLabel);
        lblJelinek[static_cast<size_t>(first + 1)] = AddLabel(UpperX[1], y, 1470, "", Value);
        for (int c = 2; c <= 5; ++c) {
            QLabel* cell = AddLabel(UpperX[c], y, 735, "", Value);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lblJelinek[static_cast<size_t>(first + c)] = cell;
        }
        for (int c = 6; c <= 7; ++c) {
            QLabel* cell = AddLabel(UpperX[c], y, 735, "", BootValue);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lblBootStat[static_cast<size_t>(2 * k + c - 5)] = cell;
        }
    }
}

// The group-size label stands in the frame's top strip, where the frame draws
// its title: it moves right of the title so that neither hides the other.
void frmGroupStatistics::KeepGroupSizeClearOfTitle() {
    QLabel& size = *lblJelinek[60];
    // The label only ever moves right. If it already starts 120 twips past the title, it stays
    // where it is.
    int left = std::max(size.x(), TitleRect().right() + TwipsToPixels(120));
    size.move(left, size.y());
}

QRect frmGroupStatistics::TitleRect() const {
    QStyleOptionGroupBox option;
    option.initFrom(fraJelinek);
    option.text = fraJelinek->title();
    option.textAlignment = fraJelinek->alignment();
    // The style is asked for the label rectangle it would draw for this title, font and alignment.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    return fraJelinek->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                               fraJelinek);
}

void frmGroupStatistics::CreateLowerTable() {
    lblJelinek[61] = AddLabel(LowerX[1], 1965, 1470, "Mean Tensor", Heading);
    lblJelinek[62] = AddLabel(LowerX[2], 1965, 1470, "Average", Heading);
    // the column shows the sample standard deviation, not the standard error
    lblJelinek[63] = AddLabel(LowerX[3], 1965, 1470, "Std. Dev.", Heading);
    for (int i = 0; i <= 8; ++i) {
        // Km sits at 2280 twips, and Fac1 to Fac8 follow from 2640 in steps of 300; Fac8 is at
        // 4740.
        int y = i == 0 ? 2280 : 2640 + 300 * (i - 1);
        std::string name = i == 0 ? "Km" : "Fac" + std::to_string(i);
        lblJelinek[static_cast<size_t>(24 + i)] = AddLabel(LowerX[0], y, 735, name.c_str(), RowLabel);
        for (int c = 1; c <= 3; ++c)
            lblJelinek[static_cast<size_t>(24 + 9 * c + i)] = AddLabel(LowerX[c], y, 1470, "", Value);
    }
}

void frmGroupStatistics::Form_Load() {
    // Each axis row takes one colour for its semi-axis, angle and both kinds of confidence cells.
    const int32_t axisColors[] = {LightKmaxColor, LightKintColor, LightKminColor};
    for (int k = 0; k < 3; ++k) {
        for (int c = 2; c <= 6; ++c)
            SetBackColor(*lblJelinek[static_cast<size_t>(6 * k + c)], axisColors[k]);
        SetBackColor(*lblBootStat[static_cast<size_t>(2 * k + 1)], axisColors[k]);
        SetBackColor(*lblBootStat[static_cast<size_t>(2 * k + 2)], axisColors[k]);
    }
    // In each lower value column the Km cell is white and the factor cells are light cyan.
    for (int first : {33, 42, 51}) {
        SetBackColor(*lblJelinek[static_cast<size_t>(first)], White);
        for (int i = 1; i <= 8; ++i)
            SetBackColor(*lblJelinek[static_cast<size_t>(first + i)], LightCyanColor);
    }
}

void frmGroupStatistics::AnisoFacName_Show() {
    for (int i = 1; i <= 8; ++i) {
        const std::string& name = AnisoSet.FactorLabel[i];
        // Only the factor labels 25 to 32 are rewritten; the Km label at 24 keeps its caption.
        lblJelinek[static_cast<size_t>(24 + i)]->setText(name == "0" ? QString() : FromCp1252(name));
    }
}

void frmGroupStatistics::AnisoView_DisplayGroupStatistics() {
    int n = GroupMean.GroupN;
    const AnisoResult& mean = GroupMean.Re;
    auto set = [this](int index, bool shown, const std::string& text) {
        lblJelinek[static_cast<size_t>(index)]->setText(shown ? QString::fromLatin1(text) : QString());
    };
    set(60, n > 0, "N = " + std::to_string(n));
    for (int k = 1; k <= 3; ++k) {
        int first = 6 * (k - 1);
        set(first + 2, n > 0, FormatNum(mean.K[k], "0.000"));
        set(first + 3, n > 0, Angle(mean.Dec[k]));
        set(first + 4, n > 0, Angle(mean.Inc[k]));
        set(first + 5, n >= 5, Angle(mean.EllA[k]));
        set(first + 6, n >= 5, Angle(mean.EllB[k]));
    }
    // Follows the loaded data set's size, not the group size. A group too
    // small for the bootstrap has no angles: its zeros would read as certainty.
    bool boot = SpecimenCount >= 5 && SpecimenCount <= 100 && BootResultsValid;
    for (int k = 1; k <= 3; ++k) {
        lblBootStat[static_cast<size_t>(2 * k - 1)]->setText(
            boot ? QString::fromLatin1(Angle(GroupBoot.Re.EllA[k])) : QString());
        lblBootStat[static_cast<size_t>(2 * k)]->setText(
            boot ? QString::fromLatin1(Angle(GroupBoot.Re.EllB[k])) : QString());
    }
    set(33, n > 0, "N/A");
    set(42, n > 0, FormatSignificant(GroupMean.FactorMean[0], 4));
    set(51, n >= 2, FormatSignificant(GroupMean.FactorSD[0], 4));
    for (int i = 1; i <= 8; ++i) {
        set(33 + i, n > 0, FormatNum(GroupMean.Factor[i], "0.000"));
        set(42 + i, n > 0, FormatNum(GroupMean.FactorMean[i], "0.000"));
        set(51 + i, n >= 2, FormatNum(GroupMean.FactorSD[i], "0.000"));
    }
}

void frmGroupStatistics::Form_Unload() {
    emit Closed();
}

// The window is made anew at each opening, and the menu item shows it without
// a redisplay: it writes the names and the last group results itself, so that
// no opening shows empty cells or names changed while it was hidden.
void frmGroupStatistics::showEvent(QShowEvent* event) {
    // Names and values are written before the base class shows the window, so the first paint
    // already holds them.
    AnisoFacName_Show();
    AnisoView_DisplayGroupStatistics();
    QWidget::showEvent(event);
}

void frmGroupStatistics::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // Closed is emitted first so that listeners react while the window is still registered.
    Forms::Unload(this);
    event->accept();
}

namespace Forms {

frmGroupStatistics& GroupStatistics() {
    // The function-local static is constructed on the first call and serves every later one.
    static FormSlot<frmGroupStatistics> slot("frmGroupStatistics");
    return slot.Get();
}

} // namespace Forms
