/*
 * Process-wide theme and language flags, starting light and English.
 */
#include "app/GlobalData.h"

bool isDarkMode = false;
bool isEnglish = true;
