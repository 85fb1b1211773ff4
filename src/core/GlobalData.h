#pragma once

// The two process-wide presentation flags. Read and written on the GUI
// thread only; pages read them whenever they build their look.
extern bool isDarkMode;  // dark colour scheme in use; mirrors dark_mode_enabled
extern bool isEnglish;   // English rather than Arabic texts; never stored
