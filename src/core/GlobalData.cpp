/*
 * Defines the two presentation flags: dark mode off and English on at start.
 */
#include "core/GlobalData.h"

bool isDarkMode = false;
bool isEnglish = true;
