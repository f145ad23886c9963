/*
 * Builds and runs the About dialog. The constructor lays out four centred labels, an underlined
 * link label and a close button, connects them, and fills the texts from the application info,
 * mostly in the title blue. A mouse release on the link label is caught by the event filter and
 * opens the maker's page. The CLOSE button, Esc and the window's close all reject the dialog and
 * unload it through the form registry. Forms::About returns the dialog held in a static registry
 * slot.
 */
#include "frmAbout.h"

#include "AppInfo.h"
#include "Codepage.h"
#include "ControlColors.h"
#include "FormLook.h"
#include "FormRegistry.h"
#include "OpenUrl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout() : QDialog(nullptr) {
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

void frmAbout::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    // The loop order fixes the layout from top to bottom: title, description, version line,
    // release line. The reference loop stores each new label in its array slot.
    for (QLabel*& label :
         {std::ref(Label1[1]), std::ref(Label1[0]), std::ref(lblVersion[0]), std::ref(lblVersion[1])}) {
        label = new QLabel(this);
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    // Only the title label gets the large bold font; the others keep the default.
    QFont title = Label1[1]->font();
    title.setPointSize(18);
    title.setBold(true);
    Label1[1]->setFont(title);
    lblOrvel = new QLabel(this);
    lblOrvel->setAlignment(Qt::AlignHCenter);
    lblOrvel->setCursor(Qt::PointingHandCursor);
    QFont link = lblOrvel->font();
    link.setUnderline(true);
    lblOrvel->setFont(link);
    layout->addWidget(lblOrvel);
    cmdCLOSE = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCLOSE);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void frmAbout::ConnectHandlers() {
    lblOrvel->installEventFilter(this);
    connect(cmdCLOSE, &QPushButton::clicked, this, &frmAbout::cmdCLOSE_Click);
}

void frmAbout::Form_Load() {
    setWindowTitle(FromCp1252("About " + AppTitle()));
    Label1[1]->setText(FromCp1252(AppTitle()));
    SetForeColor(*Label1[1], TitleBlue);
    Label1[0]->setText(FromCp1252(AppDescription()));
    SetForeColor(*Label1[0], TitleBlue);
    lblVersion[0]->setText(FromCp1252(VersionLine()));
    lblVersion[1]->setText(FromCp1252(ReleaseLine()));
    SetForeColor(*lblVersion[1], TitleBlue);
    lblOrvel->setText(FromCp1252(MakerUrl()));
    SetForeColor(*lblOrvel, TitleBlue);
    cmdCLOSE->setText("CLOSE");
    cmdCLOSE->setToolTip("Close window (Esc)");
}

void frmAbout::lblOrvel_Click() {
    OpenUrl(MakerUrl());
}

void frmAbout::cmdCLOSE_Click() {
    // done ends a running exec with Rejected before the registry unloads the form.
    done(QDialog::Rejected);
    Forms::Unload(this);
}

// Esc and the window's close reach reject, so they take the same path as the CLOSE button.
void frmAbout::reject() {
    cmdCLOSE_Click();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the release from the label itself; every other event goes on to the
    // base filter.
    if (watched == lblOrvel && event->type() == QEvent::MouseButtonRelease) {
        lblOrvel_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace Forms {
frmAbout& About() {
    static FormSlot<frmAbout> slot("frmAbout");
    return slot.Get();
}
} // namespace Forms
