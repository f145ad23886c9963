/*
 * A test window with a canvas over a light grid, two buttons, eight number fields and a frame
 * holding a text box and a grid. Command2 clears the last drawing and paints seven horizontal
 * bands; each band blends from its own colour towards white and is framed in black. Command1 only
 * reads the eight fields. Closing unloads the form through the registry.
 */
#include "frmPokus.h"

#include "Canvas.h"
#include "Codepage.h"
#include "ColorFunctions.h"
#include "DrawPrimitives.h"
#include "FormRegistry.h"
#include "Formatting.h"
#include "GridControl.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// One colour per band, in band order; DrawBlendBars paints bands 0..6, so it reads all seven
// entries.
constexpr ColorRef BarColors[] = {0xFF, 0xFF00, 0xFF0000, 0xC0C000, 0xFFFF00, 0x800080, 0xFF00FF};
using NamedColor::Black;
using NamedColor::White;
// Inclusive horizontal extent of the bars in canvas pixels, inside the 340-pixel-wide canvas.
constexpr int Left = 5, Right = 330;

// The window's own picture, under whatever is drawn: a light grid of 273 x 310 pixels.
QImage DesignPicture() {
    QImage picture(273, 310, QImage::Format_RGB32);
    picture.fill(QColor(236, 236, 244));
    QPainter painter(&picture);
    painter.setPen(QColor(200, 200, 220));
    // Grid lines every 20 pixels in both directions.
    for (int at = 0; at < 310; at += 20) {
        painter.drawLine(0, at, 272, at);
        painter.drawLine(at, 0, at, 309);
    }
    return picture;
}

} // namespace

void DrawBlendBars(DeviceContext& dc) {
    for (int band = 0; band < 7; ++band) {
        // Band k spans y from 5+30k to 30+30k: band 0 covers 5..30 and band 6 covers 185..210,
        // with 5-pixel gaps between bands.
        const int y0 = 5 + 30 * band, y1 = 30 + 30 * band;
        for (int x = Left; x <= Right; ++x) {
            // Runs from 0 at x=5 to 1 at x=330; at x=168 it is 163/325, about 0.5, which sets the
            // mix of band colour and white.
            float fraction = static_cast<float>(x - Left) / (Right - Left);
            const ColorRef color = BlendColors(BarColors[band], White, fraction);
            DrawLine(dc, x, y0, x, y1, PenStyle::Solid, color, 1);
        }
        // Drawn after the band's lines, so the black rectangle lies over them.
        FillRectangle(dc, Left, y0, Right, y1, PenStyle::Solid, Black, 0, 1);
    }
}

frmPokus::frmPokus() {
    CreateControls();
    ConnectHandlers();
}

void frmPokus::CreateControls() {
    setWindowTitle("Pokus");
    auto* layout = new QGridLayout(this);
    picPokus = new Canvas(this);
    // The drawing size and the widget size are the same, so drawing coordinates map one to one
    // onto widget pixels.
    picPokus->SetSizePixels(340, 320);
    picPokus->setFixedSize(340, 320);
    picPokus->SetPicture(DesignPicture());
    picPokus->Cls();
    layout->addWidget(picPokus, 0, 0, 4, 1, Qt::AlignTop);
    Command2 = new QPushButton("Command2", this);
    Command1 = new QPushButton("Command1", this);
    layout->addWidget(Command2, 0, 1);
    layout->addWidget(Command1, 1, 1);
    Frame1 = new QGroupBox("Frame1", this);
    auto* numbers = new QGridLayout(Frame1);
    for (int k = 1; k <= 8; ++k) {
        // Fields 1..8 fill two columns of four rows, with index 0 unused; k=3 lands in row 1,
        // column 0.
        txtInter[k] = new QLineEdit(Frame1);
        numbers->addWidget(txtInter[k], (k - 1) / 2, (k - 1) % 2);
    }
    layout->addWidget(Frame1, 2, 1);
    Frame2 = new QGroupBox("Frame2", this);
    auto* others = new QGridLayout(Frame2);
    Text1 = new QLineEdit(Frame2);
    Label1 = new QLabel("Label1", Frame2);
    SCGrid1 = new GridControl(Frame2);
    others->addWidget(Label1, 0, 0);
    others->addWidget(Text1, 0, 1);
    others->addWidget(SCGrid1, 1, 0, 1, 2);
    layout->addWidget(Frame2, 3, 1);
}

void frmPokus::ConnectHandlers() {
    connect(Command1, &QPushButton::clicked, this, &frmPokus::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPokus::Command2_Click);
}

void frmPokus::Command1_Click() {
    // read as whole numbers, and used for nothing that the window shows
    std::array<double, 9> numbers{};
    for (int k = 1; k <= 8; ++k)
        numbers[k] = std::nearbyint(Val(ToCp1252(txtInter[k]->text())));
    (void)numbers;
}

void frmPokus::Command2_Click() {
    // clearing removes the last drawing and keeps the picture
    picPokus->Cls();
    // Drawing goes to the canvas's device context, and Refresh then shows it on screen.
    DrawBlendBars(picPokus->hDC());
    picPokus->Refresh();
}

void frmPokus::closeEvent(QCloseEvent* event) {
    // Unloading through the registry lets Forms::Pokus create a fresh window next time.
    Forms::Unload(this);
    event->accept();
}

namespace Forms {

frmPokus& Pokus() {
    // Created once on the first call and shared by every caller.
    static FormSlot<frmPokus> slot("frmPokus");
    return slot.Get();
}

} // namespace Forms
