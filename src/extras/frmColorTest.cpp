/*
 * Shows a grid of HSV colours and analyses whichever box is clicked. The constructor depends on
 * its order: CreateControls builds all 119 canvases, ConnectHandlers ties each one's left-button
 * release to picPalette_Click with its index, and Form_Load then paints boxes 1..117. A click
 * copies the box's back colour into box 0, writes its RGB, its HSV and the RGB got back from that
 * HSV into the labels, and draws a 101-step ramp of its hue on box 118. picPalette, lblRGB and
 * lblHSL are indexed by the class constants, so the layout and the handlers agree on which box is
 * which.
 */
#include "frmColorTest.h"

#include "Canvas.h"
#include "FormRegistry.h"
#include "MarkerSymbols.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cmath>
#include <cstdint>

namespace {

// Side of a palette box in pixels; the sample box is three boxes wide, 72 by 72.
constexpr int BoxPixels = 24;

// Packs the three components with RGB into the ColorRef form that Canvas colours take.
ColorRef Packed(const ColorRGB& rgb) {
    return RGB(rgb.R, rgb.G, rgb.B);
}

} // namespace

frmColorTest::frmColorTest() {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmColorTest::CreateControls() {
    setWindowTitle("Color Test");
    auto* layout = new QGridLayout(this);
    auto* palette = new QGridLayout();
    palette->setSpacing(2);
    // Palette boxes fill row by row, 13 to a row: box k sits at row (k-1)/13, column (k-1)%13, so
    // box 14 starts the second row and box 117 ends the ninth row at column 12.
    for (int k = 1; k < RampBox; ++k) {
        picPalette[k] = new Canvas(this);
        picPalette[k]->SetSizePixels(BoxPixels, BoxPixels);
        picPalette[k]->setFixedSize(BoxPixels, BoxPixels);
        palette->addWidget(picPalette[k], (k - 1) / PaletteCols, (k - 1) % PaletteCols);
    }
    layout->addLayout(palette, 0, 0, 1, 2);
    picPalette[SampleBox] = new Canvas(this);
    picPalette[SampleBox]->SetSizePixels(3 * BoxPixels, 3 * BoxPixels);
    picPalette[SampleBox]->setFixedSize(3 * BoxPixels, 3 * BoxPixels);
    layout->addWidget(picPalette[SampleBox], 1, 0);
    Frame1 = new QGroupBox("Frame1", this);
    auto* values = new QGridLayout(Frame1);
    for (int i = 0; i < 12; ++i)
        lblRGB[i] = new QLabel(Frame1);
    for (int i = 0; i < 6; ++i)
        lblHSL[i] = new QLabel(Frame1);
    // captions over the values: R G B, H S L, and R G B of the colour converted back
    const std::pair<QLabel*, const char*> captions[] = {
        {lblRGB[0], "R"}, {lblRGB[4], "G"},  {lblRGB[5], "B"},  {lblHSL[0], "H"}, {lblHSL[4], "S"},
        {lblHSL[5], "L"}, {lblRGB[10], "R"}, {lblRGB[11], "G"}, {lblRGB[9], "B"}};
    // Captions go in the group's first row in array order, columns 0 to 8, and the value labels
    // below use the same order, so B (lblRGB[9]) stands over lblRGB[8].
    for (int i = 0; i < 9; ++i) {
        captions[i].first->setText(captions[i].second);
        values->addWidget(captions[i].first, 0, i);
    }
    QLabel* shown[] = {lblRGB[1], lblRGB[2], lblRGB[3], lblHSL[1], lblHSL[2],
                       lblHSL[3], lblRGB[6], lblRGB[7], lblRGB[8]};
    for (int i = 0; i < 9; ++i) {
        shown[i]->setFrameShape(QFrame::Box);
        values->addWidget(shown[i], 1, i);
    }
    layout->addWidget(Frame1, 1, 1);
    // The ramp spans both columns below the palette; its 460 pixels hold the shades placed from 30
    // to about 430.
    picPalette[RampBox] = new Canvas(this);
    picPalette[RampBox]->SetSizePixels(460, 20);
    picPalette[RampBox]->setFixedSize(460, 20);
    layout->addWidget(picPalette[RampBox], 2, 0, 1, 2);
}

void frmColorTest::ConnectHandlers() {
    // Every box reacts, the sample and ramp boxes included, so clicking them analyses their own
    // back colour; k is captured by value so each lambda keeps its own index.
    for (int k = 0; k <= RampBox; ++k)
        connect(picPalette[k], &Canvas::MouseUp, this, [this, k](int button, int, float, float) {
            if (button == MouseButton::Left)
                picPalette_Click(k);
        });
}

void frmColorTest::Form_Load() {
    // k runs through 1..117 across both loops, 13 hues for each of the 9 steps; the saturation is
    // always 100, and the first row has value 0.
    int k = 1;
    for (int step = 0; step < PaletteRows; ++step) {
        // 0, 12, 25, 38, 50, 62, 75, 88, 100: halves to even
        const auto value = static_cast<int32_t>(std::nearbyint(step * 12.5));
        for (int hue = 0; hue <= 360; hue += 30, ++k) {
            picPalette[k]->SetBackColor(Packed(HSVToRGB({hue, 100, value})));
            picPalette[k]->Cls();
        }
    }
}

// x grows from 0 to S - V + 100 as t goes from 0 to 1. Below 100 it raises S at full V; from 100
// on S stays 100 and V falls. For S 100, V 50: t 0.5 gives x 75, so S 75, V 100; t 1 gives x 150,
// so S 100, V 50, the clicked colour itself.
void frmColorTest::HueLightnessRamp(const ColorHSV& hsv, float t, ColorHSV& result) {
    result.H = hsv.H;
    const auto x = static_cast<int32_t>(std::nearbyint(static_cast<double>(t) * (hsv.S - hsv.V + 100)));
    if (x < 100) {
        result.S = x;
        result.V = 100;
    } else {
        result.S = 100;
        result.V = 200 - x;
    }
}

void frmColorTest::picPalette_Click(int index) {
    // The sample box takes the colour first; any difference between lblRGB 1..3 and 6..8
    // afterwards comes from the two conversions.
    const ColorRef color = picPalette[index]->BackColor();
    picPalette[SampleBox]->SetBackColor(color);
    picPalette[SampleBox]->Cls();
    const ColorRGB rgb = SplitRGB(color);
    const ColorHSV hsv = RGBToHSV(color);
    lblRGB[1]->setNum(rgb.R);
    lblRGB[2]->setNum(rgb.G);
    lblRGB[3]->setNum(rgb.B);
    lblHSL[1]->setNum(hsv.H);
    lblHSL[2]->setNum(hsv.S);
    lblHSL[3]->setNum(hsv.V);
    const ColorRGB back = HSVToRGB(hsv);
    lblRGB[6]->setNum(back.R);
    lblRGB[7]->setNum(back.G);
    lblRGB[8]->setNum(back.B);
    // drawn over the last ramp: nothing is erased first
    Canvas& ramp = *picPalette[RampBox];
    // t steps by 0.01 in single precision over 101 steps, from 0 to about 1; each shade goes to
    // position 30 + 400 t, 4 pixels after the previous one.
    float t = 0;
    for (int i = 0; i <= 100; ++i, t += 0.01f) {
        ColorHSV step;
        HueLightnessRamp(hsv, t, step);
        const ColorRef shade = Packed(HSVToRGB(step));
        int32_t penWidth = 1;
        DrawSymbol(ramp.hDC(), 1, 30 + 400 * t, 0, 30, shade, shade, penWidth, PenStyle::Solid);
    }
    ramp.Refresh();
}

void frmColorTest::closeEvent(QCloseEvent* event) {
    Forms::Unload(this);
    event->accept();
}

namespace Forms {

frmColorTest& ColorTest() {
    // The slot is a function-local static, built on the first call; every later call reaches the
    // same slot.
    static FormSlot<frmColorTest> slot("frmColorTest");
    return slot.Get();
}

} // namespace Forms
