#pragma once

#include "AnisoSpecimen.h"

#include <cstdint>
#include <string>

// Which directions the contour window shows and hands on: those of the records
// that the grids and the net show in the coordinate system and component
// (IsRecordShown), in data-set order.
// Display modes: 1 Kmax, 2 Kint, 3 Kmin, 4 foliation poles, 5 lineations.

// The record's direction of the mode in degrees: a principal direction of Re;
// the pole of the first of planes 1, 2 whose code is foliCode; the first of
// lineations 1, 2 whose code is lineCode. False when it has none (an empty
// code names no plane or lineation) or the mode is unknown.
bool ContourDirection(const AnisoSpecimen& record, int16_t mode, const std::string& foliCode,
                      const std::string& lineCode, double& dec, double& inc);

// Rebuilds ContourData and ContourDataCount: one entry per direction found,
// Inside set, direction cosines and Dec, Inc as floats.
void LoadContourData(int16_t mode, int16_t coorSystem, int16_t component, const std::string& foliCode,
                     const std::string& lineCode);

// The clipboard text: one "dec/inc" line per direction of the mode, closed by
// CR LF, each angle rounded to a whole number with halves to even.
std::string ContourDataText(int16_t mode, int16_t coorSystem, int16_t component, const std::string& foliCode,
                            const std::string& lineCode);

// The export file's text: the Kmax direction of every selected record, each
// angle rounded with halves away from zero, lines closed by CR LF.
std::string PendaroExportText(int16_t coorSystem, int16_t component);
