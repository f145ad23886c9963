/*
 * A control counts as armed when its tag's numeric value is nonzero.
 */
#include "FormLook.h"

#include "ControlTag.h"
#include "Formatting.h"

bool Armed(const QObject& control) {
    return Val(Tag(control)) != 0;
}
