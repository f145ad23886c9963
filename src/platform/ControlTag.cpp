/*
 * Stores a control's tag as a dynamic Qt property, converted between Windows-1252 and QString on
 * the way.
 */
#include "ControlTag.h"

#include "Codepage.h"

#include <QVariant>

namespace {
constexpr const char* TagProperty = "fabriloTag";
}

std::string Tag(const QObject& control) {
    return ToCp1252(control.property(TagProperty).toString());
}

void SetTag(QObject& control, const std::string& text) {
    control.setProperty(TagProperty, FromCp1252(text));
}
