#include "Fabrilo.h"
#include "FabriloApplication.h"
#include "ParallelFor.h"

#include <QEvent>

int main(int argc, char* argv[]) {
    FabriloApplication app(argc, argv);
    FabriloApplication::setApplicationName("Fabrilo5");
    // the platform's start-up leaves the vector state dirty, and the first
    // file may load before any parallel loop clears it
    ClearUpperVectorState();
    Main();
    int code = FabriloApplication::exec();
    // the windows unloaded at the end write their last log lines now
    FabriloApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
