#include "core/AppIdentity.h"

// Both come from the build, which names the installed files after them.
const QString AppIdentity::name = QStringLiteral(ORBIQA_APP_NAME);
const QString AppIdentity::desktopId = QStringLiteral(ORBIQA_APP_ID);
