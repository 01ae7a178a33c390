// The ending: free flight, ranking, text lines and pictures.
#pragma once

void RunEndingSequence();
