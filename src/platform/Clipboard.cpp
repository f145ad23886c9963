#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void SetClipboardPicture(const std::string& placeableMetafile, const QImage& bitmap) {
    // one data object for both forms: setting them one after the other would
    // leave only the second on the clipboard
    auto* data = new QMimeData;
    data->setData(MetafileMimeType,
                  QByteArray(placeableMetafile.data(), static_cast<qsizetype>(placeableMetafile.size())));
    data->setImageData(bitmap);
    QGuiApplication::clipboard()->setMimeData(data);
}
