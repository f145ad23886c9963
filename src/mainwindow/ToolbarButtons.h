#pragma once

// The main window's toolbar buttons by index, 1 to 36 in the toolbar's order;
// the separators and the placeholder hold an index as the buttons do.
namespace ToolbarButton {
enum Index : int {
    OpenFiles = 1,
    OpenPrevious,
    OpenNext,
    Reload,
    SaveAs,
    SaveSelectedAs,
    Export,
    FileSeparator,
    CopyGraphics,
    SaveGraphics,
    GraphicsSeparator,
    EditData,
    EditSeparator,
    GroupStatistics,
    Contour,
    AnalysisSeparator,
    DataTable,
    TableSeparator,
    InPhase,
    OutOfPhase,
    ComponentSeparator,
    SpecimenSystem,
    GeographicSystem,
    PaleogeographicSystem,
    TectonicSystem,
    SystemPlaceholder,
    Paleohorizontal,
    Paleovertical,
    PlaneSeparator,
    InvertSelection,
    DisregardSelected,
    RestoreAll,
    ClearSelection,
    SelectionSeparator,
    RotateTensors,
    Spare,
};
} // namespace ToolbarButton
