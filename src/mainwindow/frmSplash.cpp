/*
 * Builds a frameless splash window: a boxed frame with a vertical stack of labels around a small
 * net picture drawn in code. The constructor creates the controls, hooks the double-click and only
 * then fills the texts, since Form_Load writes into labels CreateControls made. An event filter on
 * the frame and on each label and picture turns a double-click on any of them into an unload.
 * Forms::Splash hands out a single instance from a named static slot.
 */
#include "frmSplash.h"

#include "AppInfo.h"
#include "Codepage.h"
#include "ControlColors.h"
#include "FormLook.h"
#include "FormRegistry.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// A lower-hemisphere net with a few directions: the splash's fixed picture.
QPixmap NetPicture() {
    // 140 by 140 pixels: the circle centred at (70, 70) with radius 60 leaves a 10 pixel margin.
    // The short line from y 6 to 14 crosses the circle's top at y 10.
    QPixmap picture(140, 140);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(58, 94, 174), 2));
    painter.drawEllipse(QPointF(70, 70), 60, 60);
    painter.drawLine(70, 6, 70, 14);
    const QColor axes[] = {Qt::red, Qt::darkGreen, Qt::blue};
    const QPointF points[] = {{95, 60}, {55, 40}, {62, 98}};
    // The pen is set back to black for the square outlines, while each fill colour comes from
    // axes. Each square is 8 pixels wide, centred on its point.
    for (int k = 0; k < 3; ++k) {
        painter.setBrush(axes[k]);
        painter.setPen(Qt::black);
        painter.drawRect(QRectF(points[k].x() - 4, points[k].y() - 4, 8, 8));
    }
    return picture;
}

// Each label is appended to the layout when made, so the order of AddLabel calls fixes the
// top-to-bottom order on the splash.
QLabel* AddLabel(QWidget* parent, QLayout* layout, int pointSize, bool bold) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return label;
}

} // namespace

// The splash-screen flag gives the window no owner, and the frameless hint drops the title bar.
frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmSplash::CreateControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Fra1 = new QFrame(this);
    Fra1->setFrameShape(QFrame::Box);
    outer->addWidget(Fra1);
    auto* layout = new QVBoxLayout(Fra1);
    layout->setContentsMargins(24, 16, 24, 16);
    lblProductName = AddLabel(Fra1, layout, 24, true);
    lblTitle = AddLabel(Fra1, layout, 10, false);
    picInstrumentPhoto = new QLabel(Fra1);
    picInstrumentPhoto->setPixmap(NetPicture());
    picInstrumentPhoto->setAlignment(Qt::AlignHCenter);
    layout->addWidget(picInstrumentPhoto);
    lblVersion = AddLabel(Fra1, layout, 10, false);
    lblRelease = AddLabel(Fra1, layout, 10, false);
    Label10 = AddLabel(Fra1, layout, 9, false);
    lblAddress = AddLabel(Fra1, layout, 9, false);
    lblAddress->setMargin(4);
    // The size is fixed, so the layout cannot grow the window to fit longer texts.
    setFixedSize(420, 380);
}

void frmSplash::ConnectHandlers() {
    // the double-click reaches the frame also through the labels on it
    for (QWidget* part : std::initializer_list<QWidget*>{Fra1, lblProductName, lblTitle, lblVersion,
                                                         lblRelease, Label10, lblAddress, picInstrumentPhoto})
        part->installEventFilter(this);
}

void frmSplash::Form_Load() {
    lblProductName->setText(FromCp1252(AppTitle()));
    SetForeColor(*lblProductName, TitleBlue);
    lblTitle->setText(FromCp1252(AppDescription()));
    SetForeColor(*lblTitle, TitleBlue);
    lblVersion->setText(FromCp1252(VersionLine()));
    lblRelease->setText(FromCp1252(ReleaseLine()));
    SetForeColor(*lblRelease, TitleBlue);
    Label10->setText("Anisotropy of magnetic susceptibility of rock specimens");
    SetForeColor(*Label10, TitleBlue);
    lblAddress->setText(FromCp1252(MakerUrl()));
    // The address line is the one label drawn white on a TitleBlue band; the margin set earlier
    // pads the band around the text.
    SetBackColor(*lblAddress, TitleBlue);
    SetForeColor(*lblAddress, 0xFFFFFF);
}

void frmSplash::Fra1_DblClick() {
    Forms::Unload(this);
}

// Any double-click on a watched widget unloads the splash and is consumed. Every other event goes
// on to QWidget's own filter.
bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        Fra1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace Forms {
frmSplash& Splash() {
    // The slot is created on the first call and reused on every later one.
    static FormSlot<frmSplash> slot("frmSplash");
    return slot.Get();
}
} // namespace Forms
