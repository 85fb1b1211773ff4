#pragma once

#include <QCoroTask>

// Work done before the first frame: the dark-mode flag from the store and
// the reminder service. Never fails outwards; a failure leaves light mode on.
QCoro::Task<> _initializeServices();
