// The player ship.
#pragma once

extern int ContinuePrompt;  // 1 while the continue prompt shows
