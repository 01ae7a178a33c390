// Stage two: its script and boss.
#pragma once

void RunStageTwo();
