#include "Startup.h"

#include <QtGlobal>

#include "engine/ExtendedUnit.h"

namespace lomivka {

void prepareApplication() {
    setX87ControlWord(kExtendedControlWord);
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

}  // namespace lomivka
