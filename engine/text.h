// Text on the back buffer.
#pragma once

void FreeFontDesc();
