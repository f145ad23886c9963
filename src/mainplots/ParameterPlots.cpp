/*
 * Both parameter-plot drawings ignore every argument and return without drawing.
 */
#include "ParameterPlots.h"

void DrawPlot1(const SpecimenList&, int16_t, DeviceContext&, const PlotFrame&, int16_t, int16_t, int16_t) {}

void DrawPlot2(const SpecimenList&, int16_t, DeviceContext&, const PlotFrame&, int16_t, int16_t, int16_t) {}
