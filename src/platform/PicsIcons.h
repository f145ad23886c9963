#pragma once

#include <QIcon>

#include <string>

class QToolButton;

// The picture `fileName` of the pics folder in the program's folder. The name
// is matched without regard to case (the code names its icons in mixed case)
// and the format is read from the file's contents. A null icon when no such
// file exists or it does not read as a picture.
QIcon PicsIcon(const std::string& fileName);

// Shows the picture `fileName` of the pics folder on the button; when it is
// missing the button shows the plain arrow instead, so a lost icon never
// leaves the button blank or fails the command that changes it.
void SetButtonPicture(QToolButton& button, const std::string& fileName, Qt::ArrowType fallback);
