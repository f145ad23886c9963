#include "Fabrilo.h"
#include "FabriloApplication.h"

#include <QEvent>

int main(int argc, char* argv[]) {
    FabriloApplication app(argc, argv);
    FabriloApplication::setApplicationName("Fabrilo5");
    Main();
    int code = FabriloApplication::exec();
    // the windows unloaded at the end write their last log lines now
    FabriloApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
