#pragma once

#include <QWidget>

// A child window of the document shell; it holds no controls.
class frmDocument : public QWidget {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);
};
