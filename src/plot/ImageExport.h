#pragma once

#include <cstdint>
#include <string>

class Canvas;

// Bitmap export. The encoders are Qt's image writers (PNG, JPEG, TIFF, BMP) and
// giflib (GIF), chosen by MIME type as the file name's ending names it.

// Set by StartGdiPlus to whether the encoders are ready; kept after StopGdiPlus.
extern bool GdipStarted;

// Readies the encoders for one export; true when they are. The version is not read.
bool StartGdiPlus(std::int32_t version);
// Ends an export started by StartGdiPlus.
void StopGdiPlus();

// Writes the canvas's Picture to fileName (Windows-1252 text) in the format of its
// ending, compared without regard to case: ".png", ".gif", ".jpg" or ".jpeg",
// ".tif" or ".tiff", ".bmp". A GIF keeps the exact colours of a picture of at most
// 256 colours. Returns false, writing nothing, for any other ending (".emf" and
// ".wmf" have no bitmap encoder), an empty picture, or a file that cannot be
// written; the file is written whole or not at all (an old file stays as it was).
bool SavePictureAs(const Canvas& box, const std::string& fileName);
