// The ending: free flight, ranking, text lines and pictures.
#pragma once

constexpr int EndingTextLineCount = 7;
// Six titles of ours, each after its year, and the credit line.
extern const char* const EndingTextLines[EndingTextLineCount];

void RunEndingSequence();
