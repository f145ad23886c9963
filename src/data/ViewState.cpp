/*
 * Storage of the view settings, starting geographic, in-phase, with foliation horizontal.
 */
#include "ViewState.h"

int16_t CoorSystem = 2;
int16_t AnisoComponent = 1;
int16_t FoliPlane = 1;
bool LineDirBoth = false;
bool LineDirEast = false;
std::string FoliName;
std::string LineName;
