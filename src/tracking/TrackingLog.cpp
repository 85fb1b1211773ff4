#include "tracking/TrackingLog.h"

// Info messages and above are logged by default; debug ones are not.
Q_LOGGING_CATEGORY(lcTracking, "orbiqa.tracking", QtInfoMsg)
