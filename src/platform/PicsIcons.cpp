/*
 * Loads an icon from the pics folder beside the program, matching the file name without regard to
 * case, and puts it on a tool button. When the file is missing or cannot be read as an image, the
 * button shows an arrow instead.
 */
#include "PicsIcons.h"

#include "ProgramFolder.h"

#include <QImageReader>
#include <QToolButton>

#include <filesystem>
#include <system_error>

namespace {

QString Lower(const std::string& text) {
    return QString::fromStdString(text).toLower();
}

std::filesystem::path FindInPics(const std::string& fileName) {
    const std::filesystem::path folder = ProgramFolder() / "pics";
    const QString wanted = Lower(fileName);
    std::error_code error;
    // With the error_code form, a missing or unreadable folder yields no entries and no exception,
    // so the result is an empty path.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // If several names differ only in case, the first in directory order wins.
        if (Lower(entry.path().filename().string()) == wanted)
            return entry.path();
    }
    return {};
}

} // namespace

QIcon PicsIcon(const std::string& fileName) {
    const std::filesystem::path path = FindInPics(fileName);
    if (path.empty())
        return {};
    QImageReader reader(QString::fromStdString(path.string()));
    // The format is taken from the bytes, so a wrong extension does not stop the read.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return QIcon(QPixmap::fromImage(picture));
}

void SetButtonPicture(QToolButton& button, const std::string& fileName, Qt::ArrowType fallback) {
    const QIcon icon = PicsIcon(fileName);
    if (icon.isNull()) {
        // The old icon is cleared so that only the fallback arrow shows.
        button.setIcon({});
        button.setArrowType(fallback);
        return;
    }
    // The arrow is cleared so the icon is what the button shows.
    button.setArrowType(Qt::NoArrow);
    button.setIcon(icon);
}
