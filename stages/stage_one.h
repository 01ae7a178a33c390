// Stage one: its script and boss.
#pragma once

void RunStageOne();
void MoveStageOneBoss();
void DrawStageOneBoss();
void FinishStageOneBoss();
