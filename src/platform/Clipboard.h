#pragma once

#include <QImage>

#include <string>

// The MIME type under which the clipboard carries a placeable metafile.
inline constexpr const char* MetafileMimeType = "image/x-wmf";

// Replaces the clipboard's contents by one picture in two forms: the bytes of a
// placeable metafile (header and records) under MetafileMimeType, and a bitmap of
// the same drawing, so that a program that pastes only one of them finds it.
void SetClipboardPicture(const std::string& placeableMetafile, const QImage& bitmap);
