/*
 * Builds the empty child window, titled with its class name.
 */
#include "frmDocument.h"

frmDocument::frmDocument(QWidget* parent) : QWidget(parent) {
    setWindowTitle("frmDocument");
}
