#pragma once

#include <QLoggingCategory>

// orbiqa.tracking: the map's satellite tracking loop.
Q_DECLARE_LOGGING_CATEGORY(lcTracking)
