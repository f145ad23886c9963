/*
 * OpenUrl opens the address through QDesktopServices unless a RecordedUrls is alive. Each
 * RecordedUrls installs itself in gRecorder and restores the previous one on destruction, so
 * recorders nest.
 */
#include "OpenUrl.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

namespace {
RecordedUrls* gRecorder = nullptr;
}

void OpenUrl(const std::string& url) {
    if (gRecorder) {
        gRecorder->Add(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

RecordedUrls::RecordedUrls() : mPrevious(std::exchange(gRecorder, this)) {}

RecordedUrls::~RecordedUrls() {
    gRecorder = mPrevious;
}
